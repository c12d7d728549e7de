/*
 * Drives the whole list header control through window messages, as a host program would, and
 * checks its replies, its pixels and what it passes on. The fixture creates the control inside a
 * host window and wraps the message formats for reading, writing and drawing items. The control
 * keeps a record for each item; a test hook counts the live ones, and tests compare with the count
 * taken at the start. Drawing tests have an item painted into a bitmap, then look for colours or
 * compare it with the system's own drawing. Fonts and bitmaps stay the test's property and must
 * outlive the items using them.
 */
#include "TestHost.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

class ListHeaderTest : public ::testing::Test {
protected:
    Host host;
    // Read before the test creates a control, so what is above it later belongs to this test.
    long recordsBefore = Hooks()->liveItemRecords();

    // The style is the host's choice and reaches the list box as well; 41 is the id under which
    // the host hears from the control.
    HWND Make(DWORD style = 0, int w = 300, int h = 200)
    {
        return host.Create(QUILLET_LISTHEADER_CLASS, "", style, 10, 10, w, h, 41);
    }
    static HWND List(HWND c) { return GetDlgItem(c, LBH_LISTBOX_ID); }
    static HWND Bar(HWND c) { return GetDlgItem(c, LBH_SCROLLBAR_ID); }
    static std::string Text(HWND c, int item)
    {
        // LB_GETTEXT is told no buffer size, so this helper suits only texts shorter than 256
        // characters.
        char buffer[256] = "";
        LRESULT n = SendMessageA(c, LB_GETTEXT, item, (LPARAM)buffer);
        return n < 0 ? "<none>" : std::string(buffer, (size_t)n);
    }
    // The caller's buffer must hold the whole cell: this one holds 16 KB.
    static std::string Cell(HWND c, int item, DWORD column)
    {
        // The column number goes in as the first four bytes, and the cell's text comes back right
        // behind them.
        std::vector<char> record(sizeof(DWORD) + 16384, '\0');
        memcpy(record.data(), &column, sizeof column);
        if (SendMessageA(c, LBHM_GETCELLTEXT, item, (LPARAM)record.data()) != 0)
            return "<refused>";
        return record.data() + sizeof(DWORD);
    }
    static LRESULT SetCell(HWND c, int item, DWORD column, const std::string& text)
    {
        // Built by length, because the column's bytes contain zeros: 3 is stored as 03 00 00 00,
        // and a string function would stop there. c_str supplies the text's closing zero.
        std::string record(sizeof(DWORD), '\0');
        memcpy(&record[0], &column, sizeof column);
        record += text;
        return SendMessageA(c, LBHM_SETCELLTEXT, item, (LPARAM)record.c_str());
    }
    // Has the control draw its first item into `dc` as its list box would.
    static void DrawFirstItem(HWND c, HDC dc, RECT item, UINT state = 0)
    {
        DRAWITEMSTRUCT d = {};
        d.CtlType = ODT_LISTBOX;
        d.CtlID = LBH_LISTBOX_ID;
        d.itemID = 0;
        d.itemAction = ODA_DRAWENTIRE;
        d.itemState = state;
        d.hwndItem = List(c);
        d.hDC = dc;
        d.rcItem = item;
        // Asked of the list box itself, because the same message sent to the control answers with
        // the host's value.
        d.itemData = (ULONG_PTR)SendMessageA(List(c), LB_GETITEMDATA, 0, 0);
        SendMessageA(c, WM_DRAWITEM, LBH_LISTBOX_ID, (LPARAM)&d);
    }
};

TEST_F(ListHeaderTest, NewControlHasTwoEqualColumnsAndNoScrollBar)
{
    HWND c = Make();
    EXPECT_EQ(2, SendMessageA(c, LBHM_GETCOLUMNCOUNT, 0, 0));
    EXPECT_EQ(150, SendMessageA(c, LBHM_GETCOLUMNWIDTH, 0, 0));
    EXPECT_EQ(150, SendMessageA(c, LBHM_GETCOLUMNWIDTH, 1, 0));
    EXPECT_FALSE(IsWindowVisible(Bar(c)));
    EXPECT_TRUE(IsWindowVisible(List(c)));
    // There are two sort keys, 0 and 1.
    EXPECT_EQ(-1, SendMessageA(c, LBHM_GETSORTKEY, 2, 0));
    // The low word is the key's column, with 0xFFFF for none; the high word is its format.
    EXPECT_EQ(MAKELONG(0xFFFF, 0), SendMessageA(c, LBHM_GETSORTKEY, 0, 0));
}

