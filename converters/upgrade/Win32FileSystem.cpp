/*
 * Carries the conversion runs' file and profile requests to the Win32 ANSI calls. Causes of
 * failure are not told apart: a search that cannot start gives an empty list, and the other file
 * calls give false.
 */
#include "Win32FileSystem.h"

#include <windows.h>

#include <vector>

std::vector<FoundEntry> Win32FileSystem::Find(const std::string& pattern)
{
    std::vector<FoundEntry> found;
    WIN32_FIND_DATAA data;
    HANDLE search = ::FindFirstFileA(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        found.push_back({data.cFileName, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                         (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0});
    } while (::FindNextFileA(search, &data));
    ::FindClose(search);
    return found;
}

bool Win32FileSystem::CanOpenForReading(const std::string& path)
{
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder cannot be opened this way, so it counts as
    // unreadable.
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}

bool Win32FileSystem::CreateFolder(const std::string& path)
{
    return ::CreateDirectoryA(path.c_str(), NULL) != FALSE;
}

std::string Win32Profile::Get(const std::string& section, const std::string& key, const std::string& defaultValue,
                              size_t maxChars)
{
    // The extra byte holds the NUL: with maxChars 259 the buffer has 260 bytes and a longer value
    // is cut to 259 characters.
    std::vector<char> value(maxChars + 1);
    ::GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), value.data(),
                               (DWORD)value.size(), m_fileName.c_str());
    return value.data();
}
