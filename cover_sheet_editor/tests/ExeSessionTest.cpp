// PEMBRAKE.EXE itself, started as a caller starts it, beside other processes.
#include "EditorAppFixture.h"
#include "CoverSheetFile.h"
#include "ClipRecords.h"

#include <stdio.h>
#include <string.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Every process a test starts stays in processes_ with its two handles until TearDown, so a test
// that leaves early through a failed ASSERT still has its processes ended.
class ExeSessionTest : public EditorAppTest {
protected:
    void TearDown() override
    {
        // The tests finish by asking their windows to close, so a process normally ends by itself
        // within the five seconds. One that hangs, or was never asked because an ASSERT failed, is
        // terminated, since it would otherwise stay open beside the next test.
        for (PROCESS_INFORMATION& p : processes_) {
            if (WaitForSingleObject(p.hProcess, 5000) != WAIT_OBJECT_0)
                TerminateProcess(p.hProcess, 1);
            CloseHandle(p.hProcess);
            CloseHandle(p.hThread);
        }
        EditorAppTest::TearDown();
    }

    // Returns the process id, or 0 if the process could not be started. The handles go to
    // processes_, and TearDown closes them.
    DWORD Launch(const std::string& commandLine)
    {
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        // CreateProcessA takes a pointer to non-const characters, so it gets a writable copy of
        // the command line.
        std::string line = commandLine;
        if (!CreateProcessA(NULL, &line[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
            return 0;
        processes_.push_back(pi);
        return pi.dwProcessId;
    }

    // The top-level window of a class that belongs to the process.
    static HWND WindowOf(DWORD process, const char* className, int ms = 15000)
    {
        HWND found = NULL;
        // A new process needs time to create its window, so the search is repeated until it
        // succeeds or ms runs out. On a timeout found is still NULL, which the callers check.
        PumpUntil([&] {
            // Several processes can have a window of the same class, and FindWindowA gives just
            // the first, so the walk goes on until the owner matches.
            for (HWND w = FindWindowA(className, NULL); w; w = FindWindowExA(NULL, w, className, NULL)) {
                DWORD owner = 0;
                GetWindowThreadProcessId(w, &owner);
                if (owner == process && IsWindowVisible(w))
                    return (found = w) != NULL;
                // The peer's window counts even while hidden; other classes must be visible, so
                // that an editor still starting up is not used too early.
                if (owner == process && strcmp(className, "PembrakeTestPeer") == 0)
                    return (found = w) != NULL;
            }
            return false;
        }, ms);
        return found;
    }

    // A file that does not exist yet gives an empty string, so the log can be polled before the
    // peer has written to it.
    static std::string ReadLog(const std::string& path)
    {
        std::ifstream in(path.c_str());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<PROCESS_INFORMATION> processes_;
};

struct FoundControl {
    int id;
    HWND window;
};

// Stops at the first child with the wanted id. The result travels back through the structure that
// lParam points to, because the enumeration itself returns no window.
BOOL CALLBACK FindControl(HWND child, LPARAM lParam)
{
    FoundControl* found = (FoundControl*)lParam;
    if (GetDlgCtrlID(child) == found->id && !found->window) {
        found->window = child;
        return FALSE;
    }
    return TRUE;
}

// EnumChildWindows also visits children of children, which GetDlgItem does not, so a control
// inside a nested dialog is found too. Returns NULL if there is none.
HWND ControlIn(HWND dialog, int id)
{
    FoundControl found = {id, NULL};
    EnumChildWindows(dialog, FindControl, (LPARAM)&found);
    return found.window;
}

UINT testDirChange = 0;
int testDirChanges = 0;
LRESULT CALLBACK TopLevelProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    // Before registration testDirChange is 0, which is also the number of WM_NULL; the second
    // condition keeps such messages from being counted.
    if (m == testDirChange && testDirChange)
        ++testDirChanges;
    return DefWindowProcA(w, m, wp, lp);
}

TEST_F(ExeSessionTest, SaveAsTellsTheCallerAndEveryTopLevelWindow)
{
    // The same string gives the same message number in every process, so the number registered
    // here matches the editor's broadcast.
    testDirChange = RegisterWindowMessageA("DV_RWMS_COVERSHEET_DIR_CHANGE");
    testDirChanges = 0;
    HWND here = TopLevelWindow("PembrakeTopLevelHere", TopLevelProc);

    std::string log = FileIn("peer.log");
    // A log left by an earlier run could satisfy the wait below before anything was saved.
    DeleteFileA(log.c_str());
    DWORD peerProcess = Launch("pembrake_test_peer.exe " + log);
    ASSERT_NE(0u, peerProcess);
    HWND peer = WindowOf(peerProcess, "PembrakeTestPeer");
    ASSERT_NE(nullptr, peer);

    char command[64];
    // Window handles have only 32 significant bits, even in a 64-bit process, so the cast to
    // unsigned loses nothing.
    snprintf(command, sizeof command, "PEMBRAKE.EXE /@%u", (unsigned)(UINT_PTR)peer);
    DWORD editorProcess = Launch(command);
    HWND editor = WindowOf(editorProcess, "pembrake");
    ASSERT_NE(nullptr, editor);
    HWND page = GetDlgItem(editor, ID_PAGE_WINDOW);
    // Choosing the box command and clicking on the page makes the one box that is counted in the
    // saved file.
    PostMessageA(editor, WM_COMMAND, IDM_OBJ_BOX, 0);
    PostMessageA(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    PostMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    Pump(300);

    std::string saved = FileIn("logo.cvr");
    DeleteFileA(saved.c_str());
    // Posted, because a send would wait for the handler, and the handler opens a dialog that this
    // test has to fill in itself.
    PostMessageA(editor, WM_COMMAND, IDM_FILE_SAVEAS, 0);
    HWND dialog = NULL;
    ASSERT_TRUE(PumpUntil([&] {
        dialog = FindWindowA(NULL, "Cover Sheet Editor Save As");
        return dialog && IsWindowVisible(dialog);
    }, 10000));
    Pump(300);
    HWND notes = ControlIn(dialog, IDC_NOTES);
    ASSERT_NE(nullptr, notes);
    std::string sixty(60, 'n');
    for (int i = 0; i < 60; ++i)   // typed, so that the field's limit applies
        SendMessageA(notes, WM_CHAR, 'a' + i % 26, 0);
    HWND name = ControlIn(dialog, 0x47c);   // the file name box
    // The name box can have either of two ids; the second is tried only when the first is absent.
    if (!name)
        name = ControlIn(dialog, 0x480);
    ASSERT_NE(nullptr, name);
    SetWindowTextA(name, saved.c_str());
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);

    // The peer must have logged both the saved name and the directory change. Their order is left
    // open.
    ASSERT_TRUE(PumpUntil([&] {
        std::string text = ReadLog(log);
        return text.find("saved logo.cvr\n") != std::string::npos && text.find("dirchange") != std::string::npos;
    }, 10000)) << ReadLog(log);
    EXPECT_EQ(0, GlobalFindAtomA("logo.cvr"));   // deleted once the caller had it
    // The window made above belongs to this process, so its procedure runs only while messages are
    // pumped here.
    EXPECT_TRUE(PumpUntil([] { return testDirChanges > 0; }));

    CoverSheetDoc doc = {};
    CvrHeader header;
    int result = 0;
    ASSERT_EQ(1, ReadCoverSheet(saved.c_str(), NULL, &doc, &header, &result));
    EXPECT_EQ(1, doc.boxCount);
    // Of the 60 typed letters 48 are kept, after a leading semicolon: a to z, then a to v, as 47 %
    // 26 is 21.
    std::string expectedNotes = ";";
    for (int i = 0; i < 48; ++i)
        expectedNotes += (char)('a' + i % 26);
    EXPECT_EQ(expectedNotes, std::string(header.notes));
    FreeCoverSheetObjects(&doc);

    PostMessageA(editor, WM_CLOSE, 0, 0);
    PostMessageA(peer, WM_CLOSE, 0, 0);
    DestroyWindow(here);
}

TEST_F(ExeSessionTest, TheOpenDialogHasItsNotesFieldAndOpensTheChosenSheet)
{
    CoverSheetDoc doc = {};
    doc.pageWidth = 1728;
    doc.pageHeight = 2744;
    doc.pageWidthThousandths = 8500;
    doc.pageMenuId = 227;
    doc.boxCount = 1;
    doc.boxes[0].pageRect = RECT{10, 10, 200, 200};
    doc.boxes[0].lineWidth = 2;
    WriteSheet("chosen.cvr", doc);
    DWORD process = Launch("PEMBRAKE.EXE");
    HWND editor = WindowOf(process, "pembrake");
    ASSERT_NE(nullptr, editor);
    PostMessageA(editor, WM_COMMAND, IDM_FILE_OPEN, 0);
    HWND dialog = NULL;
    ASSERT_TRUE(PumpUntil([&] {
        dialog = FindWindowA(NULL, "Cover Sheet Editor Open File");
        return dialog && IsWindowVisible(dialog);
    }, 10000));
    Pump(300);
    EXPECT_NE(nullptr, ControlIn(dialog, IDC_NOTES));
    // The dialog library centres the dialog over the editor.
    RECT box, owner;
    GetWindowRect(dialog, &box);
    GetWindowRect(editor, &owner);
    // The midpoints are halved in whole numbers, so an odd width can move one by a pixel; two
    // pixels are allowed.
    EXPECT_NEAR((owner.left + owner.right) / 2, (box.left + box.right) / 2, 2);
    HWND name = ControlIn(dialog, 0x47c);
    if (!name)
        name = ControlIn(dialog, 0x480);
    ASSERT_NE(nullptr, name);
    SetWindowTextA(name, FileIn("chosen.cvr").c_str());
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(PumpUntil([&] {
        char title[256] = "";
        GetWindowTextA(editor, title, sizeof title);
        return strstr(title, "- chosen.cvr") != NULL;
    }, 10000));
    PostMessageA(editor, WM_CLOSE, 0, 0);
}

TEST_F(ExeSessionTest, ATextCopiedInAnotherEditorPastesHere)
{
    CoverSheetDoc doc = {};
    doc.pageWidth = 1728;
    doc.pageHeight = 2156;
    doc.pageWidthThousandths = 8500;
    doc.pageMenuId = 226;
    char text[TEXT_BLOCK_SIZE] = "Across processes";
    TextObject& t = doc.texts[0];
    t.text = text;
    // The text covers the whole page, so the click at (30, 30) selects it at whatever scale the
    // page is shown.
    t.pageRect = RECT{0, 0, 1728, 2156};   // wherever the other editor is clicked
    t.borderWidth = 4;
    lstrcpyA(t.faceName, "Arial");
    t.weight = 700;
    t.pointSize = 18;
    t.colour = RGB(200, 0, 0);
    doc.textCount = 1;
    WriteSheet("across.cvr", doc);
    // Emptied first, so that a text copied earlier cannot end the wait for the clipboard format
    // too soon.
    OpenClipboard(NULL);
    EmptyClipboard();
    CloseClipboard();

    DWORD other = Launch("PEMBRAKE.EXE " + FileIn("across.cvr"));
    HWND editor = WindowOf(other, "pembrake");
    ASSERT_NE(nullptr, editor);
    // The title shows that the sheet is loaded. A click before that would find no text to select.
    ASSERT_TRUE(PumpUntil([&] {
        char title[256] = "";
        GetWindowTextA(editor, title, sizeof title);
        return strstr(title, "across.cvr") != NULL;
    }));
    HWND page = GetDlgItem(editor, ID_PAGE_WINDOW);
    PostMessageA(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    PostMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
    PostMessageA(editor, WM_COMMAND, IDM_EDIT_COPY, 0);
    UINT format = RegisterClipboardFormatA("dvcvrtxt");
    ASSERT_TRUE(PumpUntil([&] { return IsClipboardFormatAvailable(format) != 0; }));

    // This editor runs inside the test process, so the pasted object can be read straight from
    // g_CoverSheet. The paste is sent, not posted, and is therefore done when the call returns.
    Start();
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_EDIT_PASTE, 0);
    ASSERT_EQ(1, g_CoverSheet.textCount);
    const TextObject& pasted = g_CoverSheet.texts[0];
    EXPECT_STREQ("Across processes", pasted.text);
    EXPECT_STREQ("Arial", pasted.faceName);
    EXPECT_EQ(700, pasted.weight);
    EXPECT_EQ(18, pasted.pointSize);
    EXPECT_EQ(RGB(200, 0, 0), pasted.colour);
    EXPECT_EQ(1728, pasted.pageRect.right);

    SendMessageA(editor, WM_CLOSE, 0, 0);
}

} // namespace
