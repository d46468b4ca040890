// Parsing drawing scripts into canvas calls. Each line is a command word and its arguments,
// separated by spaces; a line starting with "#" is a comment; text is in double quotes;
// options are NAME=VALUE.
#include "tools/k7driver/draw_script.h"

#include "tools/k7driver/bdf_font.h"
#include "tools/k7driver/image_file.h"
#include "driver/ddi/engine/render.h"

#include <charconv>
#include <fstream>
#include <map>
#include <memory>

namespace k7::tool {
namespace {

// Page coordinates stay within this, so that paths hold them in 28.4 fixed point.
constexpr std::int32_t kMaxCoordinate = 1 << 26;

// Any parsing step may throw this. `Parse` catches it and adds the "name:line: " prefix.
struct ParseError {
    std::string what;
};

// The quoted flag keeps quoted text from being read as an option or a comment, even when it holds
// '=' or starts with '#'.
struct Token {
    std::string text;
    bool quoted = false;
};

// Quotes open text only at the start of a token; a quote inside a word is kept as an ordinary
// character. Within quotes, a backslash keeps the next character, so \" gives a quote. A backslash
// at the very end of the line is kept as it is.
std::vector<Token> Tokens(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '"') {
            Token t{"", true};
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                t.text.push_back(line[i]);
            }
            if (i >= line.size()) throw ParseError{"text in quotes has no closing quote"};
            ++i;
            tokens.push_back(std::move(t));
        } else {
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            tokens.push_back({std::string(line.substr(start, i - start)), false});
        }
    }
    return tokens;
}

