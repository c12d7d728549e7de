// Profile settings in an INI file and under a registry key, the command
// line, and the library's formatting of prompts.
#include "TestApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Points the application's profile somewhere else for one test.
class ProfileScope
{
public:
    // The initialisers save the old pointers before the body replaces them. A null registry key
    // leaves the profile in the INI file.
    ProfileScope(LPCTSTR profile, LPCTSTR registryKey)
        : m_oldProfile(TestApp().m_pszProfileName), m_oldKey(TestApp().m_pszRegistryKey)
    {
        TestApp().m_pszProfileName = _strdup(profile);
        TestApp().m_pszRegistryKey = registryKey != nullptr ? _strdup(registryKey) : nullptr;
    }
    // Frees the strings the application holds now, which need not be the ones made by the
    // constructor: one test calls SetRegistryKey in between. Whatever replaces them must come from
    // malloc or _strdup.
    ~ProfileScope()
    {
        free((void*)TestApp().m_pszProfileName);
        free((void*)TestApp().m_pszRegistryKey);
        TestApp().m_pszProfileName = m_oldProfile;
        TestApp().m_pszRegistryKey = m_oldKey;
    }
private:
    LPCTSTR m_oldProfile;
    LPCTSTR m_oldKey;
};

// GetTempPath returns a directory that ends in a backslash, so the file name can follow directly.
std::string IniPath()
{
    char dir[MAX_PATH];
    ::GetTempPath(MAX_PATH, dir);
    return std::string(dir) + "fwtest.ini";
}

// Notes each token and then passes it to the base class, so the shell command and file name are
// still worked out as usual.
class CRecordingCommandLine : public CCommandLineInfo
{
public:
    void ParseParam(LPCTSTR lpszParam, BOOL bFlag, BOOL bLast) override
    {
        seen.emplace_back(lpszParam, bFlag != FALSE, bLast != FALSE);
        CCommandLineInfo::ParseParam(lpszParam, bFlag, bLast);
    }
    std::vector<std::tuple<std::string, bool, bool>> seen;
};

// The old text is freed, so m_lpCmdLine must hold malloc'd memory or null. Tests that use this put
// an empty line back when they finish.
void SetCommandLine(LPCTSTR text)
{
    free(TestApp().m_lpCmdLine);
    TestApp().m_lpCmdLine = _strdup(text);
}
}

// A file left by an earlier run is deleted first; otherwise the reads of missing entries could
// find old values instead of their defaults.
TEST(Profile, IniFileValuesRoundTripAndAreTheFilesOwn)
{
    std::string ini = IniPath();
    ::DeleteFile(ini.c_str());
    ProfileScope scope(ini.c_str(), nullptr);
    CWinApp& app = TestApp();

    EXPECT_EQ(17u, app.GetProfileInt("Fax Viewer", "Missing", 17));
    EXPECT_STREQ("fallback", (LPCTSTR)app.GetProfileString("Fax Viewer", "Missing", "fallback"));
    EXPECT_TRUE(app.WriteProfileInt("Fax Viewer", "Zoom", -25));
    EXPECT_TRUE(app.WriteProfileString("Fax Viewer", "Scanner", "Flatbed 2"));
    // The signed value comes back through an unsigned result: -25 reads as 4294967271.
    EXPECT_EQ((UINT)-25, app.GetProfileInt("Fax Viewer", "Zoom", 0));
    EXPECT_STREQ("Flatbed 2", (LPCTSTR)app.GetProfileString("Fax Viewer", "Scanner"));

    BYTE data[3] = { 0x00, 0x7F, 0xFF };
    EXPECT_TRUE(app.WriteProfileBinary("Bars", "State", data, 3));
    LPBYTE back = nullptr;
    UINT n = 0;
    ASSERT_TRUE(app.GetProfileBinary("Bars", "State", &back, &n));
    ASSERT_EQ(3u, n);
    EXPECT_EQ(0, memcmp(data, back, 3));
    // GetProfileBinary allocates the buffer and the caller releases it with delete[].
    delete[] back;

    // The system's own reader sees the same file.
    char text[64];
    ::GetPrivateProfileString("Fax Viewer", "Zoom", "", text, 64, ini.c_str());
    EXPECT_STREQ("-25", text);
    ::GetPrivateProfileString("Bars", "State", "", text, 64, ini.c_str());
    // Each byte becomes two letters from A to P, low half first: 0x00 gives AA, 0x7F gives P for
    // 15 and H for 7, and 0xFF gives PP.
    EXPECT_STREQ("AAPHPP", text);

    // A null value removes the entry, so the next read falls back to its default.
    EXPECT_TRUE(app.WriteProfileString("Fax Viewer", "Scanner", nullptr));
    EXPECT_STREQ("gone", (LPCTSTR)app.GetProfileString("Fax Viewer", "Scanner", "gone"));
    ::DeleteFile(ini.c_str());
}

