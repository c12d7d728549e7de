/*
 * Tests the file, font, colour and print dialogs in two ways. In the first, a runner put in place
 * of the system's receives the structure a dialog has filled in, records it and writes an answer
 * back, so no window appears. In the second, the real system dialog runs on the test's thread
 * while a second thread finds it, types or clicks, and is joined before the results are checked.
 * The runner is shared by the whole program, so each test that swaps it puts the old one back.
 */
#include "CommonDialogs.h"
#include "TestApp.h"
#include "ExtTestResource.h"
#include "InputScript.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Answers the file dialog as a user would: records what the dialog was
// given and types a name.
class FileAnswer : public CCommonDialogRunner {
public:
    BOOL RunFileDialog(CFileDialog*, OPENFILENAME* pOfn, BOOL bOpen) override
    {
        m_bOpen = bOpen;
        m_flags = pOfn->Flags;
        // A std::string can't be made from a null pointer, so a missing extension is recorded as
        // empty.
        m_defExt = pOfn->lpstrDefExt != NULL ? pOfn->lpstrDefExt : "";
        // The filter is a run of strings, each ended by a null, with an empty one at the end. Each
        // string is added with a slash after it, so "a", "b" and the empty string give "a/b/". A
        // null filter adds nothing.
        for (LPCTSTR p = pOfn->lpstrFilter; p != NULL && *p != 0; p += lstrlen(p) + 1)
            m_filter += std::string(p) + "/";
        // Has to be read before the answer below overwrites the same buffer.
        m_initial = pOfn->lpstrFile;
        if (!m_bAccept)
            return FALSE;
        // Copies at most nMaxFile - 1 characters and ends them with a null, so a long name is cut
        // instead of running over the buffer.
        lstrcpyn(pOfn->lpstrFile, m_typed, pOfn->nMaxFile);
        return TRUE;
    }
    // The test sets m_bAccept and m_typed before the dialog runs; the other fields are what the
    // dialog handed over. m_filter grows with each run, so it is meant to be checked after the
    // first.
    BOOL m_bAccept = TRUE;
    CString m_typed;
    BOOL m_bOpen = FALSE;
    DWORD m_flags = 0;
    std::string m_defExt, m_filter, m_initial;
};

class CommonDialogTest : public ::testing::Test {
protected:
    // The runner is a member of the fixture, so TearDown must put the old one back before the
    // fixture is gone.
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
    // The blanks around each bar stay part of the strings; only the bars themselves become
    // separators.
    EXPECT_EQ("Bitmaps (*.bmp, *.dib) / *.bmp;*.dib / All Files (*.*) / *.* /", m_answer.m_filter);
    EXPECT_EQ("bmp", m_answer.m_defExt);
    EXPECT_EQ("start.bmp", m_answer.m_initial);
    // The hook and Explorer flags were not passed in; the dialog adds them itself.
    EXPECT_EQ((DWORD)(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_EXPLORER), m_answer.m_flags);
    EXPECT_STREQ("C:\\scans\\page one.dib", dialog.GetPathName());
    EXPECT_STREQ("page one.dib", dialog.GetFileName());
    // The extension comes from the typed name, not from the default "bmp".
    EXPECT_STREQ("dib", dialog.GetFileExt());
    EXPECT_STREQ("page one", dialog.GetFileTitle());
}

TEST_F(CommonDialogTest, CancelGivesIdCancelAndSaveDialogsAreSaveDialogs)
{
    CFileDialog dialog(FALSE);
    m_answer.m_bAccept = FALSE;
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_FALSE(m_answer.m_bOpen);
    // A dialog made without a filter passes none on.
    EXPECT_EQ("", m_answer.m_filter);
}

