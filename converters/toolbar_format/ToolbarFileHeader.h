// The 48-byte header of a toolbar file (.dvb), versions 2, 3 and 4 alike.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint32_t kToolbarMagic = 0xE2109F67u;

struct ToolbarFileHeader {
    static constexpr size_t kSize = 48;

    uint32_t magic = kToolbarMagic;
    uint16_t barIndex = 0;
    int16_t buttonCount = 0;
    uint16_t secondCount = 0;     // the editor's bar: records of kind 0; version 4: the button count
    uint8_t flags[2] = {};        // carried through the conversions
    uint8_t opaque1[16] = {};     // bytes 12-27, not interpreted
    uint16_t barCounters[4] = {};
    uint8_t opaque2[12] = {};     // bytes 36-47, not interpreted

    // Reads the header from exactly kSize bytes.
    static ToolbarFileHeader Parse(const uint8_t (&bytes)[kSize]);
    void Write(uint8_t (&bytes)[kSize]) const;
};

// The structure mirrors the stored layout field for field.
static_assert(sizeof(ToolbarFileHeader) == ToolbarFileHeader::kSize, "toolbar header layout");
static_assert(offsetof(ToolbarFileHeader, flags) == 10, "toolbar header layout");
static_assert(offsetof(ToolbarFileHeader, barCounters) == 28, "toolbar header layout");
static_assert(offsetof(ToolbarFileHeader, opaque2) == 36, "toolbar header layout");
