// Loading version-3 files into a bar and writing it as version 4.
#include <gtest/gtest.h>

#include "BarReader.h"
#include "BarWriter.h"
#include "CommandMapV3ToV4.h"
#include "FakeBarHost.h"
#include "MemoryStream.h"
#include "ToolbarFile.h"
#include "BrindleFixtures.h"

namespace {

using fixtures::Bytes;
using fixtures::Text;
using fixtures::SourceHeader;
using fixtures::SourceButtons;
using fixtures::ExpectedV4;

// Loads a source into bar 0, renumbers it and writes it, all in the constructor. When the read
// fails it stops there, with written false and target empty. The bar stays loaded afterwards, so a
// test can inspect it and then call ReleaseBar itself; capacity limits how many bytes the sink
// takes.
struct Conversion {
    FakeBarHost host;
    BarSet set;
    BarReadError readError = BarReadError::kNone;
    bool written = false;
    Bytes target;

    Conversion(const Bytes& source, size_t capacity = MemorySink::kUnlimited)
    {
        MemorySource in(source);
        readError = ReadToolbarV3(in, host, set, 0);
        if (readError != BarReadError::kNone)
            return;
        MapBarCommands(&set.bars[0]);
        MemorySink out(capacity);
        written = WriteToolbarV4(set.bars[0], host, out);
        target = out.Bytes();
    }
};

TEST(BarConversion, TwoButtonFileComesOutByteForByte)
{
    Conversion c(fixtures::File(SourceHeader(2), SourceButtons()));
    ASSERT_EQ(BarReadError::kNone, c.readError);
    ASSERT_TRUE(c.written);
    EXPECT_EQ(ExpectedV4(), c.target);

    ToolbarFile v4;
    ASSERT_EQ(ToolbarFileError::kNone, ToolbarFile::Parse(c.target.data(), c.target.size(), &v4));
    // The source header holds bar index 3, second count 1 and counters 1 to 4, so values merely
    // copied from it would fail here.
    EXPECT_EQ(0, v4.header.barIndex);
    EXPECT_EQ(2, v4.header.secondCount);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0, v4.header.barCounters[i]);
    EXPECT_EQ(fixtures::Icon1086(), v4.buttons[0].icon);
    EXPECT_EQ(Text("Quick Dial"), v4.buttons[1].blockA);
}

TEST(BarConversion, HostMakesOneDisplayIconPerButton)
{
    Conversion c(fixtures::File(SourceHeader(2), SourceButtons()));
    ASSERT_EQ(1u, c.host.extracted.size());
    EXPECT_EQ(fixtures::Icon1086(), c.host.extracted[0]);
    EXPECT_EQ(std::vector<int32_t>({18503}), c.host.defaultIconFor);   // asked before renumbering
    EXPECT_EQ(1, c.host.buttonValues);
    const BarEntry& bar = c.set.bars[0];
    // Button 1 is the quick-dial item without an icon: it gets the host's default icon and button
    // value, while button 0 has an extracted icon and keeps 0.
    EXPECT_EQ(0u, bar.buttons[0].libraryValue);
    EXPECT_EQ(0x5555u, bar.buttons[1].libraryValue);
    EXPECT_EQ((IconHandle)FakeBarHost::kDefaultIcon, bar.buttons[1].displayIcon);

    // Only button 0's icon may go to ReleaseDisplayIcon; the fake host fails the test if it is
    // handed the default icon.
    ReleaseBar(&c.set.bars[0], c.host);
    EXPECT_TRUE(c.host.liveIcons.empty());
    EXPECT_TRUE(c.set.bars[0].buttons.empty());
    EXPECT_TRUE(c.host.icons.empty());
}

// The rectangles stored in the source are ignored. Layout starts at (2, 3) and each button is 6
// larger than the set's size both ways: a width of 24 gives 30, so the buttons span 2 to 32 and 32
// to 62, and a height of 22 gives 3 to 31. With a size of 0 they are 6 by 6.
TEST(BarConversion, ButtonsAreLaidOutByTheBarSetsButtonSize)
{
    const struct { int32_t width, height; int32_t rects[2][4]; } cases[] = {
        {0, 0, {{2, 3, 8, 9}, {8, 3, 14, 9}}},
        {24, 22, {{2, 3, 32, 31}, {32, 3, 62, 31}}},
    };
    for (const auto& k : cases) {
        FakeBarHost host;
        BarSet set;
        set.buttonWidth = k.width;
        set.buttonHeight = k.height;
        MemorySource in(fixtures::File(SourceHeader(2), SourceButtons()));
        ASSERT_EQ(BarReadError::kNone, ReadToolbarV3(in, host, set, 0));
        for (int i = 0; i < 2; ++i) {
            const ButtonModelRecord& b = set.bars[0].buttons[i];
            EXPECT_EQ(k.rects[i][0], b.left);
            EXPECT_EQ(k.rects[i][1], b.top);
            EXPECT_EQ(k.rects[i][2], b.right);
            EXPECT_EQ(k.rects[i][3], b.bottom);
        }
        ReleaseBar(&set.bars[0], host);
    }
}