TEST(CommonDialog, MultipleSelectionNamesFolderAndFiles)
{
    CFileDialog dialog(TRUE, NULL, NULL, OFN_ALLOWMULTISELECT);
    // A multiple selection is the folder, then each file name, each ended by a null, with one more
    // null after the last. The literal supplies that final null itself, and sizeof counts it in
    // the copy.
    const char names[] = "C:\\faxes\0one.fax\0two.fax\0";
    memcpy(dialog.m_szFileName, names, sizeof names);
    // No dialog runs here: the position walks the buffer filled above. Each step joins the folder
    // to the next name, and the position becomes NULL once the last name has been given.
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
            // Font sizes are in tenths of a point, so this is 12 points, and GetSize gives it back
            // in the same unit.
            pCf->iPointSize = 120;
            pCf->rgbColors = RGB(0, 0, 255);
            // The weight travels in the LOGFONT, not in the CHOOSEFONT itself, and IsBold has to
            // find it there.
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
    // The caller's flags arrive unchanged, with the hook flag added.
    EXPECT_EQ((DWORD)(0x30941 | CF_ENABLEHOOK), answer.flags);
    EXPECT_EQ("Times New Roman", answer.face);
    EXPECT_EQ(120, font.GetSize());
    EXPECT_EQ(RGB(0, 0, 255), font.GetColor());
    EXPECT_TRUE(font.IsBold());

    CColorDialog colour(RGB(200, 100, 50), CC_FULLOPEN);
    EXPECT_EQ(IDOK, colour.DoModal());
    EXPECT_EQ(RGB(200, 100, 50), answer.start);
    // Without CC_RGBINIT the system would ignore the starting colour, so the dialog has to add it.
    EXPECT_EQ((DWORD)(CC_FULLOPEN | CC_ENABLEHOOK | CC_RGBINIT), answer.ccFlags);
    EXPECT_EQ(RGB(1, 2, 3), colour.GetColor());
    // answer is a local object, so the program must not keep pointing to it after the test.
    AfxSetCommonDialogRunner(pOld);
}

