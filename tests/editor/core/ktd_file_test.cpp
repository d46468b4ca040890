// KTD files: exact bytes, Open and Add with the page limit, truncated and hostile files, saving.
#include "editor/core/archive.h"
#include "editor/core/ktd_file.h"
#include "editor/core/strings.h"

#include "tests/editor/core/document_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace k7::editor;
using k7::test::BytesEqual;
using k7::test::DataPath;
using k7::test::Hex;
using k7::test::ReadFile;
using k7::test::WriteFile;

namespace {

class KtdFile : public k7::test::DocumentTest {
protected:
    // The two pages of the golden file.
    void AddGoldenPages() {
        // The first page keeps the default format. The second sets every field to a value other
        // than the default and puts a quote and a comma in its text.
        auto first = doc.NewPage();
        first->FirstLine = "ABC";
        doc.AppendPage(std::move(first));
        auto second = doc.NewPage();
        second->Format() = PageFormat{1, 2, 1, 1, 2, 1, 40, 3, 12};
        second->FirstLine = "He \"x\"";
        second->SecondLine = "A,B";
        doc.AppendPage(std::move(second));
    }

    // A KTD file that claims `claimed` pages and holds `held` default pages named by their number.
    static std::string KtdOf(std::int32_t claimed, std::size_t held) {
        // The count is written separately from the pages, so a file can claim more or fewer pages
        // than it holds.
        ArchiveWriter ar;
        ar.WriteInt32(claimed);
        for (std::size_t i = 0; i < held; ++i) {
            CPageObj page(PageFormat{});
            page.FirstLine = std::to_string(i + 1);
            page.Serialize(ar);
        }
        return ar.Take();
    }

    std::vector<std::string> FirstLines() const {
        std::vector<std::string> out;
        for (const auto& p : doc.Pages()) out.push_back(p->FirstLine);
        return out;
    }
};

TEST_F(KtdFile, GoldenBytesWrittenAndRead) {
    AddGoldenPages();
    const std::string golden = ReadFile(DataPath("two_pages.ktd"));
    // EncodeKtd must match the stored file byte for byte.
    EXPECT_TRUE(BytesEqual(golden, EncodeKtd(doc)));

    doc.SetModifiedFlag();
    ASSERT_TRUE(SaveKtdFile(doc, dir / "saved.ktd", messages));
    EXPECT_TRUE(BytesEqual(golden, ReadFile(dir / "saved.ktd")));
    EXPECT_EQ(doc.Title(), "saved.ktd");
    EXPECT_FALSE(doc.IsModified());

    // The new document is marked modified first, so the test can show that Open clears the flag.
    CKestrelProPCDoc opened(defaults, cp);
    opened.SetModifiedFlag();
    ASSERT_TRUE(OpenKtdFile(opened, DataPath("two_pages.ktd"), messages));
    ASSERT_EQ(opened.PageCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(*opened.PageAt(i), *doc.PageAt(i)) << i;
    EXPECT_EQ(opened.PathName(), DataPath("two_pages.ktd"));
    EXPECT_EQ(opened.Title(), "two_pages.ktd");
    EXPECT_FALSE(opened.IsModified());
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(KtdFile, ValuesAreTakenAsStoredAndSixteenBitStringsConverted) {
    // Out-of-range values stay; FirstLine in the 16-bit form "A" U+30C6, SecondLine 300 bytes.
    std::string body = Hex("09000000 FFFFFFFF 07000000 05000000 03000000 02000000 00000000 09000000 00000000") +
                       Hex("FF FE FF 02 41 00 C6 30") + Hex("FF 2C 01") + std::string(300, 'z') + Hex("07000000");
    WriteFile(dir / "odd.ktd", Hex("01000000") + body);
    ASSERT_TRUE(OpenKtdFile(doc, dir / "odd.ktd", messages));
    ASSERT_EQ(doc.PageCount(), 1u);
    const CPageObj& page = *doc.PageAt(0);
    // Out-of-range values such as orientation 9 and frame -1 are kept as stored.
    EXPECT_EQ(page.Format(), (PageFormat{9, -1, 7, 5, 3, 2, 0, 9, 0}));
    EXPECT_EQ(page.FirstLine, "A\x83\x65");
    EXPECT_EQ(page.SecondLine, std::string(300, 'z'));
    EXPECT_EQ(page.Reserved, 7);
}

TEST_F(KtdFile, OpenStopsAtTheLimitAndSaysSo) {
    // Open reads at most 4000 pages. The 1000 pages left over are reported in one warning.
    WriteFile(dir / "big.ktd", KtdOf(5000, 5000));
    ASSERT_TRUE(OpenKtdFile(doc, dir / "big.ktd", messages));
    EXPECT_EQ(doc.PageCount(), 4000u);
    EXPECT_EQ(doc.PageAt(3999)->FirstLine, "4000");
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_TRUE(messages.entries[0].warning);
    EXPECT_EQ(messages.entries[0].text, FormatMessage(text::kPagesNotRead, 1000));
}

TEST_F(KtdFile, AddAppendsUpToTheLimit) {
    // With 3998 pages already present, Add takes 2 of the 5 pages, reports 3 not read and marks
    // the document modified.
    AddPages(3998, "D");
    WriteFile(dir / "five.ktd", KtdOf(5, 5));
    ASSERT_TRUE(AddKtdFile(doc, dir / "five.ktd", messages));
    EXPECT_EQ(doc.PageCount(), 4000u);
    EXPECT_EQ(doc.PageAt(3997)->FirstLine, "D3998");
    EXPECT_EQ(doc.PageAt(3998)->FirstLine, "1");
    EXPECT_EQ(doc.PageAt(3999)->FirstLine, "2");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatMessage(text::kPagesNotRead, 3)});
}

TEST_F(KtdFile, OpenReloadsTheDefaultFormatAndAddKeepsIt) {
    profile.WriteInt("Format", "CharacterSize", 1);
    PageFormat custom;
    custom.PrintFrame = 4;
    defaults.Set(custom);
    WriteFile(dir / "one.ktd", KtdOf(1, 1));

    // Add leaves the custom defaults in place. Open reloads them from the profile, so the size
    // becomes 1 and the frame drops back to 0.
    ASSERT_TRUE(AddKtdFile(doc, dir / "one.ktd", messages));
    EXPECT_EQ(defaults.Get(), custom);
    ASSERT_TRUE(OpenKtdFile(doc, dir / "one.ktd", messages));
    EXPECT_EQ(defaults.Get().CharacterSize, 1);
    EXPECT_EQ(defaults.Get().PrintFrame, 0);
}

TEST_F(KtdFile, EmptyZeroAndNegativeCounts) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {{"0 bytes", ""}, {"count 0", Hex("00000000")}, {"count -3", Hex("FDFFFFFF") + std::string(50, 'x')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir / "f.ktd", c.bytes);
        doc.ClearPages();
        AddPages(2);
        EXPECT_TRUE(OpenKtdFile(doc, dir / "f.ktd", messages));
        EXPECT_EQ(doc.PageCount(), 0u);
        EXPECT_FALSE(doc.IsModified());

        AddPages(2);
        doc.SetModifiedFlag(false);
        // Add succeeds with nothing appended, yet still marks the document modified, and it
        // records no message.
        EXPECT_TRUE(AddKtdFile(doc, dir / "f.ktd", messages));
        EXPECT_EQ(doc.PageCount(), 2u);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(messages.entries.empty());
    }
}

