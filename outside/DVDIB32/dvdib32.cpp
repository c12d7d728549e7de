/*
 * Answers colour table questions about DIB headers, stretches a bitmap through a temporary memory
 * DC, and turns metafiles on disk into enhanced metafile handles. Loading reads the whole file
 * into a heap buffer and picks a conversion by its leading bytes. On success the caller also gets
 * a 22-byte placeable header, copied from the file or built from the loaded metafile's box.
 */
#define DVDIB32_BUILD
#include "dvdib32.h"

#include "ByteReader.h"

#include <string.h>

static int CoreBitCount(const BITMAPINFOHEADER* header)
{
    return ((const BITMAPCOREHEADER*)header)->bcBitCount;
}

static int ColoursForDepth(int bitCount)
{
    switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

int WINAPI dvDibNumColors(const BITMAPINFOHEADER* header)
{
    // A core header is only 12 bytes long, so its depth must be read through its own layout before
    // fields of the longer header are touched.
    if (header->biSize == sizeof(BITMAPCOREHEADER))
        return ColoursForDepth(CoreBitCount(header));
    if (header->biSize == sizeof(BITMAPINFOHEADER) && header->biClrUsed != 0)
        return (int)header->biClrUsed;
    return ColoursForDepth(header->biBitCount);
}

int WINAPI dvDibPaletteSize(const BITMAPINFOHEADER* header)
{
    // Core tables hold 3-byte entries, others 4: 16 colours take 48 bytes behind a core header and
    // 64 behind a longer one.
    int entry = header->biSize == sizeof(BITMAPCOREHEADER) ? (int)sizeof(RGBTRIPLE) : (int)sizeof(RGBQUAD);
    return entry * dvDibNumColors(header);
}

BOOL WINAPI dvStretchDib(HDC dc, const RECT* destination, HBITMAP bitmap, const RECT* source,
                         HPALETTE palette)
{
    HDC memory;
    HGDIOBJ old;
    BOOL drawn;

    if (palette)
        SelectPalette(dc, palette, FALSE);
    memory = CreateCompatibleDC(dc);
    if (!memory)
        return FALSE;
    old = SelectObject(memory, bitmap);
    // COLORONCOLOR drops surplus rows and columns when shrinking; the default mode would combine
    // them with AND and darken the picture.
    SetStretchBltMode(dc, COLORONCOLOR);
    drawn = StretchBlt(dc, destination->left, destination->top,
                       destination->right - destination->left, destination->bottom - destination->top,
                       memory, source->left, source->top,
                       source->right - source->left, source->bottom - source->top, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    return drawn;
}

/* --- metafiles --- */

static SHORT ClampShort(LONG value)
{
    // A plain cast would wrap: 40000 would become -25536, while clamping gives 32767.
    if (value > 32767)
        return 32767;
    if (value < -32768)
        return -32768;
    return (SHORT)value;
}

static void PutWord(BYTE* at, WORD value)
{
    at[0] = (BYTE)(value & 0xff);
    at[1] = (BYTE)(value >> 8);
}

static void FillPlaceableHeader(BYTE* header, const RECT* box, WORD inch)
{
    WORD checksum = 0;
    int i;
    // Zeroing first leaves the handle at offset 4 and the reserved bytes 16 to 19 as 0; the
    // checksum runs over them too.
    memset(header, 0, DV_PLACEABLE_HEADER_BYTES);
    PutWord(header, (WORD)(DV_PLACEABLE_KEY & 0xffff));
    PutWord(header + 2, (WORD)(DV_PLACEABLE_KEY >> 16));
    PutWord(header + 6, (WORD)ClampShort(box->left));
    PutWord(header + 8, (WORD)ClampShort(box->top));
    PutWord(header + 10, (WORD)ClampShort(box->right));
    PutWord(header + 12, (WORD)ClampShort(box->bottom));
    PutWord(header + 14, inch);
    // The checksum is the XOR of the ten words in bytes 0 to 19, so it must come after the other
    // fields.
    for (i = 0; i < 10; ++i)
        checksum ^= (WORD)(header[2 * i] | (header[2 * i + 1] << 8));
    PutWord(header + 20, checksum);
}

// The buffer comes from the process heap and is the caller's to free; NULL stands for a failure,
// an empty file or one of 64 MiB and more.
static BYTE* ReadWholeFile(LPCSTR path, DWORD* size)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    BYTE* data = NULL;
    DWORD got = 0;
    if (file == INVALID_HANDLE_VALUE)
        return NULL;
    *size = GetFileSize(file, NULL);
    if (*size != INVALID_FILE_SIZE && *size > 0 && *size < 0x4000000u)
        data = (BYTE*)HeapAlloc(GetProcessHeap(), 0, *size);
    if (data && (!ReadFile(file, data, *size, &got, NULL) || got != *size)) {
        HeapFree(GetProcessHeap(), 0, data);
        data = NULL;
    }
    CloseHandle(file);
    return data;
}

/* The double word at `offset`, 0 when the file is shorter. */
static DWORD DwordAt(const BYTE* data, DWORD size, size_t offset)
{
    CByteReader in(data, size);
    in.Skip(offset);
    return in.ReadU32();
}

/* A placeable metafile: its own header, and records sized to its box. */
static HENHMETAFILE LoadPlaceable(const BYTE* data, DWORD size, BYTE* header)
{
    METAFILEPICT picture;
    RECT box;
    CByteReader in(data, size);
    in.Skip(6);     /* key, handle */
    box.left = in.ReadS16();
    box.top = in.ReadS16();
    box.right = in.ReadS16();
    box.bottom = in.ReadS16();
    WORD inch = in.ReadU16();
    // MulDiv answers -1 for a zero divisor, so a file without a unit count is taken as 1440 per
    // inch.
    if (inch == 0)
        inch = 1440;
    picture.mm = MM_ANISOTROPIC;
    // Extents are in hundredths of a millimetre, 2540 to the inch: 720 units at 1440 per inch give
    // 1270.
    picture.xExt = MulDiv(box.right - box.left, 2540, inch);
    picture.yExt = MulDiv(box.bottom - box.top, 2540, inch);
    picture.hMF = NULL;
    memcpy(header, data, DV_PLACEABLE_HEADER_BYTES);
    return SetWinMetaFileBits(size - DV_PLACEABLE_HEADER_BYTES, data + DV_PLACEABLE_HEADER_BYTES,
                              NULL, &picture);
}

static BOOL IsEmptyRect(const RECTL* rect)
{
    return rect->right <= rect->left || rect->bottom <= rect->top;
}

/* The box of an enhanced metafile: its bounds, or its frame when they are empty. */
static void BoxOfEnhanced(HENHMETAFILE metafile, RECT* box)
{
    ENHMETAHEADER info;
    const RECTL* chosen;
    // This box stands when the header cannot be read or both rectangles are empty, so the result
    // still has an area.
    SetRect(box, 0, 0, 1000, 1000);
    if (!GetEnhMetaFileHeader(metafile, sizeof info, &info))
        return;
    chosen = !IsEmptyRect(&info.rclBounds) ? &info.rclBounds : &info.rclFrame;
    if (!IsEmptyRect(chosen))
        SetRect(box, chosen->left, chosen->top, chosen->right, chosen->bottom);
}

HENHMETAFILE WINAPI hemfLoadMetafile(HWND window, LPCSTR path, BYTE* header)
{
    DWORD size = 0;
    BYTE* data;
    HENHMETAFILE metafile = NULL;
    RECT box;

    (void)window;
    if (!path || !header)
        return NULL;
    data = ReadWholeFile(path, &size);
    if (!data)
        return NULL;
    if (size > DV_PLACEABLE_HEADER_BYTES && DwordAt(data, size, 0) == DV_PLACEABLE_KEY) {
        metafile = LoadPlaceable(data, size, header);
    } else {
        // Offset 40 lies behind the type, size, bounds and frame (4 + 4 + 16 + 16 bytes). A file
        // that fails a check here is tried as a plain Windows metafile.
        if (size >= sizeof(ENHMETAHEADER) && DwordAt(data, size, 0) == EMR_HEADER &&
            DwordAt(data, size, 40) == ENHMETA_SIGNATURE)
            metafile = GetEnhMetaFileA(path);
        else
            metafile = SetWinMetaFileBits(size, data, NULL, NULL);
        if (metafile) {
            BoxOfEnhanced(metafile, &box);
            FillPlaceableHeader(header, &box, 96);
        }
    }
    HeapFree(GetProcessHeap(), 0, data);
    return metafile;
}
