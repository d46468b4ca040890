// Code page tables and iconv-based conversion.
#include "platform/codepage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace k7::platform {

struct ByteRange {
    unsigned char lo, hi;
};

// Lead and trail byte ranges of each double-byte code page (none for 1252).
struct PairRanges {
    int number;
    const char* iconv_name;
    std::array<ByteRange, 2> lead;
    std::array<ByteRange, 3> trail;
};

namespace {

// Has lo above hi, so InAny never matches it; it fills the unused slots of the fixed-size lead and
// trail arrays.
constexpr ByteRange kNone{1, 0};

// Searched by number in the constructor and in Choose. Every range of the 1252 entry is kNone, so
// IsPair is false there and each character is one byte.
constexpr std::array<PairRanges, 5> kCodePages{{
    {932, "CP932", {{{0x81, 0x9F}, {0xE0, 0xFC}}}, {{{0x40, 0x7E}, {0x80, 0xFC}, kNone}}},
    {936, "CP936", {{{0x81, 0xFE}, kNone}}, {{{0x40, 0x7E}, {0x80, 0xFE}, kNone}}},
    {949, "CP949", {{{0x81, 0xFE}, kNone}}, {{{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}}}},
    {950, "CP950", {{{0x81, 0xFE}, kNone}}, {{{0x40, 0x7E}, {0xA1, 0xFE}, kNone}}},
    {1252, "CP1252", {{kNone, kNone}}, {{kNone, kNone, kNone}}},
}};

bool InAny(unsigned char b, const auto& ranges) {
    for (const ByteRange& r : ranges)
        if (b >= r.lo && b <= r.hi) return true;
    return false;
}

// Converts with iconv; on an unmappable input either fails or substitutes.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in,
                                   const char* substitute, std::size_t unit) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    out.reserve(in.size() * 2);
    char buffer[256];
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    bool ok = true;
    // Converts in 256-byte chunks. A return other than -1 means all input was taken, and E2BIG
    // only means the chunk filled, so both loop on after appending it. Any other error either
    // fails or appends the substitute and skips `unit` input bytes, fewer when less remain.
    while (left > 0) {
        char* dst = buffer;
        std::size_t room = sizeof buffer;
        std::size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        if (r != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        if (!substitute) {
            ok = false;
            break;
        }
        out += substitute;
        std::size_t skip = std::min(left, unit);
        src += skip;
        left -= skip;
    }
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    // A call with null input writes any closing shift sequence; it runs after a failure too, so
    // the descriptor is closed on every path past iconv_open.
    iconv(cd, nullptr, nullptr, &dst, &room);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    iconv_close(cd);
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace

CodePage::CodePage(int number) : number_(number), ranges_(nullptr) {
    for (const PairRanges& p : kCodePages)
        if (p.number == number) ranges_ = &p;
    if (!ranges_) throw std::invalid_argument("unsupported code page " + std::to_string(number));
}

int CodePage::Choose(const char* override_value, const char* locale_name) {
    if (override_value && *override_value) {
        // atoi gives 0 for text that is no number, which matches no entry, so a bad override falls
        // through to the locale, while "936" selects 936.
        int n = std::atoi(override_value);
        for (const PairRanges& p : kCodePages)
            if (p.number == n) return n;
    }
    std::string_view loc = locale_name ? locale_name : "";
    struct LocaleRule {
        std::string_view prefix;
        int number;
    };
    // Checked in order and the first matching prefix wins: zh_TW.UTF-8 matches zh_TW before the
    // general zh and gets 950, while zh_MO only reaches zh and gets 936.
    static constexpr LocaleRule kRules[] = {
        {"ja", 932}, {"zh_CN", 936}, {"zh_SG", 936}, {"ko", 949},
        {"zh_TW", 950}, {"zh_HK", 950}, {"zh", 936},
    };
    for (const LocaleRule& r : kRules)
        if (loc.starts_with(r.prefix)) return r.number;
    return 1252;
}

const CodePage& CodePage::Current() {
    static const CodePage current([] {
        const char* loc = std::getenv("LC_ALL");
        if (!loc || !*loc) loc = std::getenv("LC_CTYPE");
        if (!loc || !*loc) loc = std::getenv("LANG");
        return Choose(std::getenv("K7_CODEPAGE"), loc);
    }());
    return current;
}

bool CodePage::IsPair(unsigned char lead, unsigned char trail) const {
    return lead >= 0x80 && InAny(lead, ranges_->lead) && InAny(trail, ranges_->trail);
}

std::size_t CodePage::CharLength(std::string_view text, std::size_t pos) const {
    if (pos >= text.size()) return 0;
    if (pos + 1 < text.size() &&
        IsPair(static_cast<unsigned char>(text[pos]), static_cast<unsigned char>(text[pos + 1])))
        return 2;
    return 1;
}

bool CodePage::EndsInLoneLead(std::string_view text) const {
    if (text.empty()) return false;
    const auto last = static_cast<unsigned char>(text.back());
    // In 932, bytes 81 40 81 give true, because 81 40 is a pair and the last 81 stands alone.
    // Bytes 81 81 give false, because the final 81 is the trail of the pair that starts at 0.
    return last >= 0x80 && InAny(last, ranges_->lead) && CharLength(text, LastCharStart(text)) == 1;
}

std::size_t CodePage::CountChars(std::string_view text) const {
    std::size_t n = 0;
    // Walks from the start because trail ranges overlap lead ranges, so a boundary cannot be found
    // by looking backward; the cost is linear in the text.
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i)) ++n;
    return n;
}

std::size_t CodePage::LastCharStart(std::string_view text) const {
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i)) last = i;
    return last;
}

// In 932, "A" followed by 82 A0 with max_bytes 2: A fits (i = 1), but the pair would end at 3 > 2,
// so the answer is 1 and the pair is not split.
std::size_t CodePage::PrefixWithin(std::string_view text, std::size_t max_bytes) const {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t len = CharLength(text, i);
        if (i + len > max_bytes) break;
        i += len;
    }
    return i;
}

std::string CodePage::ToUpper(std::string_view text) const {
    std::string out(text);
    for (std::size_t i = 0; i < out.size();) {
        std::size_t len = CharLength(out, i);
        // Only one-byte characters change, so a trail byte in the a-z range, as 949 allows (61 to
        // 7A), keeps its value.
        if (len == 1 && out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 32);
        i += len;
    }
    return out;
}

std::optional<std::string> CodePage::FromUtf8(std::string_view utf8) const {
    return Convert(ranges_->iconv_name, "UTF-8", utf8, nullptr, 1);
}

std::string CodePage::ToUtf8(std::string_view bytes) const {
    return *Convert("UTF-8", ranges_->iconv_name, bytes, "\xEF\xBF\xBD", 1);
}

std::string CodePage::FromUtf16(std::u16string_view text) const {
    // The UTF-16 units are handed to iconv as raw bytes; unit 2 makes each substitution skip one
    // whole code unit.
    std::string_view raw(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    return *Convert(ranges_->iconv_name, "UTF-16LE", raw, "?", 2);
}

}  // namespace k7::platform