TEST_F(KtdFile, EveryTruncationIsAFormatError) {
    const std::string golden = ReadFile(DataPath("two_pages.ktd"));
    // Every proper prefix of the golden file, from 1 byte to one short of its full size, is
    // refused.
    for (std::size_t size = 1; size < golden.size(); ++size) {
        SCOPED_TRACE(size);
        WriteFile(dir / "cut.ktd", golden.substr(0, size));

        // Add: the document stays exactly as it was.
        doc.ClearPages();
        AddPages(3);
        doc.SetPathName(dir / "mine.ktd");
        messages.Clear();
        EXPECT_FALSE(AddKtdFile(doc, dir / "cut.ktd", messages));
        EXPECT_EQ(doc.PageCount(), 3u);
        EXPECT_EQ(doc.PageAt(2)->FirstLine, "P3");
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{std::string(text::kUnexpectedFileFormat)});

        // Open: a new empty untitled document.
        doc.SetModifiedFlag();
        messages.Clear();
        EXPECT_FALSE(OpenKtdFile(doc, dir / "cut.ktd", messages));
        EXPECT_EQ(doc.PageCount(), 0u);
        EXPECT_TRUE(doc.PathName().empty());
        // After a failed Open the document is empty, untitled and unmodified, not the document it
        // was before.
        EXPECT_EQ(doc.Title(), text::kUntitled);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{std::string(text::kUnexpectedFileFormat)});
    }
}

