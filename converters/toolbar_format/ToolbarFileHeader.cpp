/*
 * Converts the 48-byte header between stored bytes and fields, with Parse and Write keeping the
 * same order and widths. Any magic or count passes here; ToolbarFile::Parse rejects bad ones
 * afterwards.
 */
#include "ToolbarFileHeader.h"

#include "ByteReader.h"
#include "ByteWriter.h"

ToolbarFileHeader ToolbarFileHeader::Parse(const uint8_t (&bytes)[kSize])
{
    CByteReader in(bytes, kSize);
    ToolbarFileHeader h;
    h.magic = in.ReadU32();
    h.barIndex = in.ReadU16();
    // Signed, so stored bytes FF FF become -1 and not 65535 buttons.
    h.buttonCount = in.ReadS16();
    h.secondCount = in.ReadU16();
    in.ReadBytes(h.flags, sizeof h.flags);
    in.ReadBytes(h.opaque1, sizeof h.opaque1);
    for (uint16_t& counter : h.barCounters)
        counter = in.ReadU16();
    in.ReadBytes(h.opaque2, sizeof h.opaque2);
    return h;
}

void ToolbarFileHeader::Write(uint8_t (&bytes)[kSize]) const
{
    ByteWriter out(bytes, kSize);
    out.WriteU32(magic);
    out.WriteU16(barIndex);
    out.WriteI16(buttonCount);
    out.WriteU16(secondCount);
    out.WriteBytes(flags, sizeof flags);
    out.WriteBytes(opaque1, sizeof opaque1);
    for (uint16_t counter : barCounters)
        out.WriteU16(counter);
    out.WriteBytes(opaque2, sizeof opaque2);
}
