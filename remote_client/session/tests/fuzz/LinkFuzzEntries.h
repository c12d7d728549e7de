// The link's two fuzz entries, shared by the libFuzzer targets, their smoke
// runs and the test that checks their kept seeds.
//
// Decompress input: byte 0 picks the level (1 + byte % 3); then messages,
// each a u16 little-endian header and that many bytes (bits 0-13 the length,
// cut to what is left; bit 15 a message that went plain, which resets both
// stages as the link does), all through one decompressor.
//
// Frame receiver input: byte 0 the link options (bit 0 CRC, bit 1
// encryption, bits 2-3 compression level); then what the host sends after
// the sync's FS, that is from the first header's sequence byte on, handed
// to the link in pieces whose first byte sets their length (1 to 64).
#pragma once

#include "WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Each decoded message in order; a refused one is an empty entry.
void RunDecompressInput(const uint8_t* data, size_t size, std::vector<std::vector<BYTE>>* messages = nullptr);

// The bytes the link delivered, in order.
void RunFrameReceiverInput(const uint8_t* data, size_t size, std::vector<BYTE>* delivered = nullptr);

// The header of one message of a decompress input.
constexpr uint16_t kFuzzPlainMessage = 0x8000;
constexpr uint16_t kFuzzLengthMask = 0x3FFF;
