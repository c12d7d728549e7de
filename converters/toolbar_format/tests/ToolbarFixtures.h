// Toolbar files built byte by byte from the stored layout, for the tests of
// the format and of both converters. Nothing here uses the format code: the
// expected bytes must not come from the code under test.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fixtures {

using Bytes = std::vector<uint8_t>;

inline void U8(Bytes& b, unsigned v) { b.push_back((uint8_t)v); }
inline void U16(Bytes& b, unsigned v) { U8(b, v & 0xFF); U8(b, (v >> 8) & 0xFF); }
inline void U32(Bytes& b, uint32_t v) { U16(b, v & 0xFFFF); U16(b, v >> 16); }
inline void Fill(Bytes& b, size_t n, uint8_t v) { b.insert(b.end(), n, v); }
inline void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

// A NUL-terminated text as stored in block A or B (the length counts the NUL).
inline Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s) + 1); }

struct Header {
    uint32_t magic = 0xE2109F67u;
    uint16_t barIndex = 0;
    uint16_t buttonCount = 0;      // stored as i16; u16 here so tests can write any bit pattern
    uint16_t secondCount = 0;
    uint8_t flag10 = 0, flag11 = 0;
    uint8_t opaque1 = 0;           // fill of bytes 12-27
    uint16_t counters[4] = {0, 0, 0, 0};
    uint8_t opaque2 = 0;           // fill of bytes 36-47
};

inline void AppendHeader(Bytes& b, const Header& h)
{
    U32(b, h.magic);          //  0 magic
    U16(b, h.barIndex);       //  4 bar index
    U16(b, h.buttonCount);    //  6 button count
    U16(b, h.secondCount);    //  8 second count
    U8(b, h.flag10);          // 10 flag
    U8(b, h.flag11);          // 11 flag
    Fill(b, 16, h.opaque1);   // 12 not interpreted
    for (uint16_t c : h.counters)
        U16(b, c);            // 28, 30, 32, 34 bar counters
    Fill(b, 12, h.opaque2);   // 36 not interpreted
}

struct Button {
    uint8_t kind = 0, flag1 = 0, flag2 = 0, flag3 = 0;
    uint16_t command = 0, secondCommand = 0;
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    uint16_t blockBOffset = 0, blockAOffset = 0;
    uint32_t handle = 0;
    uint16_t iconOffset = 0;
    Bytes icon, blockA, blockB;
};

inline void AppendRecord(Bytes& b, const Button& k)
{
    U8(b, k.kind);                        //  0 kind
    U8(b, k.flag1);                       //  1 flag
    U8(b, k.flag2);                       //  2 flag
    U8(b, k.flag3);                       //  3 flag
    U16(b, k.command);                    //  4 command id
    U16(b, k.secondCommand);              //  6 second command id
    U16(b, (uint16_t)k.left);             //  8 rectangle
    U16(b, (uint16_t)k.top);              // 10
    U16(b, (uint16_t)k.right);            // 12
    U16(b, (uint16_t)k.bottom);           // 14
    U16(b, k.blockBOffset);               // 16 block B offset
    U16(b, k.blockAOffset);               // 18 block A offset
    U32(b, k.handle);                     // 20 run-time handle
    U16(b, (unsigned)k.blockB.size());    // 24 block B length
    U16(b, (unsigned)k.blockA.size());    // 26 block A length
    U16(b, k.iconOffset);                 // 28 icon offset
    U16(b, (unsigned)k.icon.size());      // 30 icon length
}

inline void AppendButton(Bytes& b, const Button& k)
{
    AppendRecord(b, k);
    Append(b, k.icon);
    Append(b, k.blockA);
    Append(b, k.blockB);
}

inline Bytes File(const Header& h, const std::vector<Button>& buttons)
{
    Bytes b;
    AppendHeader(b, h);
    for (const Button& k : buttons)
        AppendButton(b, k);
    return b;
}

// Offsets at which the fields of a file end, from the header's own fields to
// the last block: cutting the file at any of them leaves whole fields only.
inline std::vector<size_t> FieldBoundaries(const std::vector<Button>& buttons)
{
    std::vector<size_t> cuts = {0, 4, 6, 8, 10, 11, 12, 28, 30, 32, 34, 36};
    size_t at = 48;
    for (const Button& k : buttons) {
        cuts.push_back(at);
        for (size_t f : {1, 2, 3, 4, 6, 8, 10, 12, 14, 16, 18, 20, 24, 26, 28, 30})
            cuts.push_back(at + f);
        at += 32;
        for (const Bytes* block : {&k.icon, &k.blockA, &k.blockB}) {
            if (!block->empty()) {
                cuts.push_back(at);
                cuts.push_back(at + block->size() - 1);
            }
            at += block->size();
        }
    }
    return cuts;   // every cut is short of the whole file
}

// A device-independent bitmap image of an icon: header, colour table, colour
// bits and the transparency mask, 32 x 32 pixels.
inline void AppendIconImage(Bytes& b, unsigned bitCount, uint8_t shade)
{
    const unsigned colours = 1u << bitCount;
    const unsigned xorBytes = 32 * 32 * bitCount / 8;
    const unsigned andBytes = 32 * 4;
    U32(b, 40);             // biSize
    U32(b, 32);             // biWidth
    U32(b, 64);             // biHeight: colour bits and mask together
    U16(b, 1);              // biPlanes
    U16(b, bitCount);       // biBitCount
    U32(b, 0);              // biCompression
    U32(b, xorBytes + andBytes);
    U32(b, 0); U32(b, 0); U32(b, 0); U32(b, 0);
    for (unsigned c = 0; c < colours; ++c) {
        U8(b, c * 255 / (colours - 1)); U8(b, shade); U8(b, 255 - c * 255 / (colours - 1)); U8(b, 0);
    }
    for (unsigned i = 0; i < xorBytes; ++i)
        U8(b, (i * 7 + shade) & 0xFF);
    Fill(b, andBytes, 0);   // opaque everywhere
}

// A real icon file of 1086 bytes: two 32 x 32 images, 16 colours (744
// bytes) and monochrome (304 bytes), behind the 6-byte directory and two
// 16-byte entries. `shade` makes icons of equal size tell apart.
inline Bytes Icon1086(uint8_t shade = 0x40)
{
    Bytes b;
    U16(b, 0); U16(b, 1); U16(b, 2);            // reserved, type 1 (icon), 2 images
    const struct { unsigned colours, bits, size, offset; } entries[2] = {
        {16, 4, 744, 6 + 32}, {2, 1, 304, 6 + 32 + 744}};
    for (const auto& e : entries) {
        U8(b, 32); U8(b, 32); U8(b, e.colours == 16 ? 16 : 2); U8(b, 0);
        U16(b, 1); U16(b, e.bits); U32(b, e.size); U32(b, e.offset);
    }
    AppendIconImage(b, 4, shade);
    AppendIconImage(b, 1, shade);
    return b;
}

// Icon-like data of any length: the icon directory bytes, then a pattern.
inline Bytes IconLike(size_t length)
{
    Bytes b = {0x00, 0x00, 0x01, 0x00};
    b.resize(length);
    for (size_t i = 4; i < length; ++i)
        b[i] = (uint8_t)(i * 13);
    return b;
}

}  // namespace fixtures
