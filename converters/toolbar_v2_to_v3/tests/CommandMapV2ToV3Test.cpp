#include "CommandMapV2ToV3.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandMapV2ToV3, Samples)
{
    const struct { uint16_t from, to; } cases[] = {
        {199, 199}, {200, 200}, {215, 215}, {216, 217}, {220, 221}, {221, 223},
        {224, 236}, {226, 240}, {227, 0}, {230, 227}, {231, 232}, {232, 243},
        {233, 243}, {235, 232}, {237, 244}, {244, 251}, {252, 260}, {253, 281},
        {263, 291}, {277, 309}, {287, 321}, {288, 320}, {293, 322}, {305, 345},
        {306, 344}, {313, 353}, {314, 364}, {319, 370}, {320, 372}, {321, 321},
        {18205, 18205}, {0, 0}, {65535, 65535},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.to, MapCommandV2ToV3(c.from)) << c.from;
}

TEST(CommandMapV2ToV3, OnlyIdsFrom200To320ChangeAnd105OfThemDo)
{
    int changed = 0;
    for (unsigned id = 0; id <= 0xFFFF; ++id) {
        if (MapCommandV2ToV3((uint16_t)id) != id) {
            ++changed;
            EXPECT_TRUE(id >= 200 && id <= 320) << id;
        }
    }
    EXPECT_EQ(105, changed);
}

}  // namespace