template <typename T>
std::optional<T> Number(std::string_view text, int base = 10) {
    T v{};
    // Base 16 is used for hex colours and rops. For unsigned types from_chars rejects a leading
    // '-'. Overflow and partial parses give nullopt.
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (err != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// A command's arguments in order, and its NAME=VALUE options.
class Arguments {
public:
    // An unquoted token containing '=' becomes an option named by the text before the first '='. A
    // repeated option keeps its last value. Every other token is a positional argument.
    Arguments(std::vector<Token> tokens, std::string command) : command_(std::move(command)) {
        for (Token& t : tokens) {
            const std::size_t eq = t.text.find('=');
            if (!t.quoted && eq != std::string::npos) options_[t.text.substr(0, eq)] = t.text.substr(eq + 1);
            else args_.push_back(std::move(t));
        }
    }
    bool More() const { return next_ < args_.size(); }
    const Token& Peek(const char* what) const {
        // This is where messages such as "rect needs a colour" come from, when the arguments run
        // out.
        if (!More()) throw ParseError{command_ + " needs " + what};
        return args_[next_];
    }
    std::string Word(const char* what) { return Take(what).text; }
    std::int32_t Coordinate(const char* what) {
        const Token& t = Take(what);
        auto v = Number<std::int32_t>(t.text);
        // Values that overflow int32, such as 99999999999, fail here too and get the same range
        // message. 67108864 is 2^26, the value of `kMaxCoordinate`.
        if (!v || *v < -kMaxCoordinate || *v > kMaxCoordinate)
            throw ParseError{command_ + ": " + what + " is a whole number from -67108864 to 67108864, not \"" + t.text +
                             "\""};
        return *v;
    }
    std::int32_t Size(const char* what) {
        const std::int32_t v = Coordinate(what);
        if (v < 0) throw ParseError{command_ + ": " + what + " cannot be negative"};
        return v;
    }
    std::uint32_t Colour(const char* what) { return ParseColour(Take(what).text); }
    std::string Text(const char* what) {
        const Token& t = Take(what);
        if (!t.quoted) throw ParseError{command_ + " needs " + what + " in double quotes"};
        return t.text;
    }
    std::optional<std::string> Option(const std::string& name) {
        auto it = options_.find(name);
        if (it == options_.end()) return std::nullopt;
        std::string v = it->second;
        // The option is removed once read, so `Done` can report any option that no step asked for.
        options_.erase(it);
        return v;
    }
    std::uint32_t ParseColour(const std::string& text) const {
        if (text == "black") return 0x000000;
        if (text == "white") return 0xFFFFFF;
        if (text.size() == 7 && text[0] == '#') {
            if (auto rgb = Number<std::uint32_t>(std::string_view(text).substr(1), 16))
                return (*rgb >> 16 & 0xFF) | (*rgb & 0xFF00) | (*rgb & 0xFF) << 16;
        }
        // A gray level is repeated into all three bytes, so 128 becomes 0x808080. Values over 255,
        // and malformed "#" forms, fall through to the error.
        if (auto gray = Number<std::uint32_t>(text); gray && *gray <= 255) return *gray * 0x010101;
        throw ParseError{command_ + ": \"" + text + "\" is not a colour (a gray 0 to 255, #RRGGBB, black or white)"};
    }
    // Every argument and option was used.
    void Done() const {
        // Reports the first unused argument, or else the alphabetically first unused option, since
        // the map is ordered.
        if (More()) throw ParseError{command_ + " has an argument too many: \"" + args_[next_].text + "\""};
        if (!options_.empty()) throw ParseError{command_ + " has no option " + options_.begin()->first};
    }
    const std::string& Command() const { return command_; }

private:
    const Token& Take(const char* what) {
        const Token& t = Peek(what);
        ++next_;
        return t;
    }
    std::string command_;
    std::vector<Token> args_;
    std::size_t next_ = 0;
    std::map<std::string, std::string> options_;
};

// Converts to 28.4 fixed point by multiplying by 16. The largest coordinate, 2^26, becomes 2^30,
// which still fits in int32.
ddi::PointFix Fixed(std::int32_t x, std::int32_t y) { return {16 * x, 16 * y}; }

// Points "X Y" and cubic segments "c X1 Y1 X2 Y2 X3 Y3" from the previous point, up to the end
// (or a "close" word, which closes the figure).
ddi::PathObject::Figure Figure(Arguments& a) {
    ddi::PathObject::Figure figure;
    // Consumes all remaining arguments, unless it meets "close". Anything after "close" is left
    // over for `Done` to reject.
    while (a.More()) {
        const std::string& word = a.Peek("points").text;
        if (word == "close") {
            a.Word("close");
            figure.closed = true;
            break;
        }
        if (word == "c") {
            // "c" adds three points marked as Bézier points and needs a point before it. For "0 0
            // c 1 1 2 2 3 3" the figure has 4 points, flagged false, true, true, true.
            a.Word("c");
            if (figure.points.empty()) throw ParseError{a.Command() + ": a curve needs a point before it"};
            for (int i = 0; i < 3; ++i) {
                const std::int32_t x = a.Coordinate("a curve's x");
                figure.points.push_back(Fixed(x, a.Coordinate("a curve's y")));
                figure.bezier.push_back(true);
            }
            continue;
        }
        // A lone trailing x fails in `Coordinate` with "needs y". "polyline 0 1" is such a case:
        // the 0 is taken as the colour.
        const std::int32_t x = a.Coordinate("x");
        figure.points.push_back(Fixed(x, a.Coordinate("y")));
        figure.bezier.push_back(false);
    }
    if (figure.points.size() < 2) throw ParseError{a.Command() + " needs at least two points"};
    return figure;
}

ddi::LineAttributes LineOptions(Arguments& a) {
    ddi::LineAttributes line;
    if (auto width = a.Option("width")) {
        auto v = Number<std::uint32_t>(*width);
        if (!v || *v < 1 || *v > 1000) throw ParseError{a.Command() + ": width is 1 to 1000 pixels"};
        line.width = *v;
        // Only widths above 1 set the geometric flag; width 1 leaves it clear.
        if (*v > 1) line.flags |= ddi::kLineGeometric;
    }
    if (auto style = a.Option("style")) {
        if (*style == "alternate") {
            line.flags |= ddi::kLineAlternate;
        } else {
            // Comma-separated lengths, so "9,3" gives {9, 3}. A trailing comma adds nothing, an
            // empty value gives no lengths, and an empty length between commas is an error.
            std::string_view rest = *style;
            while (!rest.empty()) {
                const std::size_t comma = rest.find(',');
                auto v = Number<std::uint32_t>(rest.substr(0, comma));
                if (!v || *v > 10000)
                    throw ParseError{a.Command() + ": style is lengths 0 to 10000 separated by commas"};
                line.style.push_back(*v);
                rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
            }
        }
    }
    if (auto join = a.Option("join")) {
        const std::map<std::string, ddi::LineJoin> joins = {
            {"round", ddi::LineJoin::kRound}, {"bevel", ddi::LineJoin::kBevel}, {"miter", ddi::LineJoin::kMiter}};
        auto it = joins.find(*join);
        if (it == joins.end()) throw ParseError{a.Command() + ": join is round, bevel or miter"};
        line.join = it->second;
    }
    if (auto cap = a.Option("cap")) {
        const std::map<std::string, ddi::LineCap> caps = {
            {"round", ddi::LineCap::kRound}, {"square", ddi::LineCap::kSquare}, {"flat", ddi::LineCap::kFlat}};
        auto it = caps.find(*cap);
        if (it == caps.end()) throw ParseError{a.Command() + ": cap is round, square or flat"};
        line.cap = it->second;
    }
    return line;
}

std::uint32_t StretchModeOption(Arguments& a) {
    auto mode = a.Option("mode");
    // Without the option the mode is halftone. Otherwise the value must lie between the
    // black-on-white and halftone constants.
    if (!mode) return ddi::kStretchHalftone;
    auto v = Number<std::uint32_t>(*mode);
    if (!v || *v < ddi::kStretchBlackOnWhite || *v > ddi::kStretchHalftone)
        throw ParseError{a.Command() +
                         ": mode is 1 (black on white), 2 (white on black), 3 (colour on colour) or 4 (halftone)"};
    return *v;
}

ddi::GradientVertex Vertex(std::int32_t x, std::int32_t y, std::uint32_t colour) {
    // Each 8-bit channel is widened to 16 bits by multiplying by 0x101, so 0xFF becomes 0xFFFF and
    // 0x80 becomes 0x8080. The colour's low byte goes into the first channel field.
    auto wide = [](std::uint32_t v) { return static_cast<std::uint16_t>((v & 0xFF) * 0x101); };
    return {x, y, wide(colour), wide(colour >> 8), wide(colour >> 16), 0};
}

ddi::Rect Box(Arguments& a) {
    const std::int32_t x = a.Coordinate("x");
    const std::int32_t y = a.Coordinate("y");
    const std::int32_t w = a.Size("a width");
    // right = x + w. Both parts are at most 2^26 in size, so the sum stays within int32.
    return {x, y, x + w, y + a.Size("a height")};
}

// Callers must check `*error` rather than an empty result, because an empty file is a valid read.
// The size is checked before anything is read; a failed read still returns the buffer, with the
// error set.
std::string ReadBounded(const std::filesystem::path& file, std::uintmax_t limit, std::string* error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        *error = "cannot read " + file.string() + ": " + ec.message();
        return {};
    }
    if (size > limit) {
        *error = file.string() + " is larger than " + std::to_string(limit >> 10) + " KiB";
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) *error = "cannot read " + file.string();
    return bytes;
}

// Images and fonts of a script, each read once.
class Resources {
public:
    explicit Resources(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::shared_ptr<ddi::SourceBitmap> Image(const std::string& name) {
        // Images are cached by name, so commands that name the same file share one bitmap.
        auto& image = images_[name];
        if (!image) {
            std::string problem;
            auto bitmap = LoadImage(folder_ / name, &problem);
            if (!bitmap) throw ParseError{problem};
            image = std::make_shared<ddi::SourceBitmap>(std::move(*bitmap));
        }
        return image;
    }
    // Fonts are not cached: each font command reads and parses its file again.
    std::shared_ptr<BitmapFont> Font(const std::string& name) {
        std::string problem;
        const std::string text = ReadBounded(folder_ / name, kMaxFontFileBytes, &problem);
        if (!problem.empty()) throw ParseError{problem};
        auto font = ParseBdf(text, &problem);
        if (!font) throw ParseError{(folder_ / name).string() + ": " + problem};
        return std::make_shared<BitmapFont>(std::move(*font));
    }

private:
    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<ddi::SourceBitmap>> images_;
};

using DrawCall = std::function<bool(ddi::PageCanvas&)>;

// One command line as a drawing call.
DrawCall ParseCommand(Arguments& a, Resources& resources, std::shared_ptr<BitmapFont>& font) {
    // Each branch parses its arguments now and returns a call that captures the values by copy, so
    // drawing needs no more parsing or file reads.
    const std::string& c = a.Command();
    if (c == "clip") {
        std::vector<ddi::Rect> rects;
        while (a.More()) rects.push_back(Box(a));
        return [rects](ddi::PageCanvas& canvas) {
            canvas.SetClip(rects);
            return true;
        };
    }
    if (c == "rect") {
        const ddi::Rect r = Box(a);
        const std::uint32_t colour = a.Colour("a colour");
        return [=](ddi::PageCanvas& canvas) { return canvas.FillRect(r, colour); };
    }
    if (c == "region") {
        const std::uint32_t colour = a.Colour("a colour");
        // The colour comes first, then at least one box.
        std::vector<ddi::Rect> rects{Box(a)};
        while (a.More()) rects.push_back(Box(a));
        return [=](ddi::PageCanvas& canvas) { return canvas.FillRegion(rects, colour); };
    }
    if (c == "line") {
        const std::int32_t x1 = a.Coordinate("x1"), y1 = a.Coordinate("y1");
        const std::int32_t x2 = a.Coordinate("x2"), y2 = a.Coordinate("y2");
        const std::uint32_t colour = a.Colour("a colour");
        return [=](ddi::PageCanvas& canvas) { return canvas.Line({x1, y1}, {x2, y2}, colour); };
    }
    if (c == "polyline") {
        const std::uint32_t colour = a.Colour("a colour");
        const ddi::LineAttributes line = LineOptions(a);
        ddi::PathObject path{{Figure(a)}};
        return [=](ddi::PageCanvas& canvas) { return canvas.StrokePath(path, colour, line); };
    }
    if (c == "polygon") {
        const std::string rule = a.Word("alternate or winding");
        // The message has no "polygon:" prefix; `Parse` adds the file and line.
        if (rule != "alternate" && rule != "winding") throw ParseError{"polygon needs alternate or winding first"};
        const std::uint32_t mode = rule == "winding" ? ddi::kFillWinding : ddi::kFillAlternate;
        const std::uint32_t colour = a.Colour("a colour");
        ddi::PathObject path{{Figure(a)}};
        // A polygon is always closed, whether or not "close" was given.
        path.figures[0].closed = true;
        return [=](ddi::PageCanvas& canvas) { return canvas.FillPath(path, colour, mode); };
    }
    if (c == "font") {
        font = resources.Font(a.Word("a BDF file"));
        // Sets the font for the text lines that follow. The empty call it returns is not stored by
        // `Parse`.
        return {};
    }
    if (c == "text") {
        if (!font) throw ParseError{"text needs a font command before it"};
        const std::int32_t x = a.Coordinate("x"), y = a.Coordinate("y");
        const std::uint32_t colour = a.Colour("a colour");
        // The text is laid out when the script is parsed, from the top-left corner (x, y).
        const std::vector<ddi::Glyph> glyphs = font->Layout(a.Text("the text"), {x, y});
        std::optional<ddi::Rect> opaque;
        std::uint32_t background = 0xFFFFFF;
        if (auto o = a.Option("opaque")) {
            background = a.ParseColour(*o);
            // The opaque box starts empty at (x, y) and grows only rightward and downward, to the
            // far edges of the glyphs. The background is used only when the option is given.
            ddi::Rect box{x, y, x, y};
            for (const ddi::Glyph& g : glyphs) {
                box.right = std::max(box.right, g.origin.x + g.size.cx);
                box.bottom = std::max(box.bottom, g.origin.y + g.size.cy);
            }
            opaque = box;
        }
        return [=](ddi::PageCanvas& canvas) {
            return canvas.Text(glyphs, colour, opaque ? &*opaque : nullptr, background);
        };
    }
    if (c == "gradient") {
        const ddi::Rect r = Box(a);
        const std::uint32_t from = a.Colour("a first colour");
        const std::uint32_t to = a.Colour("a second colour");
        std::uint32_t mode = ddi::kGradientRectHorizontal;
        if (a.More()) {
            const std::string direction = a.Word("a direction");
            if (direction != "horizontal" && direction != "vertical")
                throw ParseError{"gradient runs horizontal or vertical"};
            if (direction == "vertical") mode = ddi::kGradientRectVertical;
        }
        // The two vertices sit at the top-left and bottom-right corners and carry the two colours.
        // Indices {0, 1} join them.
        const std::vector<ddi::GradientVertex> vertices{Vertex(r.left, r.top, from), Vertex(r.right, r.bottom, to)};
        return [=](ddi::PageCanvas& canvas) {
            return canvas.Gradient(vertices, std::vector<std::uint32_t>{0, 1}, mode);
        };
    }
    if (c == "triangle") {
        std::vector<ddi::GradientVertex> vertices;
        for (int i = 0; i < 3; ++i) {
            const std::int32_t x = a.Coordinate("x"), y = a.Coordinate("y");
            vertices.push_back(Vertex(x, y, a.Colour("a colour")));
        }
        return [=](ddi::PageCanvas& canvas) {
            return canvas.Gradient(vertices, std::vector<std::uint32_t>{0, 1, 2}, ddi::kGradientTriangle);
        };
    }
    if (c == "image") {
        auto image = resources.Image(a.Word("an image file"));
        const std::int32_t x = a.Coordinate("x"), y = a.Coordinate("y");
        std::uint32_t rop4 = ddi::kRopSourceCopy;
        if (auto rop = a.Option("rop")) {
            // Any hex value up to FFFF is accepted. Without the option the rop is source copy, and
            // without a pattern the pattern colour is 0.
            auto v = Number<std::uint32_t>(*rop, 16);
            if (!v || *v > 0xFFFF) throw ParseError{"image: rop is four hexadecimal digits, e.g. CCCC"};
            rop4 = *v;
        }
        const std::optional<std::string> pattern_option = a.Option("pattern");
        const std::uint32_t pattern = pattern_option ? a.ParseColour(*pattern_option) : 0;
        return [=](ddi::PageCanvas& canvas) { return canvas.BitBlt(*image, {x, y}, rop4, pattern); };
    }
    if (c == "stretch" || c == "blend" || c == "transparent") {
        auto image = resources.Image(a.Word("an image file"));
        // All three commands take an image and a box. Stretch also takes an optional mode, while
        // blend and transparent take a final value from 0 to 255.
        const ddi::Rect r = Box(a);
        if (c == "stretch") {
            const std::uint32_t mode = StretchModeOption(a);
            return [=](ddi::PageCanvas& canvas) { return canvas.StretchBlt(*image, r, mode); };
        }
        const std::string value = a.Word(c == "blend" ? "an alpha" : "a key");
        auto v = Number<std::uint32_t>(value);
        if (!v || *v > 255) throw ParseError{c + ": " + (c == "blend" ? "the alpha" : "the key") + " is 0 to 255"};
        if (c == "blend")
            return [=](ddi::PageCanvas& canvas) { return canvas.AlphaBlend(*image, r, static_cast<std::uint8_t>(*v)); };
        return [=](ddi::PageCanvas& canvas) { return canvas.TransparentBlt(*image, r, *v); };
    }
    if (c == "plg") {
        auto image = resources.Image(a.Word("an image file"));
        // Reads three corner points, each as x then y.
        std::array<ddi::Point, 3> corners;
        for (ddi::Point& p : corners) {
            p.x = a.Coordinate("x");
            p.y = a.Coordinate("y");
        }
        const std::uint32_t mode = StretchModeOption(a);
        return [=](ddi::PageCanvas& canvas) { return canvas.PlgBlt(*image, corners, mode); };
    }
    throw ParseError{"unknown command \"" + c + "\""};
}

}  // namespace

std::optional<DrawScript> DrawScript::Load(const std::filesystem::path& file, std::string* error) {
    std::string problem;
    const std::string text = ReadBounded(file, kMaxScriptFileBytes, &problem);
    if (!problem.empty()) {
        *error = problem;
        return std::nullopt;
    }
    // Resources are looked up in the script's own folder, and messages name the script by its
    // path.
    return Parse(text, file.parent_path(), file.string(), error);
}

std::optional<DrawScript> DrawScript::Parse(std::string_view text, const std::filesystem::path& folder,
                                            const std::string& name, std::string* error) {
    DrawScript script;
    script.name_ = name;
    Resources resources(folder);
    std::shared_ptr<BitmapFont> font;
    std::size_t line_number = 0;
    // Every line is counted, blank and comment lines included, so message line numbers match the
    // file. A last line without a newline is still parsed.
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_number;
        try {
            std::vector<Token> tokens = Tokens(line);
            // A line is a comment only when its first token is unquoted and starts with '#'. A
            // later '#' token, such as #FF0000, is an ordinary argument.
            if (tokens.empty() || (!tokens[0].quoted && tokens[0].text.starts_with('#'))) continue;
            if (tokens[0].quoted) throw ParseError{"a line starts with a command word"};
            const std::string command = tokens[0].text;
            Arguments arguments({tokens.begin() + 1, tokens.end()}, command);
            DrawCall draw = ParseCommand(arguments, resources, font);
            // Runs after every command, font included, so leftover arguments or options fail the
            // line.
            arguments.Done();
            // Only real drawing calls are stored, each with its line number for error messages.
            if (draw) script.commands_.push_back({line_number, std::move(draw)});
        } catch (const ParseError& e) {
            *error = name + ":" + std::to_string(line_number) + ": " + e.what;
            return std::nullopt;
        }
    }
    return script;
}

bool DrawScript::Draw(ddi::PageCanvas& canvas, std::string* problem) const {
    for (const Command& command : commands_) {
        // Calls run in script order and stop at the first one the canvas refuses. The message
        // names that command's line.
        if (!command.draw(canvas)) {
            *problem = name_ + ":" + std::to_string(command.line) + ": the driver refused the drawing";
            return false;
        }
    }
    return true;
}

}  // namespace k7::tool
