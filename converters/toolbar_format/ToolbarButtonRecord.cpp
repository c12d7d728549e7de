/*
 * Converts a button record between its 32 stored bytes and its fields, in stored order. Parse and
 * Write must list the same fields with the same widths, or a round trip changes the bytes. Neither
 * judges the values; ToolbarFile::Parse compares the lengths with the data left.
 */
#include "ToolbarButtonRecord.h"

#include "ByteReader.h"
#include "ByteWriter.h"

ToolbarButtonRecord ToolbarButtonRecord::Parse(const uint8_t (&bytes)[kSize])
{
    CByteReader in(bytes, kSize);
    ToolbarButtonRecord r;
    r.kind = in.ReadU8();
    r.flag1 = in.ReadU8();
    r.flag2 = in.ReadU8();
    r.flag3 = in.ReadU8();
    r.command = in.ReadU16();
    r.secondCommand = in.ReadU16();
    r.left = in.ReadS16();
    r.top = in.ReadS16();
    r.right = in.ReadS16();
    r.bottom = in.ReadS16();
    // Block B's offset comes before block A's, unlike the blocks themselves.
    r.blockBOffset = in.ReadU16();
    r.blockAOffset = in.ReadU16();
    r.runtimeHandle = in.ReadU32();
    r.blockBLength = in.ReadU16();
    r.blockALength = in.ReadU16();
    r.iconOffset = in.ReadU16();
    r.iconLength = in.ReadU16();
    return r;
}

void ToolbarButtonRecord::Write(uint8_t (&bytes)[kSize]) const
{
    ByteWriter out(bytes, kSize);
    out.WriteU8(kind);
    out.WriteU8(flag1);
    out.WriteU8(flag2);
    out.WriteU8(flag3);
    out.WriteU16(command);
    out.WriteU16(secondCommand);
    out.WriteI16(left);
    out.WriteI16(top);
    out.WriteI16(right);
    out.WriteI16(bottom);
    out.WriteU16(blockBOffset);
    out.WriteU16(blockAOffset);
    out.WriteU32(runtimeHandle);
    out.WriteU16(blockBLength);
    out.WriteU16(blockALength);
    out.WriteU16(iconOffset);
    out.WriteU16(iconLength);
}
