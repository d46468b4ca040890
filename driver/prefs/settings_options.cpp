// Settings record <-> CUPS options of the queue.
#include "driver/prefs/settings_options.h"

#include "driver/common/dithering_names.h"
#include "driver/common/media_table.h"
#include "driver/cups/ppd_writer.h"
#include "platform/utf16.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace k7::prefs {
namespace {

using drv::Field;

constexpr std::string_view kPortraitValue = "3";
constexpr std::string_view kLandscapeValue = "4";
constexpr std::string_view kCustomPrefix = "Custom.";

// Tenths of a millimetre per unit of a custom size.
struct Unit {
    std::string_view suffix;
    double tenths;
};
// The loop stops at the first suffix that matches, so "mm" and "cm" must come before "m", which
// they also end with. Example: "Custom.9x30mm" matches "mm", leaving "9x30" at 10 tenths per unit.
constexpr Unit kUnits[] = {{"mm", 10.0},   {"cm", 100.0},    {"in", 254.0},
                           {"ft", 3048.0}, {"m", 10000.0}, {"pt", 254.0 / 72.0}};
constexpr double kPointTenths = 254.0 / 72.0;  // a size without a unit is in points

// Tenths of a millimetre as millimetres: "9", "8.5".
std::string Millimetres(std::int32_t tenths) {
    // Example: 85 gives "8.5" and 90 gives "9", with no trailing ".0".
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(std::abs(tenths % 10));
    return text;
}

// The paper's UTF-16 name is converted to UTF-8 and then mapped to its PPD medium keyword.
std::string Keyword(const drv::PaperEntry& paper) { return cups::MediumKeyword(platform::Utf16ToUtf8(paper.name)); }

// The paper code whose PPD keyword is `keyword`.
std::optional<std::int32_t> PaperCode(std::string_view keyword) {
    // g_PaperList ends with an entry whose name is empty; the first paper whose keyword matches
    // wins.
    for (const drv::PaperEntry* paper = drv::g_PaperList; !paper->name.empty(); ++paper) {
        if (Keyword(*paper) == keyword) return paper->resource;
    }
    return std::nullopt;
}

// Only the first option with the name counts; later duplicates are ignored.
const CupsOption* Find(const CupsOptions& options, std::string_view name) {
    auto it = std::find_if(options.begin(), options.end(), [name](const CupsOption& o) { return o.name == name; });
    return it == options.end() ? nullptr : &*it;
}

// The whole text must be a number: "12x" and "" give nullopt.
std::optional<int> Integer(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The length of "Custom.WxL[unit]" in tenths of a millimetre.
std::optional<std::int32_t> CustomLength(std::string_view value) {
    if (!value.starts_with(kCustomPrefix)) return std::nullopt;
    value.remove_prefix(kCustomPrefix.size());
    double tenths_per_unit = kPointTenths;
    for (const Unit& unit : kUnits) {
        if (value.ends_with(unit.suffix)) {
            value.remove_suffix(unit.suffix.size());
            tenths_per_unit = unit.tenths;
            break;
        }
    }
    const std::size_t x = value.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const std::string_view length_text = value.substr(x + 1);
    double length = 0;
    auto [end, error] = std::from_chars(length_text.data(), length_text.data() + length_text.size(), length);
    if (error != std::errc() || end != length_text.data() + length_text.size() || !(length > 0)) return std::nullopt;
    const double tenths = std::round(length * tenths_per_unit);
    if (tenths > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(tenths);
}

}  // namespace

// With no paper row for the record's size, the MediaType and PageSize options are left out. The
// width comes from the paper entry and the length from the record. Example: width 90 and length
// 300 give "Custom.9x30mm".
CupsOptions OptionsFromSettings(const drv::SelfDMode& record) {
    CupsOptions options;
    const int row = drv::UduGetPaperListIndex(record, record.Get(Field::PaperSize));
    if (row >= 0) {
        const drv::PaperEntry& paper = drv::g_PaperList[row];
        options.push_back({std::string(kMediaTypeOption), Keyword(paper)});
        options.push_back({std::string(kPageSizeOption), std::string(kCustomPrefix) + Millimetres(paper.width) + "x" +
                                                             Millimetres(record.Get(Field::PaperLength)) + "mm"});
    }
    const bool portrait = record.Get(Field::Orientation) == drv::kPortrait;
    options.push_back({std::string(kOrientationOption), std::string(portrait ? kPortraitValue : kLandscapeValue)});
    options.push_back({std::string(kCopiesOption), std::to_string(record.Get(Field::Copies))});
    const std::int32_t dither = record.Get(Field::GraphicsDither);
    // A dither index outside the names table writes no dithering option at all.
    if (dither >= 0 && dither < static_cast<std::int32_t>(std::size(drv::kDitheringNames)))
        options.push_back({std::string(kDitheringOption), std::string(drv::kDitheringNames[dither].cups)});
    // A non-zero BytePosMode is written as "True".
    options.push_back({std::string(kMirrorOption), record.Get(Field::BytePosMode) != 0 ? "True" : "False"});
    return options;
}

// PageSize sets either a custom length or a paper code; a named size gives no length. Copies must
// be 1 to 32767, orientation exactly "3" or "4", and the mirror exactly "True" or "False", case
// included.
drv::JobChoices ChoicesFromOptions(const CupsOptions& options) {
    drv::JobChoices choices;
    if (const CupsOption* page = Find(options, kPageSizeOption)) {
        if (auto length = CustomLength(page->value))
            choices.length = *length;
        else
            choices.paper_code = PaperCode(page->value);
    }
    // The loaded medium wins over the paper size's.
    if (const CupsOption* medium = Find(options, kMediaTypeOption)) {
        // An unknown medium keyword leaves the page size's paper code in place.
        if (auto medium_code = PaperCode(medium->value)) choices.paper_code = medium_code;
    }
    if (const CupsOption* orientation = Find(options, kOrientationOption)) {
        const bool portrait = orientation->value == kPortraitValue;
        if (portrait || orientation->value == kLandscapeValue)
            choices.orientation = portrait ? drv::kPortrait : drv::kLandscape;
    }
    if (const CupsOption* copies = Find(options, kCopiesOption)) {
        if (auto n = Integer(copies->value); n && *n > 0 && *n <= std::numeric_limits<std::int16_t>::max())
            choices.copies = *n;
    }
    if (const CupsOption* dithering = Find(options, kDitheringOption)) {
        if (auto row = drv::DitheringRow(&drv::DitheringName::cups, dithering->value)) choices.dither_row = *row;
    }
    if (const CupsOption* mirror = Find(options, kMirrorOption)) {
        if (mirror->value == "True" || mirror->value == "False") choices.mirror = mirror->value == "True" ? 1 : 0;
    }
    return choices;
}

// The choices are parsed in full first, then merged into the record in one step.
void ApplyOptions(const CupsOptions& options, drv::SelfDMode& devmode) {
    drv::ApplyJobChoices(ChoicesFromOptions(options), devmode);
}

}  // namespace k7::prefs
