/*
 * Converts between the picture name a cover sheet stores and the full path of the file.
 * ResolvePicturePath puts the CoverSheet directory before a name that has no backslash.
 * StoredPicturePath goes the other way, comparing directories without regard to ASCII case and
 * dropping the one that matches.
 */
#include "PicturePaths.h"
#include "EditorServices.h"

#include <stdio.h>
#include <string.h>

static void CopyBounded(char* out, size_t size, const char* text, size_t length)
{
    if (size == 0)
        return;
    // Longer text is cut to size - 1 characters, which leaves room for the terminator.
    if (length >= size)
        length = size - 1;
    memcpy(out, text, length);
    out[length] = '\0';
}

void GetDirectoryPart(const char* path, char* out, size_t size)
{
    const char* cut = nullptr;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == ':' || *p == ' ')
            cut = p;
    CopyBounded(out, size, path, cut ? (size_t)(cut - path) : 0);
}

const char* GetFileNamePart(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == ':')
            name = p + 1;
    return name;
}

int CompareNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        int ca = (unsigned char)*a, cb = (unsigned char)*b;
        if (ca >= 'A' && ca <= 'Z')
            ca += 'a' - 'A';
        if (cb >= 'A' && cb <= 'Z')
            cb += 'a' - 'A';
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

int ResolvePicturePath(const char* path, char* out, size_t size)
{
    int needed;
    if (strchr(path, '\\')) {
        needed = snprintf(out, size, "%s", path);
    } else {
        char directory[COVER_PATH_SIZE];
        GetCoverSheetDirectory(directory, sizeof directory);
        needed = snprintf(out, size, "%s\\%s", directory, path);
    }
    // snprintf returns the length the whole path needs without its terminator, so a length equal
    // to size already means a cut path.
    return needed >= 0 && (size_t)needed < size;
}

void StoredPicturePath(const char* path, char* out, size_t size)
{
    char directory[COVER_PATH_SIZE];
    char pathDirectory[COVER_PATH_SIZE];
    GetCoverSheetDirectory(directory, sizeof directory);
    GetDirectoryPart(path, pathDirectory, sizeof pathDirectory);
    // With the directory C:\Cover, C:\cover\a.bmp is stored as a.bmp, while C:\Cover\Sub\a.bmp
    // keeps its full path.
    const char* stored = CompareNoCase(pathDirectory, directory) == 0 ? GetFileNamePart(path) : path;
    CopyBounded(out, size, stored, strlen(stored));
}
