// File names: the extension check, the remembered folder and the save by target name.
#include "editor/core/document_save.h"
#include "editor/core/file_names.h"
#include "editor/core/strings.h"

#include "tests/editor/core/document_fixture.h"

using namespace k7::editor;
using k7::test::ReadFile;

// The cases show that the extension match ignores case and looks only at the last dot of the final
// path part, so "x.tar.ktd" counts as KTD, while a ".ktd" folder name and a "ktdx" suffix do not.
TEST(FileNames, ExtensionCheck) {
    using K = DocumentFileKind;
    struct Case {
        const char* name;
        std::optional<K> kind;
    } cases[] = {
        {"/d/a.ktd", K::Ktd}, {"/d/A.KTD", K::Ktd}, {"b.Csv", K::Csv}, {"/d/x.tar.ktd", K::Ktd},
        {"/d/c.txt", std::nullopt}, {"/d/noext", std::nullopt}, {"/d.ktd/file", std::nullopt}, {"/d/a.ktdx", std::nullopt},
    };
    // Each case's name is streamed into the failure text, so a failing row names itself.
    for (const Case& c : cases) EXPECT_EQ(DocumentFileKindOf(c.name), c.kind) << c.name;

    // CheckDocumentExtension returns the same kind as DocumentFileKindOf. When nothing matches it
    // also records kFileFormatIncorrect, and a match records nothing.
    k7::editor::RecordingMessages messages;
    EXPECT_EQ(CheckDocumentExtension("/d/a.csv", messages), K::Csv);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(CheckDocumentExtension("/d/a.txt", messages), std::nullopt);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{std::string(text::kFileFormatIncorrect)});
}

TEST(FileNames, RememberedFolder) {
    // The folder is the parent of the path. A file at the root gives "/", and a bare name gives
    // ".".
    EXPECT_EQ(RememberedFolder("/home/u/docs/a.ktd"), "/home/u/docs");
    EXPECT_EQ(RememberedFolder("/a.ktd"), "/");
    EXPECT_EQ(RememberedFolder("a.ktd"), ".");
}

class SaveByName : public k7::test::DocumentTest {};

// SaveDocument chooses by the target's extension. A ".csv" target is exported and leaves the
// document's title and modified flag as they were. A ".ktd" target, in any case, becomes the
// document's path.
TEST_F(SaveByName, KtdNamesAreSavedAndOthersExported) {
    AddPages(1);
    doc.SetPathName(dir / "first.ktd");
    doc.SetModifiedFlag();
    EXPECT_EQ(SaveDocument(doc, dir / "copy.csv", messages), SaveOutcome::ExportedCsv);
    EXPECT_EQ(ReadFile(dir / "copy.csv"), "P1,,1\r\n");
    EXPECT_EQ(doc.Title(), "first.ktd");
    EXPECT_TRUE(doc.IsModified());

    EXPECT_EQ(SaveDocument(doc, dir / "second.KTD", messages), SaveOutcome::SavedKtd);
    EXPECT_EQ(doc.PathName(), dir / "second.KTD");
    // A KTD file begins with its page count as a little-endian 32-bit integer, here 1.
    EXPECT_EQ(ReadFile(dir / "second.KTD").substr(0, 4), std::string("\x01\0\0\0", 4));

    // With no pages the save returns Failed and reports kNoDataForSaving.
    doc.ClearPages();
    EXPECT_EQ(SaveDocument(doc, dir / "empty.csv", messages), SaveOutcome::Failed);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{std::string(text::kNoDataForSaving)});
}
