// Option parsing of the k7driver tool.
#include "tools/k7driver/job_options.h"

#include "platform/utf16.h"

#include <charconv>
#include <limits>

namespace k7::tool {
namespace {


// Parses into a 64-bit value and then checks it against T's range, so "40000" for int16 fails the
// range test instead of wrapping. Empty text, trailing characters ("12x" leaves end short of the
// text's end) and text beyond 64 bits all give nullopt. std::from_chars accepts a leading '-' but
// not '+', so "+5" is refused.
template <typename T>
std::optional<T> ParseInt(const std::string& text) {
    std::int64_t value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || end != text.data() + text.size() || text.empty() ||
        value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(value);
}

// The position in this array is the number stored as dither_row: none is 0 and lineart is 3.
constexpr const char* kDitherNames[] = {"none", "coarse", "fine", "lineart"};

// A field counts as private only when its offset lies from kPublicSize up to, but not including,
// kDevModeSize, and it holds a 32-bit integer.
bool IsPrivate(const drv::FieldInfo& field) {
    return field.offset >= drv::kPublicSize && field.offset < drv::kDevModeSize && field.kind == drv::FieldKind::kI32;
}

}  // namespace

std::optional<JobOptions> ParseJobOptions(const std::vector<std::string>& args, std::string* error) {
    JobOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next word as this option's value and advances i, so the loop does not read
        // that word again. Any next word is taken, even one that starts with "--".
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                *error = arg + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        // The value must fit int16, although it is stored into an int32 choice. For example,
        // "--copies 70000" is refused with the message below.
        auto number = [&](std::optional<std::int32_t>& into) {
            auto text = value();
            if (!text) return false;
            auto parsed = ParseInt<std::int16_t>(*text);
            if (!parsed) *error = arg + " needs a whole number from -32768 to 32767, not \"" + *text + "\"";
            else into = *parsed;
            return parsed.has_value();
        };
        if (arg == "--printer") {
            auto text = value();
            if (!text) return std::nullopt;
            options.printer = platform::Utf8ToUtf16(*text);
        } else if (arg == "--media") {
            if (!number(options.choices.paper_code)) return std::nullopt;
        } else if (arg == "--length") {
            if (!number(options.choices.length)) return std::nullopt;
        } else if (arg == "--copies") {
            if (!number(options.choices.copies)) return std::nullopt;
        } else if (arg == "--portrait") {
            options.choices.orientation = drv::kPortrait;
        } else if (arg == "--landscape") {
            options.choices.orientation = drv::kLandscape;
        } else if (arg == "--mirror") {
            options.choices.mirror = 1;
        } else if (arg == "--dither") {
            auto text = value();
            if (!text) return std::nullopt;
            // Each of the four names is compared, and a match stores its index, from 0 to 3.
            for (std::int32_t row = 0; row < 4; ++row) {
                if (*text == kDitherNames[row]) options.choices.dither_row = row;
            }
            if (!options.choices.dither_row) {
                *error = "--dither takes none, coarse, fine or lineart, not \"" + *text + "\"";
                return std::nullopt;
            }
        } else if (arg == "--set") {
            auto text = value();
            if (!text) return std::nullopt;
            // The text is split at the first '='. Text with no '=' gets a null field and the error
            // below. A value holding a second '=' fails ParseInt.
            std::size_t eq = text->find('=');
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
            // The field's offset becomes the drv::Field key. Entries are appended in command-line
            // order, and a repeated field is kept twice.
            options.choices.private_fields.emplace_back(static_cast<drv::Field>(field->offset), *v);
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
            options.arguments.push_back(arg);
        }
    }
    return options;
}

}  // namespace k7::tool
