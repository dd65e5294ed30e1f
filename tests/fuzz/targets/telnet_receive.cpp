// The telnet receive path with any bytes from the host: the data out of it is never more
// than came in, comes out unchanged when no IAC is in it, and every answer the terminal
// sends back is a telnet command.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "fuzz/fuzz_target.h"
#include "pc/machine.h"
#include "tavik/net/stream.h"
#include "tavik/tavik.h"

namespace {

std::string drain(int fd) {
    std::string got;
    char buf[4096];
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, 0) > 0) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    return got;
}

int telnetReceive(const uint8_t* data, size_t size) {
    static pc::Machine* machine = new pc::Machine(pc::TimeMode::Virtual);
    machine->dos.captureConsole(true);
    machine->dos.captured.clear();
    tavik::Tavik t(*machine);
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) fuzz::finding("no socket pair");
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    const int host = fds[1];
    t.net.netSocket = static_cast<int16_t>(t.net.stack.adopt(fds[0]));
    t.net.telnet = tavik::TelnetState{};
    t.session.netConnected = true;

    std::string out, replies;
    // The host's bytes in pieces of a few hundred, as a connection delivers them.
    for (size_t at = 0; at < size;) {
        const size_t piece = std::min<size_t>(size - at, 300);
        if (::write(host, data + at, piece) != static_cast<ssize_t>(piece)) fuzz::finding("host end not written");
        at += piece;
        for (;;) {
            pollfd p{t.net.stack.nativeHandle(t.net.netSocket), POLLIN, 0};
            if (!t.session.netConnected || ::poll(&p, 1, 0) <= 0) break;
            const int n = tavik::netReceive(t, t.link.receive.data(), static_cast<int>(t.link.receive.size()));
            if (n < 0 || n > tavik::kSocketInputBytes) fuzz::finding("a receive out of range");
            out.append(reinterpret_cast<const char*>(t.link.receive.data()), static_cast<size_t>(n));
        }
        replies += drain(host);
    }
    const std::string in(reinterpret_cast<const char*>(data), size);
    if (out.size() > in.size()) fuzz::finding("more data out than came in");
    if (in.find('\xFF') == std::string::npos && out != in) fuzz::finding("data without IAC changed");
    if (!replies.empty() && static_cast<uint8_t>(replies[0]) != tavik::kIac) fuzz::finding("an answer that is not a command");
    if (!t.session.netConnected) fuzz::finding("the connection ended while the host was still there");
    t.net.stack.close(t.net.netSocket);
    ::close(host);
    return 0;
}

}  // namespace

TAVIK_FUZZ_TARGET(telnet_receive, telnetReceive)
