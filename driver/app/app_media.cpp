// The media table's rows as IPP media sizes and types.
#include "driver/app/app_media.h"

#include "driver/common/media_table.h"
#include "platform/utf16.h"

#include <cups/cups.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace k7::app {
namespace {

// "Terminal I.D.10.0mm" -> "terminal-i-d-10-0mm".
std::string Keyword(const std::string& name) {
    // Each run of other characters becomes a single hyphen, and one at the start is dropped while
    // out is still empty; the loop below removes a trailing hyphen, so "Label 9mm " gives
    // "label-9mm".
    std::string out;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!out.empty() && out.back() != '-') {
            out += '-';
        }
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}

std::vector<AppMedium> ReadTable() {
    std::vector<AppMedium> media;
    // The table ends at the first row with an empty name.
    for (const drv::PaperEntry* row = drv::g_PaperList; !row->name.empty(); ++row) {
        std::string label = platform::Utf16ToUtf8(std::u16string(row->name));
        // Multiplying by 10 turns the table's width into hundredths of a millimetre; a row width
        // of 90 becomes 900.
        media.push_back({row->resource, Keyword(label), label, row->width * 10});
    }
    return media;
}

}  // namespace

const std::vector<AppMedium>& Media() {
    // Built on the first call and kept for the program's life, so references and the c_str
    // pointers of its strings stay valid.
    static const std::vector<AppMedium> media = ReadTable();
    return media;
}

std::string SizeName(int width, int length) {
    char name[IPP_MAX_NAME];
    pwgFormatSizeName(name, sizeof name, "custom", nullptr, width, length, nullptr);
    return name;
}

std::vector<std::string> SupportedSizes() {
    std::vector<int> widths;
    for (const AppMedium& m : Media()) {
        // Keeps each width once, even when several media share it.
        if (std::find(widths.begin(), widths.end(), m.width) == widths.end()) widths.push_back(m.width);
    }
    std::sort(widths.begin(), widths.end());
    std::vector<std::string> sizes;
    for (int width : widths) sizes.push_back(SizeName(width, kDefaultLength));
    char name[IPP_MAX_NAME];
    // After sorting, front() is the narrowest width and back() the widest; the range entries pair
    // them with the shortest and longest piece lengths.
    pwgFormatSizeName(name, sizeof name, "custom", "min", widths.front(), kMinLength, nullptr);
    sizes.push_back(name);
    pwgFormatSizeName(name, sizeof name, "custom", "max", widths.back(), kMaxLength, nullptr);
    sizes.push_back(name);
    return sizes;
}

std::optional<AppMedium> MediumByCode(int paper_code) {
    for (const AppMedium& m : Media()) {
        if (m.paper_code == paper_code) return m;
    }
    return std::nullopt;
}

std::optional<AppMedium> MediumFor(int width, const std::string& type, int preferred_code) {
    // Sizes travel in hundredths of a millimetre but clients round through points.
    auto fits = [width](const AppMedium& m) { return std::abs(m.width - width) <= 10; };
    std::optional<AppMedium> first;
    for (const AppMedium& m : Media()) {
        if (!fits(m)) continue;
        // A fitting medium of the asked type wins at once, the first one in table order.
        if (m.type == type) return m;
        if (!first) first = m;
    }
    // The preferred medium is tried only when no fitting medium has the type, and it has to fit
    // too, since its code may name any width.
    if (auto preferred = MediumByCode(preferred_code); preferred && fits(*preferred)) return preferred;
    return first;
}

}  // namespace k7::app
