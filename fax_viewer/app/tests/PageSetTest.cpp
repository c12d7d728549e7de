// The page set: members, first and last, the ascending walk, removal, and
// the refusal of a negative index (no current page).
#include "PageSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// GetNext moves the index it is handed on to the next member above it, so the loop has no step of
// its own. Starting one below the first member makes the first call return that member; for {3,
// 40} the start is 2 and the walk gives 3, then 40.
std::vector<int> Walk(const CPageSet& set)
{
    std::vector<int> members;
    for (int i = set.GetFirst() - 1; set.GetNext(i);)
        members.push_back(i);
    return members;
}

TEST(PageSet, EmptySetHasTheEmptyBoundsAndWalksNothing)
{
    CPageSet set;
    // An empty set has its first bound at the largest int and its last at the smallest, so first
    // is greater than last.
    EXPECT_EQ(0x7FFFFFFF, set.GetFirst());
    EXPECT_EQ(int(0x80000000u), set.GetLast());
    EXPECT_EQ(0, set.GetCount());
    EXPECT_TRUE(Walk(set).empty());
    EXPECT_FALSE(set.Contains(0));
}

struct SetCase {
    const char* name;
    std::vector<int> add;
    std::vector<int> remove;
    std::vector<int> members;
    int words;
};

TEST(PageSet, AddsAndRemovesAsTheTableSays)
{
    const SetCase cases[] = {
        {"40 then 3", {40, 3}, {}, {3, 40}, 2},
        {"only member removed", {7}, {7}, {}, 0},
        {"first removed moves first up", {1, 5, 9}, {1}, {5, 9}, 1},
        {"last removed moves last down", {1, 5, 9}, {9}, {1, 5}, 1},
        {"removing a non-member changes nothing", {2, 4}, {3, 100, -1}, {2, 4}, 1},
        {"a word boundary", {31, 32, 63, 64}, {}, {31, 32, 63, 64}, 3},
        {"added twice counts once", {6, 6}, {}, {6}, 1},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPageSet set;
        for (int i : c.add)
            EXPECT_TRUE(set.Add(i));
        for (int i : c.remove)
            set.Remove(i);
        EXPECT_EQ(c.members, Walk(set));
        EXPECT_EQ(int(c.members.size()), set.GetCount());
        if (!c.members.empty()) {
            EXPECT_EQ(c.members.front(), set.GetFirst());
            EXPECT_EQ(c.members.back(), set.GetLast());
        } else {
            EXPECT_EQ(0x7FFFFFFF, set.GetFirst());
        }
        // The word count is checked only where nothing was removed. It runs up to the word of the
        // highest member, 32 indexes to a word: 40 / 32 = 1 gives 2 words, and 64 / 32 = 2 gives
        // 3.
        if (c.remove.empty())
            EXPECT_EQ(c.words, set.GetWordCount());
    }
}

TEST(PageSet, RangesAddEveryIndexAndAnEmptyRangeNothing)
{
    CPageSet set;
    set.AddRange(5, 2);
    EXPECT_EQ(0, set.GetCount());
    set.AddRange(2, 5);
    EXPECT_EQ((std::vector<int>{2, 3, 4, 5}), Walk(set));
    // A document without pages: AddRange(0, -1) adds nothing.
    CPageSet none;
    none.AddRange(0, -1);
    EXPECT_EQ(0, none.GetCount());
}

TEST(PageSet, ANegativeIndexIsRefusedNotTakenAsAHugeUnsignedOne)
{
    CPageSet set;
    EXPECT_FALSE(set.Add(-1));
    // The smallest int has no positive counterpart, so it is tried beside -1.
    EXPECT_FALSE(set.Add(int(0x80000000u)));
    EXPECT_EQ(0, set.GetCount());
    EXPECT_EQ(0, set.GetWordCount());
    EXPECT_TRUE(Walk(set).empty());
    // A range that starts below zero is not refused as a whole: -3, -2 and -1 are dropped, 0 and 1
    // go in.
    set.AddRange(-3, 1);
    EXPECT_EQ((std::vector<int>{0, 1}), Walk(set));
}

} // namespace
