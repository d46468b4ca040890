// Byte comparison with a readable first difference, and file helpers for tests.
#include "tests/support/golden.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace k7::test {
namespace {

// Shows up to 8 bytes on either side of at, with the byte at at in brackets. For example, at 3
// covers bytes 0 to 10, and an at past the end shows no bracket.
std::string Dump(std::string_view bytes, std::size_t at) {
    std::size_t from = at > 8 ? at - 8 : 0;
    std::size_t to = std::min(bytes.size(), at + 8);
    std::string out;
    // Eight bytes fit "[%02X]" plus its terminating NUL.
    char buf[8];
    for (std::size_t i = from; i < to; ++i) {
        std::snprintf(buf, sizeof buf, i == at ? "[%02X]" : " %02X ", static_cast<unsigned char>(bytes[i]));
        out += buf;
    }
    return out;
}

}  // namespace

::testing::AssertionResult BytesEqual(std::string_view expected, std::string_view actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    return ::testing::AssertionFailure() << "bytes differ at offset " << at << " (expected " << expected.size()
                                         << " bytes, got " << actual.size() << ")\n  expected: "
                                         << Dump(expected, at) << "\n  actual:   " << Dump(actual, at);
}

// Non-hex characters are skipped, so spaces and separators may appear. Two digits make one byte,
// high nibble first, so "0a 1B" gives 0x0A 0x1B, and a final odd digit is dropped.
std::string Hex(std::string_view hex) {
    std::string out;
    int nibble = -1;
    for (char c : hex) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else continue;
        if (nibble < 0) {
            nibble = v;
        } else {
            out.push_back(static_cast<char>(nibble << 4 | v));
            nibble = -1;
        }
    }
    return out;
}

// K7_TEST_DATA is a macro the build must define as the folder of test data.
std::filesystem::path DataPath(std::string_view name) { return std::filesystem::path(K7_TEST_DATA) / std::string(name); }

std::string ReadFile(const std::filesystem::path& path) {
    // A file that cannot be opened reads back as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    // The file is truncated first, so it holds exactly these bytes; write errors are not reported.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "k7test.XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why the name is kept in a modifiable string.
    // The test run ends if no folder can be made.
    if (!mkdtemp(tmpl.data())) std::abort();
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace k7::test
