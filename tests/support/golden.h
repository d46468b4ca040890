// Test helpers: byte comparison with the first differing offset and a hex dump, data files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace k7::test {

// Success when equal; otherwise the first differing offset and hex dumps around it.
::testing::AssertionResult BytesEqual(std::string_view expected, std::string_view actual);

// Bytes from a hex text: "1B 44 41" (spaces optional).
std::string Hex(std::string_view hex);

std::filesystem::path DataPath(std::string_view name);
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// A fresh folder under the test temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }

private:
    std::filesystem::path path_;
};

}  // namespace k7::test
