// Parsing of k7duo's arguments.
#include "editor/cli/cli_args.h"

#include <charconv>

namespace k7::cli {

// Any argument not starting with "--", and "--" itself, is positional; a known option takes the
// next N arguments as its values whatever they look like. E.g. with {"--print",3}, "--print 1 2 3
// f.csv" gives --print the values 1, 2, 3 and f.csv stays positional.
Args::Args(const std::vector<std::string>& args, const std::map<std::string, int>& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!a.starts_with("--") || a == "--") {
            positional_.push_back(a);
            continue;
        }
        auto it = options.find(a);
        if (it == options.end()) throw UsageError("unknown option " + a);
        if (values_.count(a)) throw UsageError("option " + a + " is given twice");
        // args.size() - i - 1 is the number of arguments left after the option itself.
        if (args.size() - i - 1 < static_cast<std::size_t>(it->second))
            throw UsageError("option " + a + " needs " + std::to_string(it->second) + " value(s)");
        std::vector<std::string>& v = values_[a];
        for (int k = 0; k < it->second; ++k) v.push_back(args[++i]);
    }
}

void Args::ExpectPositional(std::size_t n, const char* what) const {
    if (positional_.size() != n) throw UsageError(std::string("expected ") + what);
}

const std::vector<std::string>& Args::Values(const std::string& option) const {
    // A static empty vector, so the returned reference stays valid for an absent option.
    static const std::vector<std::string> kNone;
    auto it = values_.find(option);
    return it == values_.end() ? kNone : it->second;
}

int ParseInt(const std::string& text, int min, int max, const std::string& what) {
    int v = 0;
    // from_chars takes no leading '+' or spaces, and the end check refuses trailing text such as
    // "12abc"; "7" for a range of 1 to 3 is refused too.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max)
        throw UsageError(what + " must be a number from " + std::to_string(min) + " to " + std::to_string(max) +
                         ", not \"" + text + "\"");
    return v;
}

}  // namespace k7::cli
