/*
 * Maps small descriptor numbers onto Linux stream sockets and translates addresses, flags and
 * errors between BSD library numbers and Linux ones. Most calls look up their table slot through
 * one checker, then make the system call, and a failure leaves its BSD number in the shared error
 * field. Probing the network, or adopting a socket, must come before the other socket and look-up
 * calls, since these refuse to work until then. Connecting is done by repeated calls: each slot
 * remembers whether an attempt is pending or has failed, and bind and connect use that to keep or
 * replace the Linux socket. A receive that finds nothing arms a clock watch to end the idle sleep.
 */
#include "kits/sockets/sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "pc/machine.h"

namespace kits::sockets {

namespace {

// One row of the translation table, which is searched from the top, so the first row matching a
// Linux number decides the result.
struct ErrorPair {
    int linuxErrno;
    int bsd;
};

// Linux errno -> BSD error number, for the errors a socket call can give.
constexpr ErrorPair kErrorTable[] = {
    {EAGAIN, 35},         // EWOULDBLOCK
    {EINPROGRESS, 35},    // a connect in progress reads as "would block"
    {EALREADY, 35},       // a connect still in progress
    {ENOTSOCK, 38},
    {EDESTADDRREQ, 39},
    {EMSGSIZE, 40},
    {EPROTOTYPE, 41},
    {ENOPROTOOPT, 42},
    {EPROTONOSUPPORT, 43},
    {ESOCKTNOSUPPORT, 44},
    {EOPNOTSUPP, 45},
    {EPFNOSUPPORT, 46},
    {EAFNOSUPPORT, 47},
    {EADDRINUSE, 48},
    {EADDRNOTAVAIL, 49},
    {ENETDOWN, 50},
    {ENETUNREACH, 51},
    {ENETRESET, 52},
    {ECONNABORTED, 53},
    {ECONNRESET, 54},
    {ENOBUFS, 55},
    {EISCONN, 56},
    {ENOTCONN, 57},
    {ESHUTDOWN, 58},
    {ETIMEDOUT, 60},
    {ECONNREFUSED, 61},
    {EHOSTDOWN, 64},
    {EHOSTUNREACH, 65},
    {ENODEV, 19},
};

// The longest that one connect call waits for an attempt that has just gone into progress, in
// milliseconds.
constexpr int kConnectSettle_ms = 20;

// The two numberings differ for IPv6: the library's 28 has to become Linux's AF_INET6. Any other
// family gives -1, which socket() turns into EAFNOSUPPORT.
int linuxFamily(int family) {
    if (family == kAfInet) return AF_INET;
    if (family == kAfInet6) return AF_INET6;
    return -1;
}

// An empty string passes this test too, so the caller rules out empty names first.
bool digitsAndDots(const std::string& s) {
    for (char c : s)
        if (!(c == '.' || (c >= '0' && c <= '9'))) return false;
    return true;
}

// An IPv6 literal, with or without its brackets, as a host entry.
std::optional<HostEntry> ipv6Literal(std::string name) {
    // For example "[::1]" has five characters, and the three after the bracket, "::1", are kept. A
    // lone bracket is left in place and then fails to parse.
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    addrinfo hints{};
    hints.ai_family = AF_INET6;
    hints.ai_socktype = SOCK_STREAM;
    // The text must parse as a numeric address, so a malformed literal fails at once and never
    // causes a DNS query.
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* res = nullptr;
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &res) != 0 || !res) return std::nullopt;
    HostEntry e;
    Address a;
    std::memcpy(&a.storage, res->ai_addr, res->ai_addrlen);
    a.length = res->ai_addrlen;
    e.addresses.push_back(a);
    ::freeaddrinfo(res);
    return e;
}

}  // namespace

// ECONNREFUSED becomes 61, for instance, while EBADF and EINVAL are not in the table and come back
// unchanged.
int bsdError(int linuxErrno) {
    for (const ErrorPair& p : kErrorTable)
        if (p.linuxErrno == linuxErrno) return p.bsd;
    return linuxErrno;
}

// Both arguments are in host order and are swapped here; the loopback address is passed as
// 0x7F000001. The length is set to that of sockaddr_in, not of the whole storage, because bind and
// connect pass it to the kernel.
Address Address::ipv4(uint32_t hostOrder, uint16_t port) {
    Address a;
    auto* in = reinterpret_cast<sockaddr_in*>(&a.storage);
    in->sin_family = AF_INET;
    in->sin_addr.s_addr = htonl(hostOrder);
    in->sin_port = ::htons(port);
    a.length = sizeof(sockaddr_in);
    return a;
}

