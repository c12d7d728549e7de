/*
 * Loads picture files into the bitmap and metafile slots of the cover sheet. For a bitmap,
 * ReadDibFile builds a memory block of header and colour table and leaves the file at the pixels,
 * ReadPixels extends the block with them, and a palette and a device bitmap are made from it. The
 * steps must run in that order, as they share the file position and the block. The block is then
 * freed and the slot keeps the bitmap and palette. A metafile is read by the library, and its
 * frame is taken from the placeable header.
 */
#include "PictureObjects.h"
#include "ByteReader.h"
#include "CoverSheetFile.h"
#include "DibFormat.h"
#include "PicturePaths.h"
#include "dvdib32.h"
#include "tamsin32.h"

#include <string.h>

#define TAMSIN_SEQUENTIAL 0x08000000u
#define READ_PIECE 32768u

const PictureLoaders PlatformPictureLoaders = {LoadBitmapObject, LoadMetafileObject};
const PictureLoaders* g_PictureLoaders = &PlatformPictureLoaders;

// The code copies between the two structures with memcpy, which needs equal sizes.
static_assert(sizeof(BITMAPINFOHEADER) == sizeof(DibHeader), "one header layout");

namespace {

DWORD FilePosition(HANDLE file)
{
    return SetFilePointer(file, 0, NULL, FILE_CURRENT);
}

void SeekTo(HANDLE file, DWORD position)
{
    SetFilePointer(file, (LONG)position, NULL, FILE_BEGIN);
}

/* Three-byte entries (blue, green, red) widened in place, from the last to the first. */
void WidenCoreColours(RGBQUAD* table, int count)
{
    const BYTE* triples = (const BYTE*)table;
    // Going down keeps unread triples intact. Entry 1 is written to bytes 4 to 7 after its triple
    // in bytes 3 to 5 is read; going up, entry 0 would overwrite byte 3 first.
    for (int i = count - 1; i >= 0; --i) {
        // All three bytes are read before the first write, because the lowest entries overlap
        // their own triples.
        BYTE blue = triples[3 * i], green = triples[3 * i + 1], red = triples[3 * i + 2];
        table[i].rgbBlue = blue;
        table[i].rgbGreen = green;
        table[i].rgbRed = red;
        table[i].rgbReserved = 0;
    }
}

DWORD TableBytes(const BITMAPINFOHEADER* header)
{
    return (DWORD)dvDibPaletteSize(header);
}

} // namespace

// Returns count, or 0 when a piece comes up short; pieces read before that stay in the buffer. A
// count of 70000 is read as 32768, 32768 and 4464 bytes.
DWORD ReadChunked(HANDLE file, BYTE* buffer, DWORD count)
{
    for (DWORD done = 0; done < count;) {
        UINT piece = count - done < READ_PIECE ? count - done : READ_PIECE;
        if (ReadFile32(file, buffer + done, piece) != piece)
            return 0;
        done += piece;
    }
    return count;
}

// Returns a block the caller must free, or NULL. The file header is optional: without one, reading
// starts again at the same place as a bare header.
HGLOBAL ReadDibFile(HANDLE file)
{
    DWORD start = FilePosition(file);
    BYTE fileHeader[DIB_FILE_HEADER_BYTES];
    UINT got = ReadFile32(file, fileHeader, sizeof fileHeader);
    long pixelOffset = DibFileHeaderOffset(fileHeader, got);
    if (pixelOffset < 0)
        SeekTo(file, start);

    DWORD headerStart = FilePosition(file);
    BYTE headerBytes[DIB_INFO_HEADER_BYTES];
    got = ReadFile32(file, headerBytes, sizeof headerBytes);
    DibHeader dib;
    int wasCore = 0;
    if (!ParseDibHeader(headerBytes, got, &dib, &wasCore) || !CompleteDibHeader(&dib))
        return NULL;
    // More bytes were read than a core header has, so the file goes back to where its colour table
    // starts.
    if (wasCore)
        SeekTo(file, headerStart + DIB_CORE_HEADER_BYTES);

    BITMAPINFOHEADER header;
    memcpy(&header, &dib, sizeof header);
    int colours = dvDibNumColors(&header);
    // Four bytes are reserved per colour even for three-byte tables, so that they can be widened
    // in place.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof header + 4 * (DWORD)colours);
    if (!block)
        return NULL;
    BITMAPINFO* info = (BITMAPINFO*)GlobalLock(block);
    if (!info) {
        GlobalFree(block);
        return NULL;
    }
    info->bmiHeader = header;
    UINT entry = wasCore ? 3 : 4;
    UINT wanted = entry * (UINT)colours;
    bool read = wanted == 0 || ReadFile32(file, info->bmiColors, wanted) == wanted;
    if (read && wasCore)
        WidenCoreColours(info->bmiColors, colours);
    GlobalUnlock(block);
    if (!read) {
        GlobalFree(block);
        return NULL;
    }
    // The pixel offset counts from the start of the file header. Without a file header the pixels
    // follow the colour table, where the file already stands.
    if (pixelOffset >= 0)
        SeekTo(file, start + (DWORD)pixelOffset);
    return block;
}

