/*
 * Turns cover sheet objects into flat little-endian clipboard records and back. Each writer lays
 * its fields out in a fixed order with explicit padding and the matching reader walks the same
 * order, so a change to one must be made in the other and in the record's declared size. A reader
 * fills a local object, repairs small values that are out of range, and hands the result to the
 * caller only once the reads and text checks have passed. One table ties a format index to its
 * name, size and object kind.
 */
#include "ClipRecords.h"
#include "ByteReader.h"
#include "ByteWriter.h"

#include <stdint.h>
#include <string.h>

namespace {

struct ClipFormat {
    const char* name;
    size_t size;
    int kind;
};

// Rows stand in ClipFormatIndex order because the lookups below index the table directly; a row
// out of place would pair a name with another kind's record.
const ClipFormat kFormats[CLIP_FORMAT_COUNT] = {
    {"dvcvrbmp", CLIP_BITMAP_BYTES, OBJECT_BITMAP},
    {"dvcvrtxt", CLIP_TEXT_BYTES, OBJECT_TEXT},
    {"dvcvrmeta", CLIP_METAFILE_BYTES, OBJECT_METAFILE},
    {"dvcvrtxtv", CLIP_VARTEXT_BYTES, OBJECT_VARTEXT},
    {"dvcvrbox", CLIP_BOX_BYTES, OBJECT_BOX},
};

// Keeps the low 32 bits, which in a 64-bit build may not be the whole handle. The readers skip
// these bytes, so the value is never turned back into a handle.
DWORD HandleValue(const void* handle) { return (DWORD)(uintptr_t)handle; }

void WriteRect(ByteWriter& out, const RECT& r)
{
    out.U32((DWORD)r.left);
    out.U32((DWORD)r.top);
    out.U32((DWORD)r.right);
    out.U32((DWORD)r.bottom);
}

// The four reads are separate statements because they must take the values in the order WriteRect
// put them down.
RECT ReadRect(CByteReader& in)
{
    RECT r;
    r.left = in.ReadS32();
    r.top = in.ReadS32();
    r.right = in.ReadS32();
    r.bottom = in.ReadS32();
    return r;
}

/* A character field that must end within its width. */
bool ReadField(CByteReader& in, char* out, size_t width)
{
    in.ReadBytes(out, width);
    // A field filled to its last byte without a NUL is refused, so later string calls cannot run
    // past the array.
    return !in.Failed() && memchr(out, '\0', width) != nullptr;
}

BYTE InRange(BYTE value, BYTE low, BYTE high, BYTE fallback)
{
    return value >= low && value <= high ? value : fallback;
}

// Horizontal bits that read 3, or vertical bits that read 0x0C, are reset to zero; the other flags
// pass through unchanged.
WORD CheckedLayout(WORD flags)
{
    if ((flags & CTF_HALIGN_MASK) == 3)
        flags &= (WORD)~CTF_HALIGN_MASK;
    if ((flags & CTF_VALIGN_MASK) == 0x0C)
        flags &= (WORD)~CTF_VALIGN_MASK;
    return flags;
}

// Widths 1 to 10 are kept, while 0 or 11 becomes 4, the width the templates also start with. Box
// line widths go through the same check.
BYTE CheckedBorderWidth(BYTE width) { return InRange(width, 1, 10, 4); }

void WritePadding(ByteWriter& out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        out.U8(0);
}

} // namespace

const char* ClipFormatName(int index)
{
    return index >= 0 && index < CLIP_FORMAT_COUNT ? kFormats[index].name : "";
}

size_t ClipRecordSize(int index)
{
    return index >= 0 && index < CLIP_FORMAT_COUNT ? kFormats[index].size : 0;
}

int ClipFormatKind(int index)
{
    return index >= 0 && index < CLIP_FORMAT_COUNT ? kFormats[index].kind : OBJECT_NONE;
}

int ClipFormatOfKind(int kind)
{
    for (int i = 0; i < CLIP_FORMAT_COUNT; ++i)
        if (kFormats[i].kind == kind)
            return i;
    return -1;
}

