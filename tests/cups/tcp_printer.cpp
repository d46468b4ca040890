// A printer on a TCP port of the loopback interface for socket:// queues: prints the port it
// listens on, then stores each connection's bytes in DIR/conn-N.prn (renamed from .part once
// the sender has closed its side), one connection after another, until killed.
// Usage: k7_tcp_printer DIR
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: k7_tcp_printer DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("k7_tcp_printer");
        return 1;
    }
    std::printf("%u\n", ntohs(address.sin_port));
    std::fflush(stdout);
    for (unsigned n = 1;; ++n) {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) {
            if (errno == EINTR) continue;
            std::perror("k7_tcp_printer: accept");
            return 1;
        }
        const std::filesystem::path part = dir / ("conn-" + std::to_string(n) + ".part");
        {
            std::ofstream out(part, std::ios::binary);
            char buffer[65536];
            ssize_t got;
            while ((got = read(connection, buffer, sizeof buffer)) > 0) out.write(buffer, got);
        }
        close(connection);
        std::filesystem::rename(part, dir / ("conn-" + std::to_string(n) + ".prn"));
    }
}
