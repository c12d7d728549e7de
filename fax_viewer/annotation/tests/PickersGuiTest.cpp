// The owner-drawn pickers and the Line Width and Set Color dialogs on
// their real templates under Wine: what the lists hold and select, bars
// measured in printed pixels, the dialogs' edits and combos kept in step,
// the refusals at OK, and both dialogs run modally with real input.
#include "ColorComboBox.h"
#include "ColorListBox.h"
#include "CommonDialogRunner.h"
#include "LineWidthDlg.h"
#include "LineWidthListBox.h"
#include "SetColorDlg.h"
#include "TestViewerApp.h"
#include "resources/PickerResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// LUMA_PICKERS_SHOT_DIR=folder saves what a window shows (as Wine drew it)
// as name.bmp there, to be looked at.
void SaveWindowImage(HWND hWnd, const char* name)
{
    char dir[MAX_PATH] = "";
    // Without the environment variable nothing is saved, so an ordinary run writes no files. The
    // null test lets callers hand on the null that DroppedList returns when it gets no window.
    if (hWnd == nullptr || ::GetEnvironmentVariable("LUMA_PICKERS_SHOT_DIR", dir, sizeof dir) == 0)
        return;
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    HDC hdcWnd = ::GetWindowDC(hWnd);
    HDC hdc = ::CreateCompatibleDC(hdcWnd);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = cx;
    // A positive height makes a bottom-up bitmap, the row order of a BMP file, so the bits can be
    // written out below exactly as they lie in memory.
    bmi.bmiHeader.biHeight = cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(hdc, hbm);
    ::BitBlt(hdc, 0, 0, cx, cy, hdcWnd, 0, 0, SRCCOPY);
    ::GdiFlush();
    // Rows of 24-bit pixels are padded to a multiple of four bytes. A width of 101 takes 303 bytes
    // of pixels, and (303 + 3) & ~3 gives a stride of 304.
    DWORD stride = ((DWORD)cx * 3 + 3) & ~3u;
    BITMAPFILEHEADER bfh = {};
    bfh.bfType = 0x4D42;
    // The pixels follow the two headers directly, since a 24-bit bitmap carries no colour table.
    bfh.bfOffBits = sizeof bfh + sizeof bmi.bmiHeader;
    bfh.bfSize = bfh.bfOffBits + stride * cy;
    std::string path = std::string(dir) + "\\" + name + ".bmp";
    if (FILE* f = fopen(path.c_str(), "wb"))
    {
        fwrite(&bfh, sizeof bfh, 1, f);
        fwrite(&bmi.bmiHeader, sizeof bmi.bmiHeader, 1, f);
        fwrite(pBits, stride, cy, f);
        fclose(f);
    }
    ::SelectObject(hdc, old);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    ::ReleaseDC(hWnd, hdcWnd);
}

namespace
{
const COLORREF kRed = RGB(255, 0, 0);

// A visible top-level window that owns the controls under test.
class CHostWnd : public CWnd
{
public:
    CHostWnd()
    {
        CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_WINDOW + 1)), "Pickers",
                 WS_POPUP | WS_VISIBLE | WS_BORDER, CRect(40, 40, 440, 440), nullptr, 0);
    }
    ~CHostWnd() override { DestroyWindow(); }
};

// The variable owner-drawn style lets each entry have its own height, which the line width list
// needs because its bars grow from entry to entry.
const DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE;

