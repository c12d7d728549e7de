// Files and folders for the tests that run a converter DLL under Windows.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tamsin32.h"

namespace fixtures {

// The signature of the converters' `Convert` export.
typedef int(WINAPI* ConvertProc)(int reserved, const char* source, const char* target);

// A fresh folder under the temporary folder, removed with what it holds.
class TestFolder {
public:
    explicit TestFolder(const char* name)
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        path_ = std::string(temp) + name + "_" + std::to_string(GetCurrentProcessId());
        Clear();
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~TestFolder()
    {
        Clear();
        RemoveDirectoryA(path_.c_str());
    }

    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }
    const std::string& Path() const { return path_; }

    // The names of the files in the folder.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA((path_ + "\\*").c_str(), &found);
        if (h == INVALID_HANDLE_VALUE)
            return names;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(found.cFileName);
        } while (FindNextFileA(h, &found));
        FindClose(h);
        return names;
    }

private:
    void Clear()
    {
        for (const std::string& name : Files())
            DeleteFileA((*this / name).c_str());
    }

    std::string path_;
};

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = WriteFile(h, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
    CloseHandle(h);
    return ok && written == bytes.size();
}

inline bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(h, nullptr));
    DWORD read = 0;
    if (!bytes.empty() && !ReadFile(h, bytes.data(), (DWORD)bytes.size(), &read, nullptr))
        read = 0;
    bytes.resize(read);
    CloseHandle(h);
    return bytes;
}

// The converter DLL, loaded by name as its callers load it.
class ConverterLibrary {
public:
    explicit ConverterLibrary(const char* name) : module_(LoadLibraryA(name)) {}
    ~ConverterLibrary()
    {
        if (module_)
            FreeLibrary(module_);
    }
    HMODULE Module() const { return module_; }
    ConvertProc ByName() const { return (ConvertProc)(void*)GetProcAddress(module_, "Convert"); }
    ConvertProc ByOrdinal() const { return (ConvertProc)(void*)GetProcAddress(module_, MAKEINTRESOURCEA(1)); }

private:
    HMODULE module_;
};

// A disk with room for `bytes` bytes in every file the file library writes,
// for as long as it lives.
class FullDisk {
public:
    explicit FullDisk(size_t bytes)
    {
        SetEnvironmentVariableA(TAMSIN32_ROOM_VARIABLE, std::to_string(bytes).c_str());
    }
    ~FullDisk() { SetEnvironmentVariableA(TAMSIN32_ROOM_VARIABLE, nullptr); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

// A converter DLL loaded by name and a fresh folder for its files.
class ConverterDllTest : public ::testing::Test {
protected:
    ConverterDllTest(const char* dllName, const char* folderName)
        : dll(dllName), folder(folderName), convert(dll.ByName()) {}

    int Convert(const std::string& source, const std::string& target)
    {
        return convert(0, source.c_str(), target.c_str());
    }
    void ExpectConvertByNameAndOrdinalOne() const
    {
        ASSERT_NE(nullptr, dll.Module());
        ASSERT_NE(nullptr, convert);
        EXPECT_EQ(convert, dll.ByOrdinal());
    }

    ConverterLibrary dll;
    TestFolder folder;
    ConvertProc convert;
};

}  // namespace fixtures
