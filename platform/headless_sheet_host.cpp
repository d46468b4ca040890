// The headless sheet host: reasons 0, 1, the user's turn, 3 on OK, then 2.
#include "platform/headless_sheet_host.h"

namespace k7::platform::sheet {

// Each run starts fresh. info_.sheet holds this host, which is how the static Callback finds it.
// An init answer of 0 or less ends the run with -1, skips kReasonDestroy and leaves *result unset.
std::int32_t HeadlessSheetHost::Run(void*, SheetRoutine routine, std::intptr_t param, std::int32_t* result) {
    pages_.clear();
    calls_.clear();
    routine_ = routine;
    info_ = SheetInfo{};
    info_.sheet = reinterpret_cast<SheetHandle>(this);
    info_.callback = &HeadlessSheetHost::Callback;
    info_.init_param = param;
    info_header_ = InfoHeader{};
    if (Call(kReasonInit, param) <= 0) {
        ReleasePages();
        return -1;
    }
    Call(kReasonGetInfoHeader, reinterpret_cast<std::intptr_t>(&info_header_));
    if (while_shown) while_shown(*this);
    // Closing with OK reports the result through the same path a page's apply uses, so the routine
    // sees kReasonSetResult before kReasonDestroy.
    if (close_with == kResultOk) SetResult(kResultOk);
    Call(kReasonDestroy, 0);
    ReleasePages();
    if (result) *result = static_cast<std::int32_t>(close_with);
    return 1;
}

std::int32_t HeadlessSheetHost::SetResult(std::intptr_t result) {
    // The first page's handle is passed as the reporting page, or 0 when no page was added.
    return static_cast<std::int32_t>(
        Callback(info_.sheet, kSetResult, pages_.empty() ? 0 : pages_.front().handle, result));
}

std::intptr_t HeadlessSheetHost::Callback(SheetHandle sheet, std::int32_t function, std::intptr_t param1,
                                          std::intptr_t param2) {
    return reinterpret_cast<HeadlessSheetHost*>(sheet)->Handle(function, param1, param2);
}

std::intptr_t HeadlessSheetHost::Handle(std::int32_t function, std::intptr_t param1, std::intptr_t param2) {
    switch (function) {
    case kAddPageHandle:
    case kAddCommonPage: {
        // An answer of 0 refuses the page: a null param1 is refused, and with refuse_from = 1 the
        // first page is taken and every later one is refused.
        if (param1 == 0 || (refuse_from >= 0 && static_cast<int>(pages_.size()) >= refuse_from)) return 0;
        Page page;
        page.common = function == kAddCommonPage;
        if (page.common) {
            page.header = *reinterpret_cast<const CommonPageHeader*>(param1);
            if (page.header.help_file) page.help_file = page.header.help_file;
            // Common pages get handles of their own, counted from 1.
            page.handle = static_cast<PageHandle>(pages_.size() + 1);
        } else {
            page.page = *PropertyPageOf(param1);
            // A page handle is answered with itself, so the routine gets back the handle it
            // passed.
            page.handle = param1;
        }
        pages_.push_back(page);
        return page.handle;
    }
    case kSetResult: {
        SetResultInfo info;
        info.page = param1;
        info.result = param2;
        return Call(kReasonSetResult, reinterpret_cast<std::intptr_t>(&info));
    }
    default: return 0;
    }
}

std::int32_t HeadlessSheetHost::Call(std::int32_t reason, std::intptr_t param) {
    info_.reason = reason;
    std::int32_t answer = routine_(&info_, param);
    // Each call is recorded after the routine answers, so a call the routine causes through the
    // callback is listed before the call that caused it.
    calls_.emplace_back(reason, answer);
    return answer;
}

// The pages' records stay for inspection; the handles the host owned are freed.
void HeadlessSheetHost::ReleasePages() {
    for (const Page& page : pages_) {
        // Only pages added by handle are destroyed; common pages' handles are counters the host
        // made, and they own nothing.
        if (!page.common) DestroyPropertyPage(page.handle);
    }
}

}  // namespace k7::platform::sheet
