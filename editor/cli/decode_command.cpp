// decode: a job file's command records and text runs, one line each.
#include "editor/cli/cli_args.h"
#include "editor/cli/cli_context.h"
#include "editor/cli/commands.h"
#include "editor/core/command_decoder.h"
#include "editor/core/file_bytes.h"
#include "platform/codepage.h"

#include <cstdio>
#include <iostream>

namespace k7::cli {

int DecodeCommand(const std::vector<std::string>& raw) {
    Args args(raw, {});
    args.ExpectPositional(1, "one job file");
    Context ctx;
    std::optional<std::string> bytes = editor::ReadFileBytes(args.Positional()[0]);
    if (!bytes) {
        ctx.messages.Show("Cannot read " + args.Positional()[0] + ".");
        return 1;
    }
    editor::DecodedJob job = editor::DecodeCommandStream(*bytes);
    char offset[24];
    for (const editor::DecodedItem& item : job.items) {
        std::snprintf(offset, sizeof offset, "%08zX ", item.offset);
        std::cout << offset;
        if (item.record) {
            std::cout << "ESC " << item.record->letter << "  " << item.record->name;
            if (!item.description.empty()) std::cout << ": " << item.description;
        } else {
            std::cout << "text " << QuotedText(ctx.cp, item.bytes) << " (" << item.bytes.size() << " bytes)";
        }
        std::cout << '\n';
    }
    std::snprintf(offset, sizeof offset, "%08zX ", job.end);
    if (job.end == bytes->size()) {
        std::cout << offset << "end of data\n";
        return 0;
    }
    std::cout << offset << "records stop here: " << job.stop_reason << " (" << bytes->size() - job.end
              << " bytes left)\n";
    return 1;
}

}  // namespace k7::cli
