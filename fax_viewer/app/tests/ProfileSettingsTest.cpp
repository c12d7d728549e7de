// The settings through the system's own profile functions: a real INI file
// read at start and written at exit, with the file's bytes checked.
#include "TestViewerApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string ReadBytes(const CString& path)
{
    // Binary mode keeps each \r\n as it is in the file, which the byte comparisons need. A file
    // that cannot be opened gives an empty string.
    std::ifstream in((LPCTSTR)path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const CString& path, const std::string& bytes)
{
    std::ofstream out((LPCTSTR)path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// "key" lines of one section of an INI text, in file order.
std::vector<std::string> KeysOf(const std::string& ini, const std::string& section)
{
    std::vector<std::string> keys;
    std::istringstream lines(ini);
    std::string line;
    bool inside = false;
    while (std::getline(lines, line))
    {
        // getline stops at \n and leaves the \r of a Windows line end, which would make the
        // comparison with the section header fail.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[')
            inside = line == "[" + section + "]";
        else if (inside && line.find('=') != std::string::npos)
            keys.push_back(line.substr(0, line.find('=')));
    }
    return keys;
}

// Reads one entry as another program would, through the system. An absent key gives "<missing>",
// so it can be told from a key with an empty value; values are cut at 511 characters.
std::string ValueOf(const CString& path, const char* section, const char* key)
{
    char value[512];
    ::GetPrivateProfileString(section, key, "<missing>", value, sizeof value, path);
    return value;
}

class ProfileSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_path = TempFile(_T("viewer-settings-test.ini"));
        ::DeleteFile(m_path);
        CTestViewerApp& app = TestApp();
        app.ForgetSettings();
        // CWinApp frees this name with free when it is destroyed, so the replacement must come
        // from _strdup and the old one has to be released here.
        free((void*)app.m_pszProfileName);
        app.m_pszProfileName = _strdup(m_path);
        // The application object is shared by all the tests, so values that another test may have
        // changed are put back.
        app.nScreenWidth = 0;
        app.m_nCmdShow = SW_SHOWNORMAL;
    }
    void TearDown() override
    {
        // The settings go first, then the system's cached copy of the file, then the file itself,
        // so that nothing is carried into the next test.
        TestApp().ForgetSettings();
        ::WritePrivateProfileString(nullptr, nullptr, nullptr, m_path);   // flush the system's cache
        ::DeleteFile(m_path);
    }
    // Makes the system drop what it cached of the file.
    void Flush() { ::WritePrivateProfileString(nullptr, nullptr, nullptr, m_path); }

    CString m_path;
};

// Ordinary entries mixed with edge values: negative coordinates, a zero denominator, names that
// are not in the lists, a 40-character font name and a number too large for an int. Many keys are
// absent on purpose, to show their defaults and where a save puts them.
const char kFixture[] =
    "[Fax Viewer]\r\n"
    "MRU_File1=C:\\faxes\\letter.fax\r\n"
    "Maximized=1\r\n"
    "Position=-4,-4,800,600\r\n"
    "Annotation Bar=0\r\n"
    "Scale Factor=25,0\r\n"
    "Scanner=Flatbed\r\n"
    "[Fax Cleanup]\r\n"
    "Cleanup Type=heavy\r\n"
    "[Fax OCR]\r\n"
    "File Format=Bogus\r\n"
    "Language=Swedish\r\n"
    "OCR Editor Position=10,20\r\n"
    "OCR Output Directory=C:\\ocr\r\n"
    "[Fax Annotation]\r\n"
    "Font=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd\r\n"
    "Bold=1\r\n"
    "Line Color=99999999999999999999,0,1\r\n"
    "Text Color=0,0,255\r\n"
    "[Paths]\r\n"
    "OutBox=C:\\DV4\\OUTBOX\r\n"
    "InBox=C:\\DV4\\INBOX\r\n"
    "sentfaxes=C:\\DV4\\SENT\r\n";

TEST_F(ProfileSettingsTest, EdgeValuesComeBackThroughTheSystemsProfile)
{
    WriteBytes(m_path, kFixture);
    CTestViewerApp& app = TestApp();
    app.LoadSettings();
    ASSERT_TRUE(app.AreSettingsLoaded());

    const WINDOWPLACEMENT& wp = app.GetWindowPlacement();
    EXPECT_EQ((UINT)SW_SHOWMAXIMIZED, wp.showCmd);
    // The coordinate comes back without its sign: -4 is read as 4, and the save below writes
    // 4,4,800,600.
    EXPECT_EQ(4, wp.rcNormalPosition.left);
    EXPECT_EQ(600, wp.rcNormalPosition.bottom);
    EXPECT_FALSE(app.GetBarFlags().bAnnotationBar);
    // Xvfb's screen is wider than 800 pixels.
    EXPECT_GE(::GetSystemMetrics(SM_CXSCREEN), 800);
    // The fixture has no entry for this flag, so its default follows the screen width: large on
    // this screen, small in the test that sets the width to 640.
    EXPECT_TRUE(app.GetBarFlags().bLargeButtons);
    int num = 0, den = 0;
    app.GetZoom(num, den);
    EXPECT_EQ(25, num);
    // A denominator of 0 is replaced by 1, so 25,0 is used as 25/1 and saved as 25,1.
    EXPECT_EQ(1, den);
    // "heavy" is not a known cleanup type and falls back to medium. The unknown file format below
    // is likewise replaced, and the save writes the replacement's name over "Bogus".
    EXPECT_EQ(CLEANUP_MEDIUM, app.GetCleanupOptions().nCleanupType);
    EXPECT_EQ(10662, app.GetOcrOptions().nFileFormat);
    EXPECT_EQ(10812, app.GetOcrOptions().nLanguage);
    EXPECT_EQ(0, app.GetOcrOptions().rcEditor.right);      // missing entries are 0
    AnnotationDefaults a = app.GetAnnotationDefaults();
    // A LOGFONT face name holds 32 characters with its terminator, so 31 of the 40 remain: the 26
    // letters and 01234.
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", a.lfFont.lfFaceName);
    EXPECT_EQ(700, a.lfFont.lfWeight);
    // The first component is far beyond an int and is held at 255; the other two are read as
    // written.
    EXPECT_EQ(RGB(255, 0, 1), a.crLine);
    EXPECT_EQ(RGB(0, 0, 255), a.crText);
    EXPECT_EQ(RGB(255, 255, 0), a.crHighlight);
    // Registering a name a second time returns the same number, so equality shows that the
    // application registered exactly this name. The window message below is checked in the same
    // way.
    EXPECT_EQ(app.GetClipboardFormat(), ::RegisterClipboardFormat(_T("Fax Annotation")));
    EXPECT_NE(0u, app.GetClipboardFormat());
    EXPECT_EQ(app.GetDirChangeMessage(), ::RegisterWindowMessage(_T("DV_FAX_DIR_CHANGE")));
    ASSERT_NE(nullptr, app.m_pRecentFileList);
    EXPECT_EQ(CString("C:\\faxes\\letter.fax"), (*app.m_pRecentFileList)[0]);

    CString path;
    ASSERT_TRUE(app.GetOutBoxPath(path));
    EXPECT_EQ(CString("C:\\DV4\\OUTBOX"), path);
    ASSERT_TRUE(app.GetInBoxPath(path));
    EXPECT_EQ(CString("C:\\DV4\\INBOX"), path);
    ASSERT_TRUE(app.GetSentFaxesPath(path));
    EXPECT_EQ(CString("C:\\DV4\\SENT"), path);
    ASSERT_TRUE(app.GetOcrOutputDirectory(path));
    EXPECT_EQ(CString("C:\\ocr"), path);
    ASSERT_TRUE(app.SetOcrOutputDirectory(_T("D:\\out")));
    // The new folder is in the file at once, before any save at exit.
    EXPECT_EQ("D:\\out", ValueOf(m_path, "Fax OCR", "OCR Output Directory"));

    // At exit everything goes back, in the sections' key order.
    a.nPointSize = 14;
    app.SetAnnotationDefaults(a);
    // The newest file goes to the front of the list, which moves letter.fax from MRU_File1 to
    // MRU_File2.
    app.m_pRecentFileList->Add(_T("C:\\faxes\\new.fax"));
    app.m_msgCur.wParam = 5;    // the message loop's exit code
    EXPECT_EQ(5, app.ExitInstance());
    // The system may still hold the writes in its cache; without this, reading the file directly
    // could show old bytes.
    Flush();
    std::string ini = ReadBytes(m_path);
    EXPECT_EQ("1", ValueOf(m_path, "Fax Viewer", "Maximized"));
    EXPECT_EQ("4,4,800,600", ValueOf(m_path, "Fax Viewer", "Position"));
    EXPECT_EQ("25,1", ValueOf(m_path, "Fax Viewer", "Scale Factor"));
    EXPECT_EQ("1", ValueOf(m_path, "Fax Viewer", "Large Vimble Bars"));
    EXPECT_EQ("C:\\faxes\\new.fax", ValueOf(m_path, "Fax Viewer", "MRU_File1"));
    EXPECT_EQ("C:\\faxes\\letter.fax", ValueOf(m_path, "Fax Viewer", "MRU_File2"));
    EXPECT_EQ("Medium", ValueOf(m_path, "Fax Cleanup", "Cleanup Type"));
    EXPECT_EQ("ASCII Standard", ValueOf(m_path, "Fax OCR", "File Format"));
    EXPECT_EQ("10,20,0,0", ValueOf(m_path, "Fax OCR", "OCR Editor Position"));
    EXPECT_EQ("D:\\out", ValueOf(m_path, "Fax OCR", "OCR Output Directory"));
    EXPECT_EQ("14", ValueOf(m_path, "Fax Annotation", "Font Size"));
    EXPECT_EQ("255,255,0", ValueOf(m_path, "Fax Annotation", "Highlight Color"));
    EXPECT_EQ("C:\\DV4\\OUTBOX", ValueOf(m_path, "Paths", "OutBox"));

    std::vector<std::string> annotationKeys = {
        "Font", "Bold", "Line Color", "Text Color",     // already in the file: rewritten in place
        "Line Width", "Fill Color", "Fill Objects", "Null Line", "Font Size", "Italic", "Underline", "Strikeout",
        "Bitmap Sizing", "Bitmap Transparent Color", "Transparent Bitmap", "Highlight Color", "Reverse Highlight",
    };
    // Keys the file already had keep their places, and the new ones follow in the order they are
    // written. Changing the order of the writes therefore changes this list.
    EXPECT_EQ(annotationKeys, KeysOf(ini, "Fax Annotation"));
    std::vector<std::string> cleanupKeys = { "Cleanup Type", "Erase Columns", "Cleanup", "Careful Cleanup" };
    EXPECT_EQ(cleanupKeys, KeysOf(ini, "Fax Cleanup"));

    // Read once more: the same blocks.
    ViewerSettings first = app.m_settings;
    app.ForgetSettings();
    app.LoadSettings();
    // memcmp also compares padding and the bytes behind the end of the font name, so two loads
    // must fill the blocks identically and not merely give equal fields.
    EXPECT_EQ(0, memcmp(&first.annotation, &app.m_settings.annotation, sizeof first.annotation));
    EXPECT_EQ(0, memcmp(&first.ocr, &app.m_settings.ocr, sizeof first.ocr));
    EXPECT_EQ(0, memcmp(&first.cleanup, &app.m_settings.cleanup, sizeof first.cleanup));
    EXPECT_EQ(0, memcmp(&first.bars, &app.m_settings.bars, sizeof first.bars));
    EXPECT_EQ(0, memcmp(&first.placement, &app.m_settings.placement, sizeof first.placement));
    // The scanner name is a CString, which holds a pointer, so it is compared by value and not as
    // raw memory.
    EXPECT_EQ(first.strScanner, app.m_settings.strScanner);
}

TEST_F(ProfileSettingsTest, AFreshFileGetsEveryKeyInOrder)
{
    CTestViewerApp& app = TestApp();
    app.nScreenWidth = 640;
    app.LoadSettings();
    EXPECT_FALSE(app.GetBarFlags().bLargeButtons);
    app.SaveSettings();
    Flush();
    std::string ini = ReadBytes(m_path);
    std::vector<std::string> viewerKeys = {
        "Maximized", "Position", "Annotation Bar", "Tool Tips", "Large Vimble Bars", "Scale Factor",
        "Anti-Aliasing", "Fast Screen Update", "Thumbnails", "Scanner", "Scanner Resolution",
    };
    EXPECT_EQ(viewerKeys, KeysOf(ini, "Fax Viewer"));
    EXPECT_EQ(13u, KeysOf(ini, "Fax OCR").size());
    EXPECT_EQ("0", ValueOf(m_path, "Fax Viewer", "Large Vimble Bars"));
    // A window position that was never set is written as four times -1.
    EXPECT_EQ("-1,-1,-1,-1", ValueOf(m_path, "Fax Viewer", "Position"));
    EXPECT_EQ("0,1", ValueOf(m_path, "Fax Viewer", "Scale Factor"));
    EXPECT_EQ("200,200", ValueOf(m_path, "Fax Viewer", "Scanner Resolution"));
    // The sections follow one another as they are written.
    size_t viewer = ini.find("[Fax Viewer]"), ocr = ini.find("[Fax OCR]");
    size_t cleanup = ini.find("[Fax Cleanup]"), annotation = ini.find("[Fax Annotation]");
    // This one check covers all four sections: npos is the largest size_t, so any other missing
    // section would fail the comparison in which it stands on the left.
    ASSERT_NE(std::string::npos, annotation);
    EXPECT_LT(viewer, ocr);
    EXPECT_LT(ocr, cleanup);
    EXPECT_LT(cleanup, annotation);
    // The mailbox folders are not part of a save, so a fresh file gets no section for them.
    EXPECT_EQ(std::string::npos, ini.find("[Paths]"));
}

TEST_F(ProfileSettingsTest, SettingsThatWereNeverReadAreNeverWritten)
{
    WriteBytes(m_path, kFixture);
    CTestViewerApp& app = TestApp();
    // A start that ended before the settings were read.
    AnnotationDefaults changed = app.GetAnnotationDefaults();
    changed.nLineWidth = 9;
    app.SetAnnotationDefaults(changed);
    app.SaveSettings();
    app.ExitInstance();
    Flush();
    EXPECT_EQ(std::string(kFixture), ReadBytes(m_path));

    // A run without a frame: nothing read, nothing written.
    app.m_bNoFrame = TRUE;
    app.LoadSettings();
    EXPECT_FALSE(app.AreSettingsLoaded());
    EXPECT_EQ(0u, app.GetClipboardFormat());
    // The size is still 0 and not the 12 that a load gives when the entry is missing, so no
    // defaults were filled in either.
    EXPECT_EQ(0, app.GetAnnotationDefaults().nPointSize);
    app.SetAnnotationDefaults(changed);
    app.ExitInstance();
    Flush();
    EXPECT_EQ(std::string(kFixture), ReadBytes(m_path));
}

TEST_F(ProfileSettingsTest, ADamagedFileLoadsDefaultsAndIsWrittenWhole)
{
    // Damage of several kinds: control bytes, a section header without its closing bracket, a
    // position of commas only, and numbers without digits.
    std::string junk = "\x01\x02garbage\r\n[Fax Viewer\r\nPosition=,,,\r\n[Fax Annotation]\r\n"
                       "Line Width=x\r\nFont Size=-\r\nLine Color=";
    junk += std::string(5000, '7');
    junk += "\r\nFont=";
    junk += std::string(3000, 'F');
    junk += "\r\n[Fax OCR]\r\nLanguage=Czech";   // no line end
    WriteBytes(m_path, junk);
    CTestViewerApp& app = TestApp();
    app.LoadSettings();
    const ViewerSettings& s = app.m_settings;
    EXPECT_EQ(-1, s.placement.rcNormalPosition.left);
    EXPECT_EQ(1, s.annotation.nLineWidth);      // 0 from "x", held to the smallest width
    // A lone minus sign reads as 0, and unlike the line width the point size is not raised to a
    // minimum.
    EXPECT_EQ(0, s.annotation.nPointSize);
    EXPECT_EQ(RGB(255, 0, 0), s.annotation.crLine);  // a 5000-digit number saturates
    // The 3000-character name is cut to the 31 that fit, and the save below writes the shortened
    // name back.
    EXPECT_EQ(31u, strlen(s.annotation.lfFont.lfFaceName));
    // The last line is read in full although the file ends without a line break.
    EXPECT_EQ(10800, s.ocr.nLanguage);
    app.SaveSettings();
    Flush();
    EXPECT_EQ("1", ValueOf(m_path, "Fax Annotation", "Line Width"));
    EXPECT_EQ("Czech", ValueOf(m_path, "Fax OCR", "Language"));
    EXPECT_EQ(std::string(31, 'F'), ValueOf(m_path, "Fax Annotation", "Font"));
}

TEST_F(ProfileSettingsTest, AFileThatIsNotTextGivesTheDefaults)
{
    // A byte-order mark of UTF-16 before bytes that are no such text.
    std::string junk = "\xff\xfe[Fax Viewer]\r\nMaximized=1\r\n";
    junk += std::string(4000, '\x9c');
    WriteBytes(m_path, junk);
    CTestViewerApp& app = TestApp();
    app.LoadSettings();
    const ViewerSettings& s = app.m_settings;
    // With the mark in front the system takes the bytes as UTF-16, so the section header is not
    // recognised and Maximized=1 has no effect.
    EXPECT_EQ((UINT)SW_SHOWNORMAL, s.placement.showCmd);
    EXPECT_STREQ("Arial", s.annotation.lfFont.lfFaceName);
    EXPECT_EQ(12, s.annotation.nPointSize);
    EXPECT_EQ(10804, s.ocr.nLanguage);
}
}

