// Pages on a sheet context of the test printer, with the message boxes they show recorded.
#pragma once

#include "driver/ui/sheet_context.h"
#include "platform/message_box.h"
#include "tests/driver_ui/fake_dialog.h"
#include "tests/driver_ui/ui_fixture.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace k7::test {

class PageTest : public UiTest {
protected:
    PageTest() {
        platform::InstallMessagePresenter([this](const platform::MessageBoxRequest& r) { messages_.push_back(r); });
    }
    ~PageTest() override { platform::InstallMessagePresenter({}); }

    // A new document sheet context on the printer's stored settings; mode bits as the caller's.
    ui::SheetContext& NewContext(std::uint32_t mode = ui::kModePrompt) {
        ui::DocumentPropertyHeader header;
        header.printer = &printer_;
        header.device_name = u"K-7Duo";
        header.mode = mode;
        context_.reset(ui::CreateSheetContext(&header, nullptr));
        EXPECT_NE(context_, nullptr);
        return *context_;
    }

    // Opens a page's dialog on a fresh context whose record holds the given fields.
    FakeDialog& OpenPage(std::initializer_list<std::pair<drv::Field, std::int32_t>> fields, FakeDialog dialog,
                         std::uint32_t mode = ui::kModePrompt) {
        ui::SheetContext& context = NewContext(mode);
        for (auto [field, value] : fields) context.working.Set(field, value);
        page_ = std::make_unique<FakeDialog>(std::move(dialog));
        EXPECT_EQ(page_->Init(context), 1);
        return *page_;
    }
    std::int32_t Get(drv::Field field) const { return context_->working.Get(field); }

    // The texts of the message boxes shown so far.
    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> texts;
        for (const auto& m : messages_) texts.push_back(m.text);
        return texts;
    }

    std::vector<platform::MessageBoxRequest> messages_;
    std::unique_ptr<ui::SheetContext, void (*)(ui::SheetContext*)> context_{nullptr, &ui::DestroySheetContext};
    std::unique_ptr<FakeDialog> page_;
};

}  // namespace k7::test
