// Single-instance lock: a second holder is refused until the first lets go.
#include "platform/instance_lock.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <vector>

using k7::platform::InstanceLock;

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstEnds) {
    k7::test::TempDir dir;
    {
        InstanceLock first("KestrelDuoPCApp", dir.Path());
        EXPECT_EQ(first.GetState(), InstanceLock::State::Acquired);
        InstanceLock second("KestrelDuoPCApp", dir.Path());
        EXPECT_EQ(second.GetState(), InstanceLock::State::HeldElsewhere);
        InstanceLock other("SomethingElse", dir.Path());
        EXPECT_EQ(other.GetState(), InstanceLock::State::Acquired);
    }
    InstanceLock again("KestrelDuoPCApp", dir.Path());
    EXPECT_EQ(again.GetState(), InstanceLock::State::Acquired);

    InstanceLock nowhere("KestrelDuoPCApp", dir / "missing");
    EXPECT_EQ(nowhere.GetState(), InstanceLock::State::Failed);
}

// Without a runtime folder the lock lives in a folder of the user's own, made private when
// missing; a folder that is a link, or that others may write to or own, is refused with a
// reason instead of being followed.
TEST(InstanceLock, OnlyAFolderOfTheUsersOwnHoldsTheLock) {
    k7::test::TempDir dir;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved_runtime = runtime ? runtime : "";
    unsetenv("XDG_RUNTIME_DIR");
    setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    const std::filesystem::path folder = k7::platform::RuntimeFolder();
    EXPECT_EQ(folder, dir / "cache" / "k7duo-runtime");
    EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
    EXPECT_EQ(InstanceLock("KestrelDuoPCApp", folder).GetState(), InstanceLock::State::Acquired);
    unsetenv("XDG_CACHE_HOME");
    if (!saved_runtime.empty()) setenv("XDG_RUNTIME_DIR", saved_runtime.c_str(), 1);

    std::filesystem::create_directory_symlink(folder, dir / "link");
    std::filesystem::create_directory(dir / "shared");
    std::filesystem::permissions(dir / "shared", std::filesystem::perms::all);
    std::vector<std::filesystem::path> refused = {dir / "link", dir / "shared"};
    if (geteuid() == 0) {
        std::filesystem::create_directory(dir / "others");
        ASSERT_EQ(chown((dir / "others").c_str(), 65534, 65534), 0);
        refused.push_back(dir / "others");
    }
    for (const std::filesystem::path& path : refused) {
        InstanceLock lock("KestrelDuoPCApp", path);
        EXPECT_EQ(lock.GetState(), InstanceLock::State::Failed) << path;
        EXPECT_NE(lock.Reason().find(path.string()), std::string::npos) << lock.Reason();
    }
}
