/*
 * Checks that ToolbarFile reads and writes the stored layout byte for byte. The fixtures build the
 * input without the format code, Parse turns it into a ToolbarFile, and the tests compare its
 * fields or the error returned; the writing tests compare the bytes from Serialize with fixture
 * bytes. EditorBarHeader and EditorBarButtons supply the shared sample, and the damaged files are
 * made from it too. The fixtures write the header's count as given, so it has to be kept in step
 * with the button list by hand.
 */
#include "ToolbarFile.h"

#include <gtest/gtest.h>

#include "ToolbarFixtures.h"

namespace {

using fixtures::Bytes;
using fixtures::Text;

// The cover sheet editor's bar: a quick-dial and a script item with a label
// only, three buttons with icons and six without, 3818 bytes in all.
std::vector<fixtures::Button> EditorBarButtons()
{
    std::vector<fixtures::Button> buttons(11);
    buttons[0].kind = 6;
    buttons[0].blockA = Text("Quick Dial");
    buttons[1].kind = 7;
    buttons[1].blockA = Text("Script");
    const char* labels[9] = {"New cover sheet", "Open cover sheet", "Save cover sheet",
                             "Print preview", "Text object", "Variable text", "Box object",
                             "Insert a bitmap", "Insert metafile"};
    for (int i = 0; i < 9; ++i) {
        fixtures::Button& b = buttons[2 + i];
        b.command = (uint16_t)(200 + i);
        b.secondCommand = (uint16_t)(200 + i);
        b.blockA = Text(labels[i]);
        b.blockB = Text("");
        // The shade differs per icon, so three icons of equal size can still be told apart when a
        // test looks for a mix-up.
        if (i < 3)
            b.icon = fixtures::Icon1086((uint8_t)i);
    }
    return buttons;
}

fixtures::Header EditorBarHeader()
{
    fixtures::Header h;
    // Must equal the size of the list from EditorBarButtons; a larger count makes Parse look for a
    // record that is not there.
    h.buttonCount = 11;
    h.secondCount = 9;
    return h;
}

TEST(ToolbarFile, EditorBarParsesExactlyToItsEnd)
{
    Bytes bytes = fixtures::File(EditorBarHeader(), EditorBarButtons());
    // 48 header bytes, 11 x 32 = 352 for the records, 3 x 1086 = 3258 for the icons and 160 for
    // the texts make 3818.
    ASSERT_EQ(3818u, bytes.size());

    ToolbarFile file;
    ASSERT_EQ(ToolbarFileError::kNone, ToolbarFile::Parse(bytes.data(), bytes.size(), &file));
    EXPECT_EQ(kToolbarMagic, file.header.magic);
    EXPECT_EQ(11, file.header.buttonCount);
    EXPECT_EQ(9, file.header.secondCount);
    ASSERT_EQ(11u, file.buttons.size());
    EXPECT_EQ(kButtonQuickDial, file.buttons[0].record.kind);
    EXPECT_EQ(kButtonScript, file.buttons[1].record.kind);
    EXPECT_EQ(Text("Quick Dial"), file.buttons[0].blockA);
    EXPECT_TRUE(file.buttons[1].blockB.empty());
    for (int i = 2; i < 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kButtonCommand, file.buttons[i].record.kind);
        EXPECT_EQ(i < 5 ? 1086u : 0u, file.buttons[i].icon.size());
        EXPECT_EQ(Text(""), file.buttons[i].blockB);
    }
    // Button 4 is the third one with an icon and was built with shade 2; a parser that lost its
    // place among the blocks would return other bytes here.
    EXPECT_EQ(fixtures::Icon1086(2), file.buttons[4].icon);
    EXPECT_EQ(Text("Insert metafile"), file.buttons[10].blockA);
}

