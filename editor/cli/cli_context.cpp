// Reading documents for the command line, with the Read Format Selection dialog's checks.
#include "editor/cli/cli_context.h"

#include "editor/cli/cli_args.h"
#include "editor/core/csv_file.h"
#include "editor/core/file_names.h"
#include "editor/core/format_dialog.h"
#include "editor/core/ktd_file.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace k7::cli {
namespace {

// Why --format KEY=VALUE was refused, in the command's own terms.
std::string FormatRefusal(const editor::FormatDialogModel& dialog, const std::string& key, int value) {
    // Only called once SetByKey has refused; the length edit's state tells whether CutLengthVal
    // was refused for Automatic cut length.
    if (key == "CutLengthVal" && !dialog.Controls().set_length_edit_enabled)
        return "CutLengthVal cannot be set while CutLength is 0 (Automatic)";
    // Any refusal of RepeatPrint gets this text, whatever the value given.
    if (key == "RepeatPrint") return "RepeatPrint cannot be set for a CSV file: the file's third field gives it";
    return key + "=" + std::to_string(value) + " is not one of its values, or the other --format keys rule it out";
}

}  // namespace

// Members are initialised in declaration order, so cp and defaults are ready before doc, which is
// built from both.
Context::Context()
    : cp(platform::CodePage::Current()),
      defaults(platform::Profile::ForApplication(editor::kProfileCompany, editor::kProfileApplication)),
      doc(defaults, cp) {}

std::vector<std::pair<std::string, int>> ParseFormatOption(const std::vector<std::string>& values) {
    std::vector<std::pair<std::string, int>> out;
    // Only the first value is read; Args gives this option exactly one value.
    if (values.empty()) return out;
    std::string_view rest = values.front();
    // Items split at each comma: "A=1," ends cleanly, but an empty item such as the middle one in
    // "A=1,,B=2" has no '=' and is refused.
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        std::size_t eq = item.find('=');
        if (eq == std::string_view::npos) throw UsageError("--format takes KEY=VALUE items, not \"" + std::string(item) + "\"");
        std::string key(item.substr(0, eq));
        bool known = false;
        for (const editor::FormatField& f : editor::kFormatFields) known = known || key == f.key;
        if (!known) throw UsageError("--format: unknown key \"" + key + "\"");
        // Values are only range-checked loosely here; whether a value fits its key is left to the
        // dialog's SetByKey.
        out.emplace_back(key, ParseInt(std::string(item.substr(eq + 1)), -1000000, 1000000, key));
    }
    return out;
}

editor::CsvEncoding ParseCsvEncoding(const Args& args) {
    if (!args.Has("--csv-encoding")) return editor::CsvEncoding::Auto;
    // [0] always exists here, since the option takes one value and Has was true.
    std::optional<editor::CsvEncoding> encoding = editor::CsvEncodingNamed(args.Values("--csv-encoding")[0]);
    if (!encoding) throw UsageError("--csv-encoding must be codepage or utf-8");
    return *encoding;
}

bool LoadDocument(Context& ctx, const std::filesystem::path& file,
                  const std::vector<std::pair<std::string, int>>& format, editor::CsvEncoding encoding) {
    std::optional<editor::DocumentFileKind> kind = editor::CheckDocumentExtension(file, ctx.messages);
    // An unknown extension has already been reported by the check, so this only returns false.
    if (!kind) return false;
    if (*kind == editor::DocumentFileKind::Ktd) {
        if (!format.empty()) throw UsageError("--format applies to CSV files only");
        return editor::OpenKtdFile(ctx.doc, file, ctx.messages);
    }
    // The CSV is read into a new document, through a dialog seeded from the profile's saved
    // defaults.
    ctx.doc.NewDocument();
    editor::FormatDialogModel dialog(editor::kModeReadFormatOpen, ctx.defaults.Get(), ctx.defaults, ctx.cp);
    // 2 Lines is chosen before the --format keys are applied, so each key is checked against that
    // choice.
    if (editor::CsvFileHasSecondLines(file, encoding, ctx.cp)) dialog.ChooseLines(1);
    for (const auto& [key, value] : format)
        if (!dialog.SetByKey(key, value)) throw UsageError("--format: " + FormatRefusal(dialog, key, value));
    // Ok runs the OK button's checks and reports through ctx.messages when they fail.
    if (!dialog.Ok(ctx.messages)) return false;
    return editor::ImportCsv(ctx.doc, file, editor::LoadMode::Replace, dialog.Values(), ctx.messages, encoding);
}

std::optional<std::string> ToCodePage(Context& ctx, const std::string& utf8, const char* what) {
    // nullopt means the code page cannot hold some character; the message names what and the code
    // page's number.
    std::optional<std::string> bytes = ctx.cp.FromUtf8(utf8);
    if (!bytes)
        ctx.messages.Show(std::string(what) + " \"" + utf8 + "\" holds a character that code page " +
                          std::to_string(ctx.cp.Number()) + " cannot hold.");
    return bytes;
}

std::string QuotedText(const platform::CodePage& cp, std::string_view bytes) {
    std::string out = "\"";
    // Escaping works on the UTF-8 form, so bytes of 0x80 and above pass through; only bytes below
    // 0x20 become \xNN, e.g. a tab gives \x09.
    for (char c : cp.ToUtf8(bytes)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

bool WriteOutput(Context& ctx, const std::filesystem::path& path, std::string_view bytes) {
    if (platform::WriteFileAtomically(path, bytes)) return true;
    // The message adds strerror(errno) to the path.
    ctx.messages.Show("Cannot write " + path.string() + ": " + std::strerror(errno));
    return false;
}

}  // namespace k7::cli
