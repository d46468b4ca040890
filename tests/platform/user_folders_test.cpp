// The user's XDG folders: the variable when set and not empty, else below HOME.
#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace k7::platform {
namespace {

// Sets (or, for nullopt, removes) an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is saved before the variable is changed, so the destructor can put it back.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    // When old_ is empty, the variable was unset to begin with, and the destructor unsets it
    // again.
    std::optional<std::string> old_;
};

TEST(UserFolders, FollowTheXdgVariablesElseHome) {
    struct Case {
        std::optional<std::string> config, data, home;
        const char* expected_config;
        const char* expected_data;
    };
    // The third case shows that an empty variable counts as unset. The last case shows that with
    // no HOME the folders are relative to ".".
    const Case cases[] = {
        {"/x/config", "/x/data", "/home/u", "/x/config", "/x/data"},
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.config", "/home/u/.local/share"},
        {"", "", "/home/u", "/home/u/.config", "/home/u/.local/share"},
        {std::nullopt, std::nullopt, std::nullopt, "./.config", "./.local/share"},
    };
    for (const Case& c : cases) {
        // The three guards are destroyed at the end of each loop pass, which restores the
        // environment before the next case.
        ScopedEnv config("XDG_CONFIG_HOME", c.config), data("XDG_DATA_HOME", c.data), home("HOME", c.home);
        EXPECT_EQ(UserConfigFolder(), c.expected_config);
        EXPECT_EQ(UserDataFolder(), c.expected_data);
    }
}

}  // namespace
}  // namespace k7::platform