Address Address::any(int family, uint16_t port) {
    // Any family other than kAfInet6 gets the IPv4 wildcard, so an unknown family number yields an
    // IPv4 address and no error.
    if (family != kAfInet6) return ipv4(INADDR_ANY, port);
    Address a;
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&a.storage);
    in6->sin6_family = AF_INET6;
    in6->sin6_addr = in6addr_any;
    in6->sin6_port = ::htons(port);
    a.length = sizeof(sockaddr_in6);
    return a;
}

int Address::family() const {
    if (storage.ss_family == AF_INET) return kAfInet;
    if (storage.ss_family == AF_INET6) return kAfInet6;
    return 0;
}

uint16_t Address::port() const {
    if (storage.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in*>(&storage)->sin_port);
    if (storage.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_port);
    return 0;
}

// Does nothing on an address whose family is not set, since there is no port field to write to.
void Address::setPort(uint16_t hostOrder) {
    if (storage.ss_family == AF_INET)
        reinterpret_cast<sockaddr_in*>(&storage)->sin_port = ::htons(hostOrder);
    else if (storage.ss_family == AF_INET6)
        reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port = ::htons(hostOrder);
}

// Gives an empty string when the family is neither IPv4 nor IPv6. An IPv6 address comes without
// brackets.
std::string Address::text() const {
    char buf[INET6_ADDRSTRLEN] = "";
    if (storage.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&storage)->sin_addr, buf, sizeof buf);
    else if (storage.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_addr, buf,
                    sizeof buf);
    return buf;
}

// Takes Linux AF_ numbers, as getaddrinfo returns them, not the kit's own family numbers.
bool Stack::familyUsable(int linuxFamily) const {
    return linuxFamily == AF_INET ? ipv4_ : linuxFamily == AF_INET6 ? ipv6_ : false;
}

Stack::~Stack() {
    // Inside this class an unqualified close is the kit's own, which also drops the clock watch;
    // system calls are written with a leading "::" for that reason.
    for (size_t i = 0; i < handles_.size(); ++i)
        if (handles_[i].fd >= 0) close(static_cast<int>(i));
}

// Takes a Linux number and stores the BSD one, so callers can write "return fail(errno)". Errors
// that are already BSD numbers, such as kErrNoKernel, are assigned to the field directly and must
// not pass through here.
int Stack::fail(int linuxErrno) {
    error = bsdError(linuxErrno);
    return -1;
}

// The check behind each call that works on an open descriptor. The pointer it returns points into
// the handles_ vector, so it must not be kept across socket() or adopt(), which may grow the
// vector and move its elements.
Stack::Handle* Stack::handle(int s) {
    if (!available_) {
        error = kErrNoKernel;
        return nullptr;
    }
    if (s < 0 || s >= static_cast<int>(handles_.size()) || handles_[static_cast<size_t>(s)].fd < 0) {
        error = bsdError(EBADF);
        return nullptr;
    }
    return &handles_[static_cast<size_t>(s)];
}

int Stack::probeKernel(pc::Machine& machine) {
    machine_ = &machine;
    available_ = false;
    const char* setting = std::getenv("TAVIK_NETWORK");
    if (setting && std::strcmp(setting, "off") == 0) {
        error = kErrNoKernel;
        machine.dos.diagnostic("TCP/IP kernel not present (TAVIK_NETWORK=off)\n");
        return -1;
    }
    // The network is there when the system gives a stream socket of either family.
    for (int family : {AF_INET, AF_INET6}) {
        int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // A family that gives no socket is just left marked unusable; one working family is enough
        // for the probe to succeed.
        if (fd < 0) continue;
        ::close(fd);
        (family == AF_INET ? ipv4_ : ipv6_) = true;
    }
    available_ = ipv4_ || ipv6_;
    if (available_) return 0;
    error = kErrNoKernel;
    // Reached only when both families failed, so errno still holds the reason from the last
    // attempt, the IPv6 one.
    machine.dos.diagnostic(std::string("TCP/IP kernel not present: ") + std::strerror(errno) + "\n");
    return -1;
}

