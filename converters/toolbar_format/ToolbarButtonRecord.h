// The 32-byte record of one toolbar button. Its icon data, block A (the
// label) and block B follow it in the file, in that order.
#pragma once
#include <cstddef>
#include <cstdint>

enum ToolbarButtonKind : uint8_t {
    kButtonCommand = 0,
    kButtonQuickDial = 6,
    kButtonScript = 7,
};

struct ToolbarButtonRecord {
    static constexpr size_t kSize = 32;

    uint8_t kind = kButtonCommand;
    uint8_t flag1 = 0;
    uint8_t flag2 = 0;
    uint8_t flag3 = 0;
    uint16_t command = 0;
    uint16_t secondCommand = 0;
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    uint16_t blockBOffset = 0;    // positions in the bar's buffers when written
    uint16_t blockAOffset = 0;
    uint32_t runtimeHandle = 0;   // not interpreted in a file
    uint16_t blockBLength = 0;
    uint16_t blockALength = 0;
    uint16_t iconOffset = 0;
    uint16_t iconLength = 0;      // 0: the button has no icon of its own

    static ToolbarButtonRecord Parse(const uint8_t (&bytes)[kSize]);
    void Write(uint8_t (&bytes)[kSize]) const;

    // Bytes of icon data and blocks that follow the record.
    size_t TrailingLength() const { return (size_t)iconLength + blockALength + blockBLength; }
};

static_assert(sizeof(ToolbarButtonRecord) == ToolbarButtonRecord::kSize, "toolbar record layout");
static_assert(offsetof(ToolbarButtonRecord, left) == 8, "toolbar record layout");
static_assert(offsetof(ToolbarButtonRecord, runtimeHandle) == 20, "toolbar record layout");
static_assert(offsetof(ToolbarButtonRecord, iconLength) == 30, "toolbar record layout");
