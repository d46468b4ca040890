// Send, Print and Save Data dialog models: lists, enabling, remembered medium, OK checks, jobs.
#include "editor/core/print_dialog_model.h"
#include "editor/core/save_dialog_model.h"
#include "editor/core/send_dialog_model.h"
#include "platform/codepage.h"
#include "platform/spooler.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

using namespace k7::editor;
using k7::platform::CodePage;
using k7::test::Hex;

namespace {

// One code page 1252 object is built on first use and shared by every test in this file.
const CodePage& Latin() {
    static CodePage cp(1252);
    return cp;
}

// The bytes of every job the spool folder holds, in order.
std::vector<std::string> Jobs(const std::filesystem::path& folder) {
    // Only files ending in .prn count as jobs, and they are sorted by path, so the order of jobs
    // follows the names of the spool files.
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".prn") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    for (const auto& f : files) out.push_back(k7::test::ReadFile(f));
    return out;
}

}  // namespace

// For each medium this gives the number of sizes, the size selected by default and its text. Media
// 3 and 5 have no sizes, so the list is disabled, Size is -1 and SizeText(-1) is empty. The
// default text of medium 6 begins with a space.
TEST(PrintFields, MediaListsAndDefaultSizes) {
    struct Case {
        int media;
        int sizes;
        int default_size;
        const char* default_text;
    } cases[] = {
        {0, 6, 1, "3.0mm"}, {1, 5, 2, "4.8mm"}, {2, 3, 1, "9mm"},     {3, 0, -1, ""},
        {4, 6, 1, "3.0mm"}, {5, 0, -1, ""},     {6, 5, 0, " 8.0mm"},
    };
    for (const Case& c : cases) {
        // A fresh RememberedMedia for each case makes ChooseMedia alone decide the size.
        PrintFields f(RememberedMedia{});
        f.ChooseMedia(c.media);
        EXPECT_EQ(f.SizeCount(), c.sizes) << c.media;
        EXPECT_EQ(f.SizeListEnabled(), c.sizes > 0) << c.media;
        EXPECT_EQ(f.Size(), c.default_size) << c.media;
        EXPECT_EQ(f.SizeText(f.Size()), c.default_text) << c.media;
    }
}

// With nothing remembered the dialog opens on medium 2 with its "9mm" size. A remembered size
// position beyond the sizes of the medium is not clamped; it leaves no size selected (-1).
TEST(PrintFields, OpensOnTheRememberedMediumAndSize) {
    PrintFields first(RememberedMedia{});
    EXPECT_EQ(first.Media(), 2);
    EXPECT_EQ(first.SizeText(first.Size()), "9mm");

    PrintFields clear(RememberedMedia{4, 5});
    EXPECT_EQ(clear.SizeText(clear.Size()), "6.5mm");

    PrintFields too_far(RememberedMedia{2, 5});  // "Label" has three sizes
    EXPECT_EQ(too_far.Size(), -1);
}

// Both groups start disabled. Turning Store on and choosing a medium each put "1" back into an
// empty sets box. A name of nine characters is refused, and the previous name is kept.
TEST(SendDialogModel, CheckBoxesEnableGroupsAndRefillSets) {
    SendDialogModel m(RememberedMedia{});
    EXPECT_FALSE(m.StoreFieldsEnabled());
    EXPECT_FALSE(m.PrintFieldsEnabled());
    m.PrintInput().SetSetsText("");
    m.SetStore(true);
    EXPECT_TRUE(m.StoreFieldsEnabled());
    EXPECT_EQ(m.PrintInput().SetsText(), "1");
    m.PrintInput().SetSetsText("");
    m.PrintInput().ChooseMedia(5);
    EXPECT_EQ(m.PrintInput().SetsText(), "1");

    EXPECT_TRUE(m.StoreInput().SetName("ABCDEFGH"));
    EXPECT_FALSE(m.StoreInput().SetName("ABCDEFGHI"));
    EXPECT_EQ(m.StoreInput().Name(), "ABCDEFGH");
}

