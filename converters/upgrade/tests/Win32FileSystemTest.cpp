// The file list's expansion on the system's own file search under Wine:
// wildcards in any letter case, folders that match, and files that exist
// but cannot be opened.
#include "FakeUpgradeServices.h"
#include "ManualConversion.h"
#include "Win32FileSystem.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

std::string ScratchFolder(const char* name)
{
    char temp[MAX_PATH];
    ::GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + "marrowby_fs_" + std::to_string(::GetCurrentProcessId()) + "_" + name;
    ::CreateDirectoryA(folder.c_str(), NULL);
    return folder;
}

void WriteFile(const std::string& path)
{
    std::ofstream(path, std::ios::binary) << "x";
}

TEST(UpgradeFileSystem, ListExpansionUsesTheSystemsMatching)
{
    std::string old = ScratchFolder("old");
    std::string dest = ScratchFolder("dest");
    WriteFile(old + "\\a.prm");
    WriteFile(old + "\\One.key");
    WriteFile(old + "\\locked.key");
    ::CreateDirectoryA((old + "\\sub.key").c_str(), NULL);
    // Held open without sharing: it is there but cannot be opened.
    HANDLE held = ::CreateFileA((old + "\\locked.key").c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);

    Win32FileSystem files;
    RecordingHost host;
    unsigned long version = 0;
    ManualConversion::Result result =
        ManualConversion(host, files).Run(old + "\\A.PRM;" + old + "\\*.KEY", dest, &version);
    ::CloseHandle(held);

    std::vector<std::string> sources;
    for (const ManagerCall& call : host.calls)
        sources.push_back(call.source);
    EXPECT_EQ((std::vector<std::string>{old + "\\a.prm", old + "\\One.key"}), sources)
        << "names as the file system gives them; the pattern in capitals matches";
    std::vector<std::string> refused;
    for (const ShownMessage& message : host.messages) {
        EXPECT_EQ("File Not Found", message.caption);
        refused.push_back(message.text);
    }
    std::sort(refused.begin(), refused.end());
    EXPECT_EQ((std::vector<std::string>{old + "\\locked.key", old + "\\sub.key"}), refused);
    EXPECT_EQ(dest + "\\One.key", host.calls[1].target);
    EXPECT_EQ(1, host.calls[0].moreThanOne);

    ::RemoveDirectoryA((old + "\\made").c_str());   // left by an earlier run of the same process id
    EXPECT_TRUE(files.CreateFolder(old + "\\made"));
    EXPECT_FALSE(files.CreateFolder(old + "\\made")) << "an existing folder stays";

    for (const char* name : {"made", "sub.key"})
        ::RemoveDirectoryA((old + "\\" + name).c_str());
    for (const char* name : {"a.prm", "One.key", "locked.key"})
        ::DeleteFileA((old + "\\" + name).c_str());
    ::RemoveDirectoryA(old.c_str());
    ::RemoveDirectoryA(dest.c_str());
}

}  // namespace
