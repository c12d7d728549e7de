/*
 * Runs ConvertToolbarV2ToV3 entirely in memory. Most tests build a source from SourceHeader and
 * SourceButtons, pass it through the Convert helper and compare the output with ExpectedV3 byte
 * for byte. The others cut the source short, overstate its button count, limit the sink or make a
 * read throw, and expect false. The header, the buttons and the expected ids belong together, so a
 * change to one usually needs a change to the others.
 */
#include "ToolbarV2ToV3.h"

#include <gtest/gtest.h>

#include <new>

#include "MemoryStream.h"
#include "ToolbarFile.h"
#include "ToolbarFixtures.h"

namespace {

using fixtures::Bytes;
using fixtures::Text;

// buttonCount must agree with the three buttons of SourceButtons. secondCount is deliberately
// different, so a converter that set it from the button count would be caught.
fixtures::Header SourceHeader()
{
    fixtures::Header h;
    h.barIndex = 2;
    h.buttonCount = 3;
    h.secondCount = 2;
    h.flag10 = 0x81;
    h.flag11 = 0x42;
    h.opaque1 = 0xC3;              // bytes the converter passes through untouched
    h.counters[0] = 5; h.counters[3] = 9;
    h.opaque2 = 0x3C;
    return h;
}

// A command button without an icon, one with an icon and a quick-dial item.
std::vector<fixtures::Button> SourceButtons()
{
    std::vector<fixtures::Button> b(3);
    b[0].command = 216;  b[0].secondCommand = 216;
    b[0].flag1 = 1; b[0].flag2 = 2; b[0].flag3 = 3;
    b[0].left = 2; b[0].top = 3; b[0].right = 26; b[0].bottom = 27;
    b[0].blockAOffset = 0; b[0].blockBOffset = 5; b[0].handle = 0x00C0FFEE;
    b[0].blockA = Text("Dial");
    b[0].blockB = Text("");
    b[1].command = 224;  b[1].secondCommand = 227;
    b[1].iconOffset = 0;
    b[1].icon = fixtures::Icon1086();
    b[1].blockA = Text("Hang up");
    b[2].kind = 6;
    b[2].command = 232;  b[2].secondCommand = 233;
    b[2].blockA = Text("Quick Dial");
    return b;
}

// The same file as version 3 writes it: only the ids differ.
Bytes ExpectedV3(const fixtures::Header& header)
{
    // Starts from the source buttons and overrides only the ids that the map changes, so an
    // unintended change to any other field fails the comparison. Button 1 shows the icon rule: 224
    // becomes 236, but 227 stays although the map sends it to 0. Button 2 shows the kind 6 rule:
    // 232 stays, while 233 becomes 243.
    std::vector<fixtures::Button> b = SourceButtons();
    b[0].command = 217;  b[0].secondCommand = 217;   // kind 0, no icon: both ids
    b[1].command = 236;                              // has an icon: second id kept (227)
    b[2].secondCommand = 243;                        // kind 6: command id kept (232)
    return fixtures::File(header, b);
}

// Hands back what reached the sink even when the conversion fails, so that a test can check how
// far it got.
bool Convert(const Bytes& source, Bytes* target, size_t capacity = MemorySink::kUnlimited)
{
    MemorySource in(source);
    MemorySink out(capacity);
    bool ok = ConvertToolbarV2ToV3(in, out);
    *target = out.Bytes();
    return ok;
}

TEST(ToolbarV2ToV3, ThreeButtonFileComesOutByteForByte)
{
    Bytes target;
    ASSERT_TRUE(Convert(fixtures::File(SourceHeader(), SourceButtons()), &target));
    EXPECT_EQ(ExpectedV3(SourceHeader()), target);

    // Parsing the result as well shows that the ids sit in the fields a reader takes them from,
    // independently of how the fixtures lay out a file.
    ToolbarFile v3;
    ASSERT_EQ(ToolbarFileError::kNone, ToolbarFile::Parse(target.data(), target.size(), &v3));
    const struct { uint16_t command, second; } ids[3] = {{217, 217}, {236, 227}, {232, 243}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ids[i].command, v3.buttons[i].record.command) << i;
        EXPECT_EQ(ids[i].second, v3.buttons[i].record.secondCommand) << i;
    }
    EXPECT_EQ(0x00C0FFEEu, v3.buttons[0].record.runtimeHandle);
    EXPECT_EQ(fixtures::Icon1086(), v3.buttons[1].icon);
}