// Fills in the image size and colour count where the header leaves them 0. The caller's copy is
// completed; the block keeps its own values.
void GetDibInfo(HGLOBAL block, BITMAPINFOHEADER* header)
{
    const BITMAPINFOHEADER* stored = (const BITMAPINFOHEADER*)GlobalLock(block);
    *header = *stored;
    GlobalUnlock(block);
    DibHeader dib;
    memcpy(&dib, header, sizeof dib);
    if (dib.biSizeImage == 0)
        dib.biSizeImage = DibStride(&dib) * (DWORD)(dib.biHeight < 0 ? -dib.biHeight : dib.biHeight);
    if (dib.biClrUsed == 0)
        dib.biClrUsed = (DWORD)DibNumColors(&dib);
    memcpy(header, &dib, sizeof dib);
}

HPALETTE CreateDibPalette(const BITMAPINFO* info)
{
    const BITMAPINFOHEADER* header = &info->bmiHeader;
    if (header->biSize != sizeof(BITMAPINFOHEADER))
        return NULL;
    DibHeader dib;
    memcpy(&dib, header, sizeof dib);
    int colours = DibNumColors(&dib);
    // A 24-bit picture without a colour table gets the 256 fixed entries. Other depths without
    // colours end with NULL.
    int entries = colours > 0 ? colours : (header->biBitCount == 24 ? 256 : 0);
    if (entries == 0 || entries > 256)
        return NULL;
    // LOGPALETTE declares a single entry; this has the same layout with room for 256.
    struct {
        WORD version;
        WORD count;
        PALETTEENTRY entries[256];
    } palette;
    palette.version = 0x300;
    palette.count = (WORD)entries;
    for (int k = 0; k < entries; ++k) {
        PALETTEENTRY& e = palette.entries[k];
        if (colours > 0) {
            e.peRed = info->bmiColors[k].rgbRed;
            e.peGreen = info->bmiColors[k].rgbGreen;
            e.peBlue = info->bmiColors[k].rgbBlue;
        } else {
            FixedPaletteEntry(k, &e.peRed, &e.peGreen, &e.peBlue);
        }
        e.peFlags = 0;
    }
    return CreatePalette((const LOGPALETTE*)&palette);
}

HBITMAP CreateBitmapFromDib(HGLOBAL block, HPALETTE palette)
{
    HCURSOR oldCursor = SetCursor(LoadCursor(NULL, IDC_WAIT));
    HDC screen = GetDC(NULL);
    HPALETTE oldPalette = NULL;
    if (palette) {
        // The palette must be selected and realized before CreateDIBitmap matches the pixels to
        // the screen's colours.
        oldPalette = SelectPalette(screen, palette, FALSE);
        RealizePalette(screen);
    }
    const BITMAPINFO* info = (const BITMAPINFO*)GlobalLock(block);
    // The pixels lie directly behind the header and colour table, where ReadPixels puts them.
    const BYTE* pixels = (const BYTE*)info + info->bmiHeader.biSize + TableBytes(&info->bmiHeader);
    HBITMAP bitmap = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, pixels, info, DIB_RGB_COLORS);
    GlobalUnlock(block);
    // The old palette goes back before the DC is released, so the caller can delete the new one if
    // the bitmap fails.
    if (oldPalette)
        SelectPalette(screen, oldPalette, FALSE);
    ReleaseDC(NULL, screen);
    SetCursor(oldCursor);
    return bitmap;
}

