/* Stand-in for the package's picture library DVDIB32: colour table sizes,
   stretched drawing of bitmaps, and metafile loading. */
#pragma once
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef DVDIB32_BUILD
#define DVDIB32_API /* exported by DVDIB32.def */
#else
#define DVDIB32_API __declspec(dllimport)
#endif

/* Size of the placeable metafile header that hemfLoadMetafile fills. */
#define DV_PLACEABLE_HEADER_BYTES 22
#define DV_PLACEABLE_KEY 0x9AC6CDD7u

/* Ordinal 13: colours used of a 40-byte header when not 0, else 2, 16 or
   256 for 1, 4 or 8 bits per pixel, else 0. Takes core headers too. */
DVDIB32_API int WINAPI dvDibNumColors(const BITMAPINFOHEADER* header);
/* Ordinal 22: bytes of the colour table behind the header. */
DVDIB32_API int WINAPI dvDibPaletteSize(const BITMAPINFOHEADER* header);
/* Ordinal 19: draws the source part of the bitmap stretched into the
   destination, with the palette selected when one is given. */
DVDIB32_API BOOL WINAPI dvStretchDib(HDC dc, const RECT* destination, HBITMAP bitmap,
                                     const RECT* source, HPALETTE palette);
/* Reads a placeable or plain Windows metafile or an enhanced metafile.
   Fills the 22-byte placeable header (bounding box at offset 6); NULL when
   the file cannot be read. */
DVDIB32_API HENHMETAFILE WINAPI hemfLoadMetafile(HWND window, LPCSTR path, BYTE* header);

#ifdef __cplusplus
}
#endif