// The converter doesn't check the magic: a value it doesn't know passes through and the buttons
// are still renumbered.
TEST(ToolbarV2ToV3, ForeignMagicIsCopiedAllTheSame)
{
    fixtures::Header h = SourceHeader();
    h.magic = 0x12345678;
    Bytes target;
    ASSERT_TRUE(Convert(fixtures::File(h, SourceButtons()), &target));
    EXPECT_EQ(ExpectedV3(h), target);
}

// The button count decides where the file ends. The extra 0xEE is neither an error nor part of the
// output.
TEST(ToolbarV2ToV3, BytesAfterTheCountedButtonsAreNotCopied)
{
    Bytes source = fixtures::File(SourceHeader(), SourceButtons());
    source.push_back(0xEE);
    Bytes target;
    ASSERT_TRUE(Convert(source, &target));
    EXPECT_EQ(ExpectedV3(SourceHeader()), target);
}

TEST(ToolbarV2ToV3, EmptyBarIsJustItsHeader)
{
    fixtures::Header h;
    Bytes source;
    fixtures::AppendHeader(source, h);
    Bytes target;
    ASSERT_TRUE(Convert(source, &target));
    EXPECT_EQ(source, target);
}

TEST(ToolbarV2ToV3, TruncatedSourceFailsAtEveryFieldBoundary)
{
    std::vector<fixtures::Button> buttons = SourceButtons();
    Bytes whole = fixtures::File(SourceHeader(), buttons);
    // A cut exactly between two fields leaves no half-read field to notice, so the converter has
    // to compare each part with what the header and the records promise.
    for (size_t cut : fixtures::FieldBoundaries(buttons)) {
        Bytes target;
        EXPECT_FALSE(Convert(Bytes(whole.begin(), whole.begin() + cut), &target)) << "cut at " << cut;
    }
}

TEST(ToolbarV2ToV3, CountBeyondTheRecordsPresentFails)
{
    // 4 is just one too many. 0x8000 and 0xFFFF would be negative as signed 16-bit numbers, and a
    // loop using them so would copy no buttons and report success.
    for (uint16_t count : {4, 0x7FFF, 0x8000, 0xFFFF}) {
        fixtures::Header h = SourceHeader();
        h.buttonCount = count;
        Bytes target;
        EXPECT_FALSE(Convert(fixtures::File(h, SourceButtons()), &target)) << count;
        // All three present buttons were copied before the missing fourth.
        EXPECT_EQ(fixtures::File(h, SourceButtons()).size(), target.size()) << count;
    }
}

// A source over memory in which the given read (counted from 1) runs out of
// memory, as allocating the buffer for a block does when memory is short.
class SourceOutOfMemoryAt : public ByteSource {
public:
    SourceOutOfMemoryAt(Bytes bytes, int failingRead) : in_(std::move(bytes)), failingRead_(failingRead) {}
    size_t Read(void* buffer, size_t count) override
    {
        // The count goes up before the comparison, so 1 means the first read. The exception comes
        // before the inner source is touched, and the buffer stays unfilled.
        if (++reads_ == failingRead_)
            throw std::bad_alloc();
        return in_.Read(buffer, count);
    }
    bool AtEnd() const override { return in_.AtEnd(); }

private:
    MemorySource in_;
    int failingRead_;
    int reads_ = 0;
};

// The converter has to catch bad_alloc itself and return false; an exception escaping from it
// would fail the test. Read 1 is the header, 2 the first button's record and 3 its "Dial" block.
TEST(ToolbarV2ToV3, RunningOutOfMemoryFails)
{
    // Reads: the header, then per button its record and each block it has.
    for (int read : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SourceOutOfMemoryAt in(fixtures::File(SourceHeader(), SourceButtons()), read);
        MemorySink out;
        EXPECT_FALSE(ConvertToolbarV2ToV3(in, out)) << read;
    }
}

TEST(ToolbarV2ToV3, ShortWriteFailsWhereverItHappens)
{
    Bytes source = fixtures::File(SourceHeader(), SourceButtons());
    // The cast keeps all the values int, since a braced list in a range-for needs a single type.
    for (size_t capacity : {0, 47, 48, 79, 80, 100, 1200, (int)source.size() - 1}) {
        Bytes target;
        EXPECT_FALSE(Convert(source, &target, capacity)) << capacity;
    }
    Bytes target;
    // A sink with room for exactly the source's size is enough, because renumbering never changes
    // the length.
    EXPECT_TRUE(Convert(source, &target, source.size()));
}

}  // namespace
