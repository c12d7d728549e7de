// The Vimble Bar description the build draws for the program, read back
// with the toolbar file reader.
#include "IconImage.h"
#include "ToolbarFile.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

namespace {

// Reads in binary mode so no byte is translated. A file that can't be opened gives an empty
// vector, which the caller's size check then reports.
std::vector<uint8_t> ReadBarFile()
{
    std::vector<uint8_t> bytes;
    std::string path = PEMBRAKE_BAR_FILE;
#ifdef _WIN32
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;   // a Unix path reaches Wine through drive Z:
#endif
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    // An int, so that the byte 0xFF stays distinct from EOF.
    int c;
    while ((c = fgetc(f)) != EOF)
        bytes.push_back((uint8_t)c);
    fclose(f);
    return bytes;
}

TEST(BarDescription, ParsesToItsEndWithElevenItems)
{
    std::vector<uint8_t> bytes = ReadBarFile();
    ASSERT_EQ(3818u, bytes.size());
    ToolbarFile file;
    ASSERT_EQ(ToolbarFileError::kNone, ToolbarFile::Parse(bytes.data(), bytes.size(), &file));
    // Stops here on a mismatch, since the loop uses the same index into the eleven expected
    // commands.
    ASSERT_EQ(11u, file.buttons.size());
    EXPECT_EQ(9, file.header.secondCount);
    const uint16_t commands[] = {198, 199, 200, 201, 202, 206, 207, 208, 209, 210, 232};
    int icons = 0;
    for (size_t i = 0; i < file.buttons.size(); ++i) {
        const ToolbarButton& b = file.buttons[i];
        EXPECT_EQ(commands[i], b.record.command) << i;
        EXPECT_EQ(i == 0 ? kButtonQuickDial : i == 1 ? kButtonScript : kButtonCommand, b.record.kind) << i;
        ASSERT_FALSE(b.blockA.empty());
        // The closing zero byte is what lets blockA be compared as a C string at the end of the
        // test.
        EXPECT_EQ(0, b.blockA.back()) << i;
        EXPECT_EQ(i < 2 ? 0u : 1u, b.blockB.size()) << i;
        // An icon is optional. Only commands 200 to 202 may carry one, and a total of three means
        // that each of them does.
        if (!b.icon.empty()) {
            ++icons;
            EXPECT_EQ(1086u, b.icon.size());
            EXPECT_TRUE(IsIconImage(b.icon.data(), b.icon.size())) << i;
            EXPECT_TRUE(b.record.command >= 200 && b.record.command <= 202) << i;
        }
    }
    EXPECT_EQ(3, icons);
    EXPECT_STREQ("Run Script", (const char*)file.buttons[1].blockA.data());
    EXPECT_STREQ("Exit Cover Sheet Editor", (const char*)file.buttons[5].blockA.data());
}

} // namespace
