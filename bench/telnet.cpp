// Throughput of a telnet session on loopback: a server process writes 100 MB, the
// terminal takes it through its network receive (one receive of at most 472 bytes per
// call, telnet commands taken out); beside it the same 100 MB through a plain TCP socket
// into a sink with receives of the same size, and with 64 KiB receives. The goal is a
// telnet figure of at least 0.8 of the plain socket's with the same receive size. A
// second run has one byte 255 (sent doubled) in every 256. Each figure is the best of three
// runs.
//
//   bench_telnet [megabytes]
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "tavik/net/stream.h"
#include "tavik/tavik.h"

namespace {

uint64_t now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

// 64 KiB of the server's data as it goes on the wire, each 255 among it doubled.
std::vector<uint8_t> wireBlock(bool withIac) {
    std::vector<uint8_t> block;
    for (int i = 0; i < 65536; ++i) {
        uint8_t b = static_cast<uint8_t>('A' + i % 26);
        if (i % 80 == 79) b = '\n';
        if (withIac && i % 256 == 128) b = 255;
        block.push_back(b);
        if (b == 255) block.push_back(255);
    }
    return block;
}

// Forks a server that accepts one connection and writes `dataBytes` of data; returns the
// connected client socket.
int startServer(uint64_t dataBytes, bool withIac, pid_t& child) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listener, 1);
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    child = ::fork();
    if (child == 0) {
        int c = ::accept(listener, nullptr, nullptr);
        const std::vector<uint8_t> block = wireBlock(withIac);
        const uint64_t dataPerBlock = 65536;
        for (uint64_t sent = 0; sent < dataBytes; sent += dataPerBlock) {
            size_t off = 0;
            while (off < block.size()) {
                ssize_t n = ::write(c, block.data() + off, block.size() - off);
                if (n <= 0) ::_exit(1);
                off += static_cast<size_t>(n);
            }
        }
        ::close(c);
        ::_exit(0);
    }
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::close(listener);
    return s;
}

// Seconds to take everything with `receive` (returns bytes, 0 nothing yet, < 0 the end).
double runOnce(uint64_t dataBytes, bool withIac, const std::function<int(int)>& setUp,
           const std::function<long()>& receive, uint64_t& got) {
    pid_t child = -1;
    int s = startServer(dataBytes, withIac, child);
    const int fd = setUp(s);  // polled while nothing is there
    const uint64_t start = now_ns();
    got = 0;
    for (;;) {
        long n = receive();
        if (n > 0) {
            got += static_cast<uint64_t>(n);
            continue;
        }
        if (n < 0) break;
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 1000);
    }
    const double seconds = static_cast<double>(now_ns() - start) / 1e9;
    ::waitpid(child, nullptr, 0);
    return seconds;
}

// The best of three runs: the machine's other work only ever slows a run down.
double run(uint64_t dataBytes, bool withIac, const std::function<int(int)>& setUp,
           const std::function<long()>& receive, uint64_t& got) {
    double best = 0;
    for (int i = 0; i < 3; ++i) {
        const double s = runOnce(dataBytes, withIac, setUp, receive, got);
        if (i == 0 || s < best) best = s;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100;
    const uint64_t dataBytes = megabytes * 1000000ull / 65536 * 65536;
    std::printf("telnet throughput on loopback, %.1f MB from the server\n", dataBytes / 1e6);

    for (bool withIac : {false, true}) {
        // Plain sockets into a sink.
        double plain[2] = {};
        const int sizes[2] = {tavik::kSocketInputBytes, 65536};
        std::vector<uint8_t> sink(65536);
        for (int k = 0; k < 2; ++k) {
            int sock = -1;
            uint64_t got = 0;
            plain[k] = run(
                dataBytes, withIac,
                [&](int s) {
                    sock = s;
                    ::fcntl(s, F_SETFL, O_NONBLOCK);
                    return s;
                },
                [&]() -> long {
                    ssize_t n = ::recv(sock, sink.data(), static_cast<size_t>(sizes[k]), 0);
                    if (n > 0) return n;
                    if (n == 0) return -1;
                    return 0;
                },
                got);
            ::close(sock);
        }

        // The terminal's telnet receive.
        pc::Machine machine(pc::TimeMode::Virtual);
        auto t = std::make_unique<tavik::Tavik>(machine);
        uint64_t got = 0;
        const double telnet = run(
            dataBytes, withIac,
            [&](int s) {
                ::fcntl(s, F_SETFL, O_NONBLOCK);
                t->net.netSocket = static_cast<int16_t>(t->net.stack.adopt(s));
                t->net.telnet = tavik::TelnetState{};
                t->session.netConnected = true;
                t->options.exitAfterClose = true;  // the host's close ends it without a wait
                t->options.exitDelaySeconds = 0;
                return s;
            },
            [&]() -> long {
                t->net.stack.error = 0;
                int n = tavik::netReceive(*t, t->link.receive.data(), static_cast<int>(t->link.receive.size()));
                if (n > 0) return n;
                return t->session.netConnected ? 0 : -1;  // the host closed: the end
            },
            got);
        if (got != dataBytes) std::printf("  (telnet received %llu of %llu bytes)\n",
                                          static_cast<unsigned long long>(got),
                                          static_cast<unsigned long long>(dataBytes));
        const double mb = dataBytes / 1e6;
        std::printf("%s\n", withIac ? "data with one byte 255 in 256 (doubled on the wire):"
                                    : "plain data:");
        std::printf("  plain socket, %4d-byte receives  %8.1f MB/s\n", sizes[0], mb / plain[0]);
        std::printf("  plain socket, 65536-byte receives %8.1f MB/s\n", mb / plain[1]);
        std::printf("  telnet receive, %d-byte receives %8.1f MB/s   ratio %.2f (goal 0.80)\n",
                    tavik::kSocketInputBytes, mb / telnet, plain[0] / telnet);
    }
    return 0;
}
