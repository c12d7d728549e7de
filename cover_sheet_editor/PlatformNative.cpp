/* The native tree: plain heap memory, stdio files, no graphics and no
   windows. Message boxes go to the error stream. */
#include "EditorServices.h"
#include "CoverSheetFile.h"
#include "PicturePaths.h"

#include <stdio.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <string.h>

DocWindow g_PageWindow = nullptr;

HGLOBAL AllocTextBlock(char** lockedText)
{
    char* block = (char*)calloc(1, TEXT_BLOCK_SIZE);
    *lockedText = block;
    return block;
}

void FreeTextBlock(HGLOBAL block)
{
    free(block);
}

void ReleaseBitmapHandles(BitmapObject* object)
{
    object->bitmap = nullptr;
    object->palette = nullptr;
}

void ReleaseMetafileHandle(MetafileObject* object)
{
    object->metafile = nullptr;
}

void InvalidatePageRect(const RECT*) {}

int PlatformMessageBox(const char* text, const char* caption, UINT)
{
    fprintf(stderr, "%s: %s\n", caption, text);
    return 1;
}

void PlatformCoverSheetDirectory(char* out, size_t size)
{
    if (size)
        out[0] = '\0';
}

namespace {

CvrFile OpenRead(const char* path) { return fopen(path, "rb"); }
CvrFile Create(const char* path) { return fopen(path, "wb"); }

long Size(CvrFile file)
{
    FILE* f = (FILE*)file;
    long here = ftell(f);
    if (fseek(f, 0, SEEK_END) != 0)
        return -1;
    long size = ftell(f);
    fseek(f, here, SEEK_SET);
    return size;
}

UINT Read(CvrFile file, void* buffer, UINT count) { return (UINT)fread(buffer, 1, count, (FILE*)file); }
UINT Write(CvrFile file, const void* buffer, UINT count) { return (UINT)fwrite(buffer, 1, count, (FILE*)file); }
void Close(CvrFile file) { fclose((FILE*)file); }
// A read-only target stays, as on Windows, even where the folder would let
// a rename replace it.
int Replace(const char* from, const char* to)
{
    struct stat target;
    if (stat(to, &target) == 0 && (target.st_mode & S_IWUSR) == 0)
        return 0;
    return rename(from, to) == 0;
}
void Remove(const char* path) { remove(path); }

} // namespace

const CvrFileOps PlatformFileOps = {OpenRead, Create, Size, Read, Write, Close, Replace, Remove};

/* Without a graphics interface a picture is kept by reference: its slot
   holds the resolved path, the rectangle and the sizing, and no handle. */
namespace {

template <typename Slot>
int KeepReference(const RECT* pageRect, int sizing, const char* path, Slot* slot)
{
    if (!ResolvePicturePath(path, slot->path, sizeof slot->path))
        return 0;
    slot->pageRect = *pageRect;
    slot->sizing = (BYTE)sizing;
    slot->loaded = 1;
    return 1;
}

int KeepBitmapReference(const RECT* pageRect, int sizing, const char* path, BitmapObject* slot)
{
    return KeepReference(pageRect, sizing, path, slot);
}

int KeepMetafileReference(DocWindow, const RECT* pageRect, int sizing, const char* path,
                          MetafileObject* slot)
{
    return KeepReference(pageRect, sizing, path, slot);
}

} // namespace

const PictureLoaders PlatformPictureLoaders = {KeepBitmapReference, KeepMetafileReference};
const PictureLoaders* g_PictureLoaders = &PlatformPictureLoaders;