// Like the other writers, this appends to the vector without clearing it, so the caller must pass
// an empty one to get a single record.
void BitmapToClipRecord(const BitmapObject& o, std::vector<BYTE>& bytes)
{
    ByteWriter out(bytes);
    out.U32(HandleValue(o.bitmap));
    out.U32(HandleValue(o.palette));
    WriteRect(out, o.displayRect);
    WriteRect(out, o.pageRect);
    out.Field(o.path, COVER_PATH_SIZE);
    out.U8(o.loaded);
    out.U8(o.sizing);
    WritePadding(out, 2);
}

void MetafileToClipRecord(const MetafileObject& o, std::vector<BYTE>& bytes)
{
    ByteWriter out(bytes);
    out.U32(HandleValue(o.metafile));
    WriteRect(out, o.displayRect);
    WriteRect(out, o.pageRect);
    WriteRect(out, o.frameRect);
    out.Field(o.path, COVER_PATH_SIZE);
    out.U8(o.loaded);
    out.U8(o.sizing);
    WritePadding(out, 2);
}

void TextObjectToClipRecord(const TextObject& o, std::vector<BYTE>& bytes)
{
    ByteWriter out(bytes);
    // A null text becomes an empty field. Longer text is cut at TEXT_BLOCK_SIZE - 1 bytes, because
    // Field keeps room for the NUL.
    out.Field(o.text ? o.text : "", TEXT_BLOCK_SIZE);
    WriteRect(out, o.displayRect);
    WriteRect(out, o.pageRect);
    out.U8(o.border);
    out.U8(o.borderWidth);
    out.Field(o.faceName, FACE_NAME_SIZE);
    out.U16((WORD)o.weight);
    out.U8(o.charSet);
    out.U8(o.italic);
    out.U8(o.strikeout);
    out.U8(o.underline);
    out.U16((WORD)o.pointSize);
    out.U16(o.flags);
    out.U32(o.colour);
}

void VarTextToClipRecord(const VarTextObject& o, std::vector<BYTE>& bytes)
{
    ByteWriter out(bytes);
    out.Field(o.label, LABEL_SIZE);
    out.Field(o.sample, SAMPLE_SIZE);
    WritePadding(out, 2);
    WriteRect(out, o.displayRect);
    WriteRect(out, o.pageRect);
    out.U8(o.border);
    out.U8(o.borderWidth);
    out.U16((WORD)o.type);
    out.Field(o.faceName, FACE_NAME_SIZE);
    out.U16(o.weight);
    out.U8(o.charSet);
    out.U8(o.italic);
    // Underline comes before strikeout here, the reverse of the text record; the reader has to
    // follow the same order.
    out.U8(o.underline);
    out.U8(o.strikeout);
    out.U16((WORD)o.pointSize);
    out.U16(o.flags);
    WritePadding(out, 2);
    out.U32(o.colour);
}

void BoxToClipRecord(const BoxObject& o, std::vector<BYTE>& bytes)
{
    ByteWriter out(bytes);
    WriteRect(out, o.displayRect);
    WriteRect(out, o.pageRect);
    out.U8(o.lineWidth);
    out.U8(o.corners);
    WritePadding(out, 2);
}

bool ClipRecordToBitmap(const BYTE* data, size_t size, BitmapObject* out)
{
    CByteReader in(data, size);
    BitmapObject o = {};
    in.Skip(8);   /* the copying editor's handles */
    o.displayRect = ReadRect(in);
    o.pageRect = ReadRect(in);
    bool terminated = ReadField(in, o.path, COVER_PATH_SIZE);
    o.loaded = in.ReadU8();
    o.sizing = InRange(in.ReadU8(), SIZING_NATURAL, SIZING_STRETCH, SIZING_PROPORTIONAL);
    in.Skip(2);
    // Failure is asked for once, after the last read. A block longer than the record still passes,
    // which matters because GlobalSize can report more bytes than were allocated for.
    if (in.Failed() || !terminated)
        return false;
    *out = o;
    return true;
}

