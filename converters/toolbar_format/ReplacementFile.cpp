#include "ReplacementFile.h"

#include <cstring>

namespace {

// The folder part of a path ("." for a bare file name), or false when it
// does not fit.
bool FolderOf(const char* path, char* folder, size_t size)
{
    const char* end = nullptr;
    for (const char* p = path; *p; ++p) {
        if (*p == '\\' || *p == '/' || *p == ':')
            end = p + 1;
    }
    if (end == nullptr) {
        std::strcpy(folder, ".");
        return true;
    }
    size_t length = (size_t)(end - path);
    if (length >= size)
        return false;
    std::memcpy(folder, path, length);
    folder[length] = '\0';
    return true;
}

}  // namespace

ReplacementFile::~ReplacementFile()
{
    if (created_)
        DeleteFileA(path_);
}

bool ReplacementFile::Create()
{
    // The temporary file's own name takes up to 14 more characters.
    char folder[MAX_PATH - 14];
    if (!FolderOf(target_, folder, sizeof folder))
        return false;
    if (GetTempFileNameA(folder, "~tb", 0, path_) == 0)
        return false;
    created_ = true;
    return true;
}

bool ReplacementFile::Commit()
{
    if (!created_ || !MoveFileExA(path_, target_, MOVEFILE_REPLACE_EXISTING))
        return false;
    created_ = false;
    return true;
}
