// Option parsing of the k7driver tool and building an application's device mode.
#include "driver/cups/job_options.h"

#include "driver/ddi/devmode.h"
#include "platform/printer.h"
#include "platform/utf16.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace k7::tool {
namespace {

namespace dm = ddi::devmode;
using drv::Field;

// Parses the whole text as a decimal number into 64 bits, then checks it fits T. Trailing
// characters, empty text or a value outside T's range give nullopt. For example, "40000" parses
// but exceeds the int16 maximum of 32767, and "12x" stops at 'x' and fails the end check.
template <typename T>
std::optional<T> ParseInt(const std::string& text) {
    std::int64_t value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || end != text.data() + text.size() || text.empty() ||
        value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(value);
}

// A name's index here is the value stored in options.dither, so "none" is 0 and "lineart" is 3.
constexpr const char* kDitherNames[] = {"none", "coarse", "fine", "lineart"};

// Only 32-bit fields lying at or past the public part and inside the device mode count as private.
// Any other field is refused by --set.
bool IsPrivate(const drv::FieldInfo& field) {
    return field.offset >= drv::kPublicSize && field.offset < drv::kDevModeSize && field.kind == drv::FieldKind::kI32;
}

}  // namespace

std::optional<JobOptions> ParseJobOptions(const std::vector<std::string>& args, std::string* error) {
    JobOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as this option's value and moves i past it, so the loop does not
        // read it again as an option. At the end of args it sets *error and yields nullopt.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                *error = arg + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        // Stores the value as int16 in into. A missing value already set *error in value(); a
        // malformed one sets it here. Either way the result is false.
        auto number = [&](std::optional<std::int16_t>& into) {
            auto text = value();
            if (!text) return false;
            into = ParseInt<std::int16_t>(*text);
            if (!into) *error = arg + " needs a whole number from -32768 to 32767, not \"" + *text + "\"";
            return into.has_value();
        };
        if (arg == "--printer") {
            auto text = value();
            if (!text) return std::nullopt;
            options.printer = platform::Utf8ToUtf16(*text);
        } else if (arg == "--media") {
            if (!number(options.media)) return std::nullopt;
        } else if (arg == "--length") {
            if (!number(options.length)) return std::nullopt;
        } else if (arg == "--copies") {
            if (!number(options.copies)) return std::nullopt;
        } else if (arg == "--portrait") {
            options.orientation = drv::kPortrait;
        } else if (arg == "--landscape") {
            options.orientation = drv::kLandscape;
        } else if (arg == "--mirror") {
            options.mirror = true;
        } else if (arg == "--dither") {
            auto text = value();
            if (!text) return std::nullopt;
            // The index of the name that matches becomes the dither value.
            for (std::int32_t row = 0; row < 4; ++row) {
                if (*text == kDitherNames[row]) options.dither = row;
            }
            if (!options.dither) {
                *error = "--dither takes none, coarse, fine or lineart, not \"" + *text + "\"";
                return std::nullopt;
            }
        } else if (arg == "--set") {
            auto text = value();
            if (!text) return std::nullopt;
            std::size_t eq = text->find('=');
            // The field name is the text before the first '='. Without '=', field stays null and
            // the error below is given. For "DitherMode=1" the name is DitherMode and the value
            // text is "1".
            const drv::FieldInfo* field = eq == std::string::npos ? nullptr : drv::FindSelfDModeField(text->substr(0, eq));
            if (!field || !IsPrivate(*field)) {
                *error = "--set takes FIELD=VALUE with a field of the private part (e.g. DitherMode=1), not \"" +
                         *text + "\"";
                return std::nullopt;
            }
            auto v = ParseInt<std::int32_t>(text->substr(eq + 1));
            if (!v) {
                *error = "--set " + text->substr(0, eq) + " needs a whole 32-bit number";
                return std::nullopt;
            }
            // Entries keep argument order, and BuildDevMode applies them in that order, so a later
            // --set of the same field wins.
            options.private_fields.emplace_back(field, *v);
        } else if (arg == "--output") {
            options.output = value();
            if (!options.output) return std::nullopt;
        } else if (arg == "--draw") {
            auto file = value();
            if (!file) return std::nullopt;
            options.draw_scripts.push_back(*file);
        } else if (arg == "--hex") {
            options.hex = true;
        } else if (arg == "--store") {
            options.store = true;
        } else if (arg.starts_with("--")) {
            *error = "unknown option " + arg;
            return std::nullopt;
        } else {
            // Any word not starting with "--" is kept, in order, as a plain argument.
            options.arguments.push_back(arg);
        }
    }
    return options;
}

std::array<std::uint8_t, drv::kDevModeSize> BuildDevMode(const JobOptions& options, platform::Printer& printer) {
    // The driver's default device mode is fetched into bytes, copied into a SelfDMode to be edited
    // by offset and field, and then copied back.
    std::array<std::uint8_t, drv::kDevModeSize> bytes{};
    drv::CfcConvertSelfDMode(bytes, {}, &printer, printer.Name(), 0, drv::kConvertCopyDevMode, 16);
    drv::SelfDMode devmode;
    std::copy(bytes.begin(), bytes.end(), devmode.bytes.begin());
    // The field bits are read once, widened by each present option in set16, and written back once
    // below. Absent options leave both value and bits untouched.
    std::uint32_t fields = devmode.U32(dm::kFields);
    auto set16 = [&](std::size_t offset, std::optional<std::int16_t> value, std::uint32_t bits) {
        if (!value) return;
        devmode.SetU16(offset, static_cast<std::uint16_t>(*value));
        fields |= bits;
    };
    // A piece length travels with the paper size, as applications send it.
    set16(dm::kPaperSize, options.media, dm::kFieldPaperSize);
    set16(dm::kPaperLength, options.length, dm::kFieldPaperSize | dm::kFieldPaperLength);
    set16(dm::kOrientation, options.orientation, dm::kFieldOrientation);
    set16(dm::kCopies, options.copies, dm::kFieldCopies);
    devmode.SetU32(dm::kFields, fields);
    // Mirror and dither go into private fields by name and set no field bits. Dither sets graphics
    // and bitmap dither to the same index.
    if (options.mirror) devmode.Set(Field::BytePosMode, 1);
    if (options.dither) {
        devmode.Set(Field::GraphicsDither, *options.dither);
        devmode.Set(Field::BitmapDither, *options.dither);
    }
    // --set entries are applied last, so they override the mirror or dither values above when they
    // name the same field. A field's offset serves as its Field value.
    for (const auto& [field, value] : options.private_fields) devmode.Set(static_cast<Field>(field->offset), value);
    std::copy_n(devmode.bytes.begin(), bytes.size(), bytes.begin());
    return bytes;
}

}  // namespace k7::tool
