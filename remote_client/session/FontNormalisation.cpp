#include "FontTable.h"

#include "Crc32.h"

#include <cstring>

namespace {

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
    normalised[14] = 1;  // output precision
    normalised[15] = 2;  // clip precision
    normalised[16] = 1;  // quality
    normalised[17] = font.lfPitchAndFamily;
    int faceLength = 0;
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
