/*
 * Checks that ErrorMsg writes its messages to the log named by the environment, and that an
 * unusable log name still keeps the message box away. The second check runs ErrorMsg on a thread
 * of its own, because a box would block the caller until someone answered it.
 */
#include "pellam.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(Pellam, MessagesGoToTheLogNamedByTheEnvironment)
{
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    std::string log = std::string(dir) + "pellam_test_" + std::to_string(GetCurrentProcessId()) + ".log";
    DeleteFileA(log.c_str());
    ASSERT_TRUE(SetEnvironmentVariableA(PELLAM_LOG_VARIABLE, log.c_str()));

    ErrorMsg(NULL, 0, PELLAM_CANT_CREATE, "C:\\bars\\new.dvb");
    ErrorMsg(NULL, 0, PELLAM_SHORT_WRITE, "D:\\x.dvb");

    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ("6348\tC:\\bars\\new.dvb\tCan't create file - C:\\bars\\new.dvb\n"
              "6349\tD:\\x.dvb\tError writing file - D:\\x.dvb\n",
              text.str());
    // Windows would refuse to delete the file while the stream has it open.
    in.close();
    DeleteFileA(log.c_str());
}

DWORD WINAPI ReportOnce(LPVOID)
{
    ErrorMsg(NULL, 0, PELLAM_SHORT_WRITE, "C:\\bars\\new.dvb");
    return 0;
}

BOOL CALLBACK AnswerBox(HWND window, LPARAM)
{
    // Posts what a press of the OK button would send.
    PostMessageA(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

// True when ErrorMsg returned by itself; a box it showed instead is
// answered here, so the test never waits for a person.
bool ReturnsWithoutABox()
{
    DWORD threadId = 0;
    HANDLE thread = CreateThread(NULL, 0, ReportOnce, NULL, 0, &threadId);
    if (thread == NULL)
        return false;
    // Three seconds without a return is taken as a box on screen. It is then answered up to 50
    // times, 200 ms apart, and the result stays false.
    bool returned = WaitForSingleObject(thread, 3000) == WAIT_OBJECT_0;
    for (int tries = 0; !returned && tries < 50 && WaitForSingleObject(thread, 200) != WAIT_OBJECT_0; ++tries)
        EnumThreadWindows(threadId, AnswerBox, 0);
    CloseHandle(thread);
    return returned;
}

TEST(Pellam, ALogThatCannotBeWrittenStillShowsNoBox)
{
    // The 300 characters do not fit the MAX_PATH buffer that ErrorMsg reads the name into.
    const std::string cases[] = {std::string(300, 'x'), "", "Q:\\no such folder\\messages.log"};
    for (const std::string& value : cases) {
        SCOPED_TRACE("log named \"" + value + "\"");
        ASSERT_TRUE(SetEnvironmentVariableA(PELLAM_LOG_VARIABLE, value.c_str()));
        EXPECT_TRUE(ReturnsWithoutABox());
    }
    SetEnvironmentVariableA(PELLAM_LOG_VARIABLE, NULL);
}

}  // namespace
