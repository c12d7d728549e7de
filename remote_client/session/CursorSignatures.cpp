/*
 * Lists the standard system cursors that load on this computer, with a 16-bit signature of each
 * image. Each cursor is loaded by id, described as a header plus mask and colour bits, and hashed
 * by CursorSignature. Handle and signature go to the same index of two parallel arrays.
 */
#include "FontTable.h"

#include <vector>

namespace {

const WORD kStandardCursors[kStandardCursorCount] = {32512, 32513, 32514, 32515, 32516,
                                                     32640, 32641, 32642, 32643, 32644,
                                                     32645, 32646, 32648, 32650, 32651};

void PutWord(BYTE* at, int value)
{
    at[0] = (BYTE)value;
    at[1] = (BYTE)(value >> 8);
}

// A null bitmap gives an empty vector and leaves info as the caller set it; a monochrome cursor
// has no colour bitmap and so adds no colour bytes.
std::vector<BYTE> BitmapBits(HBITMAP bitmap, BITMAP* info)
{
    std::vector<BYTE> bits;
    if (!bitmap || !GetObjectA(bitmap, sizeof *info, info))
        return bits;
    bits.resize((size_t)info->bmWidthBytes * info->bmHeight * info->bmPlanes);
    LONG got = GetBitmapBits(bitmap, (LONG)bits.size(), bits.data());
    bits.resize(got > 0 ? got : 0);
    return bits;
}

// The system's description of a cursor image, put together from its icon
// information: 12-byte header, AND mask, colour image.
bool DescribeCursor(HCURSOR cursor, BYTE header[12], std::vector<BYTE>& bits)
{
    ICONINFO icon = {};
    if (!GetIconInfo(cursor, &icon))
        return false;
    BITMAP mask = {}, colour = {};
    bits = BitmapBits(icon.hbmMask, &mask);
    std::vector<BYTE> colourBits = BitmapBits(icon.hbmColor, &colour);
    // A monochrome mask bitmap 64 rows high therefore describes a cursor 32 rows high.
    int height = icon.hbmColor ? mask.bmHeight : mask.bmHeight / 2;  // monochrome: AND over XOR
    PutWord(header + 0, icon.xHotspot);
    PutWord(header + 2, icon.yHotspot);
    PutWord(header + 4, mask.bmWidth);
    PutWord(header + 6, height);
    PutWord(header + 8, mask.bmWidthBytes);
    header[10] = (BYTE)(icon.hbmColor ? colour.bmPlanes : 1);
    header[11] = (BYTE)(icon.hbmColor ? colour.bmBitsPixel : 1);
    bits.insert(bits.end(), colourBits.begin(), colourBits.end());
    // GetIconInfo creates both bitmaps for the caller, so they leak unless deleted here.
    if (icon.hbmMask)
        DeleteObject(icon.hbmMask);
    if (icon.hbmColor)
        DeleteObject(icon.hbmColor);
    return true;
}

bool IsWindowsNt()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

} // namespace

WORD BuildCursorSignaturesFor(bool windowsNt, HCURSOR* handles, WORD* signatures, int capacity)
{
    if (windowsNt || capacity <= 0)
        return 0;
    ShowCursor(FALSE);
    int count = 0;
    for (WORD id : kStandardCursors) {
        if (count == capacity)
            break;
        HCURSOR cursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(id));
        BYTE header[12];
        std::vector<BYTE> bits;
        // A cursor that fails leaves no gap: the next one takes its index, so positions need not
        // match kStandardCursors.
        if (!cursor || !DescribeCursor(cursor, header, bits))
            continue;
        handles[count] = cursor;
        signatures[count] = CursorSignature(header, bits.data(), (int)bits.size());
        ++count;
    }
    // ShowCursor keeps a display count, so this call must balance the FALSE above.
    ShowCursor(TRUE);
    return (WORD)count;
}

WORD BuildCursorSignatures(HCURSOR* handles, WORD* signatures, int capacity)
{
    return BuildCursorSignaturesFor(IsWindowsNt(), handles, signatures, capacity);
}
