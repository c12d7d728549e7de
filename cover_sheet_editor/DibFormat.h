/* The published BMP layout: file header, info or core header, colour
   table. Parsing and checking are portable; making bitmaps is not. */
#pragma once
#include "WinTypes.h"

#include <stddef.h>

#define DIB_FILE_HEADER_BYTES 14
#define DIB_INFO_HEADER_BYTES 40
#define DIB_CORE_HEADER_BYTES 12
/* The largest pixel block a cover sheet picture may ask for. */
#define DIB_MAX_IMAGE_BYTES (64u * 1024 * 1024)

/* The 40-byte info header, field for field. */
typedef BITMAPINFOHEADER DibHeader;
static_assert(sizeof(DibHeader) == DIB_INFO_HEADER_BYTES, "the info header is 40 bytes");

/* Colours used when the header is a 40-byte one and says so; else 2, 16 or
   256 for 1, 4 or 8 bits per pixel; else 0. */
int DibNumColors(const DibHeader* header);
/* Bytes of the colour table behind the header: 4 per colour (3 for a core header). */
DWORD DibColorTableBytes(const DibHeader* header);

/* The pixel offset of a 14-byte file header, or -1 when it is not one ("BM"). */
long DibFileHeaderOffset(const BYTE* bytes, size_t available);
/* Reads a 40-byte header, or a 12-byte core header widened to 40 bytes
   (colours used and important set to the colour count). 0 for any other size. */
int ParseDibHeader(const BYTE* bytes, size_t available, DibHeader* out, int* wasCore);
/* Checks the header before anything is sized from it and fills a zero
   image size and a zero colour count. 0 when the picture cannot be right:
   bad size or depth, more colours than the depth allows, too large. */
int CompleteDibHeader(DibHeader* header);
/* Bytes of one row of pixels, rows padded to four bytes (exact for any
   header CompleteDibHeader accepted). */
DWORD DibStride(const DibHeader* header);

/* Entry k of the fixed palette of 24-bit pictures. */
void FixedPaletteEntry(int k, BYTE* red, BYTE* green, BYTE* blue);
