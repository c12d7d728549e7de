// Brindle.dll loaded by name and run on real files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BrindleFixtures.h"
#include "ConverterTestFiles.h"
#include "pellam.h"

namespace {

using fixtures::Bytes;

// Looks for names starting with ~~~, the prefix of the bar host's icon file, or with ~tb. One
// match is enough, and its search handle is closed before returning.
bool TemporaryFilesIn(const std::string& folder)
{
    for (const char* pattern : {"\\~~~*", "\\~tb*"}) {
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA((folder + pattern).c_str(), &found);
        if (h != INVALID_HANDLE_VALUE) {
            FindClose(h);
            return true;
        }
    }
    return false;
}

// Runs the DLL's Convert on files in the test's own folder. SetUp sends the DLL's messages to a
// log in that folder, and TearDown checks after every test, failed conversions included, that no
// temporary file is left there or in the current folder, where the icon file is made.
class BrindleDll : public fixtures::ConverterDllTest {
protected:
    BrindleDll() : ConverterDllTest("Brindle.dll", "brindle") {}

    void SetUp() override
    {
        SetEnvironmentVariableA(PELLAM_LOG_VARIABLE, (folder / "messages.log").c_str());
    }
    void TearDown() override
    {
        EXPECT_FALSE(TemporaryFilesIn("."));
        EXPECT_FALSE(TemporaryFilesIn(folder.Path()));
    }

