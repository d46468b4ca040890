// Reading a huge CSV file costs its own bytes and the pages kept, nothing per line beyond the
// 4000 pages a document holds: a file of 64 Mi empty lines once took over 1 GiB for a line index.
#include "editor/core/csv_file.h"
#include "editor/core/strings.h"
#include "tests/editor/core/document_fixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

using namespace k7::editor;

namespace {

constexpr std::size_t kLines = 64u << 20;
constexpr long kPeakLimitKiB = 384 * 1024;  // the text is 64 MiB; an index of it would be 1 GiB

class HugeInput : public k7::test::DocumentTest {};

TEST_F(HugeInput, CsvOfManyLinesIsReadWithinItsOwnSize) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string text(kLines, '\n');
        const PageFormat chosen = doc.NewPage()->Format();
        bool ok = ReadCsvText(doc, text, chosen, messages) == CKestrelProPCDoc::kMaxPages &&
                  messages.Texts() == std::vector<std::string>{FormatMessage(
                                          text::kPagesNotRead,
                                          static_cast<long long>(kLines - CKestrelProPCDoc::kMaxPages))};
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    ASSERT_EQ(wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "wrong page count or message";
    EXPECT_LT(usage.ru_maxrss, kPeakLimitKiB) << "peak memory in KiB";
}

}  // namespace
