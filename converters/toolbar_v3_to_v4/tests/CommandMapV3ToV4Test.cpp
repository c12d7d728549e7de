/*
 * Checks the command numbering from version 3 to version 4 against a table of runs kept as text.
 * CommandRuns expands the text into a map, which is compared with MapCommandV3ToV4 for each id
 * from -0x8000 to 0xFFFF, so ids outside the table are shown to stay as they are. A second test
 * checks that MapBarCommands applies the same numbering to both ids of a button.
 */
#include "CommandMapV3ToV4.h"

#include <gtest/gtest.h>

#include "BarSet.h"
#include "CommandRuns.h"

namespace {

// The map from version 3 to version 4, as runs; ids not listed stay.
const char kVersion3To4[] =
    "231-233 -> 228; 236-240 -> 229-233; 241 -> 229; 243 -> 229; 244-251 -> 234-241; "
    "253-254 -> 242-243; 258-266 -> 244-252; 267-269 -> 252; 270-280 -> 253-263; 281 -> 265; "
    "282-286 -> 267-271; 287-288 -> 274-275; 289-297 -> 227; 298-303 -> 280-285; 304 -> 278; "
    "305 -> 277; 306-313 -> 286-293; 314 -> 279; 315-316 -> 294-295; 318-319 -> 296-297; "
    "320 -> 305; 322-325 -> 308; 327 -> 278; 333-336 -> 300-303; 337-341 -> 310-314; "
    "342-345 -> 306-309; 346-362 -> 315-331; 364-374 -> 333-343; 18116-18124 -> 18115-18123; "
    "18201-18202 -> 18200-18201; 18204 -> 18202; 18205 -> 203; 18206-18217 -> 18203-18214; "
    "18219 -> 18226; 18220-18229 -> 18216-18225; 18230 -> 18229; 18414 -> 18445; "
    "18415-18416 -> 18414-18415; 18418-18419 -> 18441-18442; 18420 -> 18427; 18421 -> 18420; "
    "18422 -> 18443; 18423 -> 18429; 18424 -> 18431; 18425 -> 18446; 18503 -> 203; "
    "18504-18516 -> 18503-18515; 18602 -> 203; 18603-18620 -> 18602-18619; 18703 -> 203; "
    "18704-18715 -> 18703-18714; 18802 -> 203; 18803-18812 -> 18802-18811; "
    "18813-18814 -> 18816-18817";

TEST(CommandMapV3ToV4, EveryIdMapsAsTheRunsSay)
{
    // A run with one target sends all its ids there, so 231, 232 and 233 become 228; a run with a
    // target range shifts them, so 238 in 236-240 becomes 231.
    const std::map<int32_t, int32_t> runs = fixtures::CommandRuns(kVersion3To4);
    ASSERT_EQ(235u, runs.size());
    int changed = 0;
    for (int32_t id = -0x8000; id <= 0xFFFF; ++id) {
        const auto run = runs.find(id);
        ASSERT_EQ(run == runs.end() ? id : run->second, MapCommandV3ToV4(id)) << id;
        changed += MapCommandV3ToV4(id) != id;
    }
    // Equal to the table's size only if no run maps an id to itself.
    EXPECT_EQ(235, changed);
}

TEST(CommandMapV3ToV4, BarMapsBothIdsOfEveryButton)
{
    BarEntry bar;
    bar.buttons.resize(3);
    bar.buttons[0].kind = 6;
    bar.buttons[0].command = 18205; bar.buttons[0].secondCommand = 289;
    bar.buttons[1].iconLength = 1086;
    bar.buttons[1].command = 231;   bar.buttons[1].secondCommand = 18802;
    // Neither 203 nor 400 is the source of a run, so both must stay, although 203 is the target of
    // several.
    bar.buttons[2].command = 203;   bar.buttons[2].secondCommand = 400;
    // The map is meant for one pass: a second would change some ids again, as 238 becomes 231 and
    // 231 becomes 228.
    MapBarCommands(&bar);
    EXPECT_EQ(203, bar.buttons[0].command);
    EXPECT_EQ(227, bar.buttons[0].secondCommand);
    EXPECT_EQ(228, bar.buttons[1].command);
    EXPECT_EQ(203, bar.buttons[1].secondCommand);
    EXPECT_EQ(203, bar.buttons[2].command);
    EXPECT_EQ(400, bar.buttons[2].secondCommand);
}

}  // namespace