TEST_F(ListHeaderTest, ColumnCountSharesTheWidthAndShowsTheScrollBar)
{
    HWND c = Make();
    // The reply tells whether the scroll bar was visible before the call, which is why the next
    // change of the count returns nonzero.
    EXPECT_EQ(0, SendMessageA(c, LBHM_SETCOLUMNCOUNT, 3, 0));   // the bar was hidden
    EXPECT_EQ(3, SendMessageA(c, LBHM_GETCOLUMNCOUNT, 0, 0));
    EXPECT_EQ(100, SendMessageA(c, LBHM_GETCOLUMNWIDTH, 2, 0));
    EXPECT_TRUE(IsWindowVisible(Bar(c)));
    EXPECT_NE(0, SendMessageA(c, LBHM_SETCOLUMNCOUNT, 4, 0));
    // 300 / 4 = 75: the shares are worked out anew from the control's width.
    EXPECT_EQ(75, SendMessageA(c, LBHM_GETCOLUMNWIDTH, 3, 0));
}

TEST_F(ListHeaderTest, HeaderFontGoesToTheHeaderAndToNewItems)
{
    HWND c = Make();
    HFONT font = CreateFontA(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)"before");
    // A high word of 1 means the header's font. Items added from now on take it, while the one
    // already there keeps 0.
    SendMessageA(c, WM_SETFONT, (WPARAM)font, MAKELPARAM(TRUE, 1));
    SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)"after");
    EXPECT_EQ(0, SendMessageA(c, LBHM_GETITEMFONT, 0, 0));
    EXPECT_EQ((LRESULT)font, SendMessageA(c, LBHM_GETITEMFONT, 1, 0));
    // A dialog's font (high word 0) is the list box's.
    SendMessageA(c, WM_SETFONT, (WPARAM)GetStockObject(ANSI_VAR_FONT), FALSE);
    EXPECT_EQ((LRESULT)GetStockObject(ANSI_VAR_FONT), SendMessageA(List(c), WM_GETFONT, 0, 0));
    // The control goes first, since it still uses the font.
    DestroyWindow(c);
    DeleteObject(font);
}

TEST_F(ListHeaderTest, HeaderShowsTheColumnTitles)
{
    HWND c = Make();
    const int width = 300, height = 40;
    // Given a window, Capture holds that window's picture; given NULL, as below, it is an empty
    // bitmap to draw in.
    Capture shot(c, width, height);
    // The same titles drawn by the system into a second bitmap.
    Capture expected(NULL, width, height);
    HDC dc = GetDC(c);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    ReleaseDC(c, dc);
    // The titles' font height plus 4 pixels.
    int headerHeight = tm.tmHeight + 4;
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    RECT all = {0, 0, width, height};
    FillRect(expected.dc(), &all, face);
    DeleteObject(face);
    SetBkMode(expected.dc(), TRANSPARENT);
    SetTextColor(expected.dc(), GetSysColor(COLOR_BTNTEXT));
    // The columns span 0 to 150 and 150 to 300, and a title keeps 4 pixels from each side of its
    // column.
    RECT first = {4, 2, 146, headerHeight}, second = {154, 2, 296, headerHeight};
    DrawTextA(expected.dc(), "Column1", -1, &first, DT_NOPREFIX);
    DrawTextA(expected.dc(), "Column2", -1, &second, DT_NOPREFIX);
    int differences = 0, inked = 0;
    // Leaves out the outer rows and the columns' ends, where the header may draw edges that the
    // expected picture lacks.
    for (int y = 2; y < headerHeight - 2; ++y) {
        for (int x = 4; x < 140; ++x) {
            // The second title lies exactly one column, 150 pixels, to the right, so one loop
            // compares both.
            for (int dx : {0, 150}) {
                differences += shot.At(x + dx, y) != expected.At(x + dx, y);
                inked += expected.At(x + dx, y) != GetSysColor(COLOR_BTNFACE);
            }
        }
    }
    // Two blank pictures would agree as well, so the expected one must really contain letters.
    EXPECT_GT(inked, 20);
    EXPECT_EQ(0, differences);
}

