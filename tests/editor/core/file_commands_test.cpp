// File command flows: save prompt, extension check, remembered folder, Open, Add, Save As.
#include "editor/core/app_shell.h"
#include "editor/core/default_format.h"
#include "editor/core/document.h"
#include "editor/core/file_commands.h"
#include "platform/codepage.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

using namespace k7::editor;
namespace fs = std::filesystem;

namespace {

// Records each folder offered and the add flag, then returns the preset answers; an empty answer
// acts as a cancelled dialog.
struct FakeFiles : FilePort {
    std::optional<fs::path> open_answer, save_answer;
    std::optional<PageFormat> format_answer;
    std::vector<std::string> folders;
    int format_mode = -1;
    bool format_two_lines = false;
    std::vector<bool> adds;
    std::optional<fs::path> ChooseOpenFile(const std::string& folder, bool add) override {
        folders.push_back(folder);
        adds.push_back(add);
        return open_answer;
    }
    std::optional<fs::path> ChooseSaveFile(const std::string& folder, const std::string&) override {
        folders.push_back(folder);
        return save_answer;
    }
    // Keeps the mode and the two-line flag so tests can check how the read-format dialog was
    // opened.
    std::optional<PageFormat> ReadFormatDialog(int mode, bool two_lines) override {
        format_mode = mode;
        format_two_lines = two_lines;
        return format_answer;
    }
};

class FileCmds : public ::testing::Test {
protected:
    // The profile file is never created, so the defaults are the built-in ones; the document uses
    // code page 1252.
    FileCmds() : defaults(k7::platform::Profile(dir / "profile.conf")), doc(defaults, cp) {}
    void AddPage(const char* line) {
        auto p = doc.NewPage();
        p->FirstLine = line;
        doc.AppendPage(std::move(p));
    }
    k7::test::TempDir dir;
    k7::platform::CodePage cp{1252};
    DefaultFormat defaults;
    CKestrelProPCDoc doc;
    FakeFiles files;
    RecordingMessages messages;
    // The commands start with the temp directory as their remembered folder.
    FileCommands commands{doc, files, messages, dir.Path().string()};
};

}  // namespace

// Saving as .ktd clears the modified mark, sets the title from the file name and moves the
// remembered folder to the folder of the saved file; Open then offers that folder with add false.
TEST_F(FileCmds, SaveAsKtdThenOpenItBack) {
    AddPage("ABC");
    doc.SetModifiedFlag();
    fs::create_directories(dir / "sub");
    files.save_answer = dir / "sub" / "runs.ktd";
    EXPECT_EQ(commands.SaveAs(), FileOutcome::Saved);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.Title(), "runs.ktd");
    EXPECT_EQ(commands.Folder(), (dir / "sub").string());

    EXPECT_EQ(commands.New(), FileOutcome::Replaced);
    EXPECT_EQ(doc.PageCount(), 0u);
    files.open_answer = dir / "sub" / "runs.ktd";
    EXPECT_EQ(commands.Open(), FileOutcome::Replaced);
    ASSERT_EQ(doc.PageCount(), 1u);
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "ABC");
    EXPECT_EQ(files.folders.back(), (dir / "sub").string());
    EXPECT_FALSE(files.adds.back());

    EXPECT_TRUE(messages.entries.empty());
}

// A CSV export writes the file but leaves the document modified and untitled, so the exit prompt
// still asks. In "A," the trailing comma gives no second field, and "B" has none, so the format
// dialog is asked for one line.
TEST_F(FileCmds, SaveAsCsvKeepsTheDocumentUnsaved) {
    AddPage("A");
    doc.PageAt(0)->PrintFrame = 2;  // CSV cannot hold this
    doc.SetModifiedFlag();
    files.save_answer = dir / "export.csv";
    EXPECT_EQ(commands.SaveAs(), FileOutcome::Saved);
    EXPECT_TRUE(fs::exists(dir / "export.csv"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.Title(), "Untitled ");

    messages.answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(commands.SaveModified()) << "Exit still asks";
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Save changes to Untitled ?"});

    k7::test::WriteFile(dir / "one.csv", "A,\r\nB\r\n");
    files.open_answer = dir / "one.csv";
    files.format_answer = PageFormat{};
    messages.answers = {MsgAnswer::No};
    EXPECT_EQ(commands.Add(), FileOutcome::Appended);
    EXPECT_FALSE(files.format_two_lines);
}

// A .txt name is refused by both Save As and Open with the same message; no file is written, the
// folder stays where it was and the pages are kept.
TEST_F(FileCmds, WrongExtensionChangesNothing) {
    AddPage("A");
    files.save_answer = dir / "notes.txt";
    EXPECT_EQ(commands.SaveAs(), FileOutcome::Unchanged);
    files.open_answer = dir / "notes.txt";
    EXPECT_EQ(commands.Open(), FileOutcome::Unchanged);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"The file format is incorrect.", "The file format is incorrect."}));
    EXPECT_EQ(commands.Folder(), dir.Path().string());
    EXPECT_FALSE(fs::exists(dir / "notes.txt"));
    EXPECT_EQ(doc.PageCount(), 1u);
}

