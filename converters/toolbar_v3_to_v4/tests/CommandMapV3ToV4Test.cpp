#include "CommandMapV3ToV4.h"

#include <gtest/gtest.h>

#include "BarSet.h"

namespace {

TEST(CommandMapV3ToV4, Samples)
{
    const struct { int32_t from, to; } cases[] = {
        {18205, 203}, {18503, 203}, {18602, 203}, {18703, 203}, {18802, 203}, {203, 203},
        {289, 227}, {293, 227}, {297, 227}, {231, 228}, {232, 228}, {233, 228},
        {230, 230}, {234, 234}, {236, 229}, {240, 233}, {241, 229}, {242, 242}, {243, 229},
        {244, 234}, {251, 241}, {252, 252}, {267, 252}, {269, 252}, {281, 265}, {304, 278},
        {317, 317}, {320, 305}, {321, 321}, {322, 308}, {325, 308}, {327, 278}, {363, 363},
        {364, 333}, {374, 343}, {375, 375}, {18116, 18115}, {18124, 18123}, {18218, 18218},
        {18219, 18226}, {18230, 18229}, {18414, 18445}, {18417, 18417}, {18425, 18446},
        {18504, 18503}, {18516, 18515}, {18620, 18619}, {18715, 18714}, {18812, 18811},
        {18813, 18816}, {18814, 18817}, {18815, 18815}, {0, 0}, {-1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.to, MapCommandV3ToV4(c.from)) << c.from;
}

TEST(CommandMapV3ToV4, ChangesExactly235Ids)
{
    int changed = 0;
    for (int32_t id = 0; id <= 0xFFFF; ++id)
        changed += MapCommandV3ToV4(id) != id;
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
    bar.buttons[2].command = 203;   bar.buttons[2].secondCommand = 400;
    MapBarCommands(&bar);
    EXPECT_EQ(203, bar.buttons[0].command);
    EXPECT_EQ(227, bar.buttons[0].secondCommand);
    EXPECT_EQ(228, bar.buttons[1].command);
    EXPECT_EQ(203, bar.buttons[1].secondCommand);
    EXPECT_EQ(203, bar.buttons[2].command);
    EXPECT_EQ(400, bar.buttons[2].secondCommand);
}

}  // namespace