TEST_F(ListHeaderTest, WideColumnsScrollByWholeColumns)
{
    HWND c = Make();
    // 400 + 150 = 550 pixels do not fit in 300, so the scroll bar has to appear.
    EXPECT_NE(0, SendMessageA(c, LBHM_SETCOLUMNWIDTH, 0, 400));
    EXPECT_EQ(400, SendMessageA(c, LBHM_GETCOLUMNWIDTH, 0, 0));
    EXPECT_EQ(150, SendMessageA(c, LBHM_GETCOLUMNWIDTH, 1, 0));
    EXPECT_TRUE(IsWindowVisible(Bar(c)));
    SendMessageA(c, WM_HSCROLL, SB_LINERIGHT, (LPARAM)Bar(c));
    EXPECT_EQ(1, GetScrollPos(Bar(c), SB_CTL));
    SendMessageA(c, WM_HSCROLL, SB_LINERIGHT, (LPARAM)Bar(c));
    EXPECT_EQ(1, GetScrollPos(Bar(c), SB_CTL));   // the last column stays
    SendMessageA(c, WM_HSCROLL, SB_LINELEFT, (LPARAM)Bar(c));
    EXPECT_EQ(0, GetScrollPos(Bar(c), SB_CTL));
    // The high word carries the thumb's position, which here is a column index and not a number of
    // pixels.
    SendMessageA(c, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), (LPARAM)Bar(c));
    EXPECT_EQ(1, GetScrollPos(Bar(c), SB_CTL));
    MoveWindow(c, 10, 10, 600, 200, TRUE);   // now everything fits
    Pump();
    EXPECT_FALSE(IsWindowVisible(Bar(c)));
    // Once the 550 pixels fit in 600, the view must also return to column 0, or the first column
    // would be out of reach with the bar hidden.
    EXPECT_EQ(0, GetScrollPos(Bar(c), SB_CTL));
    EXPECT_EQ(0, SendMessageA(c, LBHM_SETCOLUMNWIDTH, 2, 10));   // not below the count
}

TEST_F(ListHeaderTest, ReplacingACellPadsTheTextAndKeepsTheSelection)
{
    HWND c = Make(LBS_EXTENDEDSEL);
    SendMessageA(c, LBHM_SETCOLUMNCOUNT, 4, 0);
    EXPECT_EQ(0, SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)"first"));
    EXPECT_EQ(1, SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)"a\tb"));
    EXPECT_EQ(2, SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)"last"));
    SendMessageA(c, LB_SETITEMDATA, 1, 0x5150);
    SendMessageA(c, LB_SETSEL, TRUE, 1);
    SendMessageA(c, LB_SETSEL, TRUE, 2);
    // Replacing a cell rewrites the whole item, so the checks below look at all that hangs on it:
    // text, length, selection, item data and position.
    EXPECT_EQ(0, SetCell(c, 1, 3, "new"));
    EXPECT_EQ("a\tb\t\tnew\t\t\t\t\t\t\t", Text(c, 1));
    EXPECT_EQ((LRESULT)strlen("a\tb\t\tnew\t\t\t\t\t\t\t"), SendMessageA(c, LB_GETTEXTLEN, 1, 0));
    EXPECT_GT(SendMessageA(c, LB_GETSEL, 1, 0), 0);
    EXPECT_GT(SendMessageA(c, LB_GETSEL, 2, 0), 0);
    EXPECT_EQ(0, SendMessageA(c, LB_GETSEL, 0, 0));
    EXPECT_EQ(0x5150, SendMessageA(c, LB_GETITEMDATA, 1, 0));   // the record's data moved along
    EXPECT_EQ("a", Cell(c, 1, 0));
    EXPECT_EQ("b", Cell(c, 1, 1));
    EXPECT_EQ("", Cell(c, 1, 2));
    EXPECT_EQ("new", Cell(c, 1, 3));
    // The padded text has cells up to 10, but the control has four columns, and reading is bound
    // by those.
    EXPECT_EQ("<refused>", Cell(c, 1, 5));   // beyond the columns
    EXPECT_EQ(3, SendMessageA(c, LB_GETCOUNT, 0, 0));
    // Still one record for each item: the replaced text's old record must not stay behind.
    EXPECT_EQ(recordsBefore + 3, Hooks()->liveItemRecords());

    std::string huge(8000, 'z');   // more than any fixed buffer would take
    EXPECT_EQ(0, SetCell(c, 1, 1, huge));
    EXPECT_EQ(huge, Cell(c, 1, 1));
    EXPECT_EQ("new", Cell(c, 1, 3));
}

