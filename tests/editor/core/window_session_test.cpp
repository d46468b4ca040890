// The recent-file list and the window's place kept in the profile, and fitting onto a screen.
#include "editor/core/window_session.h"

#include "tests/support/golden.h"

#include <gtest/gtest.h>

using namespace k7::editor;

TEST(WindowSession, RecentFilesKeepTheLastFourOnce) {
    k7::test::TempDir dir;
    k7::platform::Profile profile(dir / "p.conf");
    EXPECT_TRUE(LoadRecentFiles(profile).empty());
    for (const char* f : {"/a.ktd", "/b.ktd", "/c.ktd", "/d.ktd", "/e.ktd"}) RememberRecentFile(profile, f);
    EXPECT_EQ(LoadRecentFiles(profile), (std::vector<std::string>{"/e.ktd", "/d.ktd", "/c.ktd", "/b.ktd"}));
    EXPECT_EQ(RememberRecentFile(profile, "/c.ktd"),
              (std::vector<std::string>{"/c.ktd", "/e.ktd", "/d.ktd", "/b.ktd"}));
    EXPECT_EQ(LoadRecentFiles(profile).size(), 4u);
}

TEST(WindowSession, WindowPlaceFitsTheScreen) {
    k7::test::TempDir dir;
    k7::platform::Profile profile(dir / "p.conf");
    EXPECT_FALSE(LoadWindowRect(profile));
    SaveWindowRect(profile, {-300, 40, 900, 700});
    EXPECT_EQ(LoadWindowRect(profile), (WindowRect{-300, 40, 900, 700}));

    struct Case {
        WindowRect saved, screen, fitted;
    } cases[] = {
        {{100, 100, 800, 600}, {0, 0, 1920, 1080}, {100, 100, 800, 600}},      // fits already
        {{-300, 40, 900, 700}, {0, 0, 1920, 1080}, {0, 40, 900, 700}},         // off the left edge
        {{1800, 900, 900, 700}, {0, 0, 1920, 1080}, {1020, 380, 900, 700}},    // off the bottom right
        {{0, 0, 1800, 1000}, {0, 24, 960, 516}, {0, 24, 960, 516}},            // a 2x screen: shrunk
        {{3000, 100, 800, 600}, {1920, 0, 1280, 1024}, {2400, 100, 800, 600}}, // a second screen
    };
    for (const Case& c : cases) EXPECT_EQ(FitToScreen(c.saved, c.screen), c.fitted);
}