/* Grows the block behind its colour table and reads the pixels into it. A
   file shorter than its pixels leaves zeros where they are missing. */
static bool ReadPixels(HANDLE file, HGLOBAL* block)
{
    BITMAPINFOHEADER header;
    GetDibInfo(*block, &header);
    DWORD pixelsAt = sizeof header + TableBytes(&header);
    // A failed reallocation leaves the old block valid and *block unchanged, so the caller can
    // still free it.
    HGLOBAL grown = GlobalReAlloc(*block, pixelsAt + header.biSizeImage, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (!grown)
        return false;
    *block = grown;
    BYTE* bytes = (BYTE*)GlobalLock(grown);
    if (!bytes)
        return false;
    memset(bytes + pixelsAt, 0, header.biSizeImage);
    ReadChunked(file, bytes + pixelsAt, header.biSizeImage);
    GlobalUnlock(grown);
    return true;
}

int LoadBitmapObject(const RECT* pageRect, int sizing, const char* path, BitmapObject* slot)
{
    // The resolved path is written to the slot even if loading fails later; loaded is set last and
    // tells whether the picture can be used.
    if (!ResolvePicturePath(path, slot->path, sizeof slot->path))
        return 0;
    HANDLE file = OpenFile32(slot->path, TF_READ, TAMSIN_SEQUENTIAL);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    slot->sizing = (BYTE)sizing;
    HGLOBAL block = ReadDibFile(file);
    HPALETTE palette = NULL;
    bool ok = block && ReadPixels(file, &block);
    if (ok) {
        const BITMAPINFO* info = (const BITMAPINFO*)GlobalLock(block);
        /* Pictures of 1 and 4 bits draw with the system colours. */
        if (info->bmiHeader.biBitCount >= 5) {
            palette = CreateDibPalette(info);
            // Deeper pictures need a palette, and failing to make one fails the load.
            ok = palette != NULL;
        }
        GlobalUnlock(block);
    }
    CloseFile32(file);
    HBITMAP bitmap = ok ? CreateBitmapFromDib(block, palette) : NULL;
    // The device bitmap has its own copy of the pixels, so the block is freed on success as well
    // as on failure.
    if (block)
        GlobalFree(block);
    if (!bitmap) {
        // Without a bitmap the palette would have no owner. On success both handles pass to the
        // slot.
        if (palette)
            DeleteObject(palette);
        return 0;
    }
    slot->bitmap = bitmap;
    slot->palette = palette;
    slot->pageRect = *pageRect;
    slot->loaded = 1;
    return 1;
}

int LoadMetafileObject(DocWindow window, const RECT* pageRect, int sizing, const char* path,
                       MetafileObject* slot)
{
    if (!ResolvePicturePath(path, slot->path, sizeof slot->path))
        return 0;
    slot->pageRect = *pageRect;
    slot->sizing = (BYTE)sizing;
    // Starts as zeros, so bytes the loader doesn't fill in read as a frame of 0.
    BYTE header[DV_PLACEABLE_HEADER_BYTES] = {};
    HENHMETAFILE metafile = hemfLoadMetafile(window, slot->path, header);
    if (!metafile)
        return 0;
    CByteReader box(header, sizeof header);
    box.Skip(6);    /* key, handle */
    // The frame is four signed 16-bit values in this order, so it can start left of or above the
    // origin.
    slot->frameRect.left = box.ReadS16();
    slot->frameRect.top = box.ReadS16();
    slot->frameRect.right = box.ReadS16();
    slot->frameRect.bottom = box.ReadS16();
    slot->metafile = metafile;
    slot->loaded = 1;
    return 1;
}
