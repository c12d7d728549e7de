// Known values of the wire formats, shared by the client's tests and the
// test host, so that both are checked against the same bytes.
#pragma once

#include <cstdint>

namespace golden {

// CRC-16/ARC and the id CRC-32 over the nine ASCII digits "123456789".
constexpr const char* kCheckText = "123456789";
constexpr uint16_t kCrc16Check = 0xBB3D;
constexpr uint32_t kCrc32Check = 0x2DFD2D88;

// Fresh state, level 2 (LZ only): nine bytes 0x61 become one run item.
constexpr uint8_t kRunMessage[9] = {0x61, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61};
constexpr uint8_t kRunCompressed[5] = {
    0x02,        // stages: LZ only
    0x80,        // flag byte: the first item is a match
    0x06,        // length - 3 = 6, a length of 9
    0x61, 0xFF,  // field 0xFF61: a run of the byte 0x61
};

// Scrambler with the system's starting key 0x5A: "AAAA" (0x41 each).
//   c0 = 0x41 ^ 0x5A = 0x1B, k = 0x5A + 0x1B = 0x75
//   c1 = 0x41 ^ 0x75 = 0x34, k = 0x75 + 0x34 = 0xA9
//   c2 = 0x41 ^ 0xA9 = 0xE8, k = 0xA9 + 0xE8 = 0x91
//   c3 = 0x41 ^ 0x91 = 0xD0
constexpr uint8_t kScrambleSeed = 0x5A;
constexpr uint8_t kScramblePlain[4] = {0x41, 0x41, 0x41, 0x41};
constexpr uint8_t kScrambled[4] = {0x1B, 0x34, 0xE8, 0xD0};

// A frame header as it travels: seq 1, ack 0, 5 payload bytes with end of
// message and acknowledgement request, window 64 units, CRC off.
constexpr uint8_t kFrameHeader[8] = {0x1C, 0x01, 0x00, 0x05, 0x60, 0x40, 0x00, 0x00};

} // namespace golden
