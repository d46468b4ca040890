// number: the editor's numbering command on one page of a document file, for scripts.
#include "editor/cli/cli_args.h"
#include "editor/cli/cli_context.h"
#include "editor/cli/commands.h"
#include "editor/core/document_save.h"
#include "editor/core/file_names.h"
#include "editor/core/number_command.h"

namespace k7::cli {
namespace {

// The number after each option is the count of values it takes. All nine take one.
const std::map<std::string, int> kNumberOptions = {{"--page", 1}, {"--line", 1}, {"--at", 1},  {"--mode", 1},
                                                   {"--from", 1}, {"--to", 1},   {"--pad", 1}, {"--output", 1},
                                                   {"--format", 1}};

// Returns the first value given for the option. When the option is absent it throws UsageError,
// which main turns into exit status 2.
const std::string& Required(const Args& args, const std::string& option) {
    if (!args.Has(option)) throw UsageError("option " + option + " is required");
    return args.Values(option)[0];
}

}  // namespace

int NumberCommand(const std::vector<std::string>& raw) {
    Args args(raw, kNumberOptions);
    args.ExpectPositional(1, "one FILE (.ktd or .csv)");
    editor::NumberRequest request;
    // --page is 1-based and runs from 1 to 4000, the same bound at which the numbering run stops.
    request.page = static_cast<std::size_t>(ParseInt(Required(args, "--page"), 1, 4000, "--page"));
    request.line = ParseInt(Required(args, "--line"), 1, 2, "--line");
    // An offset in characters from the line's start, bounded by 1 << 20 = 1048576.
    request.at = static_cast<std::size_t>(ParseInt(Required(args, "--at"), 0, 1 << 20, "--at"));
    std::optional<editor::NumberingMode> mode = editor::NumberingModeNamed(Required(args, "--mode"));
    if (!mode) throw UsageError("--mode must be decimal, hex, upper or lower");
    request.mode = *mode;
    // Without --pad, request.padding keeps the value NumberRequest starts with.
    if (args.Has("--pad")) {
        std::optional<editor::NumberingPadding> pad = editor::NumberingPaddingNamed(args.Values("--pad")[0]);
        if (!pad) throw UsageError("--pad must be none, zero or space");
        request.padding = *pad;
    }
    std::filesystem::path out = Required(args, "--output");

    Context ctx;
    // START and END are converted as typed text, and both are converted before either result is
    // checked. The output extension is also checked before the input is loaded, so a bad OUT fails
    // with status 1 without reading FILE.
    std::optional<std::string> from = ToCodePage(ctx, Required(args, "--from"), "START");
    std::optional<std::string> to = ToCodePage(ctx, Required(args, "--to"), "END");
    if (!from || !to || !editor::CheckDocumentExtension(out, ctx.messages)) return 1;
    request.start = *from;
    request.end = *to;
    if (!LoadDocument(ctx, args.Positional()[0], ParseFormatOption(args.Values("--format")))) return 1;
    editor::NumberOutcome numbered = editor::NumberPage(ctx.doc, request, ctx.messages);
    // Status 2 when the numbered text would be too long, 1 when no page was made, otherwise 1 only
    // if the save failed.
    if (numbered.too_long) return 2;
    if (numbered.made == 0) return 1;
    return editor::SaveDocument(ctx.doc, out, ctx.messages) == editor::SaveOutcome::Failed ? 1 : 0;
}

}  // namespace k7::cli
