// The binding to the package's task-path library, against a library of the
// test's own beside this program: folders with and without a closing
// backslash, results that do not fit, the about box, and a missing library.
#include "FaxViewerApp.h"
#include "TaskPathLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// MFC needs its application object to exist before AfxWinInit runs, hence a global, which is
// constructed before main.
CFaxViewerApp theApp;

class AppEnvironment : public testing::Environment
{
public:
    // Does the MFC start-up that a normal WinMain would do; the test program enters through a main
    // of its own.
    void SetUp() override { AfxWinInit(::GetModuleHandle(nullptr), nullptr, (LPTSTR) "", SW_SHOWNORMAL); }
};

// The initialiser registers the environment before main runs the tests. GoogleTest owns the object
// and deletes it.
testing::Environment* const environment = testing::AddGlobalTestEnvironment(new AppEnvironment);

std::string Environment(const char* name)
{
    // Starts empty so that a variable which is not set reads as "".
    char value[256] = "";
    ::GetEnvironmentVariableA(name, value, sizeof value);
    return value;
}

// Runs the start-up step again, so the result follows the environment variables as they are now. A
// null path becomes "", since a std::string cannot be built from a null pointer.
std::string HelpPathAfterStart()
{
    theApp.InitProfileAndHelp();
    return theApp.m_pszHelpFilePath != nullptr ? theApp.m_pszHelpFilePath : "";
}

// Each test starts with the library's variables cleared and the help path noted, and ends with
// that path put back, because the application object is shared by the tests.
class TaskPathLibraryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_defaultHelp = theApp.m_pszHelpFilePath != nullptr ? theApp.m_pszHelpFilePath : "";
        ::SetEnvironmentVariableA("FAX_APP_TASK_PATH", nullptr);
        ::SetEnvironmentVariableA("FAX_APP_LOCAL_PATH", nullptr);
        ::SetEnvironmentVariableA("FAX_APP_ABOUT_CALLS", nullptr);
    }
    void TearDown() override
    {
        // MFC releases this string with free in the application's destructor, so the replacement
        // must come from _strdup and not from new.
        free((void*)theApp.m_pszHelpFilePath);
        theApp.m_pszHelpFilePath = _strdup(m_defaultHelp.c_str());
        // Each use frees the library again.
        EXPECT_EQ(nullptr, ::GetModuleHandle(CTaskPathLibrary::LibraryName()));
    }

    // The help path before the test, which is also what must remain when the library gives no
    // usable folder.
    std::string m_defaultHelp;
};

TEST_F(TaskPathLibraryTest, TheHelpFileIsInTheProgramFolder)
{
    struct Case
    {
        const char* folder;
        const char* help;
    };
    for (Case c : { Case{ "C:\\DV4", "C:\\DV4\\DV4.HLP" }, Case{ "C:\\DV4\\", "C:\\DV4\\DV4.HLP" },
                    Case{ "Z:\\opt\\package files", "Z:\\opt\\package files\\DV4.HLP" } })
    {
        ::SetEnvironmentVariableA("FAX_APP_TASK_PATH", c.folder);
        CString folder;
        ASSERT_TRUE(CTaskPathLibrary::GetTaskPath(folder));
        // The folder comes back just as the library gave it, closing backslash included; only
        // joining the file name evens that out.
        EXPECT_EQ(CString(c.folder), folder);
        EXPECT_EQ(c.help, HelpPathAfterStart());
    }
    EXPECT_STREQ("DV4.INI", theApp.m_pszProfileName);
}

