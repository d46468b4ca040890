// A document for the editor benchmarks: a private folder with a profile, the default
// format, code page 932 and a given number of two-line pages.
#pragma once

#include "editor/core/default_format.h"
#include "editor/core/document.h"
#include "editor/core/messages.h"
#include "platform/codepage.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

namespace k7::editor {

struct BenchDocument {
    // mkdtemp replaces the trailing XXXXXX with a unique suffix and creates the folder, so it
    // needs a writable buffer, hence tmpl.data(). Members are initialized in declaration order:
    // dir must come first because defaults puts its profile inside it, and doc needs defaults and
    // cp, so they are declared before it.
    std::filesystem::path dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "k7bench.XXXXXX").string();
        return std::filesystem::path(mkdtemp(tmpl.data()));
    }();
    DefaultFormat defaults{k7::platform::Profile(dir / "K-7DuoPC.conf")};
    k7::platform::CodePage cp{932};
    CKestrelProPCDoc doc{defaults, cp};
    RecordingMessages messages;
    // The format of every page built by the constructor, and also the format that document_bench
    // passes to CSV import.
    PageFormat two_lines = [] {
        PageFormat f;
        f.LineCount = 1;
        return f;
    }();

    explicit BenchDocument(int pages) {
        for (int i = 0; i < pages; ++i) {
            auto page = std::make_unique<CPageObj>(two_lines);
            // Page i=0 gets "CABLE-100000-ABC". The offset keeps the number at six digits for any
            // page count up to 900000.
            page->FirstLine = "CABLE-" + std::to_string(100000 + i) + "-ABC";
            page->SecondLine = "\"W\"," + std::to_string(i) + "-\x82\xA0\x82\xA0";
            // Cycles 1 to 100: i=0 gives 1, i=99 gives 100, i=100 gives 1 again.
            page->RepeatPrint = 1 + i % 100;
            doc.AppendPage(std::move(page));
        }
    }
    // Removes the folder and everything the benchmarks wrote into it. Copying is deleted so that
    // two objects never remove the same folder.
    ~BenchDocument() { std::filesystem::remove_all(dir); }
    BenchDocument(const BenchDocument&) = delete;
    BenchDocument& operator=(const BenchDocument&) = delete;
};

}  // namespace k7::editor
