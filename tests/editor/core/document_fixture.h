// A document with its own profile file, default format, code page and message recorder.
#pragma once

#include "editor/core/default_format.h"
#include "editor/core/document.h"
#include "editor/core/messages.h"
#include "platform/codepage.h"
#include "platform/profile.h"

#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <string>

namespace k7::test {

class DocumentTest : public ::testing::Test {
protected:
    TempDir dir;
    platform::Profile profile{dir / "K-7DuoPC.conf"};
    editor::DefaultFormat defaults{profile};
    platform::CodePage cp{932};
    editor::CKestrelProPCDoc doc{defaults, cp};
    editor::RecordingMessages messages;

    // Appends pages whose FirstLine is a prefix followed by the page's number.
    void AddPages(std::size_t count, const std::string& prefix = "P") {
        for (std::size_t i = 0; i < count; ++i) {
            auto page = doc.NewPage();
            page->FirstLine = prefix + std::to_string(doc.PageCount() + 1);
            ASSERT_TRUE(doc.AppendPage(std::move(page)));
        }
    }
};

}  // namespace k7::test