// The second round loads over a bar that was not released, so the reader itself has to drop the
// old buttons, texts and icons. Equal output in both rounds shows that the text and icon offsets
// start from 0 again.
TEST(BarConversion, LoadingAgainReplacesTheBar)
{
    FakeBarHost host;
    BarSet set;
    for (int round = 0; round < 2; ++round) {
        MemorySource in(fixtures::File(SourceHeader(2), SourceButtons()));
        ASSERT_EQ(BarReadError::kNone, ReadToolbarV3(in, host, set, 0));
        MapBarCommands(&set.bars[0]);
        MemorySink out;
        ASSERT_TRUE(WriteToolbarV4(set.bars[0], host, out));
        EXPECT_EQ(ExpectedV4(), out.Bytes()) << round;
    }
    EXPECT_EQ(1u, host.liveIcons.size());   // the first load's icon was destroyed
    ReleaseBar(&set.bars[0], host);
}

struct RefusedCase {
    std::string what;
    Bytes source;
    BarReadError error;
};

// Only a length of 1086 gives the real icon. Other lengths are filler, which is enough here
// because FakeBarHost accepts any bytes as a display icon.
Bytes WithIcons(size_t count, size_t iconLength)
{
    std::vector<fixtures::Button> buttons(count);
    for (fixtures::Button& b : buttons)
        b.icon = iconLength == 1086 ? fixtures::Icon1086() : fixtures::IconLike(iconLength);
    return fixtures::File(SourceHeader((uint16_t)count), buttons);
}

// Makes one button per entry, with a block A of exactly that many bytes; no terminator is added,
// so the lengths sum to the text space used.
Bytes WithBlocks(std::vector<size_t> lengths)
{
    std::vector<fixtures::Button> buttons(lengths.size());
    for (size_t i = 0; i < lengths.size(); ++i)
        buttons[i].blockA.assign(lengths[i], 'a');
    return fixtures::File(SourceHeader((uint16_t)lengths.size()), buttons);
}

std::vector<RefusedCase> RefusedCases()
{
    std::vector<RefusedCase> cases;
    std::vector<fixtures::Button> buttons = SourceButtons();
    Bytes whole = fixtures::File(SourceHeader(2), buttons);
    // The header takes 48 bytes, so a shorter cut is a short header. A cut at 48 or later leaves a
    // whole header that promises two buttons, and the reader runs out of data inside them.
    for (size_t cut : fixtures::FieldBoundaries(buttons)) {
        cases.push_back({"cut at " + std::to_string(cut), Bytes(whole.begin(), whole.begin() + cut),
                         cut < 48 ? BarReadError::kShortHeader : BarReadError::kTruncated});
    }
    cases.push_back({"count beyond the buttons", fixtures::File(SourceHeader(3), buttons),
                     BarReadError::kTruncated});
    // The count is read as a signed 16-bit number, in which 0x8002 is -32766.
    cases.push_back({"negative count", fixtures::File(SourceHeader(0x8002), buttons),
                     BarReadError::kNegativeCount});
    fixtures::Header wrong = SourceHeader(2);
    wrong.magic = 0x67109FE2;
    cases.push_back({"wrong magic", fixtures::File(wrong, buttons), BarReadError::kBadMagic});
    cases.push_back({"icon of 3000 bytes", WithIcons(1, 3000), BarReadError::kIconTooLong});
    // LimitsThemselvesFit loads an icon of 2056 bytes, so this one is the shortest that is
    // refused.
    cases.push_back({"icon one byte over the read buffer", WithIcons(1, 2057), BarReadError::kIconTooLong});
    // Sixty icons take 65160 bytes. The 61st would start at an offset that still fits 16 bits but
    // end at 66246. FakeBarHost never refuses a store for lack of room, so the refusal has to come
    // from the reader.
    cases.push_back({"61 icons of 1086 bytes", WithIcons(61, 1086), BarReadError::kIconBufferFull});
    // The first two texts fill 65536 bytes, so the third would start at 65536, which 16 bits
    // cannot hold.
    cases.push_back({"texts beyond 64 KiB", WithBlocks({65535, 1, 1}), BarReadError::kTextBufferFull});
    // The second label would start at 40000, a valid offset, but end at 80000: the total is
    // limited, not just where a text starts.
    cases.push_back({"two long labels", WithBlocks({40000, 40000}), BarReadError::kTextBufferFull});
    return cases;
}

