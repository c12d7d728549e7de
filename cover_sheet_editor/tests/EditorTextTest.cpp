/*
 * Checks the editor's text and number conversions against fixed inputs, with no window or real
 * font involved. Tests with many cases walk a local table and stream the input into most failure
 * messages, so a broken row can be told from its neighbours. The tests share no state, and each
 * passes its own buffers or structs for the helpers to fill.
 */
#include "EditorText.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {

TEST(EditorText, ViewModeCodes)
{
    // Codes 999 and 0 are in neither mapping and must fall back to the middle view, 230; the
    // reverse direction falls back to 301 in the same way.
    const struct {
        int code, menu;
    } cases[] = {{300, 229}, {301, 230}, {302, 231}, {999, 230}, {0, 230}};
    for (const auto& c : cases)
        EXPECT_EQ(c.menu, ViewCodeToMenuId(c.code)) << c.code;
    EXPECT_EQ(300, MenuIdToViewCode(229));
    EXPECT_EQ(301, MenuIdToViewCode(230));
    EXPECT_EQ(302, MenuIdToViewCode(231));
    EXPECT_EQ(301, MenuIdToViewCode(12));
}

TEST(EditorText, StartSizeIsHeldOnTheScreen)
{
    // A zero width or height takes what is left of the 1280 by 1024 screen: top 10 gives height
    // 1014. An empty value is a separate case, with height 944 where a missing height at top 0
    // gives 1024.
    const struct {
        const char* value;
        StartSize size;
    } cases[] = {
        {"50,60,640,480", {50, 60, 640, 480}},
        {"-5 10 0 0", {0, 10, 1280, 1014}},
        {"", {0, 0, 1280, 944}},
        {"1270 5 100 100", {0, 5, 100, 100}},        // a left too near the right edge
        {"100 100 2000 900", {100, 100, 1180, 900}}, // a width past the edge
        {"100 x 300", {100, 0, 300, 1024}},          // unreadable and missing numbers count as 0
    };
    for (const auto& c : cases) {
        StartSize s = ParseStartSize(c.value, 1280, 1024);
        EXPECT_EQ(c.size.left, s.left) << c.value;
        EXPECT_EQ(c.size.top, s.top) << c.value;
        EXPECT_EQ(c.size.width, s.width) << c.value;
        EXPECT_EQ(c.size.height, s.height) << c.value;
    }
}

TEST(EditorText, FontStyleRoundTrip)
{
    int weight;
    BYTE italic, underline, strikeout;
    // 12688 is 400 + 0x1000 + 0x2000: the weight sits in the low bits, with italic and underline
    // as flags above it. Strikeout is 0x4000.
    UnpackFontStyle(12688, &weight, &italic, &underline, &strikeout);
    EXPECT_EQ(400, weight);
    EXPECT_EQ(1, italic);
    EXPECT_EQ(1, underline);
    EXPECT_EQ(0, strikeout);
    EXPECT_EQ(12688, PackFontStyle(weight, italic, underline, strikeout));
    EXPECT_EQ(700 | 0x4000, PackFontStyle(700, 0, 0, 1));
}

TEST(EditorText, DefaultFaceByVersion)
{
    EXPECT_EQ(IDS_FACE_HELV, DefaultFaceStringId(3, 0));
    EXPECT_EQ(IDS_FACE_ARIAL, DefaultFaceStringId(3, 10));
    // The major number decides first: 4.0 gets Arial although its minor number is below 10.
    EXPECT_EQ(IDS_FACE_ARIAL, DefaultFaceStringId(4, 0));
    EXPECT_EQ(IDS_FACE_ARIAL, DefaultFaceStringId(6, 1));
}

