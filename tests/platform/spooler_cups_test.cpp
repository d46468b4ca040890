// The CUPS spooler against a scheduler that accepts connections and never answers: opening
// the printer ends after the wait and says why.
#include "platform/spooler_cups.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace k7::platform {
namespace {

// A listening socket on the loopback interface: the kernel accepts connections for it, and
// nothing ever reads or answers them.
class SilentScheduler {
public:
    SilentScheduler() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd_, 8) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            server_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    }
    ~SilentScheduler() {
        if (fd_ >= 0) close(fd_);
    }
    const std::string& Server() const { return server_; }

private:
    int fd_ = -1;
    std::string server_;
};

TEST(CupsSpooler, ASchedulerThatNeverAnswersIsReportedAfterTheWait) {
    SilentScheduler scheduler;
    ASSERT_FALSE(scheduler.Server().empty());
    cupsSetServer(scheduler.Server().c_str());
    const std::string expected = "the CUPS scheduler at " + scheduler.Server() + " did not answer within 10 s";
    auto spooler = MakeCupsSpooler();
    EXPECT_EQ(spooler->Open("K-7Duo"), nullptr);
    EXPECT_EQ(spooler->LastError(), expected);
    cupsSetServer(nullptr);
}

}  // namespace
}  // namespace k7::platform
