// convert and list: documents through the editor's own readers and writers.
#include "editor/cli/cli_args.h"
#include "editor/cli/cli_context.h"
#include "editor/cli/commands.h"
#include "editor/core/document_save.h"
#include "editor/core/file_names.h"
#include "platform/codepage.h"

#include <iostream>

namespace k7::cli {
namespace {

// list takes only --format; convert also takes --csv-encoding, which applies both to reading the
// input and to writing the output.
const std::map<std::string, int> kFormatOnly = {{"--format", 1}};
const std::map<std::string, int> kConvertOptions = {{"--format", 1}, {"--csv-encoding", 1}};

}  // namespace

int ConvertCommand(const std::vector<std::string>& raw) {
    Args args(raw, kConvertOptions);
    args.ExpectPositional(2, "IN OUT");
    editor::CsvEncoding encoding = ParseCsvEncoding(args);
    Context ctx;
    std::filesystem::path out = args.Positional()[1];
    // The output's extension is checked before the input is read, so a bad OUT fails without
    // loading anything.
    if (!editor::CheckDocumentExtension(out, ctx.messages)) return 1;
    if (!LoadDocument(ctx, args.Positional()[0], ParseFormatOption(args.Values("--format")), encoding)) return 1;
    // Only a Failed save gives exit code 1; every other outcome counts as success.
    return editor::SaveDocument(ctx.doc, out, ctx.messages, encoding) == editor::SaveOutcome::Failed ? 1 : 0;
}

int ListCommand(const std::vector<std::string>& raw) {
    Args args(raw, kFormatOnly);
    args.ExpectPositional(1, "one FILE (.ktd or .csv)");
    Context ctx;
    if (!LoadDocument(ctx, args.Positional()[0], ParseFormatOption(args.Values("--format")))) return 1;
    // The header lists the same kFormatFields, in the same order, as each row below.
    std::cout << "# page";
    for (const editor::FormatField& f : editor::kFormatFields) std::cout << ' ' << f.key;
    std::cout << " FirstLine SecondLine lettering\n";
    std::size_t number = 0;
    for (const auto& page : ctx.doc.Pages()) {
        // Pages are numbered from 1.
        std::cout << ++number;
        // Each column reads the page's field through the FormatField's member pointer.
        for (const editor::FormatField& f : editor::kFormatFields) std::cout << ' ' << (*page).*f.member;
        std::cout << ' ' << QuotedText(ctx.cp, page->FirstLine) << ' ' << QuotedText(ctx.cp, page->SecondLine) << ' '
                  << (page->HoldsLettering() ? "yes" : "no") << '\n';
    }
    return 0;
}

}  // namespace k7::cli