TEST_F(ListHeaderTest, MissingItemsAndBadArgumentsAreRefused)
{
    HWND c = Make();
    SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)"only");
    // 5 is past the only item. Most item messages answer -1 for that and change nothing.
    EXPECT_EQ(-1, SendMessageA(c, LBHM_SETITEMFONT, 5, 0));
    EXPECT_EQ(-1, SendMessageA(c, LBHM_SETITEMCOLOR, 5, 0));
    EXPECT_EQ(-1, SendMessageA(c, LBHM_GETITEMCOLOR, 5, 0));
    EXPECT_EQ(-1, SendMessageA(c, LBHM_GETITEMFONT, 5, 0));
    EXPECT_EQ(-1, SendMessageA(c, LBHM_SETCELLBITMAP, 5, 0));
    // The low word is the cell; a record has ten bitmaps, 0 to 9.
    EXPECT_EQ(-1, SendMessageA(c, LBHM_SETCELLBITMAP, 0, MAKELPARAM(10, 0)));
    EXPECT_EQ(-1, SendMessageA(c, LB_GETITEMDATA, 5, 0));
    EXPECT_EQ(-1, SendMessageA(c, LB_SETITEMDATA, 5, 0));
    EXPECT_EQ(-1, SendMessageA(c, LB_GETTEXTLEN, 5, 0));
    EXPECT_EQ("<refused>", Cell(c, 5, 0));
    EXPECT_EQ(-1, SetCell(c, 5, 0, "x"));
    EXPECT_EQ(-1, SendMessageA(c, LBHM_SETCOLUMNCOUNT, 10, 0));
    EXPECT_EQ(-1, SendMessageA(c, LBHM_SETCOLUMNCOUNT, 0, 0));
    // As an unsigned WPARAM this is a huge number, so it must fail the upper limit or be seen as
    // negative.
    EXPECT_EQ(-1, SendMessageA(c, LBHM_SETCOLUMNCOUNT, (WPARAM)-3, 0));
    EXPECT_EQ(2, SendMessageA(c, LBHM_GETCOLUMNCOUNT, 0, 0));
    // Titles and formats answer 0 when refused, and a title that is taken answers 1, unlike the
    // messages above with their -1.
    EXPECT_EQ(0, SendMessageA(c, LBHM_SETCOLUMNTITLE, 10, (LPARAM)"x"));
    EXPECT_EQ(0, SendMessageA(c, LBHM_SETCOLUMNFORMAT, 12, DT_RIGHT));
    std::string longTitle(300, 'T');
    EXPECT_EQ(1, SendMessageA(c, LBHM_SETCOLUMNTITLE, 1, (LPARAM)longTitle.c_str()));
    EXPECT_EQ(0, SendMessageA(c, LBHM_GETCOLUMNWIDTH, 10, 0));
    // wParam is the column, the low word of lParam the key and the high word its format. Column 3
    // does not exist here.
    EXPECT_EQ(-1, SendMessageA(c, LBHM_SETSORTKEY, 3, MAKELPARAM(0, 0)));
    EXPECT_EQ(-1, SendMessageA(c, LBHM_SETSORTKEY, 0, MAKELPARAM(0, 15)));
    EXPECT_EQ(0, SendMessageA(c, LBHM_SETSORTKEY, 1, MAKELPARAM(0, 11)));
    // Reading goes the other way: wParam is the key, and the answer holds column 1 and format 11.
    EXPECT_EQ(MAKELONG(1, 11), SendMessageA(c, LBHM_GETSORTKEY, 0, 0));
    EXPECT_EQ(0, SendMessageA(c, LBHM_SETSORTKEY, 0, MAKELPARAM(1, 5)));
    EXPECT_EQ(MAKELONG(0, 5), SendMessageA(c, LBHM_GETSORTKEY, 1, 0));
    EXPECT_EQ(-1, SendMessageA(c, LBHM_SETSORTKEY, 0, MAKELPARAM(1, 5)));   // both taken
    Capture shot(c, 300, 40);   // the long title paints without harm
}

