// The conversion manager stand-in called as the upgrade utility calls it:
// its status lines, its call log, the stop name and the version it leaves,
// and cover sheets whose failures come back as lines instead of boxes.
#include "ollery.h"

#include "CvrFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The process ID in the name keeps test programs running at the same time out of each other's
// files.
std::string Scratch(const std::string& name)
{
    char temp[MAX_PATH];
    ::GetTempPathA(sizeof temp, temp);
    return std::string(temp) + "ollery_" + std::to_string(::GetCurrentProcessId()) + "_" + name;
}

std::string ReadText(const std::string& path)
{
    // Binary mode hands back the line ends exactly as the log has them.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test a real edit control as the status box, an empty log and a manager of its own.
// The control has no parent and is not visible, but keeps its text like any other.
class OlleryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_status = ::CreateWindowA("EDIT", "", ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
        ASSERT_TRUE(m_status != NULL);
        ::DeleteFileA(m_log.c_str());
        ::SetEnvironmentVariableA(OLLERY_LOG_VARIABLE, m_log.c_str());
    }
    void TearDown() override
    {
        // The variables belong to the whole process, so one left set would steer the tests that
        // follow.
        for (const char* name : {OLLERY_LOG_VARIABLE, OLLERY_STOP_VARIABLE, OLLERY_VERSION_VARIABLE})
            ::SetEnvironmentVariableA(name, NULL);
        ::DestroyWindow(m_status);
        ::DeleteFileA(m_log.c_str());
    }
    // ConvertFile wants writable buffers of a fixed size, so the strings are copied into such
    // buffers first. lstrcpynA cuts at 258 characters and always adds the NUL.
    int Convert(const std::string& source, const std::string& target, unsigned long* version, int multi = 0)
    {
        char sourceBuffer[OLLERY_PATH_BUFFER] = "";
        char targetBuffer[OLLERY_PATH_BUFFER] = "";
        lstrcpynA(sourceBuffer, source.c_str(), sizeof sourceBuffer);
        lstrcpynA(targetBuffer, target.c_str(), sizeof targetBuffer);
        return m_manager.ConvertFile(m_status, sourceBuffer, targetBuffer, version, multi, 0);
    }
    std::string Status() const
    {
        char text[4096] = "";
        ::GetWindowTextA(m_status, text, sizeof text);
        return text;
    }

    HWND m_status = NULL;
    std::string m_log = Scratch("calls.log");
    CConversionManager m_manager;
};

TEST_F(OlleryTest, OtherKindsAreReportedAndLoggedTheStopNameStopsAndTheVersionIsLeft)
{
    const std::string folder = Scratch("kinds");
    ::CreateDirectoryA(folder.c_str(), NULL);
    const std::string key = folder + "\\MAIN.KEY";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is converted.
    std::ofstream(key) << "keys";
    unsigned long version = 3;
    EXPECT_EQ(1, Convert(key, Scratch("out.key"), &version, 1));
    EXPECT_EQ("Left as it is (no conversion for this kind of file): " + key + "\r\n", Status());
    // A skipped file must not produce a target either.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(Scratch("out.key").c_str()));

    ::SetEnvironmentVariableA(OLLERY_STOP_VARIABLE, "main.KEY");
    ::SetEnvironmentVariableA(OLLERY_VERSION_VARIABLE, "4");
    // "main.KEY" matches MAIN.KEY because letter case is ignored. The version variable is already
    // set to 4 here, so the unchanged 3 shows that a stop returns before it is applied.
    EXPECT_EQ(0, Convert(key, Scratch("out.key"), &version));
    EXPECT_EQ(3u, version) << "a stop changes nothing";
    ::SetEnvironmentVariableA(OLLERY_STOP_VARIABLE, NULL);
    // With the stop name gone, the same file is skipped again and this time the version becomes 4.
    EXPECT_EQ(1, Convert(key, Scratch("out.key"), &version));
    EXPECT_EQ(4u, version);

    // All three lines show version 3, the last one too, because the log records the version as it
    // was given and not the 4 left behind. The fourth field is 1 only for the first call, which
    // passed multi as 1.
    EXPECT_EQ(key + "\t" + Scratch("out.key") + "\t3\t1\t0\tskipped\t1\n" +
              key + "\t" + Scratch("out.key") + "\t3\t0\t0\tstopped\t0\n" +
              key + "\t" + Scratch("out.key") + "\t3\t0\t0\tskipped\t1\n",
              ReadText(m_log));
    ::DeleteFileA(key.c_str());
    ::RemoveDirectoryA(folder.c_str());
}

TEST_F(OlleryTest, BuffersWithoutATerminatorAreRefused)
{
    char source[OLLERY_PATH_BUFFER];
    char target[OLLERY_PATH_BUFFER] = "C:\\x.cvr";
    // All 259 bytes are 'a' with no NUL among them, while the target is a proper path, so the
    // source alone causes the refusal.
    memset(source, 'a', sizeof source);
    unsigned long version = 0;
    // The answer is still 1: a refused file does not stop the list.
    EXPECT_EQ(1, m_manager.ConvertFile(m_status, source, target, &version, 0, 0));
    EXPECT_EQ("Not converted: no file named\r\n", Status());
}

TEST_F(OlleryTest, ACoverSheetIsWrittenInTheCurrentFormAndAFailureIsALineNotABox)
{
    CvrBytes sheet;
    sheet.Header(";Notes", kCurrentSignature).Counts(2292, 0, 0, 1, 0, 0, 252).Append(SampleBox());
    const std::string source = Scratch("SHEET.CVR");
    WriteWholeFile(source, sheet.bytes);
    unsigned long version = 3;
    EXPECT_EQ(1, Convert(source, Scratch("SHEET_NEW.CVR"), &version));
    EXPECT_EQ(sheet.bytes, ReadWholeFile(Scratch("SHEET_NEW.CVR"))) << "a current sheet is written as it was";

    // The editor's core would show a box here; the manager reports a line.
    const std::string unreachable = Scratch("no_such_folder\\SHEET.CVR");
    EXPECT_EQ(1, Convert(source, unreachable, &version));
    // The status box still holds the lines of earlier calls, so the text is searched for and not
    // compared whole.
    EXPECT_NE(std::string::npos, Status().find("Could not convert " + source + ": ")) << Status();

    const std::string damaged = Scratch("DAMAGED.CVR");
    // Only the first 70 bytes are kept, so reading fails and no target may appear.
    WriteWholeFile(damaged, std::vector<BYTE>(sheet.bytes.begin(), sheet.bytes.begin() + 70));
    EXPECT_EQ(1, Convert(damaged, Scratch("DAMAGED_NEW.CVR"), &version));
    EXPECT_NE(std::string::npos, Status().find("Could not convert " + damaged)) << Status();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(Scratch("DAMAGED_NEW.CVR").c_str()));
    for (const std::string& path : {source, Scratch("SHEET_NEW.CVR"), damaged})
        ::DeleteFileA(path.c_str());
}

}  // namespace
