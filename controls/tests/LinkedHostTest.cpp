// A program that links to the library instead of loading it: the loader
// brings the library in, and its classes exist before main runs.
#include "Quillet.h"

#include <gtest/gtest.h>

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

}  // namespace
