/*
 * Turns font and cursor descriptions into CRC identifiers and fills the client's font table in
 * place. Family records grow from the front and font records from the back of one array. Finish
 * then moves the fonts to the start, so it must come last.
 */
#include "FontTable.h"

#include "Crc32.h"

#include <cstring>

namespace {

// Keeps the low 16 bits, low byte first: a height of -12 is stored as F4 FF.
void PutLow16(BYTE* at, LONG value)
{
    at[0] = (BYTE)value;
    at[1] = (BYTE)(value >> 8);
}

} // namespace

DWORD FontIdentifier(const LOGFONT& font)
{
    BYTE normalised[18 + LF_FACESIZE];
    PutLow16(normalised + 0, font.lfHeight);
    PutLow16(normalised + 2, font.lfWidth);
    PutLow16(normalised + 4, font.lfEscapement);
    PutLow16(normalised + 6, font.lfOrientation);
    PutLow16(normalised + 8, font.lfWeight);
    normalised[10] = font.lfItalic;
    normalised[11] = font.lfUnderline;
    normalised[12] = font.lfStrikeOut;
    normalised[13] = font.lfCharSet;
    // Fonts that differ only in these three fields get the same identifier.
    normalised[14] = 1;  // output precision
    normalised[15] = 2;  // clip precision
    normalised[16] = 1;  // quality
    normalised[17] = font.lfPitchAndFamily;
    int faceLength = 0;
    // Bytes after the terminator are left out; "Arial" gives 23 bytes to hash.
    while (faceLength < LF_FACESIZE && font.lfFaceName[faceLength])
        ++faceLength;
    std::memcpy(normalised + 18, font.lfFaceName, faceLength);
    return NonZeroId(Crc32Update(normalised, 18 + faceLength, 0));
}

WORD CursorSignature(const BYTE header[12], const BYTE* bits, int bitsLength)
{
    DWORD crc = Crc32Update(header, 12, 0);
    if (bitsLength > 1152)
        bitsLength = 1152;
    if (bitsLength > 0)
        crc = Crc32Update(bits, bitsLength, crc);
    return (WORD)NonZeroId(crc);
}

FontTableBuilder::FontTableBuilder(ClientFontEntry* table, int capacity)
    : table(table), capacity(capacity), families(0), front(0), back(capacity), count(0)
{
}

bool FontTableBuilder::AddFamily(const LOGFONT& font)
{
    if (front >= capacity)
        return false;
    std::memset(&table[front], 0, sizeof table[front]);
    table[front].font = font;
    ++front;
    ++families;
    return front < capacity;
}

// Stops exactly when the back end meets the family's record: the first font
// may take that record's place, never one below it.
bool FontTableBuilder::AddFont(const LOGFONT& font, DWORD fontType)
{
    // StartFamily sets front to the family being enumerated. Families are taken last to first, so
    // records above front are used up and may be overwritten.
    if (back <= front)
        return false;
    --back;
    ++count;
    ClientFontEntry& entry = table[back];
    entry.font = font;
    entry.fontType = fontType;
    entry.id = FontIdentifier(font);
    return back > front;
}

WORD FontTableBuilder::Finish()
{
    // With capacity 176 and 100 fonts, back is 76 and the ranges overlap, hence memmove. A full
    // table already starts at 0.
    if (count >= 1 && count <= capacity - 1)
        std::memmove(table, table + back, count * sizeof(ClientFontEntry));
    return (WORD)count;
}