// A name that cannot be resolved gives an empty result and leaves the error field as it was; only
// an absent kernel sets it.
std::optional<HostEntry> Stack::gethostbyname(const std::string& name) {
    if (!available_) {
        error = kErrNoKernel;
        return std::nullopt;
    }
    if (name.empty()) return std::nullopt;
    if (digitsAndDots(name)) {
        in_addr in{};
        if (::inet_pton(AF_INET, name.c_str(), &in) != 1) return std::nullopt;
        return HostEntry{{Address::ipv4(ntohl(in.s_addr))}};
    }
    // A colon cannot be part of a host name, so such text is tried only as a literal; "host:23" is
    // therefore not found.
    if (name.find(':') != std::string::npos) return ipv6Literal(name);

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type the resolver would list each address several times, once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &res) != 0 || !res) return std::nullopt;
    HostEntry e;
    for (addrinfo* ai = res; ai; ai = ai->ai_next) {
        if (!familyUsable(ai->ai_family)) continue;
        Address a;
        std::memcpy(&a.storage, ai->ai_addr, ai->ai_addrlen);
        a.length = ai->ai_addrlen;
        e.addresses.push_back(a);
    }
    ::freeaddrinfo(res);
    // The resolver may have answered only with families this machine cannot use; that counts as
    // not found, so a returned entry has at least one address.
    if (e.addresses.empty()) return std::nullopt;
    return e;
}

std::optional<uint16_t> Stack::getservbyname(const char* name, const char* protocol) {
    if (!available_) {
        error = kErrNoKernel;
        return std::nullopt;
    }
    servent entry{};
    servent* result = nullptr;
    char buf[1024];
    // The call returns 0 for an unknown service as well and then leaves result null, so both need
    // testing. The strings of the entry live in buf, but only the port number leaves this
    // function.
    if (::getservbyname_r(name, protocol, &entry, buf, sizeof buf, &result) != 0 || !result)
        return std::nullopt;
    return ntohs(static_cast<uint16_t>(result->s_port));
}

int Stack::socket(int family, int type, int protocol) {
    if (!available_) {
        error = kErrNoKernel;
        return -1;
    }
    const int lf = linuxFamily(family);
    if (lf < 0) return fail(EAFNOSUPPORT);
    if (type != kSockStream) return fail(ESOCKTNOSUPPORT);
    int fd = ::socket(lf, SOCK_STREAM | SOCK_CLOEXEC, protocol);
    if (fd < 0) return fail(errno);
    Handle h;
    h.fd = fd;
    h.family = lf;
    // The lowest free slot is used again, so a number that was closed may soon stand for a
    // different socket. The table grows only when no slot is free.
    for (size_t i = 0; i < handles_.size(); ++i)
        if (handles_[i].fd < 0) {
            handles_[i] = h;
            return static_cast<int>(i);
        }
    handles_.push_back(h);
    return static_cast<int>(handles_.size() - 1);
}

// The kit owns the descriptor from here on and closes it with the slot. Marking the kernel
// available lets this work without probeKernel; machine_ then stays null and no clock watches are
// made.
int Stack::adopt(int fd) {
    available_ = true;
    ipv4_ = ipv6_ = true;
    Handle h;
    h.fd = fd;
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    h.family = ::getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &len) == 0 ? ss.ss_family : AF_UNIX;
    // The flag is read from the socket itself, because send, recv and renew go by the stored copy.
    h.nonBlocking = (::fcntl(fd, F_GETFL) & O_NONBLOCK) != 0;
    handles_.push_back(h);
    return static_cast<int>(handles_.size() - 1);
}

// Does not touch the error field. A closed slot holds -1, which is returned as it is. The number
// goes stale when bind or connect replaces the socket, so ask again after those calls.
int Stack::nativeHandle(int s) const {
    if (s < 0 || s >= static_cast<int>(handles_.size())) return -1;
    return handles_[static_cast<size_t>(s)].fd;
}

int Stack::fcntl(int s, int command, int flags) {
    Handle* h = handle(s);
    if (!h) return -1;
    if (command != kFcntlSetFlags) return fail(EINVAL);
    const bool nonBlocking = (flags & kFcntlNoDelay) != 0;
    int fl = ::fcntl(h->fd, F_GETFL);
    if (fl < 0) return fail(errno);
    // Only the non-blocking bit changes and the other status flags are kept. Flags without
    // kFcntlNoDelay turn blocking back on.
    fl = nonBlocking ? (fl | O_NONBLOCK) : (fl & ~O_NONBLOCK);
    if (::fcntl(h->fd, F_SETFL, fl) != 0) return fail(errno);
    h->nonBlocking = nonBlocking;
    return 0;
}

