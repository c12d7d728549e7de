/*
 * Converts a button between its 16-bit file record and the wider form used in memory. Widen leaves
 * the display icon and library value at their defaults for the loader to fill in, and Narrow drops
 * both.
 */
#include "ButtonModelRecord.h"

ButtonModelRecord ButtonModelRecord::Widen(const ToolbarButtonRecord& r)
{
    ButtonModelRecord m;
    m.kind = r.kind;
    m.flag1 = r.flag1;
    m.flag2 = r.flag2;
    m.flag3 = r.flag3;
    // Goes through int16_t to keep the sign: 0xFFFF becomes -1, and Narrow turns it back into
    // 0xFFFF.
    m.command = (int16_t)r.command;
    m.secondCommand = (int16_t)r.secondCommand;
    m.left = r.left;
    m.top = r.top;
    m.right = r.right;
    m.bottom = r.bottom;
    m.blockBOffset = r.blockBOffset;
    m.blockAOffset = r.blockAOffset;
    // Lengths are unsigned in the file; a block of 32 KiB or more stays positive.
    m.blockBLength = r.blockBLength;
    m.blockALength = r.blockALength;
    m.iconOffset = r.iconOffset;
    m.iconLength = r.iconLength;
    return m;
}

ToolbarButtonRecord ButtonModelRecord::Narrow() const
{
    ToolbarButtonRecord r;
    r.kind = kind;
    r.flag1 = flag1;
    r.flag2 = flag2;
    r.flag3 = flag3;
    r.command = (uint16_t)command;
    r.secondCommand = (uint16_t)secondCommand;
    // Keeps the low 16 bits only, so a position of 40000 would be stored as -25536.
    r.left = (int16_t)left;
    r.top = (int16_t)top;
    r.right = (int16_t)right;
    r.bottom = (int16_t)bottom;
    r.blockBOffset = blockBOffset;
    r.blockAOffset = blockAOffset;
    r.runtimeHandle = 0;
    r.blockBLength = (uint16_t)blockBLength;
    r.blockALength = (uint16_t)blockALength;
    r.iconOffset = iconOffset;
    r.iconLength = iconLength;
    return r;
}