    // A log that was never created reads as an empty string, so comparing with "" also covers the
    // case where the DLL wrote nothing.
    std::string Messages() const
    {
        std::ifstream in(folder / "messages.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(BrindleDll, ExportsConvertByNameAndOrdinalOne)
{
    ExpectConvertByNameAndOrdinalOne();
}

TEST_F(BrindleDll, ConvertsAFileByteForByte)
{
    ASSERT_TRUE(fixtures::WriteBytes(folder / "v3.dvb", fixtures::File(fixtures::SourceHeader(2), fixtures::SourceButtons())));
    // The target already exists with 3 bytes in the first round and holds the finished output in
    // the second, so both rounds replace a file.
    ASSERT_TRUE(fixtures::WriteBytes(folder / "v4.dvb", Bytes(3, 1)));
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(1, Convert(folder / "v3.dvb", folder / "v4.dvb")) << round;
        EXPECT_EQ(fixtures::ExpectedV4(), fixtures::ReadBytes(folder / "v4.dvb")) << round;
    }
    EXPECT_EQ("", Messages());
}

TEST_F(BrindleDll, ConvertsAFileInPlace)
{
    ASSERT_TRUE(fixtures::WriteBytes(folder / "bar.dvb", fixtures::File(fixtures::SourceHeader(2), fixtures::SourceButtons())));
    // Source and target are the same path, so the source has to be read completely before the
    // target is replaced.
    ASSERT_EQ(1, Convert(folder / "bar.dvb", folder / "bar.dvb"));
    EXPECT_EQ(fixtures::ExpectedV4(), fixtures::ReadBytes(folder / "bar.dvb"));
    // The one file is the bar itself: no temporary file, copy or message log was left beside it.
    EXPECT_EQ(1u, folder.Files().size());
}

TEST_F(BrindleDll, UnreadableSourcesFailWithoutAMessage)
{
    Bytes whole = fixtures::File(fixtures::SourceHeader(2), fixtures::SourceButtons());
    fixtures::Header wrong = fixtures::SourceHeader(2);
    wrong.magic = 0x12345678;
    std::vector<fixtures::Button> bigIcon(1);
    bigIcon[0].icon = fixtures::IconLike(3000);
    const struct { const char* what; Bytes bytes; } cases[] = {
        {"wrong magic", fixtures::File(wrong, fixtures::SourceButtons())},
        {"short header", Bytes(whole.begin(), whole.begin() + 40)},
        {"more buttons than present", fixtures::File(fixtures::SourceHeader(3), fixtures::SourceButtons())},
        {"icon of 3000 bytes", fixtures::File(fixtures::SourceHeader(1), bigIcon)},
    };
    // Each bad source is tried on two targets: one that does not exist and must not appear, and
    // this one, which must keep its 7 bytes.
    ASSERT_TRUE(fixtures::WriteBytes(folder / "keep.dvb", Bytes(7, 0x55)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(fixtures::WriteBytes(folder / "bad.dvb", c.bytes));
        EXPECT_EQ(0, Convert(folder / "bad.dvb", folder / "out.dvb"));
        EXPECT_FALSE(fixtures::FileExists(folder / "out.dvb"));
        EXPECT_EQ(0, Convert(folder / "bad.dvb", folder / "keep.dvb"));
        EXPECT_EQ(Bytes(7, 0x55), fixtures::ReadBytes(folder / "keep.dvb"));
    }
    EXPECT_EQ(0, Convert(folder / "missing.dvb", folder / "out.dvb"));
    // A name of 260 characters, with the folder in front, is longer than MAX_PATH and has to fail
    // just as quietly as a missing file.
    EXPECT_EQ(0, Convert(folder / std::string(260, 'x'), folder / "out.dvb"));
    EXPECT_EQ("", Messages());
}

TEST_F(BrindleDll, SourceCutAtAnyFieldBoundaryFails)
{
    const Bytes whole = fixtures::File(fixtures::SourceHeader(2), fixtures::SourceButtons());
    for (size_t cut : fixtures::FieldBoundaries(fixtures::SourceButtons())) {
        SCOPED_TRACE(cut);
        ASSERT_TRUE(fixtures::WriteBytes(folder / "cut.dvb", Bytes(whole.begin(), whole.begin() + cut)));
        EXPECT_EQ(0, Convert(folder / "cut.dvb", folder / "out.dvb"));
        // Only cut.dvb may be in the folder, which rules out a partial target and a message log in
        // one check.
        EXPECT_EQ(1u, folder.Files().size());
    }
    EXPECT_EQ("", Messages());
}

TEST_F(BrindleDll, DamagedIconDataIsCarriedOverAsItIs)
{
    std::vector<fixtures::Button> buttons(1);
    buttons[0].command = 18205;
    buttons[0].icon = fixtures::IconLike(300);
    // A directory of 255 images would take 6 + 255 * 16 = 4086 bytes, far more than the 300 here.
    // The bar host then gives no display icon but still reports success, so the conversion goes
    // on.
    buttons[0].icon[4] = 0xFF;   // an icon directory of 255 images
    ASSERT_TRUE(fixtures::WriteBytes(folder / "v3.dvb", fixtures::File(fixtures::SourceHeader(1), buttons)));
    ASSERT_EQ(1, Convert(folder / "v3.dvb", folder / "v4.dvb"));

    fixtures::Header h;
    h.buttonCount = 1;
    h.secondCount = 1;
    h.flag10 = 0x12;
    h.flag11 = 0x34;
    // The expected button differs from the source in its command, where 18205 becomes 203, and in
    // its rectangle; the icon bytes, with the changed count, must come out unaltered.
    buttons[0].command = 203;
    buttons[0].left = 2; buttons[0].top = 3; buttons[0].right = 8; buttons[0].bottom = 9;
    EXPECT_EQ(fixtures::File(h, buttons), fixtures::ReadBytes(folder / "v4.dvb"));
}

TEST_F(BrindleDll, TargetThatCannotBeCreatedIsReported)
{
    ASSERT_TRUE(fixtures::WriteBytes(folder / "v3.dvb", fixtures::File(fixtures::SourceHeader(2), fixtures::SourceButtons())));
    const std::string target = folder / "no such folder\\v4.dvb";
    EXPECT_EQ(0, Convert(folder / "v3.dvb", target));
    EXPECT_FALSE(fixtures::FileExists(target));
    // A message is one line of number, file and text with tabs between them, and it names the
    // target, not the source.
    EXPECT_EQ("6348\t" + target + "\tCan't create file - " + target + "\n", Messages());
}

TEST_F(BrindleDll, ShortWriteIsReportedAndLeavesTheOldTarget)
{
    // The quick-dial item alone, and the whole bar, whose icon file of 1086
    // bytes must still fit for the output to be reached.
    const std::vector<fixtures::Button> noIcon(1, fixtures::SourceButtons()[1]);
    ASSERT_TRUE(fixtures::WriteBytes(folder / "plain.dvb", fixtures::File(fixtures::SourceHeader(1), noIcon)));
    ASSERT_TRUE(fixtures::WriteBytes(folder / "icons.dvb", fixtures::File(fixtures::SourceHeader(2), fixtures::SourceButtons())));
    ASSERT_TRUE(fixtures::WriteBytes(folder / "keep.dvb", Bytes(7, 0x55)));
    const size_t size = fixtures::ExpectedV4().size();
    const struct { const char* source; size_t room; } cases[] = {
        {"plain.dvb", 0}, {"plain.dvb", 47}, {"plain.dvb", 48}, {"plain.dvb", 79}, {"plain.dvb", 80},
        {"icons.dvb", 1086}, {"icons.dvb", 1200}, {"icons.dvb", size - 1},
    };
    const std::string target = folder / "keep.dvb";
    std::string expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " with room for " + std::to_string(c.room));
        // The limit lasts for one case, as the object goes out of scope at the end of the loop
        // body.
        fixtures::FullDisk disk(c.room);
        EXPECT_EQ(0, Convert(folder / c.source, target));
        EXPECT_EQ(Bytes(7, 0x55), fixtures::ReadBytes(target));
        // Messages are appended to the same log, so the expected text grows by one line with each
        // case.
        expected += "6349\t" + target + "\tError writing file - " + target + "\n";
        EXPECT_EQ(expected, Messages());
    }
    // Room for exactly the output is enough although the icon file of 1086 bytes is written too,
    // so the two do not have to fit together.
    fixtures::FullDisk disk(size);
    ASSERT_EQ(1, Convert(folder / "icons.dvb", target));
    EXPECT_EQ(fixtures::ExpectedV4(), fixtures::ReadBytes(target));
}

TEST_F(BrindleDll, IconFileThatCannotBeWrittenFailsWithoutAMessage)
{
    ASSERT_TRUE(fixtures::WriteBytes(folder / "v3.dvb", fixtures::File(fixtures::SourceHeader(2), fixtures::SourceButtons())));
    // One byte less than the icon needs, so WriteIconFile gets a short count and the load fails
    // before any output is written. Unlike a failed write to the target, this gives no message.
    fixtures::FullDisk disk(1085);
    EXPECT_EQ(0, Convert(folder / "v3.dvb", folder / "v4.dvb"));
    EXPECT_FALSE(fixtures::FileExists(folder / "v4.dvb"));
    EXPECT_EQ("", Messages());
}

}  // namespace