TEST_F(KtdFile, ClaimsLargerThanTheDataAreRefused) {
    // Removing the 4-byte count leaves the bytes of one page to splice behind a forged count.
    const std::string page = KtdOf(1, 1).substr(4);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"count of 2^31-1", Hex("FFFFFF7F") + page},
        {"count one above the pages held", Hex("02000000") + page},
        {"count just above what the bytes can hold", Hex("02000000") + std::string(83, '\0')},
        {"string length 2^32-1", Hex("01000000") + std::string(36, '\0') + Hex("FF FF FF FF FF FF FF") + "ab"},
        {"16-bit string of 2^31 characters", Hex("01000000") + std::string(36, '\0') + Hex("FF FE FF FF FF FF 00 00 00 80")},
        {"string longer than the file", Hex("01000000") + std::string(36, '\0') + Hex("FF 00 01") + "x" + Hex("00 00000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir / "bad.ktd", c.bytes);
        messages.Clear();
        doc.ClearPages();
        AddPages(1);
        EXPECT_FALSE(AddKtdFile(doc, dir / "bad.ktd", messages));
        EXPECT_EQ(doc.PageCount(), 1u);
        // Every refusal leaves the one existing page in place and reports kUnexpectedFileFormat.
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{std::string(text::kUnexpectedFileFormat)});
    }
}

TEST_F(KtdFile, FlippedBytesEitherReadOrLeaveTheDocumentAlone) {
    const std::string golden = ReadFile(DataPath("two_pages.ktd"));
    struct Case {
        std::size_t offset;
        bool reads;
    } known[] = {
        {0, false},     // count 2 becomes 253
        {40, false},    // FirstLine length 3 becomes 252
        {12, true},     // CharacterSize 3 becomes 252, taken as stored
        {0x60, true},   // Reserved of the last page
    };
    for (const Case& c : known) {
        std::string bytes = golden;
        // XOR with all ones flips every bit, so a count byte of 2 becomes 253.
        bytes[c.offset] = static_cast<char>(~bytes[c.offset]);
        // DecodeKtd is called directly with the page limit and code page. has_value tells whether
        // the bytes were readable.
        auto contents = DecodeKtd(bytes, CKestrelProPCDoc::kMaxPages, cp);
        EXPECT_EQ(contents.has_value(), c.reads) << c.offset;
    }
    for (std::size_t offset = 0; offset < golden.size(); ++offset) {
        std::string bytes = golden;
        bytes[offset] = static_cast<char>(~bytes[offset]);
        WriteFile(dir / "flip.ktd", bytes);
        doc.ClearPages();
        AddPages(1);
        messages.Clear();
        bool ok = AddKtdFile(doc, dir / "flip.ktd", messages);
        if (ok) {
            // Flipping byte 3 sets the count's top byte, so the count turns negative and nothing
            // is added. Any other readable flip appends the golden file's 2 pages to the 1 already
            // there.
            EXPECT_EQ(doc.PageCount(), offset == 3 ? 1u : 3u) << offset;  // byte 3 makes the count negative
        } else {
            EXPECT_EQ(doc.PageCount(), 1u) << offset;
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{std::string(text::kUnexpectedFileFormat)}) << offset;
        }
    }
}

TEST_F(KtdFile, FilesThatCannotBeOpenedChangeNothing) {
    AddPages(2);
    doc.SetPathName(dir / "mine.ktd");
    doc.SetModifiedFlag();
    // A missing file and a folder path both fail Open and Add with kFailedToOpenDocument, leaving
    // pages, title and modified flag unchanged.
    for (const auto& path : {dir / "missing.ktd", dir.Path()}) {
        messages.Clear();
        EXPECT_FALSE(OpenKtdFile(doc, path, messages));
        EXPECT_FALSE(AddKtdFile(doc, path, messages));
        EXPECT_EQ(messages.Texts(), (std::vector<std::string>(2, std::string(text::kFailedToOpenDocument))));
        EXPECT_EQ(doc.PageCount(), 2u);
        EXPECT_EQ(doc.Title(), "mine.ktd");
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(KtdFile, FailedSaveKeepsTheName) {
    AddPages(2);
    doc.SetPathName(dir / "mine.ktd");
    doc.SetModifiedFlag();

    WriteFile(dir / "plain", "not a folder");
    // The target's parent is a regular file, so the save cannot create the file.
    EXPECT_FALSE(SaveKtdFile(doc, dir / "plain" / "x.ktd", messages));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{std::string(text::kFailedToSaveDocument)});
    EXPECT_EQ(doc.Title(), "mine.ktd");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(KtdFile, FailedSaveIntoAReadOnlyFolderKeepsTheOldFile) {
    // Root ignores folder permissions, so the save would not fail there.
    if (geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop root";
    AddPages(2);
    doc.SetPathName(dir / "mine.ktd");
    std::filesystem::create_directory(dir / "ro");
    WriteFile(dir / "ro" / "old.ktd", "previous");
    chmod((dir / "ro").c_str(), 0555);
    EXPECT_FALSE(SaveKtdFile(doc, dir / "ro" / "old.ktd", messages));
    // Write permission is restored before the read-back check, so the folder stays removable
    // whatever the checks find.
    chmod((dir / "ro").c_str(), 0755);
    EXPECT_EQ(ReadFile(dir / "ro" / "old.ktd"), "previous");
    EXPECT_EQ(doc.Title(), "mine.ktd");
}

}  // namespace
