/*
 * Checks how cover sheet objects are turned into fixed-size clipboard records and back. A test
 * fills an object, converts it into a byte vector, looks at chosen offsets, then reads the vector
 * into a second object and compares. The reader is strict about size, string ends and the variable
 * text type, but replaces other values that are out of range. Nothing here touches the real
 * clipboard or the editor's global state.
 */
#include "ClipRecords.h"

#include <gtest/gtest.h>

#include <string.h>

#include <vector>

namespace {

// Joins four bytes, lowest first: 64 00 00 00 in hex gives 100. The top byte is made unsigned
// before its shift so that a value of 0x80 or more doesn't overflow an int. The caller must have
// checked that at + 3 lies inside the vector.
int32_t I32At(const std::vector<BYTE>& b, size_t at)
{
    return (int32_t)(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24);
}

TEST(ClipRecords, FormatsInPasteOrder)
{
    const char* names[] = {"dvcvrbmp", "dvcvrtxt", "dvcvrmeta", "dvcvrtxtv", "dvcvrbox"};
    const size_t sizes[] = {304, 1104, 316, 236, 36};
    for (int i = 0; i < CLIP_FORMAT_COUNT; ++i) {
        EXPECT_STREQ(names[i], ClipFormatName(i));
        EXPECT_EQ(sizes[i], ClipRecordSize(i));
        // Going from index to kind and back must end at the same index, so no two formats may
        // share a kind.
        EXPECT_EQ(i, ClipFormatOfKind(ClipFormatKind(i)));
    }
}

// The display rectangle takes bytes 0 to 15 and the page rectangle 16 to 31, so the page's bottom
// edge is at 16 + 3 * 4 = 28. Line width and corners follow as single bytes.
TEST(ClipRecords, BoxLayout)
{
    BoxObject box = {};
    box.displayRect = RECT{1, 2, 3, 4};
    box.pageRect = RECT{100, 200, 400, 400};
    box.lineWidth = 7;
    box.corners = 1;
    std::vector<BYTE> b;
    BoxToClipRecord(box, b);
    ASSERT_EQ(36u, b.size());
    EXPECT_EQ(1, I32At(b, 0));
    EXPECT_EQ(100, I32At(b, 16));
    EXPECT_EQ(400, I32At(b, 28));
    EXPECT_EQ(7, b[32]);
    EXPECT_EQ(1, b[33]);
    BoxObject back;
    ASSERT_TRUE(ClipRecordToBox(b.data(), b.size(), &back));
    EXPECT_EQ(100, back.pageRect.left);
    EXPECT_EQ(7, back.lineWidth);
    // One byte short of the full 36 is already refused.
    EXPECT_FALSE(ClipRecordToBox(b.data(), 35, &back));
}

TEST(ClipRecords, EveryRecordHasItsSizeAndRoundTrips)
{
    BitmapObject bitmap = {};
    strcpy(bitmap.path, "c:\\pictures\\logo.bmp");
    bitmap.sizing = 2;
    bitmap.pageRect = RECT{5, 6, 7, 8};
    MetafileObject meta = {};
    strcpy(meta.path, "c:\\pictures\\logo.wmf");
    meta.sizing = 1;
    meta.frameRect = RECT{0, 0, 50, 60};
    TextObject text = {};
    char content[TEXT_BLOCK_SIZE] = "Hello\r\nWorld";
    // The object holds only a pointer, so this array has to outlive the conversion.
    text.text = content;
    strcpy(text.faceName, "Arial");
    text.weight = 700;
    text.strikeout = 1;
    text.pointSize = 14;
    text.flags = CTF_WORDWRAP | CTF_CENTER;
    text.colour = 0x0000FF;
    text.borderWidth = 3;
    VarTextObject v = {};
    strcpy(v.label, "To: ");
    strcpy(v.sample, "Recipient Name");
    v.type = 0;
    v.border = 0x11;
    v.borderWidth = 2;
    v.underline = 1;
    strcpy(v.faceName, "Arial");

    std::vector<BYTE> b;
    BitmapToClipRecord(bitmap, b);
    EXPECT_EQ(304u, b.size());
    // The path fills bytes 40 to 299, and the sizing byte comes at 301.
    EXPECT_EQ(2, b[301]);
    BitmapObject bitmapBack;
    ASSERT_TRUE(ClipRecordToBitmap(b.data(), b.size(), &bitmapBack));
    EXPECT_STREQ(bitmap.path, bitmapBack.path);
    EXPECT_EQ(5, bitmapBack.pageRect.left);

    b.clear();
    MetafileToClipRecord(meta, b);
    EXPECT_EQ(316u, b.size());
    // Offset 44 is the right edge of the frame rectangle.
    EXPECT_EQ(50, I32At(b, 44));
    MetafileObject metaBack;
    ASSERT_TRUE(ClipRecordToMetafile(b.data(), b.size(), &metaBack));
    EXPECT_EQ(60, metaBack.frameRect.bottom);

    b.clear();
    TextObjectToClipRecord(text, b);
    ASSERT_EQ(1104u, b.size());
    EXPECT_EQ(1, b[1094]);   // strikeout before underline
    EXPECT_EQ(0, b[1095]);
    EXPECT_EQ(14, b[1096]);
    TextObject textBack;
    char textOut[TEXT_BLOCK_SIZE];
    ASSERT_TRUE(ClipRecordToTextObject(b.data(), b.size(), &textBack, textOut));
    EXPECT_STREQ("Hello\r\nWorld", textOut);
    EXPECT_EQ(700, textBack.weight);
    EXPECT_EQ(0x0000FFu, textBack.colour);

    b.clear();
    VarTextToClipRecord(v, b);
    ASSERT_EQ(236u, b.size());
    EXPECT_EQ(0x11, b[184]);
    EXPECT_EQ(1, b[224]);    // underline before strikeout
    VarTextObject vBack;
    ASSERT_TRUE(ClipRecordToVarText(b.data(), b.size(), &vBack));
    EXPECT_STREQ("Recipient Name", vBack.sample);
    EXPECT_EQ(0x11, vBack.border);
}

TEST(ClipRecords, HostileBlocksAreRefused)
{
    TextObject t;
    char text[TEXT_BLOCK_SIZE];
    std::vector<BYTE> ten(10, 'x');
    EXPECT_FALSE(ClipRecordToTextObject(ten.data(), ten.size(), &t, text));
    // This block has the right size, so it is refused for its text alone: no zero byte ends it.
    std::vector<BYTE> unterminated(1104, 'x');
    EXPECT_FALSE(ClipRecordToTextObject(unterminated.data(), unterminated.size(), &t, text));

    VarTextObject v = {};
    strcpy(v.label, "To: ");
    v.type = 11;   // no such variable text
    std::vector<BYTE> b;
    // The writer stores the bad type as it stands. It is the reader that refuses it.
    VarTextToClipRecord(v, b);
    VarTextObject back;
    EXPECT_FALSE(ClipRecordToVarText(b.data(), b.size(), &back));

    BitmapObject bitmap = {};
    b.clear();
    BitmapToClipRecord(bitmap, b);
    memset(&b[40], 'p', 260);   // a path without its end
    BitmapObject bitmapBack;
    EXPECT_FALSE(ClipRecordToBitmap(b.data(), b.size(), &bitmapBack));
}

// These values are corrected, not refused. A line width of 200 becomes 4, corners 9 becomes 1,
// border 7 becomes none, a border width of 0 becomes 4, and the flags 0x000F are cleared.
TEST(ClipRecords, RangesAreHeld)
{
    BoxObject box = {};
    box.lineWidth = 200;
    box.corners = 9;
    std::vector<BYTE> b;
    BoxToClipRecord(box, b);
    BoxObject back;
    ASSERT_TRUE(ClipRecordToBox(b.data(), b.size(), &back));
    EXPECT_EQ(4, back.lineWidth);
    EXPECT_EQ(1, back.corners);

    TextObject text = {};
    char content[TEXT_BLOCK_SIZE] = "t";
    text.text = content;
    text.border = 7;
    text.borderWidth = 0;
    text.flags = 0x000F;
    b.clear();
    TextObjectToClipRecord(text, b);
    TextObject textBack;
    char out[TEXT_BLOCK_SIZE];
    ASSERT_TRUE(ClipRecordToTextObject(b.data(), b.size(), &textBack, out));
    EXPECT_EQ(BORDER_NONE, textBack.border);
    EXPECT_EQ(4, textBack.borderWidth);
    EXPECT_EQ(0, textBack.flags);
}

} // namespace
