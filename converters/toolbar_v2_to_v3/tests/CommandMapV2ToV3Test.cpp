/*
 * Checks MapCommandV2ToV3 against a readable table of id runs. The text is parsed into a map from
 * old to new id, and then every 16-bit id is looked up in both, so ids outside the runs are proved
 * to stay unchanged as well.
 */
#include "CommandMapV2ToV3.h"

#include <gtest/gtest.h>

#include "CommandRuns.h"

namespace {

// The map from version 2 to version 3, as runs.
const char kVersion2To3[] =
    "200-215 -> 200-215; 216-220 -> 217-221; 221-223 -> 223-225; 224-225 -> 236-237; "
    "226 -> 240; 227 -> 0; 228-229 -> 238-239; 230 -> 227; 231 -> 232; 232 -> 243; "
    "233 -> 243; 234 -> 230; 235 -> 232; 236 -> 252; 237-244 -> 244-251; 245 -> 235; "
    "246 -> 253; 247 -> 234; 248-249 -> 258-259; 250-251 -> 254-255; 252 -> 260; "
    "253-263 -> 281-291; 264-272 -> 295-303; 273-275 -> 306-308; 276 -> 310; 277 -> 309; "
    "278-286 -> 311-319; 287 -> 321; 288 -> 320; 289-292 -> 327-330; 293 -> 322; "
    "294-295 -> 325-326; 296-304 -> 331-339; 305 -> 345; 306 -> 344; 307-312 -> 346-351; "
    "313 -> 353; 314 -> 364; 315-319 -> 366-370; 320 -> 372";

TEST(CommandMapV2ToV3, EveryIdMapsAsTheRunsSay)
{
    const std::map<int32_t, int32_t> runs = fixtures::CommandRuns(kVersion2To3);
    // 200 to 320 is 121 ids without a gap, so these three checks catch a mistyped run before the
    // table is relied on.
    ASSERT_EQ(121u, runs.size());
    EXPECT_EQ(200, runs.begin()->first);
    EXPECT_EQ(320, runs.rbegin()->first);
    int changed = 0;
    // The counter is wider than the ids on purpose: a uint16_t would wrap from 0xFFFF to 0 and
    // never end the loop.
    for (int32_t id = 0; id <= 0xFFFF; ++id) {
        const auto run = runs.find(id);
        ASSERT_EQ(run == runs.end() ? id : run->second, MapCommandV2ToV3((uint16_t)id)) << id;
        changed += MapCommandV2ToV3((uint16_t)id) != id;
    }
    EXPECT_EQ(105, changed);   // the runs name 121 ids; 16 of them stay
}

}  // namespace
