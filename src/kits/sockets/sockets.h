// The socket kit: the BSD-style socket library of a PC TCP/IP kernel, over the Linux
// network. Names come from the system resolver (the hosts file and DNS, IPv4 and IPv6),
// services from /etc/services; sockets are real non-blocking Linux sockets.
//
// Results follow the library: 0 or a count on success, -1 on failure with `error` set to
// the BSD error number (Linux's numbers are mapped: 35 would block / in progress,
// 61 refused, 19 no kernel, and the rest of the table in sockets.cpp).
//
// A descriptor is the kit's own small number; behind it the kit may replace the Linux
// socket (a stream socket whose connect failed cannot be connected again, and an address
// of the other family needs a socket of that family), so that the caller can keep
// calling bind and connect on the descriptor it was given, as the library allows.
//
// Machine setting: TAVIK_NETWORK=off makes the kernel absent (the probe fails).
#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pc {
class Machine;
}

namespace kits::sockets {

// Address families and the socket type, by their library numbers.
constexpr int kAfInet = 2;
constexpr int kAfInet6 = 28;
constexpr int kSockStream = 1;

// fcntl: set the descriptor flags; the no-delay (non-blocking) flag.
constexpr int kFcntlSetFlags = 4;
constexpr int kFcntlNoDelay = 4;

// BSD error numbers the callers test.
constexpr int kErrNoKernel = 19;
constexpr int kErrWouldBlock = 35;
constexpr int kErrRefused = 61;

// The BSD number of a Linux errno (an unlisted one keeps its own value).
int bsdError(int linuxErrno);

// An address record: an IPv4 or IPv6 address and a port.
struct Address {
    sockaddr_storage storage{};
    socklen_t length = 0;

    static Address ipv4(uint32_t hostOrder, uint16_t port = 0);
    // The wildcard address of a family (kAfInet or kAfInet6) with a port: a local end.
    static Address any(int family, uint16_t port);
    int family() const;  // kAfInet, kAfInet6, or 0 for none
    uint16_t port() const;  // host order
    void setPort(uint16_t hostOrder);
    std::string text() const;  // numeric form, without the port
};

// A host entry: the addresses the resolver gave, best first.
struct HostEntry {
    std::vector<Address> addresses;
};

class Stack {
  public:
    Stack() = default;
    ~Stack();
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;

    // Once at start-up: 0 when the network is there. On failure the kit writes its own
    // diagnostic line and every other operation fails with error 19.
    int probeKernel(pc::Machine& machine);
    bool available() const { return available_; }

    // Name look-up. A name of digits and dots only is taken as a plain dotted quad (four
    // fields of 0..255) or not at all; an IPv6 literal may be given with or without its
    // brackets; anything else goes to the resolver. Addresses of a family the machine has
    // no sockets for (IPv6 switched off) are left out.
    std::optional<HostEntry> gethostbyname(const std::string& name);
    // The port (host order) of a service in /etc/services.
    std::optional<uint16_t> getservbyname(const char* name, const char* protocol);

    int socket(int family, int type, int protocol);
    int fcntl(int s, int command, int flags);
    // A free privileged local port (1023 down to 512) for a client that must prove it is
    // a system program; 1023 when none can be bound (the bind then reports why).
    uint16_t allocateLocalPort();
    int bind(int s, const Address& local);
    int connect(int s, const Address& remote);
    // Sends the bytes; waits up to sendTimeout_ms for room when the socket is full, unless
    // `noWait`. Returns the count accepted (possibly short), or -1.
    int send(int s, const uint8_t* bytes, int count, bool noWait = false);
    // One receive of at most `count` bytes; -1 with error 35 when nothing is there yet;
    // 0 when the peer closed.
    int recv(int s, uint8_t* buffer, int count);
    int close(int s);

    // Keep-alive probes on a connected socket (on or off).
    int setKeepAlive(int s, bool on);
    // The Linux descriptor behind a kit descriptor (-1 for none): for tests and polls.
    int nativeHandle(int s) const;
    // Takes over a connected Linux socket (tests: one end of a socketpair).
    int adopt(int fd);

    int error = 0;  // the last failure's BSD error number
    int sendTimeout_ms = 5000;

  private:
    struct Handle {
        int fd = -1;
        int family = 0;  // Linux AF_*
        bool nonBlocking = false;
        bool connecting = false;  // a connect is in progress
        bool spent = false;       // a connect failed: the next bind or connect needs a fresh socket
        uint16_t boundPort = 0;
        int watchId = 0;
    };

    Handle* handle(int s);
    int fail(int linuxErrno);
    bool renew(Handle& h, int family);  // a fresh Linux socket with the same flags
    void armWatch(Handle& h);
    void dropWatch(Handle& h);

    bool familyUsable(int linuxFamily) const;

    pc::Machine* machine_ = nullptr;
    bool available_ = false;
    bool ipv4_ = false;  // the system makes sockets of this family
    bool ipv6_ = false;
    std::vector<Handle> handles_;
};

}  // namespace kits::sockets
