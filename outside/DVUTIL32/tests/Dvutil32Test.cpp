// The upgrade utility's library, called through its import library (by
// ordinal, as the utility links it) and by ordinal through GetProcAddress.
#include "dvutil32.h"
#include "dvutlu32.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The process id in the name keeps test runs at the same time apart.
std::string TempPath(const std::string& name)
{
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    return std::string(dir) + "dvutil32_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

typedef int(WINAPI* HelpPathEntry)(LPSTR, int);
typedef int(WINAPI* AboutEntry)(HWND, HINSTANCE);

// Holds the DLL loaded for its own lifetime; the entry pointers it hands out should not be called
// after it is gone.
struct Library {
    HMODULE module = LoadLibraryA("DVUTIL32.DLL");
    ~Library() { FreeLibrary(module); }
    HelpPathEntry HelpPath() const { return (HelpPathEntry)(void*)GetProcAddress(module, MAKEINTRESOURCEA(100)); }
    AboutEntry About() const { return (AboutEntry)(void*)GetProcAddress(module, MAKEINTRESOURCEA(200)); }
};

std::string HelpFolder(HelpPathEntry entry, int* length)
{
    char buffer[300];
    // The filler shows whether the entry wrote its own terminator: without one, the returned
    // string would run on into the x's.
    memset(buffer, 'x', sizeof buffer);
    *length = entry(buffer, 259);
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

TEST(Dvutil32, HelpFolderFitsIn259BytesOrIsRefused)
{
    Library library;
    ASSERT_TRUE(library.module != NULL);
    ASSERT_TRUE(library.HelpPath() != NULL);
    EXPECT_TRUE(GetProcAddress(library.module, "dvUtilHelpPath") == NULL);   // by ordinal only

    const std::string file = TempPath("dv4.ini");
    // The library runs in this process, so it sees the variable and reads the scratch file instead
    // of the real settings.
    SetEnvironmentVariableA(DV_SETTINGS_VARIABLE, file.c_str());
    struct Case {
        std::string folder;
        std::string expected;
    };
    const Case cases[] = {
        {"F:\\Dorvane\\Help", "F:\\Dorvane\\Help"},
        {std::string(258, 'a'), std::string(258, 'a')},
        {std::string(259, 'b'), ""},    // with its NUL one byte more than the caller's buffer
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the entries read it.
        std::ofstream(file, std::ios::binary) << "[Paths]\r\nTaskPath=" << c.folder << "\r\n";
        // Each folder is asked for twice, through the import library and through ordinal 100, and
        // both must agree.
        for (HelpPathEntry entry : {(HelpPathEntry)dvUtilHelpPath, library.HelpPath()}) {
            int length = -1;
            EXPECT_EQ(c.expected, HelpFolder(entry, &length)) << c.folder.size();
            EXPECT_EQ((int)c.expected.size(), length);
        }
    }
    SetEnvironmentVariableA(DV_SETTINGS_VARIABLE, NULL);
    DeleteFileA(file.c_str());
}

TEST(Dvutil32, AboutBoxIsDVUTLU32sAndSilentInTests)
{
    Library library;
    ASSERT_TRUE(library.About() != NULL);
    const std::string log = TempPath("about.log");
    // The log is appended to, so a leftover file would add lines to the comparison below.
    DeleteFileA(log.c_str());
    SetEnvironmentVariableA(DV_ABOUT_LOG_VARIABLE, log.c_str());
    // With the log variable set no box opens; the made-up owner handles are only printed in
    // hexadecimal, one line for each call.
    EXPECT_EQ(1, dvUtilAboutDialog((HWND)(ULONG_PTR)0xA1, GetModuleHandleA(NULL)));
    EXPECT_EQ(1, library.About()((HWND)(ULONG_PTR)0xB2, GetModuleHandleA(NULL)));
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ("about a1\nabout b2\n", text.str());
    // Windows refuses to delete the log while this stream still holds it open.
    in.close();
    SetEnvironmentVariableA(DV_ABOUT_LOG_VARIABLE, NULL);
    DeleteFileA(log.c_str());
}

}  // namespace
