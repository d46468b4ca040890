// The record order of Send, Start Print and Save Data, their checks, and their spool jobs.
#include "editor/core/send_job.h"

#include "editor/core/command_records.h"
#include "editor/core/spool_job.h"
#include "editor/core/strings.h"
#include "platform/codepage.h"

#include <algorithm>

namespace k7::editor {
namespace {

// Record buffers: Send builds each record into 300 bytes, the single-record jobs into 64.
constexpr std::size_t kSendBufferSize = 300;
constexpr std::size_t kDialogBufferSize = 64;

constexpr char kBlankLine[] = " ";  // an empty line is sent as one space, never as nothing

bool HasControlByte(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Builds records into one buffer and hands each built record to put(bytes, count), which
// returns false to stop the stream. Every method returns false when building or put fails.
template <class Put>
class RecordStream {
public:
    RecordStream(char* buffer, std::size_t capacity, Put& put) : buffer_(buffer), capacity_(capacity), put_(put) {}

    // Takes a builder's result: the record now in the buffer goes out when it was built.
    bool Record(bool built) { return built && put_(buffer_, length_); }
    bool Text(std::string_view line) {
        return line.empty() ? put_(kBlankLine, 1) : put_(line.data(), line.size());
    }

    char* Buffer() { return buffer_; }
    std::size_t Capacity() const { return capacity_; }
    std::size_t* Length() { return &length_; }

private:
    char* buffer_;
    std::size_t capacity_;
    std::size_t length_ = 0;
    Put& put_;
};

// One page's records in the printer's order. Lines are checked before anything goes out.
template <class Put>
bool EmitPage(const CPageObj& page, RecordStream<Put>& out) {
    bool two_lines = page.LineCount == 1;
    if (HasControlByte(page.FirstLine) || (two_lines && HasControlByte(page.SecondLine))) return false;
    char* b = out.Buffer();
    std::size_t cap = out.Capacity();
    std::size_t* n = out.Length();
    bool sent =
        out.Record(MakeDirectionCmd(b, cap, page.PrintDirection, n)) &&
        out.Record(MakeFrameCmd(b, cap, page.PrintFrame, n)) &&
        // The printer takes the character size while set to one line, then the page's count.
        out.Record(MakeLineCountCmd(b, cap, 0, n)) &&
        out.Record(MakeCharSizeCmd(b, cap, page.CharacterSize, n)) &&
        out.Record(MakeLineCountCmd(b, cap, page.LineCount, n)) &&
        out.Record(MakeCharSpacingCmd(b, cap, page.CharacterSpacing, n)) &&
        out.Record(MakeLengthCmd(b, cap, page.CutLength, page.CutLengthVal, page.Lettering, n)) &&
        out.Record(MakeRepeatCmd(b, cap, page.RepeatPrint, n)) &&
        out.Text(page.FirstLine);
    if (sent && two_lines) sent = out.Record(MakeSecondLineCmd(b, cap, n)) && out.Text(page.SecondLine);
    return sent && out.Record(MakeEndOfPageCmd(b, cap, n));
}

template <class Put>
bool EmitStore(const StoreChoice& choice, RecordStream<Put>& out) {
    return out.Record(MakeStoreFileCmd(out.Buffer(), out.Capacity(), choice.folder_index, choice.name,
                                       NameField::Bytes16, out.Length()));
}

template <class Put>
bool EmitPrint(const PrintChoice& choice, RecordStream<Put>& out) {
    return out.Record(MakePrintCmd(out.Buffer(), out.Capacity(), choice.media_index, choice.size_position,
                                   choice.sets, out.Length()));
}

// The one place that defines the order of the Send stream.
template <class Put>
bool EmitSend(PageList pages, const SendChoices& choices, Put& put) {
    char buffer[kSendBufferSize];
    RecordStream<Put> out(buffer, sizeof buffer, put);
    if (choices.mode == TransferMode::Overwrite &&
        !out.Record(MakeClearMemoryCmd(buffer, sizeof buffer, out.Length())))
        return false;
    for (const std::unique_ptr<CPageObj>& page : pages)
        if (page->HoldsLettering() && !EmitPage(*page, out)) return false;
    if (choices.store && !EmitStore(choices.store_choice, out)) return false;
    return !choices.print || EmitPrint(choices.print_choice, out);
}

// Runs emit(put) with a put that appends to a string.
template <class Emit>
std::optional<std::string> ToMemory(Emit emit) {
    std::string bytes;
    auto put = [&bytes](const char* data, std::size_t count) {
        bytes.append(data, count);
        return true;
    };
    if (!emit(put)) return std::nullopt;
    return bytes;
}

// Runs emit(put) into a raw spool job with a put that writes each run; the job is closed
// in every case (a no-op after a failed write, which has closed it already).
template <class Emit>
bool Spool(platform::Spooler& spooler, MessageSink& messages, Emit emit) {
    SpoolJob job = OpenSpoolJob(spooler, messages);
    if (!job) return false;
    auto put = [&](const char* data, std::size_t count) {
        return WriteSpoolBytes(job, data, count, messages) == count;
    };
    bool written = emit(put);
    bool closed = CloseSpoolJob(job, messages);
    return written && closed;
}

auto SendEmitter(PageList pages, const SendChoices& choices) {
    return [pages, &choices](auto& put) { return EmitSend(pages, choices, put); };
}

auto PrintEmitter(const PrintChoice& choice) {
    return [&choice](auto& put) {
        char buffer[kDialogBufferSize];
        RecordStream out(buffer, sizeof buffer, put);
        return EmitPrint(choice, out);
    };
}

auto StoreEmitter(const StoreChoice& choice) {
    return [&choice](auto& put) {
        char buffer[kDialogBufferSize];
        RecordStream out(buffer, sizeof buffer, put);
        return EmitStore(choice, out);
    };
}

}  // namespace

bool StoreNameValid(std::string_view name, const platform::CodePage& code_page) {
    std::size_t chars = code_page.CountChars(name);
    return name.size() <= kMaxStoreNameBytes && chars >= 1 && chars <= kMaxStoreNameChars && !HasControlByte(name);
}

bool CheckStoreChoice(const StoreChoice& choice, const platform::CodePage& code_page, MessageSink& messages) {
    if (!StoreNameValid(choice.name, code_page)) {
        messages.Show(FormatMessage(FormatMessage(text::kEnterFileName, 1), static_cast<long long>(kMaxStoreNameChars)));
        return false;
    }
    if (choice.folder_index < 0 || choice.folder_index > 2) {
        messages.Show(text::kSelectFolder);
        return false;
    }
    return true;
}

bool CheckPrintChoice(const PrintChoice& choice, MessageSink& messages) {
    if (choice.media_index < 0 || choice.media_index >= text::kPrintMediaCount) {
        messages.Show(text::kSelectPrintMedia);
        return false;
    }
    int size_count = text::PrintMediumAt(choice.media_index).size_count;
    if (size_count > 0 && (choice.size_position < 0 || choice.size_position >= size_count)) {
        messages.Show(text::kSelectMediaSize);
        return false;
    }
    if (choice.sets < 1 || choice.sets > 10) {
        messages.Show(text::kInvalidSets);
        return false;
    }
    return true;
}

bool PageCanBeSent(const CPageObj& page, const platform::CodePage& code_page) {
    if (code_page.EndsInLoneLead(page.FirstLine) || (page.LineCount == 1 && code_page.EndsInLoneLead(page.SecondLine)))
        return false;
    auto discard = [](const char*, std::size_t) { return true; };
    char buffer[kSendBufferSize];
    RecordStream out(buffer, sizeof buffer, discard);
    return EmitPage(page, out);
}

std::size_t FindUnsendablePage(PageList pages, const platform::CodePage& code_page) {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i]->HoldsLettering() && !PageCanBeSent(*pages[i], code_page)) return i + 1;
    return 0;
}

