// CTapiLines over a fake TAPI (the lines a modem list needs, answers that
// grow, damaged names), then the system's TAPI under Wine as a smoke test.
#include "ClientUtilities.h"
#include "TapiLines.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "FakeTapi.h"

namespace {

// Tests the telephone line wrapper and the device list functions built on it, with a table of fake
// functions in place of the system's. A test describes its lines in the global fake, creates a
// CTapiLines, initialises it where lines are needed, and checks the names, configurations and call
// counts that come back. The function table is static, so it also serves EnumCommDevices and
// DefaultModemName, which take no line object. The fixture therefore resets the fake before each
// test and removes it afterwards, and the last test runs on the system's own functions.
class TapiLinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_fake = FakeTapi();
        CTapiLines::SetFunctions(&kFake);
    }
    void TearDown() override { CTapiLines::SetFunctions(nullptr); }
    std::string Name(CTapiLines& lines, DWORD device, int size = 260)
    {
        char name[260];
        // Filled with a visible character, so that a missing terminator or an untouched buffer
        // shows up in the comparison. The check below ties the result to the text: success means a
        // name that is not empty, and failure must still leave an empty string.
        std::memset(name, 'x', sizeof name);
        BOOL ok = lines.GetDeviceName(device, name, size);
        EXPECT_EQ(ok, name[0] != '\0');
        return name;
    }
};

TEST_F(TapiLinesTest, OnlyDataModemsThatCanMakeCallsHaveNames)
{
    // Each of these lines breaks one condition: media mode, ability to make calls, bearer mode,
    // string format, or having a name at all. Only the first line in the list meets all of them.
    FakeLine voice = Line("Voice Only");
    voice.media = LINEMEDIAMODE_INTERACTIVEVOICE;
    FakeLine noCall = Line("No Calls");
    noCall.features = 0;
    FakeLine noVoiceBearer = Line("Data Bearer");
    noVoiceBearer.bearer = LINEBEARERMODE_DATA;
    FakeLine unicode = Line("Wide");
    unicode.format = STRINGFORMAT_UNICODE;
    FakeLine empty = Line("");
    g_fake.lines = {Line("Modem A"), voice, noCall, noVoiceBearer, unicode, empty};
    CTapiLines lines(1, NULL, "test");
    ASSERT_TRUE(lines.Initialize());
    // Unsuitable lines are still counted, so the device numbers stay those of TAPI. They are told
    // apart by their empty names.
    ASSERT_EQ(6u, lines.GetDeviceCount());
    const char* expected[] = {"Modem A", "", "", "", "", ""};
    for (DWORD i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], Name(lines, i)) << "line " << i;
    // One past the last line: the index is refused with an empty name.
    EXPECT_EQ("", Name(lines, 6));
    // A size of 4 leaves room for three characters and the terminator.
    EXPECT_EQ("Mod", Name(lines, 0, 4)) << "cut to the buffer";
}

TEST_F(TapiLinesTest, TheDeviceCountIsZeroWhenTapiDoesNotWriteIt)
{
    g_fake.lines = {Line("Modem A")};
    g_fake.writesCount = false;
    CTapiLines lines(1, NULL, "test");
    ASSERT_TRUE(lines.Initialize());
    EXPECT_EQ(0u, lines.GetDeviceCount());
    EXPECT_EQ("", Name(lines, 0));
}

TEST_F(TapiLinesTest, DamagedNamesAreBoundedByTheResult)
{
    FakeLine unterminated;
    unterminated.nameBytes = "ModemX";   // no NUL: ends at its last byte
    g_fake.lines = {unterminated};
    CTapiLines lines(1, NULL, "test");
    ASSERT_TRUE(lines.Initialize());
    // The terminator takes the place of the last byte, so "ModemX" loses its X and nothing past
    // the data is read.
    EXPECT_EQ("Modem", Name(lines, 0));
    g_fake.nameOffsetOutside = true;
    EXPECT_EQ("", Name(lines, 0));
}