// The control's client area as it paints itself into a 32-bit bitmap.
struct Printed
{
    int cx = 0, cy = 0;
    std::unique_ptr<DWORD[]> bits;
    COLORREF At(int x, int y) const
    {
        // A 32-bit DIB pixel holds red in bits 16 to 23, while a COLORREF holds it in the lowest
        // byte, so the channels are swapped here. 0x00FF0000 in the bitmap becomes RGB(255, 0, 0),
        // which is 0x000000FF. There is no range check: x must be below cx and y below cy.
        DWORD p = bits[(size_t)y * cx + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
};

// Asks the control to paint itself into a memory bitmap instead of copying the screen, so windows
// lying over the control do not affect the result. The bitmap is filled with white first, so a
// pixel the control leaves alone reads as white.
Printed PrintClient(HWND hWnd)
{
    Printed out;
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    out.cx = rc.right;
    out.cy = rc.bottom;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = out.cx;
    // A negative height makes the bitmap top-down, so row y starts at y * cx and At can use client
    // coordinates as they are. Rows of 32-bit pixels need no padding.
    bmi.bmiHeader.biHeight = -out.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HBITMAP hbm = ::CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(hdc, hbm);
    ::FillRect(hdc, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::SendMessage(hWnd, WM_PRINTCLIENT, (WPARAM)hdc, PRF_CLIENT);
    ::GdiFlush();
    // The bits belong to the bitmap and vanish with it, so they are copied out before it is
    // deleted. The flush above makes sure that batched drawing has reached them.
    out.bits.reset(new DWORD[(size_t)out.cx * out.cy]);
    memcpy(out.bits.get(), pBits, (size_t)out.cx * out.cy * 4);
    ::SelectObject(hdc, old);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    return out;
}

// Height of the font that a fresh screen DC has selected. The tests expect text entries of both
// lists to be exactly this tall.
int ScreenFontHeight()
{
    HDC hdc = ::GetDC(nullptr);
    TEXTMETRIC tm;
    ::GetTextMetrics(hdc, &tm);
    ::ReleaseDC(nullptr, hdc);
    return tm.tmHeight;
}

TEST(PickersGuiTest, ColorListHoldsTheFlagsEntriesAndSelectsByColour)
{
    CHostWnd host;
    CColorListBox list;
    ASSERT_TRUE(list.Create(kListStyle, CRect(10, 10, 200, 300), &host, 100));
    // With these flags the list holds "-None-" at 0, sixteen colours at 1 to 16 and "-Custom-" at
    // 17. Lists without "-None-" have every later entry one index lower.
    list.Fill(7);
    ASSERT_EQ(18, list.GetCount());
    EXPECT_STREQ("-None-", list.GetEntry(0)->szName);
    EXPECT_STREQ("Red", list.GetEntry(10)->szName);
    EXPECT_STREQ("-Custom-", list.GetEntry(17)->szName);
    EXPECT_EQ(nullptr, list.GetEntry(18));
    EXPECT_EQ(nullptr, list.GetEntry(-1));
    EXPECT_EQ(ScreenFontHeight(), list.GetItemHeight(0));

    // Both outputs start at values no entry would give, to show which of them a failing call
    // writes: the index is set even then, the colour is left alone.
    int index = 99;
    COLORREF clr = 0x123456;
    EXPECT_FALSE(list.GetSelectedColor(&index, &clr));     // nothing selected yet
    EXPECT_EQ(-1, index);
    EXPECT_EQ(0x123456u, clr);
    list.SelectColor(kRed, FALSE);
    EXPECT_TRUE(list.GetSelectedColor(&index, &clr));
    EXPECT_EQ(10, index);
    EXPECT_EQ(kRed, clr);
    list.SelectColor(0, FALSE);
    EXPECT_EQ(1, list.GetCurSel());                         // Black, not "-None-"
    // The second argument asks for "-None-" and wins over the colour, so red is ignored. "-None-"
    // then counts as a selection without a colour: the call below returns FALSE but still reports
    // index 0.
    list.SelectColor(kRed, TRUE);
    EXPECT_EQ(0, list.GetCurSel());
    clr = 0x123456;
    EXPECT_FALSE(list.GetSelectedColor(&index, &clr));
    EXPECT_EQ(0, index);
    EXPECT_EQ(0x123456u, clr);

    // A real click on the third entry's middle.
    CRect item;
    // The rectangle is in the list's client coordinates, whereas real mouse input needs screen
    // coordinates.
    list.GetItemRect(3, &item);
    CPoint pt = item.CenterPoint();
    list.ClientToScreen(&pt);
    ClickAt(pt);
    // Real input arrives through the message queue, so the selection changes only while messages
    // are pumped. The limit of 2000 keeps a missed click from hanging the test.
    PumpUntil([&] { return list.GetCurSel() == 3; }, 2000);
    EXPECT_EQ(3, list.GetCurSel());

    // The selected entry: swatch filled with its colour, framed black;
    // its name area inverted (dark background).
    Printed shot = PrintClient(list.m_hWnd);
    // The swatch is inset two pixels at top and bottom. For an entry 16 pixels tall h is 12 and
    // the sampled row is top + 8; x = 14 must then still be inside the swatch, while x = 2 is the
    // left side of its frame.
    int h = item.Height() - 4;
    int ySwatch = item.top + 2 + h / 2;
    EXPECT_EQ(RGB(0, 128, 0), shot.At(2 + h, ySwatch));     // Green's swatch
    EXPECT_EQ(RGB(0, 0, 0), shot.At(2, ySwatch));           // its frame
    EXPECT_EQ(RGB(0, 0, 0), shot.At(item.right - 3, ySwatch));   // inverted white
    list.DestroyWindow();
}

TEST(PickersGuiTest, ALineWidthBarIsExactlyItsWidthTall)
{
    CHostWnd host;
    CLineWidthListBox list;
    ASSERT_TRUE(list.Create(kListStyle, CRect(10, 10, 110, 390), &host, 101));
    // Ten bars for the widths 1 to 10, then the custom entry, which shows text and so has the
    // height of the font instead of a bar's.
    list.Fill();
    ASSERT_EQ(11, list.GetCount());
    EXPECT_EQ(LINE_WIDTH_CUSTOM, list.GetItemData(10));
    EXPECT_EQ(ScreenFontHeight(), list.GetItemHeight(10));
    // Entry 4, the bar of width 5, is selected so that the loop can tell the selected frame from
    // unselected entries.
    list.SetCurSel(4);
    Printed shot = PrintClient(list.m_hWnd);
    for (int i = 0; i < 10; i++)
    {
        CRect item;
        list.GetItemRect(i, &item);
        // An entry is its bar plus eight pixels of margin: entry 0 is 9 tall and entry 9 is 18.
        EXPECT_EQ(i + 1 + 8, item.Height()) << i;
        int black = 0;
        // Counts black pixels down the middle column, which gives the bar's thickness. The
        // selection frame is red and so adds nothing to the count. The bound on shot.cy keeps At
        // inside the bitmap should an entry reach below the client area.
        for (int y = item.top; y < item.bottom && y < shot.cy; y++)
            black += shot.At(item.CenterPoint().x, y) == RGB(0, 0, 0);
        EXPECT_EQ(i + 1, black) << "width " << i + 1;
        // The red frame only around the selected bar, one pixel above it.
        COLORREF above = shot.At(item.CenterPoint().x, item.top + 3);
        EXPECT_EQ(i == 4 ? RGB(255, 0, 0) : RGB(255, 255, 255), above) << i;
    }
    list.DestroyWindow();
}

// Edits typed as the program sees them: text set, EN_CHANGE sent by the edit.
void SetEdit(CDialog& dlg, int id, const char* text)
{
    dlg.SetDlgItemText(id, text);
}

CString EditText(CDialog& dlg, int id)
{
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}

// CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE a user's
// choice would cause is sent by hand. It is sent, not posted, so the dialog has dealt with it on
// return and callers can check the result at once.
void PickCombo(CDialog& dlg, int id, int index)
{
    dlg.SendDlgItemMessage(id, CB_SETCURSEL, index, 0);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)dlg.GetDlgItem(id)->m_hWnd);
}

int ComboSel(CDialog& dlg, int id)
{
    return (int)dlg.SendDlgItemMessage(id, CB_GETCURSEL, 0, 0);
}

TEST(PickersGuiTest, LineWidthKeepsEditAndComboInStep)
{
    CLineWidthDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LINE_WIDTH));
    // Zero is below the smallest width and is raised to 1 on opening; edit and combo then show the
    // raised value.
    EXPECT_EQ(1, dlg.m_nLineWidth);                 // opened with 0
    EXPECT_EQ(CString("1"), EditText(dlg, IDC_WIDTH_CUSTOM));
    EXPECT_EQ(0, ComboSel(dlg, IDC_WIDTH_COMBO));
    EXPECT_EQ(11, (int)dlg.SendDlgItemMessage(IDC_WIDTH_COMBO, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(2u, (UINT)dlg.SendDlgItemMessage(IDC_WIDTH_CUSTOM, EM_GETLIMITTEXT, 0, 0));

    // What is typed, what the edit shows afterwards, the width taken from it and the combo entry
    // that goes with it. Widths 1 to 10 select entry width - 1; larger ones select the custom
    // entry, 10.
    struct Case
    {
        const char* typed;
        const char* shown;
        int width;
        int entry;
    } cases[] = {
        { "15", "15", 15, 10 }, { "7", "7", 7, 6 }, { "0", "1", 1, 0 }, { "a5", "a5", 5, 4 }, { "x", "", 5, 4 },
    };
    // The order matters, because the cases share one dialog. "x" holds no digit and so keeps the
    // width 5 that "a5" left. "0" is rewritten as "1" in the edit, but "a5" stays as typed
    // although it is read as 5.
    for (const Case& c : cases)
    {
        SetEdit(dlg, IDC_WIDTH_CUSTOM, c.typed);
        EXPECT_EQ(CString(c.shown), EditText(dlg, IDC_WIDTH_CUSTOM)) << c.typed;
        EXPECT_EQ(c.width, dlg.m_nLineWidth) << c.typed;
        EXPECT_EQ(c.entry, ComboSel(dlg, IDC_WIDTH_COMBO)) << c.typed;
    }
    // The width was 5 before this. Choosing the custom entry does not keep it but sets 10, its own
    // index; entry 2 below gives 3, index plus one as for each bar.
    PickCombo(dlg, IDC_WIDTH_COMBO, 10);            // "-Custom-"
    EXPECT_EQ(10, dlg.m_nLineWidth);
    EXPECT_EQ(CString("10"), EditText(dlg, IDC_WIDTH_CUSTOM));
    PickCombo(dlg, IDC_WIDTH_COMBO, 2);
    EXPECT_EQ(3, dlg.m_nLineWidth);

    // Text that is not an integer is refused at OK with the standard message.
    TestApp().boxes.clear();
    // While typing, "a5" counts as 5, but the data exchange at OK wants the whole text to be a
    // number and fails. The recorded message boxes were cleared first, so the one found below
    // comes from this call.
    SetEdit(dlg, IDC_WIDTH_CUSTOM, "a5");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    ASSERT_EQ(1u, TestApp().boxes.size());
    EXPECT_EQ("Please enter an integer.", TestApp().boxes[0]);
    dlg.DestroyWindow();

    CLineWidthDlg wide;
    // Too large for an edit limited to two characters, so it is lowered to 99, which has no bar of
    // its own and selects the custom entry.
    wide.m_nLineWidth = 250;
    ASSERT_TRUE(wide.Create(IDD_LINE_WIDTH));
    EXPECT_EQ(99, wide.m_nLineWidth);
    EXPECT_EQ(10, ComboSel(wide, IDC_WIDTH_COMBO));
    wide.DestroyWindow();
}

struct Components
{
    const char *red, *green, *blue;
};

// Takes the caller's line because a failure in here would otherwise be reported at the same place
// for every call.
void ExpectComponents(CDialog& dlg, Components c, int line)
{
    EXPECT_EQ(CString(c.red), EditText(dlg, IDC_COLOR_RED)) << "line " << line;
    EXPECT_EQ(CString(c.green), EditText(dlg, IDC_COLOR_GREEN)) << "line " << line;
    EXPECT_EQ(CString(c.blue), EditText(dlg, IDC_COLOR_BLUE)) << "line " << line;
}

TEST(PickersGuiTest, SetColorOpensOnTheCallersColour)
{
    CSetColorDlg dlg;
    dlg.m_clr = RGB(1, 2, 3);
    // The bit of value 4 brings in "-None-" as entry 0: dialogs in these tests that set only 2
    // lack it, and their entries move down by one.
    dlg.m_nFlags |= 6;
    dlg.m_nCaptionID = IDS_CAPTION_LINE_COLOR;
    ASSERT_TRUE(dlg.Create(IDD_SET_COLOR));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(CString("Line Color"), caption);
    // The caption's string id also becomes the dialog's help id.
    EXPECT_EQ((UINT)IDS_CAPTION_LINE_COLOR, dlg.m_nIDHelp);
    // Ids run red 10584, blue 10585, green 10586.
    ExpectComponents(dlg, { "1", "2", "3" }, __LINE__);
    EXPECT_EQ(17, ComboSel(dlg, IDC_COLOR_COMBO));      // "-Custom-"
    EXPECT_EQ(RGB(1, 2, 3), dlg.m_clr);                 // the opening texts are no edits

    PickCombo(dlg, IDC_COLOR_COMBO, 10);                // Red
    EXPECT_EQ(kRed, dlg.m_clr);
    ExpectComponents(dlg, { "255", "0", "0" }, __LINE__);
    // Values above 255 are lowered to 255 and the edit is rewritten. The three components now make
    // RGB(255, 0, 255), a listed colour, so the combo moves to it.
    SetEdit(dlg, IDC_COLOR_BLUE, "300");
    ExpectComponents(dlg, { "255", "0", "255" }, __LINE__);
    EXPECT_EQ(14, ComboSel(dlg, IDC_COLOR_COMBO));      // Fuchsia
    EXPECT_EQ(RGB(255, 0, 255), dlg.m_clr);
    // Unlike the line width edit, this one drops the letter from its text. RGB(255, 7, 255) is not
    // in the list, so the combo falls back to "-Custom-".
    SetEdit(dlg, IDC_COLOR_GREEN, "x7");
    ExpectComponents(dlg, { "255", "7", "255" }, __LINE__);
    EXPECT_EQ(17, ComboSel(dlg, IDC_COLOR_COMBO));

    PickCombo(dlg, IDC_COLOR_COMBO, 0);                 // "-None-"
    EXPECT_TRUE(dlg.m_bNone);
    ExpectComponents(dlg, { "", "", "" }, __LINE__);
    // "-None-" blanks the edits but keeps the colour behind them. Typing 9 for red therefore
    // brings back the earlier green 7 and blue 255 instead of zeros.
    SetEdit(dlg, IDC_COLOR_RED, "9");                   // a digit ends "-None-"
    EXPECT_FALSE(dlg.m_bNone);
    ExpectComponents(dlg, { "9", "7", "255" }, __LINE__);
    EXPECT_EQ(RGB(9, 7, 255), dlg.m_clr);

    TestApp().boxes.clear();
    // Outside "-None-" an empty component is refused at OK. The dialog opened with m_bNone below
    // passes the same call with all three edits empty.
    SetEdit(dlg, IDC_COLOR_GREEN, "");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    ASSERT_EQ(1u, TestApp().boxes.size());
    EXPECT_EQ("Please enter an integer between 0 and 255.", TestApp().boxes[0]);
    dlg.DestroyWindow();

    CSetColorDlg none;
    none.m_bNone = TRUE;
    // The colour is given as well, to show that m_bNone decides what is selected and shown.
    none.m_clr = kRed;
    none.m_nFlags |= 6;
    ASSERT_TRUE(none.Create(IDD_SET_COLOR));
    EXPECT_EQ(0, ComboSel(none, IDC_COLOR_COMBO));
    ExpectComponents(none, { "", "", "" }, __LINE__);
    EXPECT_TRUE(none.UpdateData(TRUE));                 // empty edits are not exchanged then
    none.DestroyWindow();

    CSetColorDlg text;      // no "-None-": the first colour entry is Black
    text.m_nFlags |= 2;
    text.m_clr = RGB(0, 0, 255);
    ASSERT_TRUE(text.Create(IDD_SET_COLOR));
    EXPECT_EQ(17, (int)text.SendDlgItemMessage(IDC_COLOR_COMBO, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(12, ComboSel(text, IDC_COLOR_COMBO));     // Blue
    text.DestroyWindow();
}

// The colour dialog answered by the test: it returns a colour of its own.
class CAnsweringRunner : public CCommonDialogRunner
{
public:
    BOOL RunColorDialog(CHOOSECOLOR* pCc) override
    {
        // Keeps the colour the dialog was opened with, so the test can check that it starts from
        // the current one. The member's starting value differs from every RGB colour, so a run
        // that never gets here fails that check.
        initial = pCc->rgbResult;
        pCc->rgbResult = RGB(10, 20, 30);
        return TRUE;
    }
    COLORREF initial = 0xFFFFFFFF;
};

TEST(PickersGuiTest, CustomColourComesFromTheColourDialog)
{
    CAnsweringRunner runner;
    CCommonDialogRunner* pOld = AfxSetCommonDialogRunner(&runner);
    CSetColorDlg dlg;
    dlg.m_clr = kRed;
    dlg.m_nFlags |= 2;
    ASSERT_TRUE(dlg.Create(IDD_SET_COLOR));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COLOR_CUSTOM, BN_CLICKED), (LPARAM)dlg.GetDlgItem(IDC_COLOR_CUSTOM)->m_hWnd);
    // The click was sent synchronously, so the colour dialog has been answered by now. The former
    // runner goes back in because this one is a local of the test.
    AfxSetCommonDialogRunner(pOld);
    EXPECT_EQ(kRed, runner.initial);
    EXPECT_EQ(RGB(10, 20, 30), dlg.m_clr);
    ExpectComponents(dlg, { "10", "20", "30" }, __LINE__);
    EXPECT_EQ(16, ComboSel(dlg, IDC_COLOR_COMBO));      // "-Custom-" without "-None-"
    dlg.DestroyWindow();
}

// Modal runs driven from a timer on the dialog's thread by real keys and clicks.
struct Script
{
    const char* caption = nullptr;
    int step = 0;
    int ticks = 0;
    HWND hDlg = nullptr;
    bool gaveUp = false;
    std::function<bool(Script&)> act;     // one step per tick; true when done
};
// A timer callback receives no pointer of the caller's, so the running script is reached through
// this global. Only one scripted run can be active at a time.
Script g_script;

void CALLBACK ScriptTick(HWND, UINT, UINT_PTR, DWORD)
{
    Script& s = g_script;
    // Gives up after 200 ticks of 50 ms, about ten seconds, and cancels the dialog so that DoModal
    // returns and the test fails instead of hanging. This also applies when the script has
    // finished but the dialog stays open.
    if (++s.ticks > 200)
    {
        s.gaveUp = true;
        if (s.hDlg != nullptr)
            ::PostMessage(s.hDlg, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (s.step == 0)
    {
        // No input is sent before the dialog is visible and active, since keys would otherwise go
        // to another window. GetActiveWindow looks only at this thread, so a window of the same
        // caption in another process is not accepted.
        s.hDlg = ::FindWindow(nullptr, s.caption);
        if (s.hDlg != nullptr && ::IsWindowVisible(s.hDlg) && ::GetActiveWindow() == s.hDlg)
            s.step = 1;
        return;
    }
    // The act function runs once per tick until it returns true and is then dropped, so that no
    // further input follows while the dialog closes.
    if (s.act && s.act(s))
        s.act = nullptr;
}

// DoModal blocks, so the script has to run from inside its message loop: a timer without a window
// has its callback called when that loop dispatches the timer message. The timer must be set
// before DoModal and is removed right after it.
INT_PTR RunScripted(CDialog& dlg, const char* caption, std::function<bool(Script&)> act)
{
    // A fresh state, so that the ticks, step and window handle of an earlier run do not carry
    // over.
    g_script = Script();
    g_script.caption = caption;
    g_script.act = std::move(act);
    UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ScriptTick);
    INT_PTR result = dlg.DoModal();
    ::KillTimer(nullptr, timer);
    EXPECT_FALSE(g_script.gaveUp) << caption << " stopped at step " << g_script.step;
    return result;
}

// The dropped list of a combo is a window of its own and not part of the dialog's image, so its
// handle is fetched to save it separately.
HWND DroppedList(HWND hCombo)
{
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    return ::GetComboBoxInfo(hCombo, &info) ? info.hwndList : nullptr;
}

TEST(PickersGuiTest, ModalLineWidthByKeysAndClicks)
{
    CLineWidthDlg dlg;
    dlg.m_nLineWidth = 2;
    INT_PTR result = RunScripted(dlg, "Line Width", [](Script& s) {
        // The increment moves on one case per tick. The first call sees 1, because ScriptTick sets
        // that step once the dialog is active.
        switch (s.step++)
        {
        case 1: PressKey(VK_DOWN); return false;       // the combo has the focus: 2 -> 3
        case 2: PressKey(VK_DOWN); return false;       // 4
        case 3: SaveWindowImage(s.hDlg, "line_width"); return false;
        case 4: ClickAt(CentreOf(::GetDlgItem(s.hDlg, IDOK))); return true;
        }
        return true;
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(4, dlg.m_nLineWidth);

    CLineWidthDlg cancelled;
    cancelled.m_nLineWidth = 6;
    result = RunScripted(cancelled, "Line Width", [](Script& s) {
        switch (s.step++)
        {
        case 1: PressKey(VK_DOWN); return false;
        case 2: PressKey(VK_ESCAPE); return true;
        }
        return true;
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(7, cancelled.m_nLineWidth);   // the dialog's member moved; the caller applies only on IDOK
}

TEST(PickersGuiTest, ModalSetColorByKeysAndClicks)
{
    CSetColorDlg dlg;
    dlg.m_clr = kRed;
    dlg.m_nFlags |= 6;
    INT_PTR result = RunScripted(dlg, "Set Color", [](Script& s) {
        HWND green = ::GetDlgItem(s.hDlg, IDC_COLOR_GREEN);
        switch (s.step++)
        {
        case 1: ClickAt(CentreOf(green)); return false;
        // Three backspaces from the end clear any component of up to three digits; here the text
        // is just "0" and the extra ones do nothing.
        case 2: PressKey(VK_END); PressKey(VK_BACK); PressKey(VK_BACK); PressKey(VK_BACK); return false;
        case 3: PressKey('1'); PressKey('2'); PressKey('8'); return false;
        case 4: SaveWindowImage(s.hDlg, "set_color"); return false;
        // Opening the list and saving its image are separate steps, so that the dialog's loop runs
        // in between.
        case 5: ::SendMessage(::GetDlgItem(s.hDlg, IDC_COLOR_COMBO), CB_SHOWDROPDOWN, TRUE, 0); return false;
        case 6:
            SaveWindowImage(DroppedList(::GetDlgItem(s.hDlg, IDC_COLOR_COMBO)), "set_color_list");
            return false;
        // The list is closed again before the click on OK, which would otherwise meet an open
        // list.
        case 7: ::SendMessage(::GetDlgItem(s.hDlg, IDC_COLOR_COMBO), CB_SHOWDROPDOWN, FALSE, 0); return false;
        case 8: ClickAt(CentreOf(::GetDlgItem(s.hDlg, IDOK))); return true;
        }
        return true;
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(RGB(255, 128, 0), dlg.m_clr);
    EXPECT_FALSE(dlg.m_bNone);

    CSetColorDlg cancelled;
    cancelled.m_clr = kRed;
    // One key is enough, so the step is not looked at. No control was changed before Escape, so
    // the colour is still the caller's, unlike the width in the cancelled run above, which an
    // arrow key had moved.
    result = RunScripted(cancelled, "Set Color", [](Script&) {
        PressKey(VK_ESCAPE);
        return true;
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(kRed, cancelled.m_clr);
}
}
