#include "CommonDialogs.h"
#include "TestApp.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// Answers the file dialog as a user would: records what the dialog was
// given and types a name.
class FileAnswer : public CCommonDialogRunner {
public:
    BOOL RunFileDialog(CFileDialog*, OPENFILENAME* pOfn, BOOL bOpen) override
    {
        m_bOpen = bOpen;
        m_flags = pOfn->Flags;
        m_defExt = pOfn->lpstrDefExt != NULL ? pOfn->lpstrDefExt : "";
        for (LPCTSTR p = pOfn->lpstrFilter; p != NULL && *p != 0; p += lstrlen(p) + 1)
            m_filter += std::string(p) + "/";
        m_initial = pOfn->lpstrFile;
        if (!m_bAccept)
            return FALSE;
        lstrcpyn(pOfn->lpstrFile, m_typed, pOfn->nMaxFile);
        return TRUE;
    }
    BOOL m_bAccept = TRUE;
    CString m_typed;
    BOOL m_bOpen = FALSE;
    DWORD m_flags = 0;
    std::string m_defExt, m_filter, m_initial;
};

class CommonDialogTest : public ::testing::Test {
protected:
    void SetUp() override { m_pOld = AfxSetCommonDialogRunner(&m_answer); }
    void TearDown() override { AfxSetCommonDialogRunner(m_pOld); }
    FileAnswer m_answer;
    CCommonDialogRunner* m_pOld = NULL;
};

TEST_F(CommonDialogTest, FilterBarsBecomeSeparatorsAndTheAnswerIsRead)
{
    CFileDialog dialog(TRUE, _T("bmp"), _T("start.bmp"), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       _T("Bitmaps (*.bmp, *.dib) | *.bmp;*.dib | All Files (*.*) | *.* ||"));
    m_answer.m_typed = _T("C:\\scans\\page one.dib");
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(m_answer.m_bOpen);
    EXPECT_EQ("Bitmaps (*.bmp, *.dib) / *.bmp;*.dib / All Files (*.*) / *.* /", m_answer.m_filter);
    EXPECT_EQ("bmp", m_answer.m_defExt);
    EXPECT_EQ("start.bmp", m_answer.m_initial);
    EXPECT_EQ((DWORD)(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_EXPLORER), m_answer.m_flags);
    EXPECT_STREQ("C:\\scans\\page one.dib", dialog.GetPathName());
    EXPECT_STREQ("page one.dib", dialog.GetFileName());
    EXPECT_STREQ("dib", dialog.GetFileExt());
    EXPECT_STREQ("page one", dialog.GetFileTitle());
}

TEST_F(CommonDialogTest, CancelGivesIdCancelAndSaveDialogsAreSaveDialogs)
{
    CFileDialog dialog(FALSE);
    m_answer.m_bAccept = FALSE;
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_FALSE(m_answer.m_bOpen);
    EXPECT_EQ("", m_answer.m_filter);
}

TEST(CommonDialog, MultipleSelectionNamesFolderAndFiles)
{
    CFileDialog dialog(TRUE, NULL, NULL, OFN_ALLOWMULTISELECT);
    const char names[] = "C:\\faxes\0one.fax\0two.fax\0";
    memcpy(dialog.m_szFileName, names, sizeof names);
    POSITION pos = dialog.GetStartPosition();
    EXPECT_STREQ("C:\\faxes\\one.fax", dialog.GetNextPathName(pos));
    ASSERT_TRUE(pos != NULL);
    EXPECT_STREQ("C:\\faxes\\two.fax", dialog.GetNextPathName(pos));
    EXPECT_TRUE(pos == NULL);
}

