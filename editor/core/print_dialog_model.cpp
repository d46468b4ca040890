// Print dialog rules: media and size lists, sets, OK checks and the print-memory job.
#include "editor/core/print_dialog_model.h"

#include "editor/core/strings.h"

#include <algorithm>
#include <cstdlib>

namespace k7::editor {
namespace {

// Default size position by media index: "3.0mm", "4.8mm", "9mm", none, "3.0mm", none, " 8.0mm".
constexpr int kDefaultSizes[text::kPrintMediaCount] = {1, 2, 1, -1, 1, -1, 0};

bool ValidMedia(int index) { return index >= 0 && index < text::kPrintMediaCount; }

}  // namespace

int DefaultSizePosition(int media_index) { return ValidMedia(media_index) ? kDefaultSizes[media_index] : -1; }

PrintFields::PrintFields(const RememberedMedia& remembered) : media_(remembered.media_index) {
    if (!ValidMedia(media_)) media_ = -1;
    ChooseSize(remembered.size_position);
}

int PrintFields::SizeCount() const { return ValidMedia(media_) ? text::PrintMediumAt(media_).size_count : 0; }

std::string_view PrintFields::SizeText(int position) const {
    return position >= 0 && position < SizeCount() ? text::PrintMediumAt(media_).sizes[position] : std::string_view{};
}

void PrintFields::ChooseMedia(int media_index) {
    media_ = ValidMedia(media_index) ? media_index : -1;
    size_ = DefaultSizePosition(media_);
    FillEmptySets();
}

void PrintFields::FillEmptySets() {
    if (sets_.empty()) sets_.push_back('1');
}

bool PrintFields::SetsEmpty() const { return sets_.find_first_not_of(' ') == std::string::npos; }

PrintChoice PrintFields::Choice() const {
    // strtol saturates, so a long run of digits reads as out of range rather than overflowing.
    long sets = std::strtol(sets_.c_str(), nullptr, 10);
    return {media_, size_, static_cast<int>(std::clamp(sets, -1L, 1000L))};
}

void PrintFields::Remember(RememberedMedia& remembered) const {
    remembered.media_index = media_;
    remembered.size_position = size_;
}

bool PrintDialogModel::Accept(platform::Spooler& spooler, MessageSink& messages, RememberedMedia& remembered) {
    if (fields_.SetsEmpty()) {
        messages.Show(text::kInvalidSets);
        return false;
    }
    if (!RunStartPrintJob(spooler, fields_.Choice(), messages)) return false;
    fields_.Remember(remembered);
    return true;
}

}  // namespace k7::editor