TEST_F(TaskPathLibraryTest, ResultsThatDoNotFitAreRefusedNotCut)
{
    // The library filled all 260 bytes: no path at all.
    ::SetEnvironmentVariableA("FAX_APP_TASK_PATH", "*FILL*");
    CString folder = "before";
    EXPECT_FALSE(CTaskPathLibrary::GetTaskPath(folder));
    // A refused result must leave the caller's string as it was.
    EXPECT_EQ(CString("before"), folder);
    EXPECT_EQ(m_defaultHelp, HelpPathAfterStart());

    // 255 characters are a folder, but the help file's path would pass MAX_PATH.
    std::string longFolder = "C:\\" + std::string(252, 'd');
    ::SetEnvironmentVariableA("FAX_APP_TASK_PATH", longFolder.c_str());
    ASSERT_TRUE(CTaskPathLibrary::GetTaskPath(folder));
    EXPECT_EQ(255, folder.GetLength());
    // 255 characters, a backslash and the 7 of "DV4.HLP" make 263, more than the 259 that fit in
    // MAX_PATH with the terminator.
    EXPECT_EQ(m_defaultHelp, HelpPathAfterStart());
}

TEST_F(TaskPathLibraryTest, TheLocalFolderIsIgnoredWhenEmpty)
{
    CString folder = "unset";
    // With the variable cleared, the test library writes nothing but still returns 1, so the
    // refusal rests on the empty text and not on the return value.
    EXPECT_FALSE(CTaskPathLibrary::GetLocalTaskPath(folder));
    EXPECT_EQ(CString("unset"), folder);
    ::SetEnvironmentVariableA("FAX_APP_LOCAL_PATH", "D:\\work");
    ASSERT_TRUE(CTaskPathLibrary::GetLocalTaskPath(folder));
    EXPECT_EQ(CString("D:\\work"), folder);
}

TEST_F(TaskPathLibraryTest, TheAboutBoxGetsTheOwnerAndInstance)
{
    HWND hWnd = ::CreateWindowEx(0, "STATIC", "Owner", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                 ::GetModuleHandle(nullptr), nullptr);
    ASSERT_TRUE(CTaskPathLibrary::ShowAboutDialog(hWnd, ::GetModuleHandle(nullptr)));
    char expected[64];
    // Uses the same format as dvAboutDialog in the test library, so that the handles can be
    // compared as text.
    snprintf(expected, sizeof expected, "%p %p", (void*)hWnd, (void*)::GetModuleHandle(nullptr));
    EXPECT_EQ(expected, Environment("FAX_APP_ABOUT_CALLS"));
    ::DestroyWindow(hWnd);
}

TEST_F(TaskPathLibraryTest, AMissingLibraryDisablesOnlyItsUses)
{
    char exe[MAX_PATH];
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    // The + 1 keeps the backslash, so file names can be added directly.
    std::string folder(exe, strrchr(exe, '\\') + 1);
    std::string library = folder + "DVUTLU32.dll", hidden = folder + "DVUTLU32.dll.hidden";
    ASSERT_TRUE(::MoveFileA(library.c_str(), hidden.c_str()));
    // Nor from the current folder, where the package's own may lie.
    char cwd[MAX_PATH];
    ::GetCurrentDirectoryA(MAX_PATH, cwd);
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    ::SetCurrentDirectoryA(temp);

    ::SetEnvironmentVariableA("FAX_APP_TASK_PATH", "C:\\DV4");
    CString path = "unchanged";
    // Results are only collected here and checked after the folder and the library's name are
    // restored; a check that ended the test early would leave the library hidden from later tests.
    BOOL bPath = CTaskPathLibrary::GetTaskPath(path);
    BOOL bAbout = CTaskPathLibrary::ShowAboutDialog(nullptr, ::GetModuleHandle(nullptr));
    std::string help = HelpPathAfterStart();

    ::SetCurrentDirectoryA(cwd);
    ASSERT_TRUE(::MoveFileA(hidden.c_str(), library.c_str()));
    EXPECT_FALSE(bPath);
    EXPECT_EQ(CString("unchanged"), path);
    EXPECT_FALSE(bAbout);
    EXPECT_EQ("", Environment("FAX_APP_ABOUT_CALLS"));
    EXPECT_EQ(m_defaultHelp, help);
}
}
