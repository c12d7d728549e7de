// A version-3 source and the version-4 file it becomes, for the tests of
// the converter's core and of its DLL.
#pragma once
#include "ToolbarFixtures.h"

namespace fixtures {

inline fixtures::Header SourceHeader(uint16_t count)
{
    fixtures::Header h;
    h.barIndex = 3;
    h.buttonCount = count;
    h.secondCount = 1;
    h.flag10 = 0x12;
    h.flag11 = 0x34;
    h.opaque1 = 0xA5;
    h.counters[0] = 1; h.counters[1] = 2; h.counters[2] = 3; h.counters[3] = 4;
    h.opaque2 = 0x5A;
    return h;
}

// A command button with a 1086-byte icon and a quick-dial item without one;
// every run-time field holds stale values.
inline std::vector<fixtures::Button> SourceButtons()
{
    std::vector<fixtures::Button> b(2);
    b[0].flag1 = 9; b[0].flag2 = 8; b[0].flag3 = 7;
    b[0].command = 18205; b[0].secondCommand = 289;
    b[0].left = 100; b[0].top = 100; b[0].right = 124; b[0].bottom = 124;
    b[0].blockBOffset = 77; b[0].blockAOffset = 66; b[0].handle = 0x12345678;
    b[0].iconOffset = 999;
    b[0].icon = fixtures::Icon1086();
    b[0].blockA = Text("Open");
    b[0].blockB = Text("Open a fax");
    b[1].kind = 6; b[1].flag3 = 1;
    b[1].command = 231; b[1].secondCommand = 18503;
    b[1].blockBOffset = 4444; b[1].handle = 0xFFFFFFFF;
    b[1].iconOffset = 1234;
    b[1].blockA = Text("Quick Dial");
    return b;
}

inline Bytes ExpectedV4()
{
    fixtures::Header h;                   // bytes 12-47 all zero
    h.buttonCount = 2;
    h.secondCount = 2;
    h.flag10 = 0x12;
    h.flag11 = 0x34;
    std::vector<fixtures::Button> b = SourceButtons();
    b[0].flag1 = b[0].flag2 = 0;
    b[0].command = 203; b[0].secondCommand = 227;
    b[0].left = 2; b[0].top = 3; b[0].right = 8; b[0].bottom = 9;
    b[0].blockAOffset = 0; b[0].blockBOffset = 5;   // "Open\0", then its block B
    b[0].handle = 0;
    b[0].iconOffset = 0;                            // where the icon store put it
    b[1].command = 228; b[1].secondCommand = 203;
    b[1].left = 8; b[1].top = 3; b[1].right = 14; b[1].bottom = 9;
    b[1].blockAOffset = 16;                         // after "Open a fax\0"
    b[1].blockBOffset = 4444;                       // no block B: the old offset stays
    b[1].handle = 0;
    b[1].iconOffset = 1234;                         // no icon: the old offset stays
    return fixtures::File(h, b);
}

}  // namespace fixtures