TEST_F(TapiLinesTest, AnswersTooSmallTwiceGrowUntilTheyFit)
{
    g_fake.lines = {Line("Modem A")};
    // The first answer asks for 2000 bytes and the second for 3000, so the third call is the one
    // that fits.
    g_fake.neededSteps = {2000, 3000};
    CTapiLines lines(1, NULL, "test");
    ASSERT_TRUE(lines.Initialize());
    EXPECT_EQ("Modem A", Name(lines, 0));
    EXPECT_EQ(3, g_fake.capsCalls);
}

TEST_F(TapiLinesTest, ANeedThatNeverFitsEnds)
{
    g_fake.lines = {Line("Modem A")};
    g_fake.growForever = true;
    CTapiLines lines(1, NULL, "test");
    ASSERT_TRUE(lines.Initialize());
    EXPECT_EQ("", Name(lines, 0));
    // The retries must be limited; the exact number is left open and the test asks only that it
    // stays below 20.
    EXPECT_LT(g_fake.capsCalls, 20);
}

TEST_F(TapiLinesTest, ConfigurationGoesToTheFirstLineOfThatName)
{
    FakeLine second = Line("Twin");
    second.config = "CFG2";
    FakeLine first = Line("Twin");
    first.config = "CFG1";
    // The position in this list decides, not the order of the declarations above: device 1 holds
    // CFG1 and device 2 holds CFG2.
    g_fake.lines = {Line("Other"), first, second};
    CTapiLines lines(1, NULL, "test");
    ASSERT_TRUE(lines.Initialize());

    char config[8] = {};
    ASSERT_TRUE(lines.GetDevConfig("Twin", config, sizeof config));
    EXPECT_STREQ("CFG1", config);
    EXPECT_FALSE(lines.GetDevConfig("twin", config, sizeof config)) << "names compare with case";

    // Without a buffer the dialog for the line's stored configuration is opened, and the edit call
    // is not used.
    EXPECT_TRUE(lines.ConfigDialog("Twin", NULL, NULL, 0));
    EXPECT_EQ(1, g_fake.configDialogDevice);
    EXPECT_EQ(0, g_fake.editCalls);

    // With a buffer its content is what gets edited, and the result is written back to it. The 1
    // in the text is the device number, and the 13 characters and terminator fit into 16 bytes.
    char buffer[16] = "MINE";
    ASSERT_TRUE(lines.ConfigDialog("Twin", NULL, buffer, sizeof buffer));
    EXPECT_EQ(std::string("EDITED-1-MINE"), std::string(buffer));
    EXPECT_FALSE(lines.ConfigDialog("Nobody", NULL, buffer, sizeof buffer));
}

TEST_F(TapiLinesTest, AConfigurationTapiRefusesIsReplacedByTheStoredOneOnce)
{
    g_fake.lines = {Line("Modem A")};
    // The first edit refuses "JUNK". The line's stored CFG0 is then fetched and edited instead,
    // which makes two edit calls, and the caller's text is gone from the result.
    g_fake.firstEditTooSmall = true;
    CTapiLines lines(1, NULL, "test");
    ASSERT_TRUE(lines.Initialize());
    char buffer[16] = "JUNK";
    ASSERT_TRUE(lines.ConfigDialog("Modem A", NULL, buffer, sizeof buffer));
    EXPECT_EQ(2, g_fake.editCalls);
    EXPECT_EQ(std::string("EDITED-0-CFG0"), std::string(buffer));
}

// Callback for EnumCountries. The context carries the address of the caller's vector, and each
// country is added as name/code/id.
void CollectCountry(LPCSTR name, DWORD code, DWORD id, DWORD_PTR context)
{
    ((std::vector<std::string>*)context)->push_back(std::string(name) + "/" + std::to_string(code) + "/" +
                                                    std::to_string(id));
}

