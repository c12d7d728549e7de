// A program that links to the library instead of loading it: the loader
// brings the library in, and its classes exist before main runs.
#include "Quillet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(LinkedHost, ClassesAreThereWithoutLoadingAnything)
{
    RegisterDVControls();
    for (const char* name : {QUILLET_CALENDAR_CLASS, QUILLET_CLOCK_CLASS, QUILLET_MICROSCROLL_CLASS,
                             QUILLET_LISTHEADER_CLASS}) {
        WNDCLASSA wc;
        EXPECT_TRUE(GetClassInfoA(NULL, name, &wc)) << name;
    }
    WNDCLASSA clock;
    ASSERT_TRUE(GetClassInfoA(NULL, QUILLET_CLOCK_CLASS, &clock));
    EXPECT_EQ((void*)clock.lpfnWndProc, (void*)GetProcAddress(GetModuleHandleA("Quillet.dll"), MAKEINTRESOURCEA(102)));
}

// A second copy of the library (another program's, from another folder)
// loaded into the same process finds the classes taken: they stay the first
// copy's, and freeing the second copy leaves them working.
TEST(LinkedHost, ASecondCopyOfTheLibraryTakesNoClassOver)
{
    HMODULE linked = GetModuleHandleA("Quillet.dll");
    ASSERT_NE(nullptr, linked);
    char path[MAX_PATH], twinPath[MAX_PATH];
    ASSERT_NE(0u, GetModuleFileNameA(linked, path, sizeof path));
    ASSERT_NE(0u, GetTempPathA(sizeof twinPath, twinPath));
    lstrcatA(twinPath, "QuilletTwin.dll");
    ASSERT_TRUE(CopyFileA(path, twinPath, FALSE));
    HMODULE twin = LoadLibraryA(twinPath);
    ASSERT_NE(nullptr, twin);
    EXPECT_NE(linked, twin);

    const struct {
        const char* name;
        int ordinal;
    } classes[] = {{QUILLET_MICROSCROLL_CLASS, 101}, {QUILLET_CLOCK_CLASS, 102},
                   {QUILLET_CALENDAR_CLASS, 103}, {QUILLET_LISTHEADER_CLASS, 105}};
    auto expectTheLinkedCopys = [&](const char* when) {
        for (const auto& c : classes) {
            WNDCLASSA wc;
            ASSERT_TRUE(GetClassInfoA(NULL, c.name, &wc)) << c.name << " " << when;
            EXPECT_EQ((void*)GetProcAddress(linked, MAKEINTRESOURCEA(c.ordinal)), (void*)wc.lpfnWndProc)
                << c.name << " " << when;
            if (c.ordinal == 102)
                continue;   // the clock's children need the common controls
            HWND w = CreateWindowA(c.name, "", WS_POPUP, 0, 0, 80, 80, NULL, NULL, GetModuleHandleA(NULL), NULL);
            EXPECT_NE(nullptr, w) << c.name << " " << when;
            DestroyWindow(w);
        }
    };
    expectTheLinkedCopys("beside the second copy");
    EXPECT_NE(GetProcAddress(linked, "CalWndProc"), GetProcAddress(twin, "CalWndProc"));
    EXPECT_TRUE(FreeLibrary(twin));
    expectTheLinkedCopys("after the second copy was freed");
    DeleteFileA(twinPath);
}

// The library that programs load exports its six entries and nothing more:
// the test seams exist only in the test build.
TEST(LinkedHost, ExportsAreTheSixEntriesOnly)
{
    HMODULE m = GetModuleHandleA("Quillet.dll");
    ASSERT_NE(nullptr, m);
    const BYTE* base = (const BYTE*)m;
    const IMAGE_DOS_HEADER* dos = (const IMAGE_DOS_HEADER*)base;
    const IMAGE_NT_HEADERS* nt = (const IMAGE_NT_HEADERS*)(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    ASSERT_NE(0u, dir.VirtualAddress);
    const IMAGE_EXPORT_DIRECTORY* exports = (const IMAGE_EXPORT_DIRECTORY*)(base + dir.VirtualAddress);
    EXPECT_EQ(100u, exports->Base);
    EXPECT_EQ(6u, exports->NumberOfFunctions);
    ASSERT_EQ(6u, exports->NumberOfNames);
    const DWORD* names = (const DWORD*)(base + exports->AddressOfNames);
    std::set<std::string> found;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        found.insert((const char*)(base + names[i]));
    EXPECT_EQ((std::set<std::string>{"CalWndProc", "ClockWndProc", "LBHdrWndProc", "MicroScrollWndProc",
                                     "NewLBProc", "RegisterDVControls"}),
              found);
    EXPECT_EQ(nullptr, (void*)GetProcAddress(m, "QuilletGetTestHooks"));
}

}  // namespace