TEST(Profile, UnderARegistryKeyValuesLiveBelowTheApplicationsName)
{
    ProfileScope scope("unused.ini", nullptr);
    CWinApp& app = TestApp();
    // Besides choosing the registry, this replaces the profile name "unused.ini" with the
    // application's name, which becomes part of the key path opened below.
    app.SetRegistryKey("Framework Test Vendor");
    EXPECT_STREQ("Framework Tests", app.m_pszProfileName);

    EXPECT_TRUE(app.WriteProfileInt("Settings", "Count", 12));
    EXPECT_TRUE(app.WriteProfileString("Settings", "Name", "Value"));
    EXPECT_EQ(12u, app.GetProfileInt("Settings", "Count", 0));
    EXPECT_STREQ("Value", (LPCTSTR)app.GetProfileString("Settings", "Name"));
    EXPECT_EQ(3u, app.GetProfileInt("Settings", "Name", 3));    // a string is not a number

    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Framework Test Vendor\\Framework Tests\\Settings",
                                           0, KEY_READ, &key));
    // The value is read with the plain registry functions to pin down its place and its type,
    // which the profile functions alone would not reveal.
    DWORD value = 0, type = 0, size = sizeof(value);
    EXPECT_EQ(ERROR_SUCCESS, ::RegQueryValueEx(key, "Count", nullptr, &type, (LPBYTE)&value, &size));
    EXPECT_EQ((DWORD)REG_DWORD, type);
    EXPECT_EQ(12u, value);
    ::RegCloseKey(key);

    EXPECT_TRUE(app.WriteProfileString("Settings", nullptr, nullptr));    // the whole section
    // The keys are then deleted from the innermost outwards, because RegDeleteKey fails on a key
    // that still has subkeys.
    EXPECT_EQ(5u, app.GetProfileInt("Settings", "Count", 5));
    ::RegDeleteKey(HKEY_CURRENT_USER, "Software\\Framework Test Vendor\\Framework Tests\\Settings");
    ::RegDeleteKey(HKEY_CURRENT_USER, "Software\\Framework Test Vendor\\Framework Tests");
    ::RegDeleteKey(HKEY_CURRENT_USER, "Software\\Framework Test Vendor");
}

TEST(CommandLine, EachTokenReachesTheOverridableParser)
{
    SetCommandLine("-NoFrame /class:Viewer \"C:\\My Faxes\\page 1.fax\"");
    CRecordingCommandLine info;
    TestApp().ParseCommandLine(info);
    typedef std::tuple<std::string, bool, bool> T;
    // The leading dash or slash is stripped and reported as the flag value, quotes are removed
    // while the spaces inside them stay, and the last token alone is marked as last. The unknown
    // flags do not disturb the file name.
    EXPECT_EQ((std::vector<T>{ T("NoFrame", true, false), T("class:Viewer", true, false),
                               T("C:\\My Faxes\\page 1.fax", false, true) }),
              info.seen);
    EXPECT_EQ(CCommandLineInfo::FileOpen, info.m_nShellCommand);
    EXPECT_STREQ("C:\\My Faxes\\page 1.fax", (LPCTSTR)info.m_strFileName);
    SetCommandLine("");
}

// Each line gets a fresh info object, so nothing carries over. With /pt the first plain token is
// the document, and the three after it must not replace it.
TEST(CommandLine, StandardFlags)
{
    struct Case { const char* line; int command; const char* file; } cases[] = {
        { "", CCommandLineInfo::FileNew, "" },
        { "doc.fax", CCommandLineInfo::FileOpen, "doc.fax" },
        { "/p doc.fax", CCommandLineInfo::FilePrint, "doc.fax" },
        { "/pt doc.fax Printer Driver Port", CCommandLineInfo::FilePrintTo, "doc.fax" },
        { "/dde", CCommandLineInfo::FileDDE, "" },
    };
    for (const Case& c : cases)
    {
        SetCommandLine(c.line);
        CCommandLineInfo info;
        TestApp().ParseCommandLine(info);
        EXPECT_EQ(c.command, (int)info.m_nShellCommand) << c.line;
        EXPECT_STREQ(c.file, (LPCTSTR)info.m_strFileName) << c.line;
    }
    SetCommandLine("");
}

TEST(Prompts, FormatStringsReplaceNumberedArguments)
{
    CString text;
    AfxFormatString2(text, AFX_IDP_PARSE_INT_RANGE, "1", "99");
    EXPECT_STREQ("Please enter an integer between 1 and 99.", (LPCTSTR)text);
    AfxFormatString1(text, AFX_IDP_ASK_TO_SAVE, "page.fax");
    EXPECT_STREQ("Save changes to page.fax?", (LPCTSTR)text);
    LPCTSTR args[2] = { "a", "b" };
    // %2 gives b and %1 gives a; %3 has no argument and vanishes, and the final percent sign has
    // no digit after it and stays, hence "b-a-%".
    AfxFormatStrings(text, "%2-%1-%3%", args, 2);
    EXPECT_STREQ("b-a-%", (LPCTSTR)text);
}

// Cursor handles can be compared directly because LoadCursor returns the same shared handle for a
// system cursor every time.
TEST(Prompts, TheWaitCursorNestsAndRestores)
{
    HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    {
        CWaitCursor outer;
        EXPECT_EQ(::LoadCursor(nullptr, IDC_WAIT), ::GetCursor());
        {
            CWaitCursor inner;
        }
        EXPECT_EQ(::LoadCursor(nullptr, IDC_WAIT), ::GetCursor());  // still waiting for the outer one
    }
    EXPECT_EQ(arrow, ::GetCursor());
}