TEST_F(TapiLinesTest, CountriesAndTheCurrentLocation)
{
    // Initialize is not called here: the countries and the location must be available without it.
    CTapiLines lines(1, NULL, "test");
    std::vector<std::string> countries;
    ASSERT_TRUE(lines.EnumCountries(CollectCountry, (DWORD_PTR)&countries));
    EXPECT_EQ((std::vector<std::string>{"Vimland/1/1", "Nordma/49/49"}), countries);

    DWORD country = 0;
    char area[8];
    ASSERT_TRUE(lines.GetCurrentLocation(&country, area, sizeof area));
    EXPECT_EQ(49u, country);
    EXPECT_STREQ("030", area);
    // The country pointer may be null when just the area code is wanted. A size of 3 cuts "030" to
    // "03".
    ASSERT_TRUE(lines.GetCurrentLocation(nullptr, area, 3));
    EXPECT_STREQ("03", area);
}

typedef std::vector<std::pair<DWORD, std::string>> DeviceList;

void CollectDevice(DWORD type, LPCTSTR name, DWORD_PTR context)
{
    ((DeviceList*)context)->push_back({type, name});
}

TEST_F(TapiLinesTest, TheDeviceListOffersOnlyDataModemsFirst)
{
    FakeLine voice = Line("Voice Line");
    voice.media = LINEMEDIAMODE_INTERACTIVEVOICE;
    g_fake.lines = {voice, Line("Data Modem")};
    DeviceList devices;
    EnumCommDevices(CollectDevice, (DWORD_PTR)&devices);
    // Modems come first, followed by the fixed entries TCP/IP, SPX and COM1 to COM4. The voice
    // line is left out although it is device 0.
    EXPECT_EQ((DeviceList{{0x81, "Data Modem"}, {0x46, "TCP/IP"}, {0x43, "SPX"}, {0x80, "COM1"}, {0x80, "COM2"},
                          {0x80, "COM3"}, {0x80, "COM4"}}),
              devices);
}

TEST_F(TapiLinesTest, TheDefaultModemIsLineZeroWhenItIsADataModem)
{
    FakeLine voice = Line("Voice Line");
    voice.media = LINEMEDIAMODE_INTERACTIVEVOICE;
    g_fake.lines = {Line("Line Zero"), voice};
    EXPECT_STREQ("Line Zero", DefaultModemName());
    g_fake.lines = {voice, Line("Line One")};
    EXPECT_STREQ("", DefaultModemName());
    g_fake.lines = {Line("Line Zero")};
    g_fake.writesCount = false;
    EXPECT_STREQ("", DefaultModemName());
}

TEST(SystemTapi, WineAnswersCountriesAndALocationButNoModems)
{
    // This test does not use the fixture, so it selects the system's functions itself.
    CTapiLines::SetFunctions(nullptr);
    CTapiLines lines(1, ::GetModuleHandle(NULL), "call manager test");
    ASSERT_TRUE(lines.Initialize());
    // Nothing is asserted about these names, as they depend on the machine; the loop only shows
    // that the calls return.
    for (DWORD i = 0; i < lines.GetDeviceCount(); ++i) {
        char name[260];
        lines.GetDeviceName(i, name, sizeof name);
    }
    std::vector<std::string> countries;
    ASSERT_TRUE(lines.EnumCountries(CollectCountry, (DWORD_PTR)&countries));
    EXPECT_GT(countries.size(), 100u) << "a 24-byte first fetch grows to the whole list";
    DWORD country = 0;
    char area[8] = "?";
    EXPECT_TRUE(lines.GetCurrentLocation(&country, area, sizeof area));
    EXPECT_NE(0u, country);
    lines.Shutdown();
    // Shutdown must also reset the count, so that no line can be addressed afterwards.
    EXPECT_EQ(0u, lines.GetDeviceCount());

    DeviceList devices;
    EnumCommDevices(CollectDevice, (DWORD_PTR)&devices);
    EXPECT_EQ((DeviceList{{0x46, "TCP/IP"}, {0x43, "SPX"}, {0x80, "COM1"}, {0x80, "COM2"}, {0x80, "COM3"},
                          {0x80, "COM4"}}),
              devices)
        << "no modems under Wine";
    EXPECT_STREQ("", DefaultModemName());
}

}  // namespace