TEST(BarConversion, DamagedOrOversizedSourcesAreRefusedAndLeaveNothing)
{
    for (const RefusedCase& k : RefusedCases()) {
        SCOPED_TRACE(k.what);
        Conversion c(k.source);
        EXPECT_EQ(k.error, c.readError);
        // ReleaseBar is not called before these checks, so a failed read must undo by itself
        // whatever it had loaded, including icons made for earlier buttons.
        EXPECT_TRUE(c.set.bars[0].buttons.empty());
        EXPECT_TRUE(c.set.bars[0].text.empty());
        EXPECT_TRUE(c.host.icons.empty());
        EXPECT_TRUE(c.host.liveIcons.empty());
    }
}

TEST(BarConversion, WrongMagicOrShortHeaderTouchesNothing)
{
    fixtures::Header wrong = SourceHeader(2);
    wrong.magic = 0;
    // The 47 zero bytes are one short of a header.
    for (const Bytes& source : {fixtures::File(wrong, SourceButtons()), Bytes(47, 0)}) {
        Conversion c(source);
        EXPECT_NE(BarReadError::kNone, c.readError);
        // The header is checked before the host's icons are cleared, so a source refused at this
        // point leaves the host as it was.
        EXPECT_EQ(0, c.host.clears);
        EXPECT_TRUE(c.host.extracted.empty());
        EXPECT_TRUE(c.host.defaultIconFor.empty());
    }
}

// The accepted side of the limits in RefusedCases: 2056 bytes against 2057 for an icon, 60 icons
// against 61, and 65536 bytes of text against 65537. The written file must parse as well, since
// offsets this close to the limit could still be cut short on output.
TEST(BarConversion, LimitsThemselvesFit)
{
    const struct { const char* what; Bytes source; } cases[] = {
        {"icon filling the read buffer", WithIcons(1, 2056)},
        {"60 icons of 1086 bytes", WithIcons(60, 1086)},
        {"texts filling 64 KiB", WithBlocks({65535, 1})},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Conversion c(k.source);
        EXPECT_EQ(BarReadError::kNone, c.readError);
        EXPECT_TRUE(c.written);
        ToolbarFile v4;
        EXPECT_EQ(ToolbarFileError::kNone, ToolbarFile::Parse(c.target.data(), c.target.size(), &v4));
        ReleaseBar(&c.set.bars[0], c.host);
    }
}

TEST(BarConversion, LastTextOffsetIsTheTopOf16Bits)
{
    Conversion c(WithBlocks({65535, 1}));
    ASSERT_TRUE(c.written);
    // The first text fills bytes 0 to 65534, so the second starts at 65535, the highest offset 16
    // bits can hold.
    EXPECT_EQ(0xFFFF, c.set.bars[0].buttons[1].blockAOffset);
    ReleaseBar(&c.set.bars[0], c.host);
}

// A false result from MakeDisplayIcon ends the whole load, and the icon data already held by the
// host is cleared.
TEST(BarConversion, FailedExtractionFails)
{
    FakeBarHost host;
    host.failExtraction = true;
    BarSet set;
    MemorySource in(fixtures::File(SourceHeader(2), SourceButtons()));
    EXPECT_EQ(BarReadError::kIconNotExtracted, ReadToolbarV3(in, host, set, 0));
    EXPECT_TRUE(host.icons.empty());
}

TEST(BarConversion, RunningOutOfMemoryFailsAndLeavesNothing)
{
    FakeBarHost host;
    // The second store throws std::bad_alloc after the first button is complete. The reader has to
    // catch it, return kNoMemory and release that button's icon.
    host.storeOutOfMemory = 2;
    BarSet set;
    MemorySource in(WithIcons(3, 1086));
    EXPECT_EQ(BarReadError::kNoMemory, ReadToolbarV3(in, host, set, 0));
    EXPECT_TRUE(set.bars[0].buttons.empty());
    EXPECT_TRUE(host.icons.empty());
    EXPECT_TRUE(host.liveIcons.empty());   // the first button's icon was destroyed
}

TEST(BarConversion, ShortWriteFailsWhereverItHappens)
{
    const size_t size = ExpectedV4().size();
    // The capacities run from no room at all to one byte less than the file needs, with 47 and 48
    // on either side of the header's end.
    for (size_t capacity : {size_t(0), size_t(47), size_t(48), size_t(79), size_t(80), size_t(1000),
                            size_t(1200), size - 1}) {
        Conversion c(fixtures::File(SourceHeader(2), SourceButtons()), capacity);
        EXPECT_FALSE(c.written) << capacity;
        // A failed write leaves the bar loaded, so it still has to be released.
        ReleaseBar(&c.set.bars[0], c.host);
    }
}

}  // namespace
