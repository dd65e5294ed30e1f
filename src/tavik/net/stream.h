// The byte stream of an open network connection: the telnet receive (commands taken out,
// option negotiation answered, terminal type "615CMT-102k"), the send paths, and the
// rlogin start-up.
#pragma once

#include <cstdint>

namespace tavik {

struct Tavik;

inline constexpr int kSocketInputBytes = 472;  // one receive per call
inline constexpr const char* kTerminalType = "615CMT-102k";
inline constexpr const char* kRloginTerminal = "615cmt-102k/2400";

// Telnet bytes.
inline constexpr uint8_t kIac = 255, kDont = 254, kDo = 253, kWont = 252, kWill = 251, kSb = 250,
                         kSe = 240;
inline constexpr uint8_t kOptTerminalType = 24, kIs = 0;

// Places of a lost connection (shown with -1 in the remote-closed box).
inline constexpr int kPlaceReceive = 464;
inline constexpr int kPlaceTerminalType = 512;
inline constexpr int kPlaceWillAnswer = 522;
inline constexpr int kPlaceDoAnswer = 541;

// One receive of at most 472 bytes into buffer (at most max); the data bytes are stored
// from its start and counted. 0 without a connection, when nothing has arrived, or when
// the receive ended the connection.
int netReceive(Tavik& t, uint8_t* buffer, int max);

// Data to the host in one send: on telnet a data byte 255 goes out doubled (IAC IAC),
// on rlogin every byte as it is; nothing is added after CR. Without a connection nothing
// is sent. The count of the caller's bytes sent, or -1.
int netSendBytes(Tavik& t, const uint8_t* bytes, int count);
int netSendByte(Tavik& t, uint8_t byte);

// The rlogin start-up: a zero byte, then user, 0, user, 0, "615cmt-102k/2400", 0.
void sendRloginStartup(Tavik& t);

}  // namespace tavik