// Cancel stops New, and so does Yes followed by a cancelled save dialog; only No discards the
// pages.
TEST_F(FileCmds, SavePromptAnswers) {
    AddPage("A");
    doc.SetModifiedFlag();
    messages.answers = {MsgAnswer::Cancel};
    EXPECT_EQ(commands.New(), FileOutcome::Unchanged);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Save changes to Untitled ?"});
    EXPECT_EQ(doc.PageCount(), 1u);

    messages.answers = {MsgAnswer::Yes};
    files.save_answer.reset();  // the save dialog is cancelled: nothing is lost
    EXPECT_EQ(commands.New(), FileOutcome::Unchanged);
    EXPECT_EQ(doc.PageCount(), 1u);

    messages.answers = {MsgAnswer::No};
    EXPECT_EQ(commands.New(), FileOutcome::Replaced);
    EXPECT_EQ(doc.PageCount(), 0u);
}

// Open asks the format dialog in mode 2 and Add in mode 3. A second field in any row asks for two
// lines, and a third field of 7 becomes RepeatPrint. After a CSV open the title stays untitled.
// Add appends both rows again, giving 4 pages, and cancelling the format dialog adds nothing.
TEST_F(FileCmds, CsvOpenAndAddUseTheReadFormatDialog) {
    k7::test::WriteFile(dir / "in.csv", "ABC,DEF,7\r\nXY\r\n");
    PageFormat chosen;
    chosen.LineCount = 1;
    files.format_answer = chosen;
    files.open_answer = dir / "in.csv";
    EXPECT_EQ(commands.Open(), FileOutcome::Replaced);
    EXPECT_EQ(files.format_mode, 2);
    EXPECT_TRUE(files.format_two_lines) << "a row has a second field";
    ASSERT_EQ(doc.PageCount(), 2u);
    EXPECT_EQ(doc.PageAt(0)->SecondLine, "DEF");
    EXPECT_EQ(doc.PageAt(0)->RepeatPrint, 7);
    EXPECT_EQ(doc.Title(), "Untitled ");

    messages.answers = {MsgAnswer::No};
    EXPECT_EQ(commands.Add(), FileOutcome::Appended);
    EXPECT_EQ(files.format_mode, 3);
    EXPECT_TRUE(files.adds.back());
    EXPECT_EQ(doc.PageCount(), 4u);

    files.format_answer.reset();
    messages.answers = {MsgAnswer::No};
    EXPECT_EQ(commands.Add(), FileOutcome::Unchanged) << "Cancel in the format dialog";
    EXPECT_EQ(doc.PageCount(), 4u);
}

// The help path swaps the program's extension for .html, or adds .html when there is none. NT
// needs major version 4 or higher, while other families always start.
TEST(AppShell, HelpPathAndOsCheck) {
    EXPECT_EQ(HelpFilePath("/opt/k7/K-7ProPC"), fs::path("/opt/k7/K-7ProPC.html"));
    EXPECT_EQ(HelpFilePath("/opt/k7/K7.exe"), fs::path("/opt/k7/K7.html"));
    EXPECT_EQ(HelpMissingMessage("/opt/k7/K7.html"), "Not Exist Html Help File\n\n   File Path [ /opt/k7/K7.html ]");
    using k7::platform::OsFamily;
    EXPECT_TRUE(OsAllowsStart({OsFamily::kNt, 4}));
    EXPECT_FALSE(OsAllowsStart({OsFamily::kNt, 3}));
    EXPECT_TRUE(OsAllowsStart({OsFamily::kOther, 0}));
}

// A missing file leaves the pages untouched. A .ktd file too short to read reports a different
// message and leaves the document already cleared, with no pages.
TEST_F(FileCmds, FailedOpens) {
    AddPage("A");
    EXPECT_EQ(commands.OpenFile(dir / "missing.ktd"), FileOutcome::Failed);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Failed to open document."});
    EXPECT_EQ(doc.PageCount(), 1u) << "a file that cannot be opened changes nothing";
    k7::test::WriteFile(dir / "short.ktd", k7::test::Hex("02 00 00 00"));
    messages.Clear();
    EXPECT_EQ(commands.OpenFile(dir / "short.ktd"), FileOutcome::Failed);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Unexpected file format."});
    EXPECT_EQ(doc.PageCount(), 0u);
}
