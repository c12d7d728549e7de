// One button of a bar as the toolbar library holds it in memory: the file's
// record widened, with the button's display icon and library value.
#pragma once
#include <cstdint>

#include "ToolbarButtonRecord.h"

typedef void* IconHandle;

struct ButtonModelRecord {
    uint8_t kind = 0;
    uint8_t flag1 = 0;
    uint8_t flag2 = 0;
    uint8_t flag3 = 0;
    int32_t command = 0;           // sign-extended from the file
    int32_t secondCommand = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    uint16_t blockBOffset = 0;     // in the bar's text buffer
    uint16_t blockAOffset = 0;
    IconHandle displayIcon = nullptr;
    uint32_t libraryValue = 0;
    int32_t blockBLength = 0;
    int32_t blockALength = 0;
    uint16_t iconOffset = 0;       // in the bar set's icon buffer
    uint16_t iconLength = 0;

    static ButtonModelRecord Widen(const ToolbarButtonRecord& r);
    // The stored record: every field cut to 16 bits, the run-time handle 0.
    ToolbarButtonRecord Narrow() const;
};
