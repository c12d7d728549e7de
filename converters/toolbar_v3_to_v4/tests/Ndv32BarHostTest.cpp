// The DLL's bar host over the real toolbar library stand-in and platform.
#include "Ndv32BarHost.h"

#include <gtest/gtest.h>

#include "ToolbarFixtures.h"

namespace {

// Looks in the current folder, where the host creates its icon file, and closes the search handle
// if a file is found.
bool IconFilesInCurrentFolder()
{
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA(".\\~~~*", &found);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    FindClose(h);
    return true;
}

TEST(Ndv32BarHost, StoredIconsAreReadBackAtTheirOffsets)
{
    Ndv32BarHost host(GetModuleHandleA(nullptr));
    fixtures::Bytes first = fixtures::Icon1086(1), second = fixtures::IconLike(500);
    // Neither start value is an expected offset, so an offset that was not written would show.
    uint16_t a = 0xAAAA, b = 0xBBBB;
    ASSERT_TRUE(host.StoreIcon(first.data(), (uint16_t)first.size(), &a));
    ASSERT_TRUE(host.StoreIcon(second.data(), (uint16_t)second.size(), &b));
    EXPECT_EQ(0, a);
    EXPECT_EQ(1086, b);
    ASSERT_NE(nullptr, host.IconBytes(b, 500));
    EXPECT_EQ(second, fixtures::Bytes(host.IconBytes(b, 500), host.IconBytes(b, 500) + 500));
    // The second icon ends at 1086 + 500 = 1586, so one more byte reaches past the block.
    EXPECT_EQ(nullptr, host.IconBytes(b, 501));
    host.ClearIcons();
    EXPECT_EQ(nullptr, host.IconBytes(0, 1));
}

TEST(Ndv32BarHost, ExtractsARealIconThroughATemporaryFile)
{
    // An icon file left by something else would make the later checks on this folder meaningless,
    // so the test stops here if there is one.
    ASSERT_FALSE(IconFilesInCurrentFolder());
    Ndv32BarHost host(GetModuleHandleA(nullptr));
    fixtures::Bytes icon = fixtures::Icon1086();
    IconHandle extracted = nullptr;
    ASSERT_TRUE(host.MakeDisplayIcon(icon.data(), (uint16_t)icon.size(), &extracted));
    ASSERT_NE(nullptr, extracted);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo((HICON)extracted, &info));
    BITMAP colour = {};
    ASSERT_TRUE(GetObjectA(info.hbmColor, sizeof colour, &colour));
    EXPECT_EQ(32, colour.bmWidth);
    // GetIconInfo creates new bitmaps that belong to the caller, so they are deleted apart from
    // the icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    host.ReleaseDisplayIcon(extracted);

    // Releasing the display icon does not remove the file; it stays for the next icon until
    // DiscardIconFile is called.
    EXPECT_TRUE(IconFilesInCurrentFolder());
    EXPECT_EQ(0, strncmp(host.IconFilePath(), ".\\~~~", 5));
    host.DiscardIconFile();
    EXPECT_FALSE(IconFilesInCurrentFolder());
}

TEST(Ndv32BarHost, DataWithoutAnIconGivesNoDisplayIcon)
{
    Ndv32BarHost host(GetModuleHandleA(nullptr));
    fixtures::Bytes junk = fixtures::IconLike(100);
    // Starts out non-null to show that the host resets it. Data without an icon counts as success
    // with a null icon, not as a failure.
    IconHandle extracted = (IconHandle)1;
    EXPECT_TRUE(host.MakeDisplayIcon(junk.data(), (uint16_t)junk.size(), &extracted));
    EXPECT_EQ(nullptr, extracted);
    EXPECT_NE(nullptr, host.DefaultIcon(nullptr, 203));
}

TEST(Ndv32BarHost, TemporaryFileGoesWithTheHost)
{
    {
        // The inner scope ends the host's life without a call to DiscardIconFile, so the
        // destructor has to delete the file.
        Ndv32BarHost host(GetModuleHandleA(nullptr));
        fixtures::Bytes icon = fixtures::Icon1086();
        IconHandle extracted = nullptr;
        ASSERT_TRUE(host.MakeDisplayIcon(icon.data(), (uint16_t)icon.size(), &extracted));
        host.ReleaseDisplayIcon(extracted);
    }
    EXPECT_FALSE(IconFilesInCurrentFolder());
}

}  // namespace