namespace
{
TEST_F(ProfileSettingsTest, WithoutTheirNamesSectionsAreSkippedAndKeysKeepTheirDefaults)
{
    WriteBytes(m_path, kFixture);
    // Resources of a module that has none of the program's strings.
    HINSTANCE hOwn = AfxGetResourceHandle();
    // Section and key names come from the program's string resources. With another module as the
    // resource source those lookups fail, so everything under test must run before the handle is
    // put back.
    AfxSetResourceHandle(::GetModuleHandle(_T("kernel32.dll")));
    CTestViewerApp& app = TestApp();
    app.LoadSettings();
    ViewerSettings loaded = app.m_settings;
    CString path = "unchanged";
    BOOL bOutBox = app.GetOutBoxPath(path);
    CString ocrFolder = "unchanged";
    BOOL bOcrFolder = app.GetOcrOutputDirectory(ocrFolder);
    app.SaveSettings();
    // Put back before the results are examined, because later tests need the program's own
    // strings; that is why the results were kept in locals.
    AfxSetResourceHandle(hOwn);
    Flush();

    // The settings still count as loaded, so the save above was not held back by that guard and
    // had to skip the sections because they have no names.
    EXPECT_TRUE(app.AreSettingsLoaded());
    ViewerSettings constructed;
    EXPECT_EQ(0, memcmp(&constructed.annotation, &loaded.annotation, sizeof loaded.annotation))
        << loaded.annotation.nLineWidth << " " << loaded.annotation.lfFont.lfFaceName;
    EXPECT_EQ(0, memcmp(&constructed.ocr, &loaded.ocr, sizeof loaded.ocr)) << loaded.ocr.nFileFormat;
    EXPECT_EQ(0, memcmp(&constructed.bars, &loaded.bars, sizeof loaded.bars));
    // 44 is the size of a WINDOWPLACEMENT: three 4-byte fields, two points of 8 bytes and a
    // rectangle of 16.
    EXPECT_EQ(44u, loaded.placement.length);
    EXPECT_EQ(-1, loaded.placement.rcNormalPosition.left);
    EXPECT_EQ(nullptr, app.m_pRecentFileList);
    EXPECT_FALSE(bOutBox);
    // The two getters treat the caller's string differently on failure: this one leaves it alone,
    // while the OCR folder getter clears it. Callers should go by the return value.
    EXPECT_EQ(CString("unchanged"), path);
    EXPECT_FALSE(bOcrFolder);
    EXPECT_TRUE(ocrFolder.IsEmpty());   // emptied before anything else
    EXPECT_EQ(std::string(kFixture), ReadBytes(m_path));
}
}