bool Stack::renew(Handle& h, int family) {
    // The new socket is made before the old one is closed, so on failure the slot still holds its
    // old socket and state.
    int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        fail(errno);
        return false;
    }
    if (h.nonBlocking) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // The watch belongs to the old descriptor number and has to go before that number is closed,
    // as the system may hand it out again.
    dropWatch(h);
    ::close(h.fd);
    h.fd = fd;
    h.family = family;
    h.connecting = false;
    h.spent = false;
    // The fresh socket has no local address, so a later bind to the same port must really be
    // carried out.
    h.boundPort = 0;
    return true;
}

uint16_t Stack::allocateLocalPort() {
    // Counts down from 1023 and returns the first port that binds for either family. The trial
    // socket is closed again, so the port is not reserved and the caller still has to bind it.
    for (uint16_t port = 1023; port >= 512; --port) {
        for (int family : {AF_INET6, AF_INET}) {
            int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0) continue;
            int on = 1;
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
            const Address a = Address::any(family == AF_INET ? kAfInet : kAfInet6, port);
            const int r = ::bind(fd, reinterpret_cast<const sockaddr*>(&a.storage), a.length);
            // Saved before close, which may overwrite errno.
            const int why = errno;
            ::close(fd);
            if (r == 0) return port;
            // Without the privilege no port of the range can be had: stop looking.
            if (why == EACCES || why == EPERM) return 1023;
        }
    }
    return 1023;
}

int Stack::bind(int s, const Address& local) {
    Handle* h = handle(s);
    if (!h) return -1;
    // While a connect is in flight the socket keeps the port it has: an attempt that
    // calls again waits for that connect instead of starting over.
    if (h->connecting) return 0;
    const int family = local.storage.ss_family;
    // A failed connect or a change between IPv4 and IPv6 calls for a new socket. Other families do
    // not count as a change, so an adopted local socket is not replaced for that reason.
    if (h->spent || (family != h->family && (family == AF_INET || family == AF_INET6)))
        if (!renew(*h, family)) return -1;
    // Zero means no port on record. After a bind to port 0 the field stays 0, so the next bind
    // goes to the system again.
    if (h->boundPort != 0 && h->boundPort == local.port()) return 0;  // bound by an earlier attempt
    int on = 1;
    ::setsockopt(h->fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(h->fd, reinterpret_cast<const sockaddr*>(&local.storage), local.length) != 0)
        return fail(errno);
    h->boundPort = local.port();
    return 0;
}

// Meant to be called repeatedly until it gives 0 or an error other than 35. With a distant host
// the first call returns -1 with 35, later calls do the same while the attempt is pending, and
// then one gives 0 or, say, -1 with 61. The call after such a failure starts over on a fresh
// socket.
int Stack::connect(int s, const Address& remote) {
    Handle* h = handle(s);
    if (!h) return -1;
    const int family = remote.storage.ss_family;
    if (family != AF_INET && family != AF_INET6) return fail(EAFNOSUPPORT);
    if (h->connecting) {
        // Called again while in progress: done, still going, or failed.
        pollfd p{h->fd, POLLOUT, 0};
        // A zero time-out only asks for the current state. The socket becomes writable when the
        // attempt ends, whether well or badly, so SO_ERROR must tell which.
        int r = ::poll(&p, 1, 0);
        if (r == 0) return fail(EALREADY);
        int soError = 0;
        socklen_t len = sizeof soError;
        ::getsockopt(h->fd, SOL_SOCKET, SO_ERROR, &soError, &len);
        h->connecting = false;
        if (soError == 0) return 0;
        h->spent = true;
        return fail(soError);
    }
    if (h->spent || family != h->family)
        if (!renew(*h, family)) return -1;
    if (::connect(h->fd, reinterpret_cast<const sockaddr*>(&remote.storage), remote.length) == 0)
        return 0;
    const int why = errno;
    if (why == EINPROGRESS || why == EALREADY) {
        // A near host answers (accepts or refuses) within moments: that answer is this
        // attempt's; a far or silent one stays in progress for the next call.
        pollfd p{h->fd, POLLOUT, 0};
        if (::poll(&p, 1, kConnectSettle_ms) > 0) {
            int soError = 0;
            socklen_t len = sizeof soError;
            ::getsockopt(h->fd, SOL_SOCKET, SO_ERROR, &soError, &len);
            if (soError == 0) return 0;
            h->spent = true;
            return fail(soError);
        }
        h->connecting = true;
        return fail(why);
    }
    // A repeated connect on a socket that is already connected counts as success.
    if (why == EISCONN) return 0;
    h->spent = true;
    return fail(why);
}

