// preview: PNG pictures of a document's pieces, drawn offscreen.
#include "editor/cli/cli_args.h"
#include "editor/cli/cli_context.h"
#include "editor/cli/commands.h"
#include "editor/preview/piece_renderer.h"

#include <QGuiApplication>
#include <QImage>

#include <charconv>
#include <cstdio>
#include <iostream>

namespace k7::cli {
namespace {

// --strip takes no value; every other option takes one.
const std::map<std::string, int> kPreviewOptions = {
    {"--pages", 1}, {"--png", 1}, {"--scale", 1}, {"--strip", 0}, {"--format", 1}};
// Pixels per millimetre when --scale is absent.
constexpr double kDefaultScale = 10.0;
// Upper bound of --scale; the lower bound of 1 is written in ParseScale.
constexpr double kMaxScale = 100.0;

// The whole text must parse, so "12px" fails because end stops before "px". The comparison is
// written as !(v >= 1 && v <= 100) so that a parsed NaN fails it too.
double ParseScale(const std::string& text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !(v >= 1.0 && v <= kMaxScale))
        throw UsageError("--scale must be a number of pixels per millimetre from 1 to 100, not \"" + text + "\"");
    return v;
}

// "A-B" or "N", counted from 1; the whole document when absent.
std::pair<std::size_t, std::size_t> ParsePages(const Args& args, std::size_t count) {
    // Without --pages the range is the whole document. With no dash, substr(0, npos) is the whole
    // text and last equals first, so "7" gives 7-7. The last page is bounded below by the first,
    // so "5-3" is a usage error. Both ends must lie in 1..count.
    if (!args.Has("--pages")) return {1, count};
    const std::string& text = args.Values("--pages")[0];
    const int max = static_cast<int>(count);
    std::size_t dash = text.find('-');
    int first = ParseInt(text.substr(0, dash), 1, max, "the first page of --pages");
    int last = dash == std::string::npos ? first
                                          : ParseInt(text.substr(dash + 1), first, max, "the last page of --pages");
    return {static_cast<std::size_t>(first), static_cast<std::size_t>(last)};
}

// Writes PNG. On failure it reports the path and returns false, leaving the exit status to the
// caller.
bool Save(const QImage& image, const std::filesystem::path& path) {
    if (image.save(QString::fromStdString(path.string()), "PNG")) return true;
    std::cerr << "k7duo preview: cannot write " << path.string() << '\n';
    return false;
}

}  // namespace

int PreviewCommand(const std::vector<std::string>& raw) {
    Args args(raw, kPreviewOptions);
    args.ExpectPositional(1, "one FILE (.ktd or .csv)");
    if (!args.Has("--png")) throw UsageError("option --png DIR is required");
    const double scale = args.Has("--scale") ? ParseScale(args.Values("--scale")[0]) : kDefaultScale;
    Context ctx;
    if (!LoadDocument(ctx, args.Positional()[0], ParseFormatOption(args.Values("--format")))) return 1;
    // Checked before ParsePages, which would otherwise return the empty range 1..0.
    if (ctx.doc.PageCount() == 0) {
        std::cerr << "k7duo preview: the document has no pages\n";
        return 1;
    }
    auto [first, last] = ParsePages(args, ctx.doc.PageCount());

    // Pictures need fonts and images only; no display is opened.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv for its whole lifetime, so they are locals
    // that outlive app. The application must exist before the renderer draws.
    int argc = 1;
    char name[] = "k7duo";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    preview::PieceRenderer renderer(ctx.cp);

    const std::filesystem::path dir = args.Values("--png")[0];
    std::error_code ec;
    // The error_code overload reports failure instead of throwing, and a folder that already
    // exists is not an error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "k7duo preview: cannot create " << dir.string() << ": " << ec.message() << '\n';
        return 1;
    }
    if (args.Has("--strip")) {
        std::vector<const editor::CPageObj*> pages;
        // The range is 1-based and PageAt takes 0-based indices.
        for (std::size_t i = first; i <= last; ++i) pages.push_back(ctx.doc.PageAt(i - 1));
        // The length is checked before Strip is called, so an empty or over-long strip is refused
        // before any image is drawn.
        const int length = renderer.StripLength(pages, scale);
        if (length == 0) {
            std::cerr << "k7duo preview: no page of the range has lettering\n";
            return 1;
        }
        if (length > preview::PieceRenderer::kMaxLength) {
            std::cerr << "k7duo preview: the strip would be longer than " << preview::PieceRenderer::kMaxLength
                      << " pixels; choose fewer pages or a smaller --scale\n";
            return 1;
        }
        return Save(renderer.Strip(pages, scale), dir / "strip.png") ? 0 : 1;
    }
    // Each page is written as page-NNNN.png with its 1-based number padded to four digits, so page
    // 7 gives page-0007.png. The loop stops at the first failed write, and files already written
    // stay.
    for (std::size_t i = first; i <= last; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "page-%04zu.png", i);
        if (!Save(renderer.Piece(*ctx.doc.PageAt(i - 1), scale), dir / file)) return 1;
    }
    return 0;
}

}  // namespace k7::cli
