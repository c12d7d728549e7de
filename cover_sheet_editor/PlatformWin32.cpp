/* The Windows tree: movable global memory, GDI handles, message boxes,
   dv4.ini and the package's file library. */
#include "EditorServices.h"
#include "tamsin32.h"

#include <string.h>

DocWindow g_PageWindow = NULL;

#define TAMSIN_SEQUENTIAL 0x08000000u

// The block stays locked for as long as it exists, so the pointer in lockedText holds until
// FreeTextBlock. The zeroed memory makes a new text an empty string.
HGLOBAL AllocTextBlock(char** lockedText)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, TEXT_BLOCK_SIZE);
    if (!block)
        return NULL;
    *lockedText = (char*)GlobalLock(block);
    // A block that cannot be locked is freed here, so a non-null result comes with a usable
    // pointer.
    if (!*lockedText) {
        GlobalFree(block);
        return NULL;
    }
    return block;
}

void FreeTextBlock(HGLOBAL block)
{
    GlobalUnlock(block);
    GlobalFree(block);
}

// Clearing the handles after deleting them makes a second call on the same slot harmless.
void ReleaseBitmapHandles(BitmapObject* object)
{
    if (object->bitmap)
        DeleteObject(object->bitmap);
    if (object->palette)
        DeleteObject(object->palette);
    object->bitmap = NULL;
    object->palette = NULL;
}

void ReleaseMetafileHandle(MetafileObject* object)
{
    if (object->metafile)
        DeleteEnhMetaFile(object->metafile);
    object->metafile = NULL;
}

void InvalidatePageRect(const RECT* rect)
{
    // The test matters because InvalidateRect with a null window redraws every window on the
    // screen.
    if (g_PageWindow)
        InvalidateRect(g_PageWindow, rect, TRUE);
}

int PlatformMessageBox(const char* text, const char* caption, UINT flags)
{
    // The owner is the page window's parent, which stays disabled while the box is up.
    return MessageBoxA(g_PageWindow ? GetParent(g_PageWindow) : NULL, text, caption, flags);
}

void PlatformCoverSheetDirectory(char* out, size_t size)
{
    GetPrivateProfileStringA("paths", "CoverSheet", "", out, (DWORD)size, g_SettingsFile);
}

namespace {

CvrFile OpenRead(const char* path)
{
    HANDLE file = OpenFile32(path, TF_READ, TAMSIN_SEQUENTIAL);
    // A failed open is INVALID_HANDLE_VALUE, which is not null; it becomes NULL so that both
    // platforms report failure alike.
    return file == INVALID_HANDLE_VALUE ? NULL : file;
}

CvrFile Create(const char* path)
{
    HANDLE file = OpenFile32(path, TF_CREATE, TAMSIN_SEQUENTIAL);
    return file == INVALID_HANDLE_VALUE ? NULL : file;
}

long Size(CvrFile file)
{
    DWORD size = GetFileSize((HANDLE)file, NULL);
    // A long has 32 bits on Windows, so a size above 0x7fffffff would turn negative; it is
    // reported as -1, like a failed query.
    return size == INVALID_FILE_SIZE || size > 0x7fffffffu ? -1 : (long)size;
}

UINT Read(CvrFile file, void* buffer, UINT count) { return ReadFile32((HANDLE)file, buffer, count); }
UINT Write(CvrFile file, const void* buffer, UINT count) { return WriteFile32((HANDLE)file, buffer, count); }
void Close(CvrFile file) { CloseFile32((HANDLE)file); }

int Replace(const char* from, const char* to)
{
    // Windows refuses to replace a read-only file; Wine's rename would not,
    // so the attribute is looked at here.
    DWORD attributes = GetFileAttributesA(to);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return 0;
    // With write-through the call returns only once the move has reached the disk.
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void Remove(const char* path) { OpenFile32(path, TF_DELETE, 0); }

} // namespace

const CvrFileOps PlatformFileOps = {OpenRead, Create, Size, Read, Write, Close, Replace, Remove};
