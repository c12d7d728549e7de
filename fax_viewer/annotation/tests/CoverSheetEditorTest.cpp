// Starting the cover sheet editor: only from the program folder the
// task-path library names, by its quoted full path, as a real process.
#include "FaxView.h"
#include "TestViewerApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string ReadFile(const CString& path)
{
    std::string text;
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr)
        return text;
    char buffer[1024];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    return text;
}

// The folder of the stand-in editor, beside the test's own folder.
CString EditorFolder()
{
    char exe[MAX_PATH];
    ::GetModuleFileNameA(NULL, exe, MAX_PATH);
    CString path(exe);
    path = path.Left(path.ReverseFind('\\'));
    path = path.Left(path.ReverseFind('\\'));
    return path + _T("\\fax view editor");
}

class CoverSheetEditorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_marker = TempFile(_T("fax_view_editor_marker.txt"));
        ::DeleteFile(m_marker);
        ::SetEnvironmentVariable(_T("FAX_VIEW_EDITOR_MARKER"), m_marker);
        TestApp().boxes.clear();
    }
    void TearDown() override
    {
        ::SetEnvironmentVariable(_T("FAX_APP_TASK_PATH"), NULL);
        ::SetEnvironmentVariable(_T("FAX_VIEW_EDITOR_MARKER"), NULL);
        ::DeleteFile(m_marker);
    }
    BOOL MarkerWritten(DWORD ms)
    {
        return PumpUntil([&] { return ::GetFileAttributes(m_marker) != INVALID_FILE_ATTRIBUTES; }, ms);
    }
    CString m_marker;
};

}  // namespace

TEST_F(CoverSheetEditorTest, StartsTheEditorOfTheProgramFolderByItsQuotedPath)
{
    CString folder = EditorFolder();
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributes(folder + _T("\\PEMBRAKE.EXE")));
    ::SetEnvironmentVariable(_T("FAX_APP_TASK_PATH"), folder);
    CString command;
    EXPECT_TRUE(CFaxView::StartCoverSheetEditor(&command));
    EXPECT_EQ(CString(_T("\"")) + folder + _T("\\PEMBRAKE.EXE\""), command);
    ASSERT_TRUE(MarkerWritten(10000));
    ::Sleep(200);
    // The editor got its own path, whole although the folder has a blank,
    // and nothing after it.
    std::string line = ReadFile(m_marker);
    EXPECT_EQ(std::string(command), line.substr(0, command.GetLength()));
    EXPECT_EQ(std::string::npos, line.find_first_not_of(' ', command.GetLength()));
    EXPECT_TRUE(TestApp().boxes.empty());
}

TEST_F(CoverSheetEditorTest, WithoutAKnownFolderNothingIsStarted)
{
    // The current folder holds an editor: it must not be the one started.
    char current[MAX_PATH];
    ::GetCurrentDirectoryA(MAX_PATH, current);
    ASSERT_TRUE(::SetCurrentDirectory(EditorFolder()));
    const LPCTSTR answers[] = {_T(""), _T("*FILL*")};
    for (LPCTSTR answer : answers) {
        SCOPED_TRACE(answer);
        ::SetEnvironmentVariable(_T("FAX_APP_TASK_PATH"), answer);
        TestApp().boxes.clear();
        EXPECT_FALSE(CFaxView::StartCoverSheetEditor());
        EXPECT_EQ(1u, TestApp().boxes.size());
        EXPECT_FALSE(MarkerWritten(1500));
    }
    ::SetCurrentDirectoryA(current);
}

TEST_F(CoverSheetEditorTest, AMissingEditorIsReportedWithItsPath)
{
    ::SetEnvironmentVariable(_T("FAX_APP_TASK_PATH"), TempFile(_T("no editor here")));
    EXPECT_FALSE(CFaxView::StartCoverSheetEditor());
    ASSERT_EQ(1u, TestApp().boxes.size());
    EXPECT_NE(std::string::npos, TestApp().boxes[0].find("no editor here\\PEMBRAKE.EXE"));
    EXPECT_NE(std::string::npos, TestApp().boxes[0].find("Unable to locate file"));
}