TEST_F(ListHeaderTest, DraggingADividerPastTheLeftEdgeLeavesOnePixel)
{
    HWND c = Make();
    // The divider is at 150 and can be caught from 148 to 151.
    SendMessageA(c, WM_LBUTTONDOWN, MK_LBUTTON, Point(149, 5));
    SendMessageA(c, WM_MOUSEMOVE, MK_LBUTTON, Point(60, 5));
    // A negative x is what a captured mouse reports left of the window; read as unsigned it would
    // be a very wide column.
    SendMessageA(c, WM_MOUSEMOVE, MK_LBUTTON, Point(-50, 5));
    SendMessageA(c, WM_LBUTTONUP, 0, Point(-50, 5));
    EXPECT_EQ(1, SendMessageA(c, LBHM_GETCOLUMNWIDTH, 0, 0));
    // The neighbour keeps its width and moves left, so it now spans 1 to 151.
    EXPECT_EQ(150, SendMessageA(c, LBHM_GETCOLUMNWIDTH, 1, 0));

    SendMessageA(c, WM_LBUTTONDOWN, MK_LBUTTON, Point(150, 5));   // column 1 now ends at 151
    SendMessageA(c, WM_MOUSEMOVE, MK_LBUTTON, Point(200, 5));
    SendMessageA(c, WM_LBUTTONUP, 0, Point(200, 5));
    // The edge follows the mouse to 200, and the column starts at 1: 200 - 1 = 199.
    EXPECT_EQ(199, SendMessageA(c, LBHM_GETCOLUMNWIDTH, 1, 0));
}

// Finds a pixel of exactly `colour` inside r.
bool HasPixel(const Capture& shot, RECT r, COLORREF colour)
{
    // The right and bottom edges are not included, as usual for a RECT.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (shot.At(x, y) == colour)
                return true;
    return false;
}

TEST_F(ListHeaderTest, SelectedRedItemIsDrawnInCyanOnTheHighlight)
{
    HWND c = Make();
    SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)"WWWW\tMM");
    // Without smoothing, the letters' pixels have exactly the text colour; blended edges would
    // make the search for a colour unreliable.
    HFONT font = CreateFontA(-28, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial");
    SendMessageA(c, LBHM_SETITEMFONT, 0, (LPARAM)font);
    SendMessageA(c, LBHM_SETITEMCOLOR, 0, RGB(255, 0, 0));
    EXPECT_EQ((LRESULT)RGB(255, 0, 0), SendMessageA(c, LBHM_GETITEMCOLOR, 0, 0));
    EXPECT_EQ((LRESULT)font, SendMessageA(c, LBHM_GETITEMFONT, 0, 0));

    // Returns a new Capture that the caller must delete.
    auto draw = [&](UINT state) {
        Capture* shot = new Capture(NULL, 300, 40);
        DrawFirstItem(c, shot->dc(), RECT{0, 0, 300, 40}, state);
        return shot;
    };
    Capture* selected = draw(ODS_SELECTED);
    // The pixel at (1, 1) lies in front of the text, which starts 2 pixels in, so it shows the
    // background.
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), selected->At(1, 1));
    // The selected colour is the item's colour inverted: (255, 0, 0) becomes (0, 255, 255).
    EXPECT_TRUE(HasPixel(*selected, RECT{2, 0, 148, 40}, RGB(0, 255, 255)));
    EXPECT_FALSE(HasPixel(*selected, RECT{0, 0, 300, 40}, RGB(255, 0, 0)));
    delete selected;
    Capture* plain = draw(0);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), plain->At(1, 1));
    EXPECT_TRUE(HasPixel(*plain, RECT{152, 0, 298, 40}, RGB(255, 0, 0)));   // column 1 too
    delete plain;

    // A cell too narrow for three characters stays empty.
    SendMessageA(c, LBHM_SETCOLUMNWIDTH, 0, 30);
    Capture* narrow = draw(0);
    // Only the first cell is searched: column 1 now starts at 30 and still has room for its red
    // text.
    RECT cell = {0, 0, 30, 40};
    EXPECT_FALSE(HasPixel(*narrow, cell, RGB(255, 0, 0)));
    delete narrow;
    // The item refers to the font, so it is removed before the font is deleted.
    SendMessageA(c, LB_RESETCONTENT, 0, 0);
    DeleteObject(font);
}

