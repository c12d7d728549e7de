// Cobbet.dll loaded by name and run on real files.
#include <gtest/gtest.h>

#include "ConverterTestFiles.h"
#include "ToolbarFixtures.h"

namespace {

using fixtures::Bytes;
using fixtures::Text;

// The ids cover both ways a button is renumbered. The first has no icon, so both ids go through
// the map: 227 becomes 0 and 320 becomes 372. The second has an icon, so only its command changes,
// 245 to 235, and its second id stays 245 although the map would change it too.
std::vector<fixtures::Button> SourceButtons()
{
    std::vector<fixtures::Button> b(2);
    b[0].command = 227;  b[0].secondCommand = 320;
    b[0].blockA = Text("Script");
    b[1].command = 245;  b[1].secondCommand = 245;
    b[1].icon = fixtures::Icon1086();
    return b;
}

// The count goes into the header only; two buttons follow whatever it says. SourceFile(3) is
// therefore a file that promises one button more than it holds.
Bytes SourceFile(uint16_t count = 2)
{
    fixtures::Header h;
    h.buttonCount = count;
    h.opaque1 = 0x77;
    return fixtures::File(h, SourceButtons());
}

// Written out by hand instead of computed with the converter's map, so an error in the map can't
// hide in the expectation.
Bytes ExpectedFile()
{
    fixtures::Header h;
    h.buttonCount = 2;
    h.opaque1 = 0x77;
    std::vector<fixtures::Button> b(2);
    b[0].command = 0;    b[0].secondCommand = 372;
    b[0].blockA = Text("Script");
    b[1].command = 235;  b[1].secondCommand = 245;
    b[1].icon = fixtures::Icon1086();
    return fixtures::File(h, b);
}

class CobbetDll : public fixtures::ConverterDllTest {
protected:
    CobbetDll() : ConverterDllTest("Cobbet.dll", "cobbet") {}
};

TEST_F(CobbetDll, ExportsConvertByNameAndOrdinalOne)
{
    ExpectConvertByNameAndOrdinalOne();
}

// The old target is filled with 5000 bytes of 0xAA, and the whole file is compared afterwards, so
// a tail left over from the old content would show.
TEST_F(CobbetDll, ConvertsAFileAndReplacesAnOldTarget)
{
    ASSERT_TRUE(fixtures::WriteBytes(folder / "old.dvb", SourceFile()));
    ASSERT_TRUE(fixtures::WriteBytes(folder / "new.dvb", Bytes(5000, 0xAA)));
    ASSERT_EQ(1, convert(0, (folder / "old.dvb").c_str(), (folder / "new.dvb").c_str()));
    EXPECT_EQ(ExpectedFile(), fixtures::ReadBytes(folder / "new.dvb"));
    EXPECT_EQ(2u, folder.Files().size());   // no temporary file left
}

// Source and target are one path here, so the converter must have taken in what it needs before
// the file is replaced.
TEST_F(CobbetDll, ConvertsAFileInPlace)
{
    ASSERT_TRUE(fixtures::WriteBytes(folder / "bar.dvb", SourceFile()));
    ASSERT_EQ(1, convert(0, (folder / "bar.dvb").c_str(), (folder / "bar.dvb").c_str()));
    EXPECT_EQ(ExpectedFile(), fixtures::ReadBytes(folder / "bar.dvb"));
    EXPECT_EQ(1u, folder.Files().size());
}

TEST_F(CobbetDll, FailureLeavesNoTargetOrAnOldOneUntouched)
{
    Bytes truncated = SourceFile();
    // One byte less cuts into the end of the last button, after everything before it has been read
    // successfully.
    truncated.resize(truncated.size() - 1);
    ASSERT_TRUE(fixtures::WriteBytes(folder / "truncated.dvb", truncated));
    ASSERT_TRUE(fixtures::WriteBytes(folder / "toomany.dvb", SourceFile(3)));
    ASSERT_TRUE(fixtures::WriteBytes(folder / "keep.dvb", Bytes(10, 0x55)));
    ASSERT_TRUE(fixtures::WriteBytes(folder / "good.dvb", SourceFile()));
    // The name alone is 255 + 4 = 259 characters, so with the folder in front the path can't fit
    // in MAX_PATH, which is 260 with the terminating null.
    const std::string longName = folder / (std::string(255, 'x') + ".dvb");

    const struct { const char* what; std::string source, target; } cases[] = {
        {"missing source", folder / "none.dvb", folder / "out.dvb"},
        {"truncated source", folder / "truncated.dvb", folder / "out.dvb"},
        {"more buttons than present", folder / "toomany.dvb", folder / "out.dvb"},
        {"target folder missing", folder / "good.dvb", folder / "nofolder\\out.dvb"},
        {"path too long for its buffer", folder / "good.dvb", longName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(0, convert(0, c.source.c_str(), c.target.c_str()));
        EXPECT_FALSE(fixtures::FileExists(c.target));
    }
    // The cases above had no target to begin with; from here on there is one, and its ten bytes
    // must survive both a failed read and a null source.
    EXPECT_EQ(0, convert(0, (folder / "truncated.dvb").c_str(), (folder / "keep.dvb").c_str()));
    EXPECT_EQ(Bytes(10, 0x55), fixtures::ReadBytes(folder / "keep.dvb"));
    EXPECT_EQ(0, convert(0, nullptr, (folder / "keep.dvb").c_str()));
    EXPECT_EQ(4u, folder.Files().size());   // the sources only
}

TEST_F(CobbetDll, FullDiskFailsAndLeavesTheOldTarget)
{
    ASSERT_TRUE(fixtures::WriteBytes(folder / "old.dvb", SourceFile()));
    ASSERT_TRUE(fixtures::WriteBytes(folder / "keep.dvb", Bytes(10, 0x55)));
    const size_t size = ExpectedFile().size();
    // Room 0 refuses the very first byte, and size - 1 lacks only the last one. The values between
    // stop the output at early and late points, so a failure is noticed wherever it occurs.
    for (size_t room : {size_t(0), size_t(47), size_t(48), size_t(80), size_t(1200), size - 1}) {
        SCOPED_TRACE(room);
        fixtures::FullDisk disk(room);
        EXPECT_EQ(0, Convert(folder / "old.dvb", folder / "keep.dvb"));
        EXPECT_EQ(Bytes(10, 0x55), fixtures::ReadBytes(folder / "keep.dvb"));
        EXPECT_EQ(2u, folder.Files().size());   // no temporary file left
    }
    // Exactly enough room must succeed, which shows that the failures above came from the limit
    // and not from the files.
    fixtures::FullDisk disk(size);
    ASSERT_EQ(1, Convert(folder / "old.dvb", folder / "keep.dvb"));
    EXPECT_EQ(ExpectedFile(), fixtures::ReadBytes(folder / "keep.dvb"));
}

TEST_F(CobbetDll, SourceCutAtAnyFieldBoundaryFails)
{
    const Bytes whole = SourceFile();
    // The boundaries are worked out from the same buttons that SourceFile writes; with others the
    // cuts would fall in the wrong places.
    for (size_t cut : fixtures::FieldBoundaries(SourceButtons())) {
        SCOPED_TRACE(cut);
        ASSERT_TRUE(fixtures::WriteBytes(folder / "cut.dvb", Bytes(whole.begin(), whole.begin() + cut)));
        EXPECT_EQ(0, convert(0, (folder / "cut.dvb").c_str(), (folder / "out.dvb").c_str()));
        // One file means cut.dvb alone: neither out.dvb nor a temporary file was left by this
        // round or an earlier one.
        EXPECT_EQ(1u, folder.Files().size());
    }
}

}  // namespace