bool CheckSend(PageList pages, const SendChoices& choices, const platform::CodePage& code_page,
               MessageSink& messages) {
    if (std::none_of(pages.begin(), pages.end(), [](const std::unique_ptr<CPageObj>& page) { return page->HoldsLettering(); })) {
        messages.Show(text::kNoCharacterData);
        return false;
    }
    if (choices.store && !CheckStoreChoice(choices.store_choice, code_page, messages)) return false;
    if (choices.print && !CheckPrintChoice(choices.print_choice, messages)) return false;
    if (std::size_t page = FindUnsendablePage(pages, code_page)) {
        messages.Show(FormatMessage(text::kPageCannotBeSent, static_cast<long long>(page)));
        return false;
    }
    return true;
}

std::optional<std::string> ComposeSend(PageList pages, const SendChoices& choices) {
    return ToMemory(SendEmitter(pages, choices));
}

std::optional<std::string> ComposeStartPrint(const PrintChoice& choice) { return ToMemory(PrintEmitter(choice)); }

std::optional<std::string> ComposeSaveData(const StoreChoice& choice) { return ToMemory(StoreEmitter(choice)); }

bool RunSendJob(platform::Spooler& spooler, PageList pages, const SendChoices& choices,
                const platform::CodePage& code_page, MessageSink& messages) {
    return CheckSend(pages, choices, code_page, messages) && Spool(spooler, messages, SendEmitter(pages, choices));
}

bool RunStartPrintJob(platform::Spooler& spooler, const PrintChoice& choice, MessageSink& messages) {
    return CheckPrintChoice(choice, messages) && Spool(spooler, messages, PrintEmitter(choice));
}

bool RunSaveDataJob(platform::Spooler& spooler, const StoreChoice& choice, const platform::CodePage& code_page,
                    MessageSink& messages) {
    return CheckStoreChoice(choice, code_page, messages) && Spool(spooler, messages, StoreEmitter(choice));
}

}  // namespace k7::editor
