// The frame's help contexts, dock-layout repair and DDE command rules.
#include "FrameRules.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(FrameRulesTest, HelpContexts)
{
    struct { unsigned id, context; } cases[] = {
        {16, 11606}, {57616, 11610}, {57617, 11610}, {57619, 11610}, {57620, kHelpContents},
        {61441, 11603}, {32788, 11650}, {1, kHelpContents}, {0x30000 + 57601, 11600}, {16246, 16246},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.context, HelpContextFor(c.id)) << c.id;
}

TEST(FrameRulesTest, DockRepair)
{
    // Dock bars 0xE81B (top) and 0xE81C (bottom); bar 0xE80B last in the top one.
    std::vector<DockRecord> records = {
        {0xE81B, 0, {0xE80B, 0xE80C, 0xE80B, 0, 0, 0}},
        {0xE81C, 0, {0x1E80B, 0xE80D, 0}},
        {0xE80B, 0xE81B, {}},
        {0xE80C, 0xE81B, {}},
    };
    RepairDockRecords(records);
    EXPECT_EQ((std::vector<unsigned>{0xE80B, 0xE80C, 0}), records[0].bars);
    EXPECT_EQ((std::vector<unsigned>{0, 0xE80D, 0}), records[1].bars);
    EXPECT_TRUE(records[2].bars.empty());

    // A kept place in the dock bar it belongs to stays; the last entry of a
    // list is never cleared as a place.
    std::vector<DockRecord> kept = {
        {0xE81B, 0, {0x1E80B, 0}},
        {0xE81C, 0, {0x1E80B}},
        {0xE80B, 0xE81B, {}},
    };
    RepairDockRecords(kept);
    EXPECT_EQ((std::vector<unsigned>{0x1E80B, 0}), kept[0].bars);
    EXPECT_EQ((std::vector<unsigned>{0x1E80B, 0}), kept[1].bars);
}

TEST(FrameRulesTest, DdeBlockMustEndInside)
{
    CString command;
    const char good[] = "open C:\\a.fax";
    EXPECT_TRUE(ReadDdeCommand(good, sizeof good, command));
    EXPECT_STREQ("open C:\\a.fax", command);
    char unterminated[8];
    std::memset(unterminated, 'x', sizeof unterminated);
    EXPECT_FALSE(ReadDdeCommand(unterminated, sizeof unterminated, command));
    EXPECT_STREQ("", command);
    EXPECT_FALSE(ReadDdeCommand(nullptr, 10, command));
    EXPECT_FALSE(ReadDdeCommand(good, 0, command));
}

TEST(FrameRulesTest, DdeVerbs)
{
    struct { const char* text; DdeVerb verb; const char* arg; } cases[] = {
        {"OPEN C:\\t\\a.fax", kDdeOpen, "C:\\t\\a.fax"}, {"open ", kDdeOpen, ""},
        {"open", kDdeUnknown, ""}, {"QueryClose", kDdeQueryClose, ""}, {"close", kDdeClose, ""},
        {"minimize", kDdeMinimize, ""}, {"bogus", kDdeUnknown, ""},
        {"[open(\"a.fax\")]", kDdeBracketed, ""}, {"", kDdeUnknown, ""}, {"close ", kDdeUnknown, ""},
    };
    for (const auto& c : cases) {
        CString arg;
        EXPECT_EQ(c.verb, ParseDdeCommand(c.text, arg)) << c.text;
        EXPECT_STREQ(c.arg, arg) << c.text;
    }
}