TEST(EditorText, JoinPath)
{
    const struct {
        const char *folder, *name, *joined;
    } cases[] = {{"C:\\DV", "DV4.hlp", "C:\\DV\\DV4.hlp"},
                 {"C:\\DV\\", "DV4.hlp", "C:\\DV\\DV4.hlp"},
                 {"C:", "\\\\DV4.hlp", "C:DV4.hlp"},
                 {"", "DV4.hlp", "DV4.hlp"}};
    for (const auto& c : cases) {
        char out[260];
        JoinPath(c.folder, c.name, out, sizeof out);
        EXPECT_STREQ(c.joined, out);
    }
    // Eight bytes hold seven characters and the NUL, so the joined path is cut inside the folder.
    char small[8];
    JoinPath("C:\\folder", "name", small, sizeof small);
    EXPECT_STREQ("C:\\fold", small);
}

TEST(EditorText, CommandLineForms)
{
    CommandLine line;
    // ASSERT stops the test on a failed parse, so the fields below are not read from a stale line.
    ASSERT_TRUE(ParseCommandLine("/~", "C:\\CVR", &line));
    EXPECT_EQ(CMDLINE_DEFAULT_PATH, line.kind);
    ASSERT_TRUE(ParseCommandLine("/@65538", "C:\\CVR", &line));
    EXPECT_EQ(CMDLINE_CALLER, line.kind);
    EXPECT_EQ(65538u, line.caller);
    ASSERT_TRUE(ParseCommandLine("\"Logo.cvr\"", "C:\\CVR", &line));
    EXPECT_EQ(CMDLINE_FILE, line.kind);
    EXPECT_STREQ("C:\\CVR\\Logo.cvr", line.path);
    EXPECT_STREQ("Logo.cvr", line.name);
    ASSERT_TRUE(ParseCommandLine("D:sheets\\memo.cvr", "C:\\CVR", &line));
    EXPECT_STREQ("D:\\sheets\\memo.cvr", line.path);
    EXPECT_STREQ("memo.cvr", line.name);
    ASSERT_TRUE(ParseCommandLine("", "C:\\CVR", &line));
    EXPECT_EQ(CMDLINE_NONE, line.kind);
    std::string longName(300, 'a');
    EXPECT_FALSE(ParseCommandLine(longName.c_str(), "C:\\CVR", &line));
}

TEST(EditorText, NotesField)
{
    EXPECT_EQ("Dorvane Plus Fax Cover Sheet", NotesFieldText(";Dorvane Plus Fax Cover Sheet"));
    EXPECT_EQ("first", NotesFieldText(";first\r\nsecond"));
    EXPECT_EQ("", NotesFieldText("no semicolon"));
    char notes[CVR_NOTES_SIZE];
    std::string sixty(60, 'n');
    NotesFromField(sixty.c_str(), notes);
    EXPECT_EQ(';', notes[0]);
    // Building a string from notes + 1 also depends on the NUL that must follow the 48 kept
    // characters.
    EXPECT_EQ(std::string(48, 'n'), std::string(notes + 1));
    NotesFromField("line one\nline two", notes);
    EXPECT_STREQ(";line one", notes);
}

TEST(EditorText, FilterStringHasItsNuls)
{
    std::string f = ExpandFilterString("Cover Sheet (*.CVR)%*.CVR%");
    // The explicit length keeps the embedded NULs: 19 + 1 + 5 + 1 characters, plus one closing
    // NUL.
    EXPECT_EQ(std::string("Cover Sheet (*.CVR)\0*.CVR\0\0", 27), f);   // and c_str ends it once more
}

// A fixed 7 units per character makes the limit predictable: 100 units fit 14 characters (98), and
// the three dots count among them.
int CharWidth(const char* text, void*) { return (int)strlen(text) * 7; }

TEST(EditorText, ShortenPathToFit)
{
    EXPECT_EQ("logo.bmp", ShortenPathToFit("C:\\pictures\\logo.bmp", 100, CharWidth, nullptr));
    std::string shown = ShortenPathToFit("C:\\p\\a_very_long_picture_file_name.bmp", 100, CharWidth, nullptr);
    EXPECT_EQ("a_very_long...", shown);
    EXPECT_LE(CharWidth(shown.c_str(), nullptr), 100);
}

} // namespace
