// The in-memory bars a toolbar file is loaded into.
#pragma once
#include <cstdint>
#include <vector>

#include "ButtonModelRecord.h"
#include "ToolbarFileHeader.h"

struct BarEntry {
    // The file's header as read, with the bar index set to the bar and the
    // second count to the button count; its counters and uninterpreted
    // bytes are not used.
    ToolbarFileHeader header;
    uint16_t counters[4] = {};     // the bar's own counters
    std::vector<uint8_t> text;     // blocks A and B of every button
    std::vector<ButtonModelRecord> buttons;
};

struct BarSet {
    static constexpr int kBarCount = 4;
    BarEntry bars[kBarCount];
    int32_t buttonWidth = 0;       // set by the toolbar library for a shown bar
    int32_t buttonHeight = 0;
};