// A save dialog that refuses the first name it is given.
class CPickyFileDialog : public CFileDialog {
public:
    CPickyFileDialog() : CFileDialog(FALSE, _T("fax"), NULL, OFN_HIDEREADONLY, _T("Fax Document (*.fax)|*.fax||")) {}
    BOOL OnInitDialog() override
    {
        ++m_nInits;
        // An Explorer-style dialog gives the hook a child window of its own, so m_hWnd has the
        // visible dialog as its parent.
        m_bAttachedToChild = ::GetParent(m_hWnd) != NULL;
        return CFileDialog::OnInitDialog();
    }
    BOOL OnFileNameOK() override
    {
        m_namesSeen += std::string((LPCTSTR)GetFileName()) + "/";
        // TRUE refuses the name and keeps the dialog open. The first call counts to 1 and refuses;
        // the second counts to 2 and accepts.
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
    // #32770 is the window class of the system's dialogs. The visibility test passes over a dialog
    // that has been created but not yet shown.
    if (lstrcmp(cls, _T("#32770")) == 0 && ::IsWindowVisible(hWnd)) {
        *(HWND*)lParam = hWnd;
        // FALSE ends the enumeration, so the first match is the one that is kept.
        return FALSE;
    }
    return TRUE;
}

// Looks through the top-level windows of one thread and returns NULL when none of them is a
// visible dialog, so callers ask again until one appears.
HWND FindVisibleDialog(DWORD threadId)
{
    HWND found = NULL;
    ::EnumThreadWindows(threadId, FindVisibleDialogProc, (LPARAM)&found);
    return found;
}

// Types a name into the real dialog and presses Save, as a user would.
void TypeNameAndSave(HWND hDlg, LPCTSTR lpszName)
{
    // Depending on the dialog's style, the name field is a plain edit or a combo box; both take
    // WM_SETTEXT. The button press is posted, not sent, so that the typing thread doesn't wait
    // while the dialog deals with it.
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
    // Has to be taken out here: inside the lambda the same call would give the ID of the second
    // thread.
    DWORD uiThread = ::GetCurrentThreadId();
    std::atomic<bool> done(false);
    std::thread user([&] {
        // Wait until the dialog shows before typing, or the keys are lost.
        HWND hDlg = NULL;
        // Up to 200 tries with 50 ms between them, so the dialog has about ten seconds to show.
        for (int i = 0; i < 200 && hDlg == NULL; ++i, ::Sleep(50))
            hDlg = FindVisibleDialog(uiThread);
        if (hDlg == NULL)
            return;
        ::Sleep(200);
        TypeNameAndSave(hDlg, folder + _T("\\first.fax"));
        // The second name may be typed only after the first was refused, or it would replace the
        // first before the check had seen it.
        for (int i = 0; i < 100 && dialog.m_nChecks < 1; ++i)
            ::Sleep(50);
        ::Sleep(200);
        TypeNameAndSave(hDlg, folder + _T("\\second.fax"));
        for (int i = 0; i < 100 && !done; ++i)
            ::Sleep(50);
        // If the dialog is still up, it is cancelled; otherwise DoModal would not return and the
        // join below would never be reached.
        if (!done && ::IsWindow(hDlg))
            ::PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    INT_PTR result = dialog.DoModal();
    // Set before the join, so that the second thread leaves its waiting loop at once.
    done = true;
    user.join();
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(1, dialog.m_nInits);
    EXPECT_TRUE(dialog.m_bAttachedToChild);
    // One refusal and one acceptance. The dialog stayed open in between, which is why OnInitDialog
    // ran just once.
    EXPECT_EQ(2, dialog.m_nChecks);
    EXPECT_EQ("first.fax/second.fax/", dialog.m_namesSeen);
    EXPECT_STREQ(folder + _T("\\second.fax"), dialog.GetPathName());
    // The object must let go of the window handle once the dialog has closed.
    EXPECT_EQ(NULL, dialog.m_hWnd);
}

}

namespace {

// A user at the real dialog, on a second thread: waits until the dialog
// shows (earlier input is lost), then acts on it. A dialog still up
// afterwards is cancelled, so that a failing test ends.
INT_PTR RunWithUser(const std::function<INT_PTR()>& runDialog, const std::function<void(HWND)>& act)
{
    DWORD uiThread = ::GetCurrentThreadId();
    std::atomic<bool> done(false);
    std::thread user([&] {
        HWND hDlg = NULL;
        // Also stops when the dialog has already returned, so a dialog that fails to open doesn't
        // cost the full ten seconds.
        for (int i = 0; i < 200 && hDlg == NULL && !done; ++i, ::Sleep(50))
            hDlg = FindVisibleDialog(uiThread);
        if (hDlg == NULL)
            return;
        ::Sleep(200);
        // Runs on the second thread, while the caller's thread is inside the dialog's message
        // loop.
        act(hDlg);
        for (int i = 0; i < 100 && !done; ++i)
            ::Sleep(50);
        if (!done && ::IsWindow(hDlg))
            ::PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    INT_PTR result = runDialog();
    done = true;
    // Joined before returning, so whatever act wrote into the test's variables is complete when
    // the test reads it.
    user.join();
    return result;
}

// A click with the mouse in the middle of a button of the dialog.
void ClickButton(HWND hDlg, int nID)
{
    // The rectangle is in screen coordinates. This is real mouse input that goes to whatever
    // window lies under the pointer, so the button has to be visible and uncovered. The pauses
    // give the dialog time to follow each step.
    CRect rect;
    ::GetWindowRect(::GetDlgItem(hDlg, nID), &rect);
    SendMouseInput(MOUSEEVENTF_MOVE, rect.CenterPoint());
    ::Sleep(50);
    SendMouseInput(MOUSEEVENTF_LEFTDOWN);
    ::Sleep(50);
    SendMouseInput(MOUSEEVENTF_LEFTUP);
}

// Gives at most MAX_PATH - 1 characters; a longer text is cut.
CString DialogText(HWND hWnd)
{
    TCHAR text[MAX_PATH];
    ::GetWindowText(hWnd, text, MAX_PATH);
    return text;
}

// A folder picker of the old kind: a save dialog with a template of the
// program's own, which reads its name field itself when OK is pressed.
class COldStyleDialog : public CFileDialog {
public:
    explicit COldStyleDialog(LPCTSTR lpszFolder)
        : CFileDialog(FALSE, NULL, _T("FileName"),
                      OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT | OFN_ENABLETEMPLATE)
    {
        // Cleared after the base constructor has run, because the base adds the flag by itself,
        // and with it the system would show the Explorer dialog.
        m_ofn.Flags &= ~OFN_EXPLORER;
        m_ofn.lpTemplateName = IDD_OLD_FILE_DIALOG;
        // Keeps just the pointer, so the caller's folder string has to outlive the dialog.
        m_ofn.lpstrInitialDir = lpszFolder;
    }
    BOOL OnInitDialog() override
    {
        // In the old style the hook gets the dialog window itself, not a child placed inside it,
        // so the WS_CHILD bit must be clear.
        m_bAttachedToDialog = (::GetWindowLong(m_hWnd, GWL_STYLE) & WS_CHILD) == 0;
        return CFileDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Reads the field when data is saved and leaves it alone when the dialog is being filled,
        // so m_strReadAtOK stays empty until OK is pressed.
        if (pDX->m_bSaveAndValidate)
            DDX_Text(pDX, edt1, m_strReadAtOK);
    }
    BOOL OnFileNameOK() override
    {
        ++m_nChecks;
        // FALSE accepts the name and lets the dialog close.
        return FALSE;
    }
    BOOL m_bAttachedToDialog = FALSE;
    CString m_strReadAtOK;
    int m_nChecks = 0;
};

TEST(CommonDialogReal, OldStyleDialogGivesItsNameBackOnAClickOnOK)
{
    CString folder = TestFolder(_T("olddlg"));
    COldStyleDialog dialog(folder);
    // Starts as the opposite of what is expected, so the test fails if the second thread never
    // reached the dialog.
    BOOL fileListShown = TRUE;
    CString shownName;
    INT_PTR result = RunWithUser([&] { return dialog.DoModal(); },
                                 [&](HWND hDlg) {
                                     fileListShown = ::IsWindowVisible(::GetDlgItem(hDlg, lst1));
                                     shownName = DialogText(::GetDlgItem(hDlg, edt1));
                                     // Comes last, since the click closes the dialog and its
                                     // controls could no longer be read.
                                     ClickButton(hDlg, IDOK);
                                 });
    EXPECT_EQ(IDOK, result);
    EXPECT_FALSE(fileListShown) << "the program's own template hides it";
    EXPECT_STREQ("FileName", shownName);
    EXPECT_TRUE(dialog.m_bAttachedToDialog);
    EXPECT_STREQ("FileName", dialog.m_strReadAtOK) << "the dialog's own exchange ran first";
    EXPECT_EQ(1, dialog.m_nChecks) << "the system asked the hook about the name";
    // Compared without regard to case, as file names on Windows don't depend on it.
    EXPECT_EQ(0, dialog.GetPathName().CompareNoCase(folder + _T("\\FileName"))) << (LPCTSTR)dialog.GetPathName();
    EXPECT_STREQ("FileName", dialog.GetFileName());
    EXPECT_EQ(NULL, dialog.m_hWnd);
}

TEST(CommonDialogReal, OldStyleDialogCancelledByAClick)
{
    CString folder = TestFolder(_T("olddlg"));
    COldStyleDialog dialog(folder);
    INT_PTR result = RunWithUser([&] { return dialog.DoModal(); }, [&](HWND hDlg) { ClickButton(hDlg, IDCANCEL); });
    EXPECT_EQ(IDCANCEL, result);
    // Cancel closes the dialog without asking about the name.
    EXPECT_EQ(0, dialog.m_nChecks);
    // The name the dialog started with is still in the buffer, so after IDCANCEL a path name is no
    // sign of a choice.
    EXPECT_STREQ("FileName", dialog.GetPathName());
}

// A top-level window of another program: the owner a caller gives.
class OwnerWindow {
public:
    OwnerWindow()
    {
        // STATIC is a class the system registers itself, so the window needs no class or window
        // procedure from the test.
        m_hWnd = ::CreateWindowEx(0, _T("STATIC"), _T("Caller"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200,
                                  NULL, NULL, NULL, NULL);
    }
    ~OwnerWindow() { ::DestroyWindow(m_hWnd); }
    HWND m_hWnd;
};

TEST(CommonDialogReal, ExplorerDialogOwnedByTheGivenWindowGivesTheNameOnAClick)
{
    CString folder = TestFolder(_T("filedlg"));
    OwnerWindow owner;
    CFileDialog dialog(FALSE, _T("fax"), NULL, OFN_HIDEREADONLY, _T("Fax Document (*.fax)|*.fax||"));
    dialog.SetModalOwner(owner.m_hWnd);
    // Both start with the wrong answer, so they pass only if the second thread looked while the
    // dialog was up.
    HWND shownOwner = NULL;
    BOOL ownerEnabled = TRUE;
    INT_PTR result = RunWithUser([&] { return dialog.DoModal(); },
                                 [&](HWND hDlg) {
                                     shownOwner = ::GetWindow(hDlg, GW_OWNER);
                                     ownerEnabled = ::IsWindowEnabled(owner.m_hWnd);
                                     HWND hEdit = ::GetDlgItem(hDlg, edt1);
                                     if (hEdit == NULL)
                                         hEdit = ::GetDlgItem(hDlg, cmb13);
                                     ::SendMessage(hEdit, WM_SETTEXT, 0, (LPARAM)(LPCTSTR)(folder + _T("\\clicked.fax")));
                                     ClickButton(hDlg, IDOK);
                                 });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(owner.m_hWnd, shownOwner);
    EXPECT_FALSE(ownerEnabled) << "the owner is disabled while the dialog is up";
    // The owner has to be enabled again afterwards, or the caller's window would stay dead to
    // input.
    EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));
    EXPECT_EQ(0, dialog.GetPathName().CompareNoCase(folder + _T("\\clicked.fax"))) << (LPCTSTR)dialog.GetPathName();
}

// Records the owner each kind of dialog is given and whether it was
// disabled meanwhile; answers Cancel.
class OwnerAnswer : public CCommonDialogRunner {
public:
    BOOL RunFileDialog(CFileDialog* pDialog, OPENFILENAME* pOfn, BOOL) override
    {
        m_bHadDialog = pDialog != NULL;
        return Record("file", pOfn->hwndOwner);
    }
    BOOL RunFontDialog(CHOOSEFONT* pCf) override { return Record("font", pCf->hwndOwner); }
    BOOL RunColorDialog(CHOOSECOLOR* pCc) override { return Record("colour", pCc->hwndOwner); }
    BOOL RunPrintDialog(PRINTDLG* pPd) override { return Record("print", pPd->hwndOwner); }

    // Notes the kind, the owner and whether that owner is enabled at this moment. FALSE then
    // counts as Cancel, so DoModal gives IDCANCEL.
    BOOL Record(const char* kind, HWND hWndOwner)
    {
        m_kinds += std::string(kind) + "/";
        m_owners.push_back(hWndOwner);
        m_enabled.push_back(::IsWindowEnabled(hWndOwner));
        return FALSE;
    }
    std::string m_kinds;
    std::vector<HWND> m_owners;
    std::vector<BOOL> m_enabled;
    BOOL m_bHadDialog = TRUE;
};

TEST(CommonDialog, EveryKindRunsThroughTheRunnerOwnedByTheGivenWindow)
{
    OwnerWindow owner;
    OwnerAnswer answer;
    CCommonDialogRunner* pOld = AfxSetCommonDialogRunner(&answer);
    CFileDialog file(TRUE);
    CFontDialog font;
    CColorDialog colour;
    CPrintDialog print(FALSE);
    // The order here fixes the order of the names expected in m_kinds.
    CCommonDialog* dialogs[] = { &file, &font, &colour, &print };
    for (CCommonDialog* pDialog : dialogs) {
        pDialog->SetModalOwner(owner.m_hWnd);
        EXPECT_EQ(IDCANCEL, pDialog->DoModal());
    }
    AfxSetCommonDialogRunner(pOld);
    EXPECT_EQ("file/font/colour/print/", answer.m_kinds);
    EXPECT_EQ(std::vector<HWND>(4, owner.m_hWnd), answer.m_owners);
    // The runner shows no window, so it can't be the system that disabled the owner: DoModal does
    // it before it calls the runner, for all four kinds.
    EXPECT_EQ(std::vector<BOOL>(4, FALSE), answer.m_enabled);
    EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));
}

TEST_F(CommonDialogTest, TheApplicationsDocumentPromptRunsThroughTheRunner)
{
    m_answer.m_typed = _T("C:\\faxes\\letter.fax");
    CString name = _T("start.fax");
    // name goes in as the starting file name and comes out as the chosen one. TRUE asks for an
    // open dialog.
    EXPECT_TRUE(TestApp().DoPromptFileName(name, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, NULL));
    EXPECT_TRUE(m_answer.m_bOpen);
    EXPECT_EQ("start.fax", m_answer.m_initial);
    // With no document template given, the list holds just the entry for all files.
    EXPECT_EQ("All Files (*.*)/*.*/", m_answer.m_filter);
    EXPECT_STREQ("C:\\faxes\\letter.fax", name);

    m_answer.m_bAccept = FALSE;
    EXPECT_FALSE(TestApp().DoPromptFileName(name, 0, OFN_HIDEREADONLY, FALSE, NULL));
    EXPECT_FALSE(m_answer.m_bOpen);
    // A cancelled prompt leaves the caller's string alone, so it still holds the answer from the
    // first call.
    EXPECT_STREQ("C:\\faxes\\letter.fax", name);
}

}
