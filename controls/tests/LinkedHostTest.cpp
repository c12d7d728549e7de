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

TEST(LinkedHost, LoadingAgainRegistersNothingNew)
{
    HMODULE linked = GetModuleHandleA("Quillet.dll");
    WNDCLASSA before;
    ASSERT_TRUE(GetClassInfoA(NULL, QUILLET_CALENDAR_CLASS, &before));
    HMODULE again = LoadLibraryA("Quillet.dll");
    EXPECT_EQ(linked, again);
    WNDCLASSA after;
    ASSERT_TRUE(GetClassInfoA(NULL, QUILLET_CALENDAR_CLASS, &after));
    EXPECT_EQ((void*)before.lpfnWndProc, (void*)after.lpfnWndProc);
    FreeLibrary(again);
    EXPECT_TRUE(GetClassInfoA(NULL, QUILLET_CALENDAR_CLASS, &after));   // still linked: still there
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
