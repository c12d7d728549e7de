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

// The 324-byte link parameters of a direct-cable entry with "Always
// Connected": TCP/IP port 0x1234, 57600 baud, device "COM2". Every byte not
// listed is zero.
struct ImageBytes {
    int offset;
    uint8_t bytes[8];
    int count;
};
constexpr int kLinkParamsBytes = 324;
constexpr ImageBytes kCableLinkParams[] = {
    {32, {0x34, 0x12, 0x00, 0x00}, 4},              // TCP/IP port, copied for every type
    {48, {0x00, 0xE1, 0x00, 0x00}, 4},              // 57600 baud
    {52, {0x80}, 1},                                // device type: direct cable
    {56, {0x05, 0x05, 0x00, 0x00, 0x08, 0x00, 0x00, 0x03}, 8},  // serial settings
    {68, {'C', 'O', 'M', '2', 0x00}, 5},            // device name
};
// A TCP/IP entry: port 0x1234, device name the client's own computer name.
constexpr ImageBytes kTcpLinkParams[] = {
    {32, {0x34, 0x12, 0x00, 0x00}, 4},
    {52, {'F'}, 1},
    {68, {'C', 'L', 'I', 'E', 'N', 'T', 'P', 'C'}, 8},
};

} // namespace golden
