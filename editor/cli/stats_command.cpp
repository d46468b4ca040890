// stats: the preflight figures of a document file, as text or JSON.
#include "editor/cli/cli_args.h"
#include "editor/cli/cli_context.h"
#include "editor/cli/commands.h"
#include "editor/core/preflight.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace k7::cli {
namespace {

// --json takes no value; --format takes one.
const std::map<std::string, int> kStatsOptions = {{"--json", 0}, {"--format", 1}};

// Millimetres to metres with three decimals: 2500 mm gives "2.500". The JSON output writes this
// text unquoted, as a number.
std::string Metres(double mm) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", mm / 1000.0);
    return text;
}

// Page numbers count from 1, as in the editor's grid.
template <typename Item, typename Write>
void List(const std::vector<Item>& items, const char* separator, Write write) {
    // The separator goes only between items, never before the first or after the last.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) std::cout << separator;
        write(items[i]);
    }
}

// Each count is always printed; the colon and the list follow only when the list is non-empty.
// Pages are shown 1-based, and a run prints first+1 to first+count, so a run with first 2 and
// count 3 prints 3-5.
void PrintText(const editor::Preflight& p) {
    std::cout << "pages " << p.pages << "\nsent pages " << p.sent_pages << "\npieces " << p.pieces << "\ntube "
              << Metres(p.tube_mm) << " m\nblank pages " << p.blank_pages.size();
    if (!p.blank_pages.empty()) std::cout << ": ";
    List(p.blank_pages, " ", [](std::size_t i) { std::cout << i + 1; });
    std::cout << "\nfull pages " << p.full_pages.size();
    if (!p.full_pages.empty()) std::cout << ": ";
    List(p.full_pages, " ", [](std::size_t i) { std::cout << i + 1; });
    std::cout << "\nruns of identical pages " << p.runs.size();
    if (!p.runs.empty()) std::cout << ": ";
    List(p.runs, " ", [](const editor::PageRun& r) { std::cout << r.first + 1 << '-' << r.first + r.count; });
    std::cout << '\n';
}

// Same figures as PrintText in one JSON object on one line. Page lists are 1-based, and a run is
// written as its 1-based first page and its count rather than as a last page.
void PrintJson(const editor::Preflight& p) {
    std::cout << "{\"pages\": " << p.pages << ", \"sent_pages\": " << p.sent_pages << ", \"pieces\": " << p.pieces
              << ", \"tube_m\": " << Metres(p.tube_mm) << ", \"blank_pages\": [";
    List(p.blank_pages, ", ", [](std::size_t i) { std::cout << i + 1; });
    std::cout << "], \"full_pages\": [";
    List(p.full_pages, ", ", [](std::size_t i) { std::cout << i + 1; });
    std::cout << "], \"runs\": [";
    List(p.runs, ", ", [](const editor::PageRun& r) {
        std::cout << "{\"first\": " << r.first + 1 << ", \"count\": " << r.count << '}';
    });
    std::cout << "]}\n";
}

}  // namespace

int StatsCommand(const std::vector<std::string>& raw) {
    Args args(raw, kStatsOptions);
    args.ExpectPositional(1, "one FILE (.ktd or .csv)");
    Context ctx;
    if (!LoadDocument(ctx, args.Positional()[0], ParseFormatOption(args.Values("--format")))) return 1;
    // All figures come from the pages as loaded, measured with the document's code page.
    editor::Preflight p = editor::PreflightOf(ctx.doc.Pages(), ctx.cp);
    if (args.Has("--json"))
        PrintJson(p);
    else
        PrintText(p);
    return 0;
}

}  // namespace k7::cli
