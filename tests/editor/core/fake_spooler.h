// A spooler for tests that records every printer call and fails where a test asks it to.
#pragma once

#include "platform/spooler.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace k7::test {

struct FakeSpoolState {
    // What to fail.
    bool open_fails = false;
    bool start_doc_fails = false;
    bool start_page_fails = false;
    std::optional<std::size_t> write_fails_at;  // the Write offering this byte index fails
    std::size_t zero_answers_per_byte = 0;      // answers of "0 bytes taken" before each byte is taken
    bool end_page_fails = false;
    bool end_doc_fails = false;

    // What happened.
    std::vector<std::string> calls;  // every call but Write, e.g. "Open K-7Duo", "EndDoc"
    std::string taken;               // bytes the printer took
    std::size_t write_calls = 0;
    std::size_t largest_write = 0;   // largest count offered in one Write
    platform::DocInfo doc_info;

    static constexpr std::size_t kForever = std::numeric_limits<std::size_t>::max();
};

class FakePrinter : public platform::SpoolPrinter {
public:
    explicit FakePrinter(FakeSpoolState& state) : s_(state) {}
    int StartDoc(const platform::DocInfo& info) override {
        s_.calls.push_back("StartDoc");
        s_.doc_info = info;
        return s_.start_doc_fails ? 0 : 7;
    }
    bool StartPage() override { return Call("StartPage", s_.start_page_fails); }
    bool Write(const void* data, std::uint32_t count, std::uint32_t* written) override {
        ++s_.write_calls;
        s_.largest_write = std::max<std::size_t>(s_.largest_write, count);
        *written = 0;
        if (s_.write_fails_at == s_.taken.size()) return false;
        if (zero_answers_ < s_.zero_answers_per_byte) {
            ++zero_answers_;
            return true;
        }
        zero_answers_ = 0;
        s_.taken.push_back(*static_cast<const char*>(data));
        *written = 1;
        return true;
    }
    bool EndPage() override { return Call("EndPage", s_.end_page_fails); }
    bool EndDoc() override { return Call("EndDoc", s_.end_doc_fails); }
    bool Close() override { return Call("Close", false); }

private:
    bool Call(const char* name, bool fails) {
        s_.calls.push_back(name);
        return !fails;
    }
    FakeSpoolState& s_;
    std::size_t zero_answers_ = 0;
};

class FakeSpooler : public platform::Spooler {
public:
    FakeSpoolState state;
    std::unique_ptr<platform::SpoolPrinter> Open(std::string_view printer_name) override {
        state.calls.push_back("Open " + std::string(printer_name));
        if (state.open_fails) return nullptr;
        return std::make_unique<FakePrinter>(state);
    }
    std::string Describe() const override { return "fake spooler"; }
    std::string LastError() const override { return {}; }
};

}  // namespace k7::test