// Nearly every byte of the header fields and the record gets a value of its own, so two swapped
// fields or a reversed byte order cannot pass unnoticed.
TEST(ToolbarFile, EveryFieldComesFromItsOffset)
{
    fixtures::Header h;
    h.barIndex = 0x0102;
    // The count has to be true even here, because Parse reads that many records.
    h.buttonCount = 1;
    h.secondCount = 0x0304;
    h.flag10 = 0x05;
    h.flag11 = 0x06;
    h.counters[0] = 0x0708; h.counters[1] = 0x090A; h.counters[2] = 0x0B0C; h.counters[3] = 0x0D0E;
    fixtures::Button b;
    b.kind = 0x11; b.flag1 = 0x12; b.flag2 = 0x13; b.flag3 = 0x14;
    b.command = 0x1516; b.secondCommand = 0x1718;
    // The negative values show that the rectangle is read as signed: -2 is stored as 0xFFFE and
    // -32768 as 0x8000.
    b.left = -2; b.top = 0x191A; b.right = 0x1B1C; b.bottom = -32768;
    // These offsets point far beyond the 90 bytes of this file. It still parses, so the blocks are
    // found by their order and lengths, and the offsets are only carried along.
    b.blockBOffset = 0x1D1E; b.blockAOffset = 0x1F20; b.handle = 0x21222324; b.iconOffset = 0x2526;
    // Five bytes cannot hold an icon directory, yet the file parses: the format treats icon data
    // as plain bytes.
    b.icon = {0, 0, 1, 0, 9};
    b.blockA = Text("ab");
    b.blockB = Text("c");
    Bytes bytes = fixtures::File(h, {b});

    ToolbarFile file;
    ASSERT_EQ(ToolbarFileError::kNone, ToolbarFile::Parse(bytes.data(), bytes.size(), &file));
    const ToolbarFileHeader& fh = file.header;
    EXPECT_EQ(0x0102, fh.barIndex);
    EXPECT_EQ(0x0304, fh.secondCount);
    EXPECT_EQ(0x05, fh.flags[0]);
    EXPECT_EQ(0x06, fh.flags[1]);
    EXPECT_EQ(0x0708, fh.barCounters[0]);
    EXPECT_EQ(0x0D0E, fh.barCounters[3]);
    const ToolbarButtonRecord& r = file.buttons[0].record;
    EXPECT_EQ(0x11, r.kind);
    EXPECT_EQ(0x12, r.flag1);
    EXPECT_EQ(0x13, r.flag2);
    EXPECT_EQ(0x14, r.flag3);
    EXPECT_EQ(0x1516, r.command);
    EXPECT_EQ(0x1718, r.secondCommand);
    EXPECT_EQ(-2, r.left);
    EXPECT_EQ(0x191A, r.top);
    EXPECT_EQ(0x1B1C, r.right);
    EXPECT_EQ(-32768, r.bottom);
    EXPECT_EQ(0x1D1E, r.blockBOffset);
    EXPECT_EQ(0x1F20, r.blockAOffset);
    EXPECT_EQ(0x21222324u, r.runtimeHandle);
    // The lengths count the terminator: "c" takes 2 bytes and "ab" takes 3.
    EXPECT_EQ(2, r.blockBLength);
    EXPECT_EQ(3, r.blockALength);
    EXPECT_EQ(0x2526, r.iconOffset);
    EXPECT_EQ(5, r.iconLength);
    EXPECT_EQ(b.icon, file.buttons[0].icon);
    EXPECT_EQ(b.blockA, file.buttons[0].blockA);
    EXPECT_EQ(b.blockB, file.buttons[0].blockB);
}

// With all three lengths zero, the second record starts at 48 + 32 = 80, and its text of 5 bytes
// ends the file at 117.
TEST(ToolbarFile, RecordWithoutBlocksIsFollowedDirectlyByTheNext)
{
    fixtures::Header h;
    h.buttonCount = 2;
    fixtures::Button empty;
    empty.command = 210;
    fixtures::Button next;
    next.command = 211;
    next.blockA = Text("Next");
    Bytes bytes = fixtures::File(h, {empty, next});
    ASSERT_EQ(48u + 32 + 32 + 5, bytes.size());

    ToolbarFile file;
    ASSERT_EQ(ToolbarFileError::kNone, ToolbarFile::Parse(bytes.data(), bytes.size(), &file));
    EXPECT_EQ(210, file.buttons[0].record.command);
    EXPECT_EQ(211, file.buttons[1].record.command);
    EXPECT_EQ(Text("Next"), file.buttons[1].blockA);
}

TEST(ToolbarFile, UninterpretedBytesChangeNoField)
{
    fixtures::Header clean = EditorBarHeader();
    fixtures::Header junk = clean;
    junk.opaque1 = 0xA5;
    junk.opaque2 = 0x5A;
    std::vector<fixtures::Button> buttons = EditorBarButtons();
    Bytes cleanBytes = fixtures::File(clean, buttons);
    // Set only after cleanBytes was built, so the two files differ in the opaque fills and the
    // handles alone.
    for (fixtures::Button& b : buttons)
        b.handle = 0xDEADBEEF;
    Bytes junkBytes = fixtures::File(junk, buttons);

    ToolbarFile a, b;
    ASSERT_EQ(ToolbarFileError::kNone, ToolbarFile::Parse(cleanBytes.data(), cleanBytes.size(), &a));
    ASSERT_EQ(ToolbarFileError::kNone, ToolbarFile::Parse(junkBytes.data(), junkBytes.size(), &b));
    EXPECT_EQ(a.header.buttonCount, b.header.buttonCount);
    EXPECT_EQ(a.header.secondCount, b.header.secondCount);
    ASSERT_EQ(a.buttons.size(), b.buttons.size());
    for (size_t i = 0; i < a.buttons.size(); ++i) {
        EXPECT_EQ(a.buttons[i].record.command, b.buttons[i].record.command);
        EXPECT_EQ(a.buttons[i].record.TrailingLength(), b.buttons[i].record.TrailingLength());
        EXPECT_EQ(a.buttons[i].icon, b.buttons[i].icon);
        EXPECT_EQ(a.buttons[i].blockA, b.buttons[i].blockA);
    }
    EXPECT_EQ(0xA5, b.header.opaque1[15]);   // kept, for writing back unchanged
    EXPECT_EQ(0xDEADBEEFu, b.buttons[3].record.runtimeHandle);
}