TEST_F(ListHeaderTest, TooLongCellsEndInTwoPeriods)
{
    HWND c = Make();
    // Two pixels on each side are kept free: 84 - 4 = 80.
    SendMessageA(c, LBHM_SETCOLUMNWIDTH, 0, 84);   // a cell of 80 pixels
    const char* text = "abcdefghijklmnopqrstuvwxyz";
    SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)text);
    Capture shot(NULL, 300, 20);
    DrawFirstItem(c, shot.dc(), RECT{0, 0, 300, 20});

    // What fits below the cell's width, as the system measures it.
    Capture expected(NULL, 300, 20);
    int fit = 0;
    SIZE extent;
    // The system counts characters up to and including the given width, while a cell's text must
    // stay below it, hence 79.
    GetTextExtentExPointA(expected.dc(), text, (int)strlen(text), 80 - 1, &fit, NULL, &extent);
    ASSERT_GT(fit, 3);
    // The last two characters that fit give way to the periods.
    std::string shown = std::string(text, (size_t)fit - 2) + "..";
    HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    RECT row = {0, 0, 300, 20}, cell = {2, 0, 82, 20};
    FillRect(expected.dc(), &row, window);
    DeleteObject(window);
    SetBkMode(expected.dc(), TRANSPARENT);
    SetTextColor(expected.dc(), GetSysColor(COLOR_WINDOWTEXT));
    DrawTextA(expected.dc(), shown.c_str(), -1, &cell, DT_NOPREFIX);
    int differences = 0;
    // Stops at 84, where column 0 ends.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 84; ++x)
            differences += shot.At(x, y) != expected.At(x, y);
    EXPECT_EQ(0, differences);
    SendMessageA(c, LB_RESETCONTENT, 0, 0);
}

TEST_F(ListHeaderTest, CellBitmapsAreMaskedThenInverted)
{
    HWND c = Make();
    SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)"text");
    // 8 x 8: image half (left) solid blue, mask half (right) black = opaque.
    HDC screen = GetDC(NULL);
    // Made from the screen's DC, because a bitmap compatible with a new memory DC would be
    // monochrome and lose the blue.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(NULL, screen);
    {
        HDC m = CreateCompatibleDC(NULL);
        HGDIOBJ old = SelectObject(m, bitmap);
        RECT image = {0, 0, 4, 8}, mask = {4, 0, 8, 8};
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(m, &image, blue);
        FillRect(m, &mask, (HBRUSH)GetStockObject(BLACK_BRUSH));
        DeleteObject(blue);
        // A bitmap can be selected into only one DC at a time, so it must be released before the
        // control draws with it.
        SelectObject(m, old);
        DeleteDC(m);
    }
    // The message has 16 bits for the bitmap, so only the low word of the handle is passed; the
    // low word of lParam is the cell.
    ASSERT_EQ(0, SendMessageA(c, LBHM_SETCELLBITMAP, 0, MAKELPARAM(0, LOWORD((UINT_PTR)bitmap))));
    Capture shot(NULL, 300, 20);
    DrawFirstItem(c, shot.dc(), RECT{0, 0, 300, 8});
    // Cell 2..148: x = 2 + (146 / 2 - 8 / 4) = 73.
    EXPECT_EQ(RGB(0, 0, 255), shot.At(73, 3));
    EXPECT_EQ(RGB(0, 0, 255), shot.At(76, 3));
    // The image is half the bitmap, 4 pixels wide, so it covers 73 to 76 and 77 is background
    // again.
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), shot.At(77, 3));
    SendMessageA(c, LB_RESETCONTENT, 0, 0);
    DeleteObject(bitmap);
}