// May accept fewer bytes than asked: the count is returned and error is set to 35, so callers must
// compare the count and not just test for -1.
int Stack::send(int s, const uint8_t* bytes, int count, bool noWait) {
    Handle* h = handle(s);
    if (!h) return -1;
    if (count <= 0) return 0;
    int sent = 0;
    // One deadline covers the whole call, so progress on part of the data does not extend the
    // waiting time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(sendTimeout_ms);
    while (sent < count) {
        ssize_t r = ::send(h->fd, bytes + sent, static_cast<size_t>(count - sent),
                           MSG_NOSIGNAL | (h->nonBlocking ? MSG_DONTWAIT : 0));
        if (r > 0) {
            sent += static_cast<int>(r);
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (noWait) break;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{h->fd, POLLOUT, 0};
            ::poll(&p, 1, static_cast<int>(left.count()));
            continue;
        }
        // A hard error is returned only if nothing was accepted; otherwise the caller gets the
        // count of bytes already taken.
        if (sent == 0) return fail(r < 0 ? errno : EPIPE);
        break;
    }
    if (sent < count) error = kErrWouldBlock;
    return sent;
}

// Called when a receive found the socket empty. An existing watch is switched back on rather than
// added again, so a slot has at most one.
void Stack::armWatch(Handle& h) {
    if (!machine_) return;
    pc::Clock& clock = machine_->clock;
    if (h.watchId != 0) {
        clock.setWatchEvents(h.watchId, POLLIN);
        return;
    }
    // The watch only wakes the idle sleep; once fired it rests until a receive finds the
    // socket empty again, so data left waiting (while a box is open) costs no CPU.
    auto id = std::make_shared<int>(0);
    *id = clock.watch(h.fd, POLLIN, [&clock, id](short) { clock.setWatchEvents(*id, 0); });
    h.watchId = *id;
}

// Can be called when there is no watch; id 0 stands for none.
void Stack::dropWatch(Handle& h) {
    if (h.watchId != 0 && machine_) machine_->clock.unwatch(h.watchId);
    h.watchId = 0;
}

int Stack::recv(int s, uint8_t* buffer, int count) {
    Handle* h = handle(s);
    if (!h) return -1;
    for (;;) {
        ssize_t r = ::recv(h->fd, buffer, static_cast<size_t>(count), h->nonBlocking ? MSG_DONTWAIT : 0);
        // Zero is passed on as it is: for a non-zero count it means the peer has closed, and no
        // watch is armed then.
        if (r >= 0) return static_cast<int>(r);
        if (errno == EINTR) continue;
        // Arming only here means the watch comes on again once the waiting data has been read, so
        // callers should receive until they get error 35 before they rely on being woken.
        if (errno == EAGAIN || errno == EWOULDBLOCK) armWatch(*h);
        return fail(errno);
    }
}

// Does not go through handle(), so it does not depend on the kernel being available. Closing the
// same number twice fails with EBADF unless the slot has been reused meanwhile.
int Stack::close(int s) {
    if (s < 0 || s >= static_cast<int>(handles_.size())) return fail(EBADF);
    Handle& h = handles_[static_cast<size_t>(s)];
    if (h.fd < 0) return fail(EBADF);
    dropWatch(h);
    ::close(h.fd);
    // Resetting the slot sets fd to -1, which marks it free for socket(), and clears the connect
    // state and bound port so the next user does not inherit them.
    h = Handle{};
    return 0;
}

int Stack::setKeepAlive(int s, bool on) {
    Handle* h = handle(s);
    if (!h) return -1;
    int v = on ? 1 : 0;
    if (::setsockopt(h->fd, SOL_SOCKET, SO_KEEPALIVE, &v, sizeof v) != 0) return fail(errno);
    return 0;
}

}  // namespace kits::sockets
