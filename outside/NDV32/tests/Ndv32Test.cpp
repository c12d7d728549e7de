/*
 * Checks the icon buffer, the default icon and button value, the export ordinals and the bar
 * record of NDV32. The icon tests pass one global memory handle and its locked pointer through
 * successive calls and compare offsets, size and content. The bar tests create a record, use it
 * without any bar and free it again.
 */
#include "ndv32.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Bytes count up from the seed and wrap after 255, so Pattern(300, 9) is back at 0 at index 247.
// Different seeds keep the two blocks distinguishable.
std::vector<BYTE> Pattern(size_t n, BYTE seed)
{
    std::vector<BYTE> b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = (BYTE)(seed + i);
    return b;
}

TEST(Ndv32, StoredIconsFollowEachOtherInTheBuffer)
{
    HGLOBAL buffer = NULL;
    BYTE* bytes = NULL;
    std::vector<BYTE> first = Pattern(1086, 1), second = Pattern(300, 9);

    EXPECT_EQ(0, NdvStoreIcon(first.data(), (WORD)first.size(), &buffer, &bytes));
    ASSERT_NE(nullptr, buffer);
    ASSERT_NE(nullptr, bytes);
    // The answer is the offset at which the icon was put: the second starts where the 1086 bytes
    // of the first end, which makes 1386 in all.
    EXPECT_EQ(1086, NdvStoreIcon(second.data(), (WORD)second.size(), &buffer, &bytes));
    EXPECT_EQ(1386u, GlobalSize(buffer));
    // This adds a lock of its own, undone on the next line; the later GlobalUnlock undoes the one
    // the store call left.
    EXPECT_EQ(bytes, GlobalLock(buffer));   // still locked, at the pointer handed back
    GlobalUnlock(buffer);
    EXPECT_EQ(0, memcmp(bytes, first.data(), first.size()));
    EXPECT_EQ(0, memcmp(bytes + 1086, second.data(), second.size()));

    GlobalUnlock(buffer);
    GlobalFree(buffer);
}

TEST(Ndv32, RefusesAnOffsetBeyond16Bits)
{
    HGLOBAL buffer = NULL;
    BYTE* bytes = NULL;
    std::vector<BYTE> big = Pattern(0xFFFF, 0);
    // The first icon fills offsets 0 to 0xFFFE, so one more byte lands at 0xFFFF. The third would
    // need offset 0x10000, which takes 17 bits.
    EXPECT_EQ(0, NdvStoreIcon(big.data(), 0xFFFF, &buffer, &bytes));
    EXPECT_EQ(0xFFFF, NdvStoreIcon(big.data(), 1, &buffer, &bytes));   // the last offset that fits
    BYTE* before = bytes;
    EXPECT_EQ(NDV_NO_ICON_OFFSET, NdvStoreIcon(big.data(), 1, &buffer, &bytes));
    // A refused icon leaves both the size and the pointer as they were.
    EXPECT_EQ(0x10000u, GlobalSize(buffer));
    EXPECT_EQ(before, bytes);
    GlobalUnlock(buffer);
    GlobalFree(buffer);
}

TEST(Ndv32, DefaultIconAndButtonValue)
{
    EXPECT_NE(nullptr, NdvDefaultIcon(NULL, 203));
    EXPECT_EQ(0u, NdvButtonValue(NULL, NULL));
}

TEST(Ndv32, EntriesExistByOrdinalOnly)
{
    HMODULE dll = GetModuleHandleA("NDV32.dll");
    ASSERT_NE(nullptr, dll);
    // A lookup by name must fail while the ordinals below lead to the very functions this test is
    // linked to.
    EXPECT_EQ(nullptr, GetProcAddress(dll, "NdvStoreIcon"));
    EXPECT_EQ((void*)NdvDefaultIcon, (void*)GetProcAddress(dll, MAKEINTRESOURCEA(17)));
    EXPECT_EQ((void*)NdvStoreIcon, (void*)GetProcAddress(dll, MAKEINTRESOURCEA(22)));
    EXPECT_EQ((void*)NdvButtonValue, (void*)GetProcAddress(dll, MAKEINTRESOURCEA(28)));
}

}  // namespace

namespace {

TEST(Ndv32Bar, TheRecordStartsWithNothingEngaged)
{
    NdvBarRecord* record = NULL;
    ASSERT_EQ(1, NdvCreateBarRecord(&record, 0));
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(-1, record->engagedCommand);
    EXPECT_EQ(nullptr, record->barWindows[0]);
    EXPECT_EQ(nullptr, record->statusWindow);
    NdvFreeBarRecord(record);
}

TEST(Ndv32Bar, AMissingDescriptionBuildsNoBar)
{
    NdvBarRecord* record = NULL;
    ASSERT_EQ(1, NdvCreateBarRecord(&record, 0));
    // The popup lacks WS_VISIBLE, so it serves as an owner without appearing on screen.
    HWND owner = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 300, 200, NULL, NULL, NULL, NULL);
    if (!owner) {
        NdvFreeBarRecord(record);
        GTEST_SKIP() << "no display";
    }
    // The test program holds no such description, so the call returns before any window is made
    // and the slot stays null.
    EXPECT_EQ(0, NdvCreateBar(owner, GetModuleHandleA(NULL), 1000, 0, record));
    EXPECT_EQ(nullptr, record->barWindows[0]);
    // Without bars or a status window the whole client area is the page's.
    RECT page;
    NdvLayoutBars(owner, record, 0, 1, &page, 0);
    RECT client;
    GetClientRect(owner, &client);
    EXPECT_EQ(0, page.top);
    EXPECT_EQ(client.bottom, page.bottom);
    EXPECT_EQ(client.right, page.right);
    NdvFreeBarRecord(record);
    DestroyWindow(owner);
}

} // namespace
