// The device-mode-change broadcast between programs: every listener gets the printer name;
// listeners that are gone are cleared away; oversized notices reach nobody.
#include "platform/devmode_broadcast.h"

#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace k7::test {
namespace {

using namespace std::chrono_literals;

// Both listeners share one folder, and the broadcast returns how many listeners it delivered the
// notice to.
TEST(DevModeBroadcast, EveryListenerGetsThePrinterName) {
    TempDir temp;
    const auto folder = temp / "devmode";
    platform::DevModeChangeListener first(folder);
    platform::DevModeChangeListener second(folder);
    ASSERT_TRUE(first.Listening() && second.Listening());
    EXPECT_EQ(platform::BroadcastDevModeChange(u"K-7Duo", folder), 2);
    EXPECT_EQ(first.Receive(1s), u"K-7Duo");
    EXPECT_EQ(second.Receive(1s), u"K-7Duo");
    // Each notice is delivered once, so a second short wait on the same listener finds nothing.
    EXPECT_EQ(first.Receive(10ms), std::nullopt);
}

TEST(DevModeBroadcast, ListenersThatAreGoneAreRemoved) {
    TempDir temp;
    const auto folder = temp / "devmode";
    std::filesystem::path stale;
    {
        // This listener is destroyed at the end of the block, before the broadcast runs.
        platform::DevModeChangeListener gone(folder);
        ASSERT_TRUE(gone.Listening());
    }
    // A socket file left behind by a program that ended without closing it.
    stale = folder / "999999-0.sock";
    // A datagram socket is bound at the stale path and then closed without unlinking it. That
    // leaves a socket file that nothing receives on, as a crashed program would.
    int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, stale.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(std::filesystem::exists(stale));
    platform::DevModeChangeListener alive(folder);
    // The count of 1 shows that neither the destroyed listener nor the stale file counts as a
    // delivery.
    EXPECT_EQ(platform::BroadcastDevModeChange(u"K-7Duo", folder), 1);
    // The broadcast deletes the socket file it could not deliver to.
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_EQ(alive.Receive(1s), u"K-7Duo");
}

TEST(DevModeBroadcast, OversizedNamesReachNobody) {
    TempDir temp;
    platform::DevModeChangeListener listener(temp / "devmode");
    // The name is one UTF-16 unit longer than the limit in bytes, so it is over the limit however
    // it is encoded. Nothing is sent, and the result is 0.
    EXPECT_EQ(platform::BroadcastDevModeChange(std::u16string(platform::kMaxDevModeNoticeBytes + 1, u'x'),
                                               temp / "devmode"),
              0);
    EXPECT_EQ(listener.Receive(10ms), std::nullopt);
    // A folder that does not exist gives 0 deliveries rather than an error.
    EXPECT_EQ(platform::BroadcastDevModeChange(u"K-7Duo", temp / "no-such-folder"), 0);
}

}  // namespace
}  // namespace k7::test
