// Global memory blocks: the system's on Windows, ours natively; the same
// tests run against both.
#include "Framework.h"

#include <gtest/gtest.h>

#include <cstring>

// Each GlobalLock adds one to the count that GMEM_LOCKCOUNT masks out of the flags, and each
// GlobalUnlock takes one off and returns whether the block is still locked. Two locks therefore
// need two unlocks, and the FALSE from the second is success, not failure.
TEST(GlobalMemory, MoveableBlocksCountTheirLocks)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 100);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(100u, GlobalSize(h));
    BYTE* p = (BYTE*)GlobalLock(h);
    ASSERT_NE(nullptr, p);
    // The last of the 100 bytes is read to show that GMEM_ZEROINIT clears the block to its end.
    EXPECT_EQ(0, p[99]);
    EXPECT_EQ(p, GlobalLock(h));
    EXPECT_EQ(2u, GlobalFlags(h) & GMEM_LOCKCOUNT);
    EXPECT_EQ(h, GlobalHandle(p));
    EXPECT_TRUE(GlobalUnlock(h));    // still locked once
    EXPECT_FALSE(GlobalUnlock(h));   // now unlocked
    EXPECT_EQ(0u, GlobalFlags(h) & GMEM_LOCKCOUNT);
    EXPECT_EQ(nullptr, GlobalFree(h));
}

TEST(GlobalMemory, ReallocKeepsTheContent)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    memcpy(GlobalLock(h), "abcd", 4);
    GlobalUnlock(h);
    // The block is unlocked first, so that it is free to move as it grows from 4 to 10000 bytes.
    // The handle may change too, so from here on only h2 is used.
    HGLOBAL h2 = GlobalReAlloc(h, 10000, GMEM_MOVEABLE);
    ASSERT_NE(nullptr, h2);
    EXPECT_EQ(10000u, GlobalSize(h2));
    EXPECT_EQ(0, memcmp("abcd", GlobalLock(h2), 4));
    GlobalUnlock(h2);
    GlobalFree(h2);
}

TEST(GlobalMemory, AFixedBlocksHandleIsItsAddress)
{
    // GPTR is GMEM_FIXED with GMEM_ZEROINIT: a fixed block has no separate handle, which is why h
    // can be cast and read directly below.
    HGLOBAL h = GlobalAlloc(GPTR, 16);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ((void*)h, GlobalLock(h));
    EXPECT_EQ(0, ((BYTE*)h)[15]);
    GlobalUnlock(h);
    GlobalFree(h);
}

TEST(GlobalMemory, DiscardedBlocksLoseTheirDataUntilReallocated)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 64);
    ASSERT_NE(nullptr, h);
    EXPECT_NE(0u, GlobalFlags(h) & GMEM_DISCARDABLE);
    GlobalLock(h);
    EXPECT_EQ(nullptr, GlobalDiscard(h));   // a locked block stays
    GlobalUnlock(h);
    EXPECT_EQ(h, GlobalDiscard(h));
    EXPECT_NE(0u, GlobalFlags(h) & GMEM_DISCARDED);
    // Discarding frees the memory but not the handle: the size reads 0 and a lock gives null until
    // GlobalReAlloc supplies new memory under the same handle.
    EXPECT_EQ(0u, GlobalSize(h));
    EXPECT_EQ(nullptr, GlobalLock(h));
    EXPECT_EQ(h, GlobalReAlloc(h, 32, GMEM_MOVEABLE));
    EXPECT_EQ(0u, GlobalFlags(h) & GMEM_DISCARDED);
    EXPECT_NE(nullptr, GlobalLock(h));
    GlobalUnlock(h);
    GlobalFree(h);
}

#ifndef _WIN32
TEST(GlobalMemory, TestHookDiscardsEveryUnlockedDiscardableBlock)
{
    HGLOBAL kept = GlobalAlloc(GMEM_MOVEABLE, 8);
    HGLOBAL locked = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 8);
    HGLOBAL gone = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 8);
    // Counted after the three allocations, so the later checks are relative and blocks left by
    // other tests do not matter to them.
    int blocks = GlobalTestBlockCount();
    void* p = GlobalLock(locked);
    // Of the three, kept is not discardable and locked holds a lock, which leaves gone as the one
    // block to discard.
    EXPECT_EQ(1, GlobalTestDiscardAll());
    EXPECT_EQ(p, GlobalLock(locked));
    EXPECT_NE(nullptr, GlobalLock(kept));
    EXPECT_EQ(nullptr, GlobalLock(gone));
    EXPECT_EQ(blocks, GlobalTestBlockCount());   // the handle lives on
    GlobalFree(kept);
    GlobalFree(locked);
    GlobalFree(gone);
    EXPECT_EQ(blocks - 3, GlobalTestBlockCount());
    // GlobalFree returns null on success and the handle it was given on failure.
    EXPECT_EQ((HGLOBAL)&blocks, GlobalFree((HGLOBAL)&blocks));   // not a block
}
#endif
