// launcher: starts the installer that suits the operating system and ends at once, silently,
// with exit code 0 whatever happens.
#include "setup/installer_choice.h"

#include <spawn.h>

extern char** environ;

int main() {
    std::optional<k7::setup::VersionInfo> info = k7::setup::QueryVersionInfo();
    if (!info) return 0;
    // No search and no extension: the path is started as it stands, with no arguments, the
    // launcher's environment and current folder. The launcher does not wait for it.
    const char* path = k7::setup::ChooseInstaller(*info);
    char* const argv[] = {const_cast<char*>(path), nullptr};
    pid_t pid;
    posix_spawn(&pid, path, nullptr, nullptr, argv, environ);
    return 0;
}
