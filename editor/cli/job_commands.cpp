// send, print and store: the Send, Start Print and Save Data jobs from the command line.
#include "editor/cli/cli_args.h"
#include "editor/cli/cli_context.h"
#include "editor/cli/commands.h"
#include "editor/core/send_job.h"
#include "platform/spooler_cups.h"

#include <iostream>

namespace k7::cli {
namespace {

// --store takes FOLDER and NAME, --print takes MEDIA, SIZE and SETS, and each other option takes
// one value.
const std::map<std::string, int> kSendOptions = {
    {"--mode", 1}, {"--store", 2}, {"--print", 3}, {"--format", 1}, {"--csv-encoding", 1}, {"--output", 1}};
const std::map<std::string, int> kOutputOnly = {{"--output", 1}};

editor::PrintChoice ParsePrint(const std::vector<std::string>& v) {
    // MEDIA 0 to 6, SIZE 0 to 9, SETS 1 to 10; the first value out of range ends the command with
    // a UsageError.
    return {ParseInt(v[0], 0, 6, "MEDIA"), ParseInt(v[1], 0, 9, "SIZE"), ParseInt(v[2], 1, 10, "SETS")};
}

std::optional<editor::StoreChoice> ParseStore(Context& ctx, const std::string& folder, const std::string& name) {
    // The name is converted before FOLDER is parsed, so a name the code page cannot hold is
    // reported even when the folder is also wrong.
    std::optional<std::string> bytes = ToCodePage(ctx, name, "NAME");
    if (!bytes) return std::nullopt;
    // FOLDER is given as 1 to 3 and kept from 0: folder 2 is stored as 1.
    return editor::StoreChoice{ParseInt(folder, 1, 3, "FOLDER") - 1, *bytes};
}

// The spooler the environment chooses, said on stderr so no job goes somewhere unknown.
std::unique_ptr<platform::Spooler> ChooseSpooler() {
    std::string error;
    std::unique_ptr<platform::Spooler> spooler = platform::SelectSpooler(&error);
    if (!spooler) {
        std::cerr << "k7duo: " << error << '\n';
        return nullptr;
    }
    std::cerr << "k7duo: printing through " << spooler->Describe() << '\n';
    return spooler;
}

int Report(bool ok, const platform::Spooler& spooler) {
    if (ok) {
        // On success the spooler's last job text is printed on stdout when there is one; on
        // failure its last error goes to stderr.
        if (std::string job = spooler.LastJob(); !job.empty()) std::cout << "k7duo: " << job << '\n';
        return 0;
    }
    if (std::string detail = spooler.LastError(); !detail.empty()) std::cerr << "k7duo: " << detail << '\n';
    return 1;
}

// Writes the composed bytes to --output, or spools them with the job runner.
template <typename Compose, typename Run>
int Deliver(Context& ctx, const Args& args, Compose compose, Run run) {
    // With --output no spooler is chosen; a compose that yields nothing, or a failed write, gives
    // 1.
    if (args.Has("--output")) {
        std::optional<std::string> bytes = compose();
        return bytes && WriteOutput(ctx, args.Values("--output")[0], *bytes) ? 0 : 1;
    }
    std::unique_ptr<platform::Spooler> spooler = ChooseSpooler();
    if (!spooler) return 1;
    return Report(run(*spooler), *spooler);
}

}  // namespace

int SendCommand(const std::vector<std::string>& raw) {
    Args args(raw, kSendOptions);
    args.ExpectPositional(1, "one FILE (.ktd or .csv)");
    Context ctx;
    editor::SendChoices choices;
    // Without --mode, choices.mode keeps its default.
    if (args.Has("--mode")) {
        const std::string& mode = args.Values("--mode")[0];
        if (mode != "overwrite" && mode != "add") throw UsageError("--mode must be overwrite or add");
        choices.mode = mode == "add" ? editor::TransferMode::Add : editor::TransferMode::Overwrite;
    }
    if (args.Has("--print")) {
        choices.print = true;
        choices.print_choice = ParsePrint(args.Values("--print"));
    }
    // Every option is parsed before the document is read, so usage errors come before any file
    // access.
    std::vector<std::pair<std::string, int>> format = ParseFormatOption(args.Values("--format"));
    editor::CsvEncoding encoding = ParseCsvEncoding(args);
    if (args.Has("--store")) {
        std::optional<editor::StoreChoice> store = ParseStore(ctx, args.Values("--store")[0], args.Values("--store")[1]);
        if (!store) return 1;
        choices.store = true;
        choices.store_choice = *store;
    }
    if (!LoadDocument(ctx, args.Positional()[0], format, encoding)) return 1;

    editor::PageList pages = ctx.doc.Pages();
    // The same pages value is checked here and then either composed or sent.
    if (!editor::CheckSend(pages, choices, ctx.cp, ctx.messages)) return 1;
    return Deliver(
        ctx, args, [&] { return editor::ComposeSend(pages, choices); },
        [&](platform::Spooler& s) { return editor::RunSendJob(s, pages, choices, ctx.cp, ctx.messages); });
}

int PrintCommand(const std::vector<std::string>& raw) {
    Args args(raw, kOutputOnly);
    args.ExpectPositional(3, "MEDIA SIZE SETS");
    Context ctx;
    // ExpectPositional has made sure there are exactly the three values ParsePrint reads.
    editor::PrintChoice choice = ParsePrint(args.Positional());
    if (!editor::CheckPrintChoice(choice, ctx.messages)) return 1;
    return Deliver(
        ctx, args, [&] { return editor::ComposeStartPrint(choice); },
        [&](platform::Spooler& s) { return editor::RunStartPrintJob(s, choice, ctx.messages); });
}

int StoreCommand(const std::vector<std::string>& raw) {
    Args args(raw, kOutputOnly);
    args.ExpectPositional(2, "FOLDER NAME");
    Context ctx;
    std::optional<editor::StoreChoice> choice = ParseStore(ctx, args.Positional()[0], args.Positional()[1]);
    // A name the code page cannot hold has already been reported; CheckStoreChoice adds its own
    // checks before anything is delivered.
    if (!choice || !editor::CheckStoreChoice(*choice, ctx.cp, ctx.messages)) return 1;
    return Deliver(
        ctx, args, [&] { return editor::ComposeSaveData(*choice); },
        [&](platform::Spooler& s) { return editor::RunSaveDataJob(s, *choice, ctx.cp, ctx.messages); });
}

}  // namespace k7::cli