TEST(CommonDialog, FontAndColourDialogsStartFromTheirArguments)
{
    struct Answer : CCommonDialogRunner {
        BOOL RunFontDialog(CHOOSEFONT* pCf) override
        {
            flags = pCf->Flags;
            face = pCf->lpLogFont->lfFaceName;
            pCf->iPointSize = 120;
            pCf->rgbColors = RGB(0, 0, 255);
            pCf->lpLogFont->lfWeight = FW_BOLD;
            return TRUE;
        }
        BOOL RunColorDialog(CHOOSECOLOR* pCc) override
        {
            start = pCc->rgbResult;
            ccFlags = pCc->Flags;
            pCc->rgbResult = RGB(1, 2, 3);
            return TRUE;
        }
        DWORD flags = 0, ccFlags = 0;
        std::string face;
        COLORREF start = 0;
    } answer;
    CCommonDialogRunner* pOld = AfxSetCommonDialogRunner(&answer);
    LOGFONT lf = {};
    lstrcpy(lf.lfFaceName, _T("Times New Roman"));
    CFontDialog font(&lf, 0x30941);
    EXPECT_EQ(IDOK, font.DoModal());
    EXPECT_EQ((DWORD)(0x30941 | CF_ENABLEHOOK), answer.flags);
    EXPECT_EQ("Times New Roman", answer.face);
    EXPECT_EQ(120, font.GetSize());
    EXPECT_EQ(RGB(0, 0, 255), font.GetColor());
    EXPECT_TRUE(font.IsBold());

    CColorDialog colour(RGB(200, 100, 50), CC_FULLOPEN);
    EXPECT_EQ(IDOK, colour.DoModal());
    EXPECT_EQ(RGB(200, 100, 50), answer.start);
    EXPECT_EQ((DWORD)(CC_FULLOPEN | CC_ENABLEHOOK | CC_RGBINIT), answer.ccFlags);
    EXPECT_EQ(RGB(1, 2, 3), colour.GetColor());
    AfxSetCommonDialogRunner(pOld);
}

// A save dialog that refuses the first name it is given.
class CPickyFileDialog : public CFileDialog {
public:
    CPickyFileDialog() : CFileDialog(FALSE, _T("fax"), NULL, OFN_HIDEREADONLY, _T("Fax Document (*.fax)|*.fax||")) {}
    BOOL OnInitDialog() override
    {
        ++m_nInits;
        m_bAttachedToChild = ::GetParent(m_hWnd) != NULL;
        return CFileDialog::OnInitDialog();
    }
    BOOL OnFileNameOK() override
    {
        m_namesSeen += std::string((LPCTSTR)GetFileName()) + "/";
        return ++m_nChecks == 1;
    }
    int m_nInits = 0;
    int m_nChecks = 0;
    BOOL m_bAttachedToChild = FALSE;
    std::string m_namesSeen;
};

BOOL CALLBACK FindVisibleDialogProc(HWND hWnd, LPARAM lParam)
{
    TCHAR cls[32];
    ::GetClassName(hWnd, cls, 32);
    if (lstrcmp(cls, _T("#32770")) == 0 && ::IsWindowVisible(hWnd)) {
        *(HWND*)lParam = hWnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindVisibleDialog(DWORD threadId)
{
    HWND found = NULL;
    ::EnumThreadWindows(threadId, FindVisibleDialogProc, (LPARAM)&found);
    return found;
}

// Types a name into the real dialog and presses Save, as a user would.
void TypeNameAndSave(HWND hDlg, LPCTSTR lpszName)
{
    HWND hEdit = ::GetDlgItem(hDlg, edt1);
    if (hEdit == NULL)
        hEdit = ::GetDlgItem(hDlg, cmb13);
    ::SendMessage(hEdit, WM_SETTEXT, 0, (LPARAM)lpszName);
    ::PostMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, IDOK));
}

TEST(CommonDialogReal, SystemSaveDialogRunsTheHookAndTheNameCheck)
{
    CString folder = TestFolder(_T("filedlg"));
    CPickyFileDialog dialog;
    lstrcpy(dialog.m_szFileName, folder + _T("\\first.fax"));
    DWORD uiThread = ::GetCurrentThreadId();
    std::atomic<bool> done(false);
    std::thread user([&] {
        // Wait until the dialog shows before typing, or the keys are lost.
        HWND hDlg = NULL;
        for (int i = 0; i < 200 && hDlg == NULL; ++i, ::Sleep(50))
            hDlg = FindVisibleDialog(uiThread);
        if (hDlg == NULL)
            return;
        ::Sleep(200);
        TypeNameAndSave(hDlg, folder + _T("\\first.fax"));
        for (int i = 0; i < 100 && dialog.m_nChecks < 1; ++i)
            ::Sleep(50);
        ::Sleep(200);
        TypeNameAndSave(hDlg, folder + _T("\\second.fax"));
        for (int i = 0; i < 100 && !done; ++i)
            ::Sleep(50);
        if (!done && ::IsWindow(hDlg))
            ::PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    INT_PTR result = dialog.DoModal();
    done = true;
    user.join();
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(1, dialog.m_nInits);
    EXPECT_TRUE(dialog.m_bAttachedToChild);
    EXPECT_EQ(2, dialog.m_nChecks);
    EXPECT_EQ("first.fax/second.fax/", dialog.m_namesSeen);
    EXPECT_STREQ(folder + _T("\\second.fax"), dialog.GetPathName());
    EXPECT_EQ(NULL, dialog.m_hWnd);
}

}
