// decode: a job file's command records and text runs, one line each; or, for the graphics
// driver's page data stream, one line per page with where its dots lie, and the pages as PBM.
#include "driver/common/page_stream_decoder.h"
#include "editor/cli/cli_args.h"
#include "editor/cli/cli_context.h"
#include "editor/cli/commands.h"
#include "editor/core/command_decoder.h"
#include "editor/core/file_bytes.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <span>

namespace k7::cli {
namespace {

// Lines and head dots that hold the page's printed dots; none when the page is blank.
struct DotBounds {
    // first_* start at SIZE_MAX and last_* at 0, so the first dot found sets all four; since they
    // are always set together, checking first_line alone tells a blank page.
    std::size_t first_line = SIZE_MAX, last_line = 0, first_dot = SIZE_MAX, last_dot = 0;
    bool Empty() const { return first_line == SIZE_MAX; }
};

// Bit b of byte k in a line is head dot k*8+b, low bit first: byte 2 holding 0x10 is dot 20.
DotBounds BoundsOf(const drv::StreamPage& page) {
    namespace ps = drv::page_stream;
    DotBounds b;
    for (std::size_t line = 0; line < page.line_count; ++line) {
        for (std::size_t byte = 0; byte < ps::kLineBytes; ++byte) {
            const std::uint8_t v = page.lines[line * ps::kLineBytes + byte];
            for (int bit = 0; bit < 8; ++bit) {
                if (!(v & (1 << bit))) continue;
                const std::size_t dot = byte * 8 + static_cast<std::size_t>(bit);
                b.first_line = std::min(b.first_line, line);
                b.last_line = std::max(b.last_line, line);
                b.first_dot = std::min(b.first_dot, dot);
                b.last_dot = std::max(b.last_dot, dot);
            }
        }
    }
    return b;
}

int DecodePages(Context& ctx, const std::string& bytes, const std::vector<std::string>& pbm_folder) {
    // The string's bytes are viewed as unsigned bytes for the decoder, without copying.
    auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    drv::DecodedStream stream = drv::DecodePageStream(data);
    char line[160];
    std::error_code made;
    // create_directories returns false both for a folder that already exists and on failure, so
    // only a set error code counts as failure.
    if (!pbm_folder.empty() && !std::filesystem::create_directories(pbm_folder[0], made) && made) {
        ctx.messages.Show("Cannot make the folder " + pbm_folder[0] + ": " + made.message() + ".");
        return 1;
    }
    for (std::size_t i = 0; i < stream.pages.size(); ++i) {
        const drv::StreamPage& page = stream.pages[i];
        // Offset in eight hex digits, pages numbered from 1, then the page's kind, size, copies,
        // count and line count.
        std::snprintf(line, sizeof line, "%08zX ESC B  page %zu: kind %c size %c copies %02d count %05llu (%zu lines)",
                      page.offset, i + 1, page.kind, page.size, page.copies,
                      static_cast<unsigned long long>(page.count), page.line_count);
        std::cout << line;
        const DotBounds b = BoundsOf(page);
        if (b.Empty()) {
            std::cout << ", blank\n";
        } else {
            std::cout << ", dots in lines " << b.first_line << "-" << b.last_line << " at head dots " << b.first_dot
                      << "-" << b.last_dot << '\n';
        }
        if (!pbm_folder.empty()) {
            // Files are named from 1 with four digits, e.g. page-0001.pbm.
            std::snprintf(line, sizeof line, "page-%04zu.pbm", i + 1);
            const std::filesystem::path file = std::filesystem::path(pbm_folder[0]) / line;
            // The first write that fails ends the command with 1; pages already written stay in
            // the folder.
            if (!platform::WriteFileAtomically(file, drv::PageToPbm(page))) {
                ctx.messages.Show("Cannot write " + file.string() + ".");
                return 1;
            }
        }
    }
    // stream.end is the offset where decoding stopped.
    std::snprintf(line, sizeof line, "%08zX ", stream.end);
    // An empty problem means the pages ran to the end; otherwise the remaining byte count is
    // printed and the exit code is 1.
    if (stream.problem.empty()) {
        std::cout << line << "end of data, " << stream.pages.size() << " pages\n";
        return 0;
    }
    std::cout << line << "pages stop here: " << stream.problem << " (" << bytes.size() - stream.end
              << " bytes left)\n";
    return 1;
}

}  // namespace

int DecodeCommand(const std::vector<std::string>& raw) {
    // --pbm takes one value, the folder for the page pictures.
    Args args(raw, {{"--pbm", 1}});
    args.ExpectPositional(1, "one job file");
    Context ctx;
    std::optional<std::string> bytes = editor::ReadFileBytes(args.Positional()[0]);
    if (!bytes) {
        ctx.messages.Show("Cannot read " + args.Positional()[0] + ".");
        return 1;
    }
    // The graphics driver's page data starts with its page command, which the editor's
    // command stream never uses.
    if (bytes->size() >= 2 && (*bytes)[0] == drv::page_stream::kEscape && (*bytes)[1] == drv::page_stream::kCommand)
        return DecodePages(ctx, *bytes, args.Values("--pbm"));
    // --pbm is refused only once the file has proved to be a command stream.
    if (args.Has("--pbm")) throw UsageError("--pbm writes the pages of a page data stream; this is a command stream");
    editor::DecodedJob job = editor::DecodeCommandStream(*bytes);
    char offset[24];
    for (const editor::DecodedItem& item : job.items) {
        std::snprintf(offset, sizeof offset, "%08zX ", item.offset);
        std::cout << offset;
        if (item.record) {
            std::cout << "ESC " << item.record->letter << "  " << item.record->name;
            if (!item.description.empty()) std::cout << ": " << item.description;
        } else {
            // Text runs are shown as UTF-8 from the code page, with their length in the file's own
            // bytes.
            std::cout << "text " << QuotedText(ctx.cp, item.bytes) << " (" << item.bytes.size() << " bytes)";
        }
        std::cout << '\n';
    }
    std::snprintf(offset, sizeof offset, "%08zX ", job.end);
    // Success needs the decoder to have consumed every byte; any stop before the end exits with 1.
    if (job.end == bytes->size()) {
        std::cout << offset << "end of data\n";
        return 0;
    }
    std::cout << offset << "records stop here: " << job.stop_reason << " (" << bytes->size() - job.end
              << " bytes left)\n";
    return 1;
}

}  // namespace k7::cli
