/*
 * Checks the range arithmetic of the micro scroll without a window: reading
 * "minimum,maximum,position" text into a MicroScrollRange, and moving the position one step under
 * the invert and spin flags.
 */
#include "MicroScrollRange.h"

#include <gtest/gtest.h>

namespace {

TEST(MicroScrollRange, CreationTextTable)
{
    // In the first row 20 lies outside 1 to 10, so the position becomes (1 + 10) / 2 = 5. In the
    // last, 70000 - 65536 = 4464.
    struct Case {
        const char* text;
        bool parsed;
        uint16_t minimum, maximum, position;
    } cases[] = {
        {"1,10,20", true, 1, 10, 5},          // outside: the middle
        {"1,10,4", true, 1, 10, 4},
        {"0,100,100", true, 0, 100, 100},     // the limits are inside
        {"", false, 0, 9, 5},
        {"1,10", false, 0, 9, 5},
        {"1,10,", false, 0, 9, 5},
        {"x,10,5", true, 65535, 65535, 65535},  // the reading stays at the x
        {"1,10x,5", true, 1, 65535, 65535},
        {"70000,70001,70000", true, 4464, 4465, 4464},   // wraps at 16 bits
    };
    for (const Case& c : cases) {
        // Zeroed first, so the 0, 9, 5 expected after a failed parse must have been written by
        // ParseRangeText.
        MicroScrollRange r{};
        EXPECT_EQ(c.parsed, ParseRangeText(c.text, &r)) << c.text;
        EXPECT_EQ(c.minimum, r.minimum) << c.text;
        EXPECT_EQ(c.maximum, r.maximum) << c.text;
        EXPECT_EQ(c.position, r.position) << c.text;
    }
    MicroScrollRange r{};
    EXPECT_FALSE(ParseRangeText(nullptr, &r));
}

TEST(MicroScrollRange, StepTable)
{
    // The second half adds one and the first subtracts one; STEP_INVERT swaps them. In the last
    // row the inverted second half counts down from 0 and spins to 9.
    struct Case {
        uint16_t position;
        bool second;
        unsigned flags;
        bool moved;
        uint16_t after;
    } cases[] = {
        {5, true, 0, true, 6},
        {5, false, 0, true, 4},
        {5, false, STEP_INVERT, true, 6},     // the top half counts up
        {9, true, 0, false, 9},               // pegged at the maximum
        {9, true, STEP_SPIN, true, 0},        // spins to the minimum
        {0, false, 0, false, 0},
        {0, false, STEP_SPIN, true, 9},
        {0, true, STEP_INVERT | STEP_SPIN, true, 9},
    };
    for (const Case& c : cases) {
        MicroScrollRange r{0, 9, c.position};
        EXPECT_EQ(c.moved, StepPosition(&r, c.second, c.flags)) << c.position << " " << c.flags;
        EXPECT_EQ(c.after, r.position);
    }
}

}  // namespace
