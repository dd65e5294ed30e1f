// Loopback TCP for the tests: a listener on an ephemeral (or a given) port.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace support {

// A listener on 127.0.0.1, fd -1 when the port could not be had.
inline int listenOn(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 2) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Accepts one connection within ms milliseconds, or -1.
inline int acceptWithin(int listenFd, int ms = 5000) {
    pollfd p{listenFd, POLLIN, 0};
    if (::poll(&p, 1, ms) != 1) return -1;
    return ::accept(listenFd, nullptr, nullptr);
}

// A loopback port nobody listens on at the moment of the call.
inline int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// True when something on 127.0.0.1 accepts a connection on `port` (the probe connection
// is closed at once).
inline bool accepting(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

struct Listener {
    int fd = listenOn(0);
    int port = 0;
    Listener() {
        sockaddr_in a{};
        socklen_t len = sizeof a;
        if (fd >= 0 && ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
    }
    ~Listener() {
        if (fd >= 0) ::close(fd);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    std::string target() const { return "127.0.0.1:" + std::to_string(port); }
    int accept(int ms = 5000) const { return acceptWithin(fd, ms); }
};

}  // namespace support