TEST_F(ListHeaderTest, RecordsAreFreedOnDeleteResetAndDestroy)
{
    HWND c = Make();
    for (const char* t : {"one", "two", "three"})
        SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)t);
    EXPECT_EQ(recordsBefore + 3, Hooks()->liveItemRecords());
    // The list box answers a deletion with the number of items left.
    EXPECT_EQ(2, SendMessageA(c, LB_DELETESTRING, 0, 0));
    EXPECT_EQ(recordsBefore + 2, Hooks()->liveItemRecords());
    EXPECT_EQ("two", Text(c, 0));
    SendMessageA(c, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(recordsBefore, Hooks()->liveItemRecords());
    SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)"four");
    // Inserting creates a record just as adding does, and destroying the control below must free
    // both.
    SendMessageA(c, LB_INSERTSTRING, 0, (LPARAM)"five");
    EXPECT_EQ("five", Text(c, 0));
    EXPECT_EQ(recordsBefore + 2, Hooks()->liveItemRecords());
    DestroyWindow(c);
    EXPECT_EQ(recordsBefore, Hooks()->liveItemRecords());
}

TEST_F(ListHeaderTest, AColumnTheItemCannotHaveIsRefusedAndNothingStored)
{
    HWND c = Make();
    SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)"a\tb");
    SendMessageA(c, LB_SETITEMDATA, 0, 0x77);
    EXPECT_EQ(-1, SetCell(c, 0, 11, "eleven"));   // one tab and nine more make ten
    EXPECT_EQ(-1, SetCell(c, 0, 0xFFFFFFFFu, "far"));
    EXPECT_EQ("a\tb", Text(c, 0));
    // A refused change must leave the item's data and its record alone as well as its text.
    EXPECT_EQ(0x77, SendMessageA(c, LB_GETITEMDATA, 0, 0));
    EXPECT_EQ(1, SendMessageA(c, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(recordsBefore + 1, Hooks()->liveItemRecords());
    // The control has two columns, yet 10 is accepted: writing is bound by the tabs in the text,
    // not by the column count.
    EXPECT_EQ(0, SetCell(c, 0, 10, "ten"));
    EXPECT_EQ("a\tb" + std::string(9, '\t') + "ten", Text(c, 0));
    EXPECT_EQ(0x77, SendMessageA(c, LB_GETITEMDATA, 0, 0));
}

TEST_F(ListHeaderTest, ListBoxMessagesItDoesNotHandleAreRefusedOrPassedOn)
{
    HWND c = Make(LBS_EXTENDEDSEL);
    SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)"one");
    SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)"two");
    // Texts the list box would take for records, or compare with them.
    EXPECT_EQ(LB_ERR, SendMessageA(c, LB_FINDSTRING, (WPARAM)-1, (LPARAM)"two"));
    EXPECT_EQ(LB_ERR, SendMessageA(c, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)"one"));
    EXPECT_EQ(LB_ERR, SendMessageA(c, LB_DIR, DDL_READWRITE, (LPARAM)"*.*"));
    EXPECT_EQ(LB_ERR, SendMessageA(c, LB_ADDFILE, 0, (LPARAM)"file.txt"));
    // Bare items made this way would have no records behind them.
    EXPECT_EQ(LB_ERR, SendMessageA(c, LB_SETCOUNT, 5, 0));
    EXPECT_EQ(2, SendMessageA(c, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(recordsBefore + 2, Hooks()->liveItemRecords());
    EXPECT_EQ("two", Text(c, 1));

    // Selection and geometry are the list box's own.
    SendMessageA(c, LB_SETHORIZONTALEXTENT, 777, 0);
    EXPECT_EQ(777, SendMessageA(c, LB_GETHORIZONTALEXTENT, 0, 0));
    // The same value from the list box shows that the message was passed on and not answered by
    // the control.
    EXPECT_EQ(777, SendMessageA(List(c), LB_GETHORIZONTALEXTENT, 0, 0));
    SendMessageA(c, LB_SETANCHORINDEX, 1, 0);
    EXPECT_EQ(1, SendMessageA(c, LB_GETANCHORINDEX, 0, 0));
    EXPECT_EQ(SendMessageA(List(c), LB_GETITEMHEIGHT, 0, 0), SendMessageA(c, LB_GETITEMHEIGHT, 0, 0));
    // The comparison above would also hold if both answered 0.
    EXPECT_NE(0, SendMessageA(c, LB_GETITEMHEIGHT, 0, 0));
    // Selects items 0 to 1, first in wParam and last in lParam.
    EXPECT_EQ(0, SendMessageA(c, LB_SELITEMRANGEEX, 0, 1));
    EXPECT_GT(SendMessageA(c, LB_GETSEL, 1, 0), 0);
    RECT second;
    ASSERT_NE(LB_ERR, SendMessageA(c, LB_GETITEMRECT, 1, (LPARAM)&second));
    // The low word of the answer is the item; the high word only tells whether the point was
    // outside the list box.
    EXPECT_EQ(1, LOWORD(SendMessageA(c, LB_ITEMFROMPOINT, 0, MAKELPARAM(second.left + 2, second.top + 1))));
}

// A list box shows its scroll bars' style bits only while it needs the bars:
// a wide extent asks for the horizontal one, which only WS_HSCROLL gives.
TEST_F(ListHeaderTest, TheHostsWindowStylesReachTheListBox)
{
    HWND c = Make(WS_HSCROLL | WS_DISABLED | WS_TABSTOP | LBS_SORT);
    // The counterpart without styles, to show that the list box does not have them by itself.
    HWND plain = Make(0);
    for (HWND control : {c, plain})
        SendMessageA(control, LB_SETHORIZONTALEXTENT, 2000, 0);
    LONG style = GetWindowLongA(List(c), GWL_STYLE);
    EXPECT_EQ((LONG)WS_HSCROLL, style & WS_HSCROLL);
    EXPECT_EQ((LONG)WS_DISABLED, style & WS_DISABLED);
    EXPECT_EQ((LONG)WS_TABSTOP, style & WS_TABSTOP);
    EXPECT_EQ((LONG)LBS_SORT, style & LBS_SORT);
    // WS_POPUP is in the mask but not in the expected value, so it must be absent; the other two
    // are set although the host did not ask for them.
    EXPECT_EQ((LONG)(WS_CHILD | LBS_OWNERDRAWFIXED), style & (WS_CHILD | LBS_OWNERDRAWFIXED | WS_POPUP));
    EXPECT_FALSE(IsWindowEnabled(List(c)));

    EXPECT_EQ(0, GetWindowLongA(List(plain), GWL_STYLE) & (WS_HSCROLL | WS_DISABLED | WS_TABSTOP));
    EXPECT_TRUE(IsWindowEnabled(List(plain)));
}

TEST_F(ListHeaderTest, ListNotificationsReachTheHostUnderTheControlsId)
{
    HWND c = Make();
    SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)"one");
    // Clears what creating the control and adding the item may have logged, so the two entries
    // below are the only ones.
    host.Take();
    SendMessageA(c, WM_COMMAND, MAKEWPARAM(LBH_LISTBOX_ID, LBN_SELCHANGE), (LPARAM)List(c));
    SendMessageA(c, WM_COMMAND, MAKEWPARAM(77, 0), 0);
    std::vector<Recorded> log = host.Take();
    ASSERT_EQ(2u, log.size());
    // The host knows the control and not the list box inside it, so the child's id and window are
    // replaced by the control's, while the notification code stays.
    EXPECT_EQ(MAKEWPARAM(41, LBN_SELCHANGE), log[0].wParam);
    EXPECT_EQ((LPARAM)c, log[0].lParam);
    EXPECT_EQ(MAKEWPARAM(77, 0), log[1].wParam);   // passed on unchanged
}

}  // namespace
