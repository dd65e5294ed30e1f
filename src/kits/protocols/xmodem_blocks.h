// Xmodem and Ymodem blocks: the check of one received block and the Ymodem block 0 (the
// entry points of the fuzz target), and the building of blocks to send. Internal to the kit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kits/protocols/common.h"

namespace kits::protocols::xm {

constexpr uint8_t SOH = 0x01, STX = 0x02, EOT = 0x04, ACK = 0x06, NAK = 0x15, CAN = 0x18;
constexpr uint8_t CPMEOF = 0x1A;

// A received block: `p` from the SOH or STX to the end of the check (3 + 128 or 1024
// data bytes + 1 checksum or 2 CRC bytes). Returns the data length (128 or 1024) with the
// block number in `number`, or -1 when it is not a good block.
int checkBlock(const uint8_t* p, size_t n, bool crc, uint8_t& number);
// The whole size of a block that starts with `first` (0 when it is no block start).
size_t blockSize(uint8_t first, bool crc);

// Block 0 of Ymodem (see parseFileHeader); false when it holds no name: the end of a
// batch.
bool parseBlockZero(const uint8_t* data, size_t n, FileHeader& out);

// A block to send: header, number, its complement, `len` data bytes (short data padded
// with 0x1A, block 0 with NUL), and the check.
void buildBlock(uint8_t number, const uint8_t* data, size_t n, size_t len, bool crc, uint8_t pad,
                std::string& out);

}  // namespace kits::protocols::xm
