/* Bitmap and metafile objects: reading their picture files into slots. */
#pragma once
#include "CoverSheetDoc.h"

/* 1 when the picture was read into the slot, 0 otherwise (nothing shown). */
int LoadBitmapObject(const RECT* pageRect, int sizing, const char* path, BitmapObject* slot);
int LoadMetafileObject(DocWindow window, const RECT* pageRect, int sizing, const char* path,
                       MetafileObject* slot);

#ifdef _WIN32
/* A movable block with the 40-byte header and the colour table of the
   picture at the file's position, left at the pixels; NULL when it is not one. */
HGLOBAL ReadDibFile(HANDLE file);
/* The block's header, with a zero image size and colour count filled in. */
void GetDibInfo(HGLOBAL block, BITMAPINFOHEADER* header);
HPALETTE CreateDibPalette(const BITMAPINFO* info);
/* Reads in pieces of 32 KiB: the count, or 0 when a piece comes back short. */
DWORD ReadChunked(HANDLE file, BYTE* buffer, DWORD count);
HBITMAP CreateBitmapFromDib(HGLOBAL block, HPALETTE palette);
#endif
