/*
 * Passes file work through to Win32 handles or to a stdio FILE held in a small heap block. The two
 * paths share no state except the room limit, which is read from the environment again at each
 * write, so a change takes effect on files that are already open. Both write functions shorten the
 * count before the real write, and the caller learns of it only from the returned number. A stream
 * from flopen must end in flclose, which frees the block.
 */
#define TAMSIN32_BUILD
#include "tamsin32.h"

#include <stdio.h>
#include <stdlib.h>

struct FLFILE {
    FILE* file;
};

/* How many bytes a file written through this library may hold, from
   TAMSIN32_FILE_ROOM, or -1 when the variable is unset: tests stand in a
   full disk with it. */
static long FileRoom(void)
{
    char value[32];
    DWORD n = GetEnvironmentVariableA(TAMSIN32_ROOM_VARIABLE, value, sizeof value);
    char* end;
    long room;

    /* Zero covers an unset variable; a result of the buffer size or more means the text did not
       fit. Both count as no limit. */
    if (n == 0 || n >= sizeof value)
        return -1;
    room = strtol(value, &end, 10);
    /* The whole text must be a number: "10" gives 10, while "10k" or "-5" gives -1. */
    return end != value && *end == '\0' && room >= 0 ? room : -1;
}

/* The part of `count` bytes that fits before `room` in a file whose write
   position is `position`, as on a disk that fills up there. */
static size_t Fitting(size_t count, long position, long room)
{
    /* A position of -1, from a failed query, leaves no room, so nothing is written. */
    if (position < 0 || position >= room)
        return 0;
    /* With room 10 and position 8, a request for 8 bytes gives 2. */
    return (size_t)(room - position) < count ? (size_t)(room - position) : count;
}

HANDLE WINAPI OpenFile32(LPCSTR path, UINT mode, DWORD attributes)
{
    DWORD access, disposition;

    if (path == NULL)
        return INVALID_HANDLE_VALUE;
    /* Deletion is tested first, so it wins over the other mode bits and no handle is opened. */
    if (mode & TF_DELETE)
        return DeleteFileA(path) ? (HANDLE)0 : INVALID_HANDLE_VALUE;
    if (mode & TF_CREATE) {
        access = GENERIC_READ | GENERIC_WRITE;
        disposition = CREATE_ALWAYS;
    } else {
        switch (mode & 3) {
        case TF_WRITE: access = GENERIC_WRITE; break;
        case TF_READWRITE: access = GENERIC_READ | GENERIC_WRITE; break;
        default: access = GENERIC_READ; break;
        }
        disposition = OPEN_EXISTING;
    }
    return CreateFileA(path, access, FILE_SHARE_READ, NULL, disposition,
                       attributes ? attributes : FILE_ATTRIBUTE_NORMAL, NULL);
}

UINT WINAPI ReadFile32(HANDLE file, LPVOID buffer, UINT count)
{
    DWORD moved = 0;
    if (!ReadFile(file, buffer, count, &moved, NULL))
        return 0;
    return moved;
}

UINT WINAPI WriteFile32(HANDLE file, LPCVOID buffer, UINT count)
{
    DWORD moved = 0;
    long room = FileRoom();
    if (room >= 0) {
        /* Moving by zero bytes from the current position only asks where the next write lands. */
        DWORD position = SetFilePointer(file, 0, NULL, FILE_CURRENT);
        count = (UINT)Fitting(count, position == INVALID_SET_FILE_POINTER ? -1 : (long)position, room);
        if (count == 0)
            return 0;
    }
    if (!WriteFile(file, buffer, count, &moved, NULL))
        return 0;
    return moved;
}

BOOL WINAPI CloseFile32(HANDLE file)
{
    if (file == INVALID_HANDLE_VALUE || file == NULL)
        return FALSE;
    return CloseHandle(file);
}

FLFILE* __cdecl flopen(const char* path, int mode)
{
    const char* how;
    FLFILE* stream;
    FILE* file;

    if (path == NULL)
        return NULL;
    if (mode == FL_READ)
        how = "rb";
    else if (mode == FL_WRITE)
        how = "wb";
    else
        return NULL;
    file = fopen(path, how);
    if (file == NULL)
        return NULL;
    stream = (FLFILE*)malloc(sizeof *stream);
    if (stream == NULL) {
        /* Without the block nobody could close the file later. */
        fclose(file);
        return NULL;
    }
    stream->file = file;
    return stream;
}

size_t __cdecl flread(void* buffer, size_t size, size_t count, FLFILE* stream)
{
    return stream ? fread(buffer, size, count, stream->file) : 0;
}

size_t __cdecl flwrite(const void* buffer, size_t size, size_t count, FLFILE* stream)
{
    long room = FileRoom();
    if (stream == NULL)
        return 0;
    if (room >= 0 && size != 0) {
        /* Rounds down to whole items: three items of 4 bytes at position 0 with room 10 give 10 /
           4 = 2. */
        count = Fitting(size * count, ftell(stream->file), room) / size;
        if (count == 0)
            return 0;
    }
    return fwrite(buffer, size, count, stream->file);
}

int __cdecl fleof(FLFILE* stream)
{
    return stream ? feof(stream->file) : 1;
}

int __cdecl flclose(FLFILE* stream)
{
    int result;
    if (stream == NULL)
        return EOF;
    result = fclose(stream->file);
    free(stream);
    return result;
}