// Each refused case yields exactly one message and leaves remembered untouched. A blank sets box
// is reported before the empty store name, medium 5 needs no size, and sets must lie in 1..10. An
// accepted dialog remembers the medium only when Print is checked.
TEST(SendDialogModel, OkChecksInOrder) {
    struct Case {
        const char* what;
        bool store;
        const char* name;
        int folder;
        bool print;
        int media;
        int size;
        const char* sets;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {"neither box", false, "", -1, false, 2, 1, "", nullptr},
        {"empty sets before the name", true, "", -1, true, 2, 1, "  ", "Invalid value!(min:1-max:10)"},
        {"empty name", true, "", 0, false, 2, 1, "1", "Enter a file name of 1 to 8 characters."},
        {"no folder", true, "A", -1, false, 2, 1, "1", "Select the Folder No."},
        {"no medium", false, "", -1, true, -1, -1, "1", "Select the Print Media."},
        {"no size", false, "", -1, true, 2, -1, "1", "Select the Media Size."},
        {"wrap around needs no size", false, "", -1, true, 5, -1, "1", nullptr},
        {"sets 11", false, "", -1, true, 2, 1, "11", "Invalid value!(min:1-max:10)"},
        {"sets 0", false, "", -1, true, 2, 1, "0", "Invalid value!(min:1-max:10)"},
        {"everything", true, "NAME", 2, true, 6, 4, "10", nullptr},
    };
    for (const Case& c : cases) {
        SendDialogModel m(RememberedMedia{});
        m.SetStore(c.store);
        m.SetPrint(c.print);
        m.StoreInput().SetName(c.name);
        m.StoreInput().ChooseFolder(c.folder);
        m.PrintInput().ChooseMedia(c.media);
        m.PrintInput().ChooseSize(c.size);
        m.PrintInput().SetSetsText(c.sets);
        RecordingMessages messages;
        // Starting from {1, 3} makes any write to media_index visible.
        RememberedMedia remembered{1, 3};
        bool accepted = m.Accept(Latin(), messages, remembered);
        EXPECT_EQ(accepted, c.message == nullptr) << c.what;
        if (c.message) {
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message}) << c.what;
            EXPECT_EQ(remembered.media_index, 1) << c.what;
        } else {
            EXPECT_TRUE(messages.entries.empty()) << c.what;
            EXPECT_EQ(remembered.media_index, c.print ? c.media : 1) << c.what;
        }
    }
}

// Each accepted OK spools one job and remembers the medium and size position. Medium 5 has no
// sizes, so a later Send dialog opens on it with no size selected.
TEST(PrintDialogModel, OkSendsThePrintRecordAndRemembers) {
    k7::test::TempDir dir;
    auto spooler = k7::platform::MakeDirSpooler(dir.Path());
    RememberedMedia remembered;
    PrintDialogModel m(remembered);
    m.Fields().ChooseMedia(4);
    m.Fields().ChooseSize(5);
    m.Fields().SetSetsText("3");
    RecordingMessages messages;
    ASSERT_TRUE(m.Accept(*spooler, messages, remembered));
    EXPECT_EQ(remembered.media_index, 4);
    EXPECT_EQ(remembered.size_position, 5);

    PrintDialogModel wrap(remembered);
    wrap.Fields().ChooseMedia(5);
    ASSERT_TRUE(wrap.Accept(*spooler, messages, remembered));
    EXPECT_EQ(Jobs(dir.Path()), (std::vector<std::string>{Hex("1B 49 34 35 30 33"), Hex("1B 49 35 30 30 31")}));

    SendDialogModel next(remembered);
    EXPECT_EQ(next.PrintInput().Media(), 5);
    EXPECT_EQ(next.PrintInput().Size(), -1);
}

// A blank sets box is refused before anything is spooled. A spooler whose folder lies under a
// regular file cannot write its job, so Accept fails, reports a message and leaves the remembered
// medium unchanged.
TEST(PrintDialogModel, RefusalsAndSpoolFailuresKeepTheDialogOpen) {
    k7::test::TempDir dir;
    auto spooler = k7::platform::MakeDirSpooler(dir.Path());
    RememberedMedia remembered;
    PrintDialogModel m(remembered);
    m.Fields().SetSetsText("");
    RecordingMessages messages;
    EXPECT_FALSE(m.Accept(*spooler, messages, remembered));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Invalid value!(min:1-max:10)"});

    k7::test::WriteFile(dir / "file", "");
    auto missing = k7::platform::MakeDirSpooler(dir / "file" / "spool");
    m.Fields().ChooseMedia(0);
    m.Fields().SetSetsText("2");
    messages.Clear();
    EXPECT_FALSE(m.Accept(*missing, messages, remembered));
    EXPECT_FALSE(messages.entries.empty());
    EXPECT_EQ(remembered.media_index, 2) << "a failed job remembers nothing";
}

// The name is checked before the folder. In the job, folder 1 and the name "AB" are followed by 14
// spaces, padding the name to 16 bytes.
TEST(SaveDialogModel, OkSendsTheStoreRecord) {
    k7::test::TempDir dir;
    auto spooler = k7::platform::MakeDirSpooler(dir.Path());
    SaveDialogModel m;
    RecordingMessages messages;
    EXPECT_FALSE(m.Accept(*spooler, Latin(), messages));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Enter a file name of 1 to 8 characters."});
    m.Fields().SetName("AB");
    messages.Clear();
    EXPECT_FALSE(m.Accept(*spooler, Latin(), messages));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Select the Folder No."});
    m.Fields().ChooseFolder(1);
    ASSERT_TRUE(m.Accept(*spooler, Latin(), messages));
    EXPECT_EQ(Jobs(dir.Path()), std::vector<std::string>{"\x1BM1AB" + std::string(14, ' ')});
}
