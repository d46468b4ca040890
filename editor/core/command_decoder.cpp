// Decoding command records: the record table gives the layout, a table of readers the meaning.
#include "editor/core/command_decoder.h"

#include "editor/core/strings.h"

#include <cstdio>
#include <optional>

namespace k7::editor {
namespace {

// The value of parameter digits, or nullopt when a byte is not a digit.
std::optional<int> Digits(std::string_view s) {
    // Any non-digit byte gives nullopt; an empty span gives 0.
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Reads only the first parameter byte. The value is the digit minus base and must lie in 0..max.
// With a non-zero text_id, the name is the text at text_id plus that value, so direction digit 1
// uses ById(kIdPrintDirection + 1).
std::optional<std::string> OneDigit(std::string_view params, int base, int max, int text_id, const char* label) {
    std::optional<int> d = Digits(params.substr(0, 1));
    if (!d || *d < base || *d - base > max) return std::nullopt;
    std::string out = std::string(label) + " " + std::to_string(*d - base);
    if (text_id) out += " \"" + std::string(text::ById(text_id + *d - base)) + "\"";
    return out;
}

// The value is in hundredths of a millimetre: 1250 gives "length 12.50mm".
std::string LengthText(int hundredths) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "length %d.%02dmm", hundredths / 100, hundredths % 100);
    return buf;
}

// Decodes the parameters of a record whose bytes are all present.
std::optional<std::string> Describe(char letter, std::string_view p) {
    // Returns nullopt for a value outside its range, which stops decoding. A letter in the record
    // table with no case here gives an empty description and is still accepted.
    switch (letter) {
    case 'F': return OneDigit(p, 0, 2, text::kIdPrintDirection, "direction");
    case 'K': return OneDigit(p, 0, 5, 0, "frame");
    case 'G': {
        std::optional<int> d = Digits(p);
        if (!d || *d < 1 || *d > 2) return std::nullopt;
        return "lines " + std::to_string(*d);
    }
    case 'S': return OneDigit(p, 0, 5, text::kIdCharacterSize, "size");
    case 'P': return OneDigit(p, 0, 2, text::kIdCharacterSpacing, "spacing");
    case 'N': {
        std::optional<int> d = Digits(p);
        if (!d) return std::nullopt;
        return LengthText(*d) + " centred";
    }
    case 'L': {
        // The first five parameter bytes are the length and the sixth is the margin, which must be
        // 2 to 5.
        std::optional<int> d = Digits(p.substr(0, 5));
        std::optional<int> m = Digits(p.substr(5, 1));
        if (!d || !m || *m < 2 || *m > 5) return std::nullopt;
        return LengthText(*d) + " margin " + std::to_string(*m) + "mm";
    }
    case 'R': {
        std::optional<int> d = Digits(p);
        if (!d) return std::nullopt;
        return "repeat " + std::to_string(*d);
    }
    case 'M': {
        std::optional<int> f = Digits(p.substr(0, 1));
        if (!f || *f > 2) return std::nullopt;
        // The folder digit 0-2 is shown as folder 1-3. Spaces are trimmed from the end of the
        // name.
        std::string_view name = p.substr(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        return "folder " + std::to_string(*f + 1) + " name \"" + std::string(name) + "\"";
    }
    case 'I': {
        std::optional<int> t = Digits(p.substr(0, 1));
        std::optional<int> s = Digits(p.substr(1, 1));
        std::optional<int> sets = Digits(p.substr(2, 2));
        // The medium digit must name a medium. The size digit is checked only for media that have
        // sizes, and sets is two digits.
        if (!t || !s || !sets || *t >= text::kPrintMediaCount) return std::nullopt;
        const text::PrintMedium& m = text::PrintMediumAt(*t);
        std::string out = "media " + std::to_string(*t) + " \"" + std::string(m.name) + "\"";
        if (m.size_count > 0) {
            if (*s >= m.size_count) return std::nullopt;
            out += " size " + std::to_string(*s) + " \"" + std::string(m.sizes[*s]) + "\"";
        }
        return out + " sets " + std::to_string(*sets);
    }
    default: return std::string();
    }
}

// Linear search of kSentRecords; the first record with the letter wins.
const CommandRecord* RecordFor(char letter) {
    for (const CommandRecord& r : kSentRecords)
        if (r.letter == letter) return &r;
    return nullptr;
}

}  // namespace

// Cuts the bytes into text runs and command records until the data ends or a record cannot be
// decoded. stop_reason stays as it was when every byte was consumed.
DecodedJob DecodeCommandStream(std::string_view bytes) {
    DecodedJob job;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (bytes[pos] != kEscape) {
            // A text run reaches to the next escape byte or to the end of the data.
            std::size_t end = bytes.find(kEscape, pos);
            if (end == std::string_view::npos) end = bytes.size();
            job.items.push_back({nullptr, pos, bytes.substr(pos, end - pos), {}});
            pos = end;
            continue;
        }
        // An escape with no letter after it cannot be matched to any record.
        if (pos + 1 >= bytes.size()) {
            job.stop_reason = "an escape byte ends the data";
            break;
        }
        const CommandRecord* record = RecordFor(bytes[pos + 1]);
        if (!record) {
            job.stop_reason = "unknown record letter";
            break;
        }
        // record->length counts the escape and letter too, which is why the parameters start at
        // whole.substr(2).
        if (bytes.size() - pos < record->length) {
            job.stop_reason = "record \"" + std::string(record->name) + "\" cut short";
            break;
        }
        std::string_view whole = bytes.substr(pos, record->length);
        std::optional<std::string> description = Describe(record->letter, whole.substr(2));
        if (!description) {
            job.stop_reason = "record \"" + std::string(record->name) + "\" holds a value outside its range";
            break;
        }
        job.items.push_back({record, pos, whole, std::move(*description)});
        pos += record->length;
    }
    // end is where decoding stopped: bytes.size() after a full decode, otherwise the offset of the
    // record that failed.
    job.end = pos;
    return job;
}

}  // namespace k7::editor