// Fills the parts that carry no meaning for the parser with non-zero values, so a writer that
// dropped or cleared them would fail the comparison.
TEST(ToolbarFile, RoundTripIsByteExact)
{
    fixtures::Header h = EditorBarHeader();
    h.opaque1 = 0x33;
    h.opaque2 = 0x44;
    h.counters[2] = 7;
    std::vector<fixtures::Button> buttons = EditorBarButtons();
    buttons[5].handle = 0x01020304;
    // This button has no icon; its icon offset must survive although the icon length is zero.
    buttons[6].iconOffset = 1086;
    Bytes bytes = fixtures::File(h, buttons);

    ToolbarFile file;
    ASSERT_EQ(ToolbarFileError::kNone, ToolbarFile::Parse(bytes.data(), bytes.size(), &file));
    Bytes written;
    ASSERT_EQ(ToolbarFileError::kNone, file.Serialize(&written));
    EXPECT_EQ(bytes, written);
}

// Serialize has to write a count of 1 and a length of 3, not the stale 9 and 99, so code that
// edits buttons need not update either field.
TEST(ToolbarFile, WritingTakesCountAndLengthsFromTheContents)
{
    ToolbarFile file;
    file.header.buttonCount = 9;   // stale
    ToolbarButton b;
    b.record.command = 300;
    b.record.blockALength = 99;    // stale
    b.blockA = Text("Go");
    file.buttons.push_back(b);

    Bytes written;
    ASSERT_EQ(ToolbarFileError::kNone, file.Serialize(&written));
    fixtures::Header h;
    h.buttonCount = 1;
    fixtures::Button expected;
    expected.command = 300;
    expected.blockA = Text("Go");
    EXPECT_EQ(fixtures::File(h, {expected}), written);

    // 0x10000 is one more than a 16-bit length can hold; cut to 16 bits it would be stored as 0,
    // so the writer has to refuse it.
    file.buttons[0].blockB.assign(0x10000, 'x');
    EXPECT_EQ(ToolbarFileError::kBlockTooLong, file.Serialize(&written));
}

struct RefusedCase {
    const char* what;
    Bytes bytes;
    ToolbarFileError error;
};

// Builds each damaged file together with the one error it must give, so a file refused for the
// wrong reason fails as well.
std::vector<RefusedCase> RefusedCases()
{
    std::vector<RefusedCase> cases;
    std::vector<fixtures::Button> buttons = EditorBarButtons();
    Bytes whole = fixtures::File(EditorBarHeader(), buttons);
    // A cut at 48 leaves a whole header and no record, so from there on the error is kTruncated
    // instead of kShortHeader.
    for (size_t cut : fixtures::FieldBoundaries(buttons)) {
        cases.push_back({"cut at a field boundary", Bytes(whole.begin(), whole.begin() + cut),
                         cut < 48 ? ToolbarFileError::kShortHeader : ToolbarFileError::kTruncated});
    }
    // The file ends cleanly after the eleventh button; only the count shows that a twelfth is due.
    fixtures::Header more = EditorBarHeader();
    more.buttonCount = 12;
    cases.push_back({"more buttons than the file holds", fixtures::File(more, buttons),
                     ToolbarFileError::kTruncated});
    fixtures::Header negative = EditorBarHeader();
    // The count is stored as a signed 16-bit value, so 0xFFFF reads as -1.
    negative.buttonCount = 0xFFFF;
    cases.push_back({"negative count", fixtures::File(negative, buttons), ToolbarFileError::kNegativeCount});
    fixtures::Header wrong = EditorBarHeader();
    // Differs from the right magic in its lowest bit only.
    wrong.magic = 0xE2109F66u;
    cases.push_back({"wrong magic", fixtures::File(wrong, buttons), ToolbarFileError::kBadMagic});
    Bytes trailing = whole;
    trailing.push_back(0);
    cases.push_back({"a byte after the last block", trailing, ToolbarFileError::kTrailingData});
    return cases;
}

TEST(ToolbarFile, DamagedFilesAreRefusedAndLeaveTheTargetAlone)
{
    for (const RefusedCase& c : RefusedCases()) {
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.bytes.size()) + " bytes");
        ToolbarFile file;
        // The sample's bar index is 0, so a Parse that filled in the header before it failed would
        // overwrite the 77.
        file.header.barIndex = 77;
        EXPECT_EQ(c.error, ToolbarFile::Parse(c.bytes.data(), c.bytes.size(), &file));
        EXPECT_EQ(77, file.header.barIndex);
        EXPECT_TRUE(file.buttons.empty());
    }
}

}  // namespace