bool ClipRecordToMetafile(const BYTE* data, size_t size, MetafileObject* out)
{
    CByteReader in(data, size);
    MetafileObject o = {};
    in.Skip(4);
    o.displayRect = ReadRect(in);
    o.pageRect = ReadRect(in);
    o.frameRect = ReadRect(in);
    bool terminated = ReadField(in, o.path, COVER_PATH_SIZE);
    o.loaded = in.ReadU8();
    // The range starts at SIZING_PROPORTIONAL, and anything outside it becomes SIZING_STRETCH,
    // whereas the bitmap reader falls back to SIZING_PROPORTIONAL.
    o.sizing = InRange(in.ReadU8(), SIZING_PROPORTIONAL, SIZING_STRETCH, SIZING_STRETCH);
    in.Skip(2);
    if (in.Failed() || !terminated)
        return false;
    *out = o;
    return true;
}

bool ClipRecordToTextObject(const BYTE* data, size_t size, TextObject* out, char* text)
{
    CByteReader in(data, size);
    TextObject o = {};
    // The text is held locally first, so the caller's buffer stays as it was if a later field is
    // refused.
    char content[TEXT_BLOCK_SIZE];
    bool terminated = ReadField(in, content, TEXT_BLOCK_SIZE);
    o.displayRect = ReadRect(in);
    o.pageRect = ReadRect(in);
    o.border = InRange(in.ReadU8(), BORDER_NONE, BORDER_SQUARE, BORDER_NONE);
    o.borderWidth = CheckedBorderWidth(in.ReadU8());
    // The read stands on the left of && on purpose: after an unterminated earlier field the other
    // order would skip it, and the fields that follow would be read from the wrong place.
    terminated = ReadField(in, o.faceName, FACE_NAME_SIZE) && terminated;
    o.weight = in.ReadU16();
    o.charSet = in.ReadU8();
    o.italic = in.ReadU8() ? 1 : 0;
    o.strikeout = in.ReadU8() ? 1 : 0;
    o.underline = in.ReadU8() ? 1 : 0;
    o.pointSize = in.ReadS16();
    o.flags = CheckedLayout(in.ReadU16());
    o.colour = in.ReadU32();
    if (in.Failed() || !terminated)
        return false;
    *out = o;
    memcpy(text, content, TEXT_BLOCK_SIZE);
    return true;
}

bool ClipRecordToVarText(const BYTE* data, size_t size, VarTextObject* out)
{
    CByteReader in(data, size);
    VarTextObject o = {};
    bool terminated = ReadField(in, o.label, LABEL_SIZE);
    terminated = ReadField(in, o.sample, SAMPLE_SIZE) && terminated;
    in.Skip(2);
    o.displayRect = ReadRect(in);
    o.pageRect = ReadRect(in);
    BYTE border = in.ReadU8();
    // The border byte carries a style and the label-hidden flag. Only the style is range-checked;
    // the flag is put back afterwards and any other bits are dropped.
    BYTE style = InRange(border & VARTEXT_BORDER_STYLE, BORDER_NONE, BORDER_SQUARE, BORDER_NONE);
    o.border = (BYTE)(style | (border & VARTEXT_LABEL_HIDDEN));
    o.borderWidth = CheckedBorderWidth(in.ReadU8());
    o.type = in.ReadS16();
    terminated = ReadField(in, o.faceName, FACE_NAME_SIZE) && terminated;
    o.weight = in.ReadU16();
    o.charSet = in.ReadU8();
    o.italic = in.ReadU8() ? 1 : 0;
    o.underline = in.ReadU8() ? 1 : 0;
    o.strikeout = in.ReadU8() ? 1 : 0;
    o.pointSize = in.ReadS16();
    o.flags = CheckedLayout(in.ReadU16());
    in.Skip(2);
    o.colour = in.ReadU32();
    // A bad type refuses the record instead of being repaired. It is signed, so bytes FF FF read
    // as -1 and need the lower test.
    if (in.Failed() || !terminated || o.type < 0 || o.type >= VTT_TYPE_COUNT)
        return false;
    *out = o;
    return true;
}

bool ClipRecordToBox(const BYTE* data, size_t size, BoxObject* out)
{
    CByteReader in(data, size);
    BoxObject o = {};
    o.displayRect = ReadRect(in);
    o.pageRect = ReadRect(in);
    o.lineWidth = CheckedBorderWidth(in.ReadU8());
    o.corners = in.ReadU8() ? 1 : 0;
    in.Skip(2);
    if (in.Failed())
        return false;
    *out = o;
    return true;
}
