// The host connection: at most one TCP/IP connection to a host. The connect command and
// its host prompt, the connection made from the command line, name and service look-up
// (HOST, HOST:PORT, [IPv6]:PORT), the attempts with their progress box and tones, every
// failure box, closing from either side, and the exit after a closed connection (-x).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tavik {

struct Tavik;

inline constexpr size_t kMaxNetHostName = 101;
inline constexpr int kConnectSlot = 11;
inline constexpr int kConnectLimit_ticks = 540;
inline constexpr int kMaxAttempts = 7;

// Start-up: probes the network and sets the link's network entries and the connect and
// disconnect keys. kernelAvailable holds the probe's result.
void startNetwork(Tavik& t);

// Start-up's auto-connect (-h, with -u logging in on telnet); clears useRlogin.
void startupConnect(Tavik& t);

// Alt-D on TCP/IP.
int connectCommand(Tavik& t);
// The already-connected question, then the host prompt (interactive) or the given host.
void connectDialog(Tavik& t, const std::string& host, bool interactive);
// Look-up, attempts, rlogin start-up; true when connected.
bool openConnection(Tavik& t, const std::string& host);
// Closes an open connection from this side (nothing when none is open).
void closeConnection(Tavik& t);
// The disconnect key on TCP/IP: closeConnection, then the local-closed box.
int localCloseCommand(Tavik& t);
// The connection was lost (place and error shown with -1).
void reportRemoteClose(Tavik& t, int place, int error, int count);
void reportConnectFailure(Tavik& t, int error);
void showIdleMessage(Tavik& t, bool clearFirst);

// A host name as the user writes it: HOST, HOST:PORT, [IPv6] or [IPv6]:PORT; a bare IPv6
// literal has no port. The port may be a number or a service name; `valid` is false for
// an unusable form (an empty or bad port, an unclosed bracket).
struct HostAndPort {
    std::string host;
    std::string port;  // empty: the protocol's own service
    bool valid = true;
};
HostAndPort splitHostName(const std::string& name);

// A dotted number (digits and dots, at most three dots; the empty string counts too) as an
// IPv4 address in host order: each field up to 7 digits, modulo 256; a missing field is 0.
std::optional<uint32_t> dottedNumber(const std::string& name);

}  // namespace tavik
