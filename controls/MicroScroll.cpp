// The micro scroll control "DVMicroScroll": two halves that step a 16-bit
// position and report each step to an associate window, repeating while a
// half is held.
#include "QuilletInternal.h"

#include "MicroScrollRange.h"

namespace {

constexpr UINT_PTR kFirstRepeatTimer = 500;
constexpr UINT_PTR kRepeatTimer = 501;
// In milliseconds. A held half steps at once on the press, again after 400, and from then on every
// 50.
constexpr UINT kFirstRepeatDelay = 400;
constexpr UINT kRepeatDelay = 50;
constexpr WORD kPositionReport = 5;   // low word of a report that is not a step

enum StateBits : WORD {
    DISABLED = 1,
    OUTSIDE = 4,
    FIRST_PRESSED = 8,
    SECOND_PRESSED = 16,
};

constexpr int kColours = 5;

// One block per window, allocated zeroed in WM_NCCREATE, filled in by OnCreate and freed in
// WM_NCDESTROY. The style is a private copy that the MSM_ messages change; the window's own style
// bits stay as they were.
struct MicroScrollState {
    HWND associate;
    DWORD style;
    MicroScrollRange range;
    WORD state;
    COLORREF colours[kColours];
};

bool g_microScrollRegistered;

MicroScrollState* State(HWND hwnd)
{
    return (MicroScrollState*)GetWindowLongPtrA(hwnd, 0);
}

// Vertical is the default: a control with neither direction style counts as vertical.
bool IsVertical(const MicroScrollState* s)
{
    return (s->style & MSS_VERTICAL) || !(s->style & MSS_HORIZONTAL);
}

COLORREF Colour(const MicroScrollState* s, int index)
{
    // -1 marks a colour that was not set. Its default is looked up at each use, so a changed
    // system colour shows at the next paint.
    if (s->colours[index] != (COLORREF)-1)
        return s->colours[index];
    switch (index) {
    case MSCOLOR_FACE: return GetSysColor(COLOR_BTNFACE);
    case MSCOLOR_ARROW: return GetSysColor(COLOR_BTNTEXT);
    case MSCOLOR_SHADOW: return GetSysColor(COLOR_BTNSHADOW);
    case MSCOLOR_HIGHLIGHT: return RGB(255, 255, 255);
    default: return GetSysColor(COLOR_WINDOWFRAME);
    }
}

// Paints before returning, so the pressed look is on screen before a step is reported. No erase is
// asked for, as Paint fills the whole client area.
void RepaintNow(HWND hwnd)
{
    InvalidateRect(hwnd, NULL, FALSE);
    UpdateWindow(hwnd);
}

void SendCode(HWND hwnd, HWND to, int code)
{
    if (IsWindow(to))
        SendMessage(to, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), (LPARAM)hwnd);
}

// The position travels in the high word. The low word is 0 or 1 for a step of the first or second
// half, with the control's handle in lParam; a position set by message sends kPositionReport and a
// zero lParam.
void Report(HWND hwnd, MicroScrollState* s, WORD low, LPARAM lParam)
{
    UINT message = IsVertical(s) ? WM_VSCROLL : WM_HSCROLL;
    SendMessage(s->associate, message, MAKEWPARAM(low, s->range.position), lParam);
}

void Step(HWND hwnd, MicroScrollState* s)
{
    bool second = (s->state & SECOND_PRESSED) != 0;
    unsigned flags = 0;
    if (s->style & MSS_INVERTRANGE)
        flags |= STEP_INVERT;
    if (s->style & MSS_SPIN)
        flags |= STEP_SPIN;
    bool moved = StepPosition(&s->range, second, flags);
    // A step that did not move is still reported, with the unchanged position, unless
    // MSS_NOPEGSCROLL is set.
    if (!moved && (s->style & MSS_NOPEGSCROLL))
        return;
    Report(hwnd, s, second ? 1 : 0, (LPARAM)hwnd);
}

// Relies on a press bit being set; without one it would give the first half. The + 1 is needed
// because PtInRect leaves out the bottom and right edges: in a client 21 high the middle is 10, a
// press at y = 10 belongs to the first half, and that half must reach 11 to contain it.
RECT PressedHalf(HWND hwnd, const MicroScrollState* s)
{
    RECT r;
    GetClientRect(hwnd, &r);
    bool second = (s->state & SECOND_PRESSED) != 0;
    if (IsVertical(s)) {
        int middle = r.bottom / 2;
        if (second) r.top = middle; else r.bottom = middle + 1;
    } else {
        int middle = r.right / 2;
        if (second) r.left = middle; else r.right = middle + 1;
    }
    return r;
}

void StopPress(HWND hwnd)
{
    KillTimer(hwnd, kFirstRepeatTimer);
    KillTimer(hwnd, kRepeatTimer);
    ReleaseCapture();
}

void OnPress(HWND hwnd, MicroScrollState* s, int x, int y)
{
    RECT client;
    GetClientRect(hwnd, &client);
    bool first = IsVertical(s) ? y <= client.bottom / 2 : x <= client.right / 2;
    // Old press bits go first, so that exactly one half is pressed. The state must be set before
    // the repaint and the step, which both read it.
    s->state = (WORD)((s->state & ~(FIRST_PRESSED | SECOND_PRESSED | OUTSIDE)) |
                      (first ? FIRST_PRESSED : SECOND_PRESSED));
    RepaintNow(hwnd);
    Step(hwnd, s);
    SetCapture(hwnd);
    // Started after Step, whose report is sent synchronously, so the time the associate takes to
    // handle it does not shorten the first delay.
    SetTimer(hwnd, kFirstRepeatTimer, kFirstRepeatDelay, NULL);
}

void OnTimer(HWND hwnd, MicroScrollState* s, UINT_PTR id)
{
    if (id != kFirstRepeatTimer && id != kRepeatTimer)
        return;
    if (id == kFirstRepeatTimer) {
        KillTimer(hwnd, kFirstRepeatTimer);
        SetTimer(hwnd, kRepeatTimer, kRepeatDelay, NULL);
    }
    // The timer keeps running while the pointer is off the pressed half; steps are only held back,
    // and resume when it returns.
    if ((s->state & (FIRST_PRESSED | SECOND_PRESSED)) && !(s->state & OUTSIDE))
        Step(hwnd, s);
}

void OnMouseMove(HWND hwnd, MicroScrollState* s, int x, int y)
{
    if (!(s->state & (FIRST_PRESSED | SECOND_PRESSED)))
        return;
    RECT half = PressedHalf(hwnd, s);
    POINT p = {x, y};
    WORD outside = PtInRect(&half, p) ? 0 : OUTSIDE;
    // Repaints only when the pointer crosses the edge of the half, not at every move.
    if ((s->state & OUTSIDE) != outside) {
        s->state = (WORD)((s->state & ~OUTSIDE) | outside);
        RepaintNow(hwnd);
    }
}

void OnRelease(HWND hwnd, MicroScrollState* s)
{
    StopPress(hwnd);
    if (s->state & (FIRST_PRESSED | SECOND_PRESSED)) {
        s->state &= (WORD)~(OUTSIDE | FIRST_PRESSED | SECOND_PRESSED);
        RepaintNow(hwnd);
    }
}

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, NULL);
    LineTo(dc, x2, y2);
}

void Polyline3(HDC dc, int x1, int y1, int x2, int y2, int x3, int y3)
{
    MoveToEx(dc, x1, y1, NULL);
    LineTo(dc, x2, y2);
    LineTo(dc, x3, y3);
}

// The corners lie on the surrounding frame lines, so the edges are drawn inside them. A raised
// half gets a double shadow at the bottom and right and a highlight at the top and left; a pressed
// one gets a single shadow at the top and left.
void DrawEdge3D(HDC dc, const MicroScrollState* s, int x1, int y1, int x2, int y2, bool pressed)
{
    HPEN shadow = CreatePen(PS_SOLID, 1, Colour(s, MSCOLOR_SHADOW));
    HPEN highlight = CreatePen(PS_SOLID, 1, Colour(s, MSCOLOR_HIGHLIGHT));
    HGDIOBJ old = SelectObject(dc, shadow);
    if (pressed) {
        Polyline3(dc, x1 + 1, y2 - 1, x1 + 1, y1 + 1, x2, y1 + 1);
    } else {
        Polyline3(dc, x1 + 1, y2 - 1, x2 - 1, y2 - 1, x2 - 1, y1);
        Polyline3(dc, x1 + 2, y2 - 2, x2 - 2, y2 - 2, x2 - 2, y1 + 1);
        SelectObject(dc, highlight);
        Polyline3(dc, x1 + 1, y2 - 2, x1 + 1, y1 + 1, x2 - 1, y1 + 1);
    }
    // The old pen goes back first, because a pen still selected into a DC must not be deleted.
    SelectObject(dc, old);
    DeleteObject(shadow);
    DeleteObject(highlight);
}

void Triangle(HDC dc, const MicroScrollState* s, POINT a, POINT b, POINT c)
{
    POINT p[3] = {a, b, c};
    HPEN pen = CreatePen(PS_SOLID, 1, Colour(s, MSCOLOR_ARROW));
    HBRUSH brush = CreateSolidBrush(Colour(s, MSCOLOR_ARROW));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Polygon(dc, p, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// The arrows sit at the centre of each half, and p1 and p2 (0 or 1) shift a pressed one right and
// down. In a vertical control of 20 by 40, hw = 10, hh = 20 and qh = 10, so the unpressed upper
// tip is at (10, 8) and the lower one at (10, 31).
void DrawEnabledArrows(HDC dc, const MicroScrollState* s, bool vertical, int hw, int hh, int qw, int qh,
                       int p1, int p2)
{
    if (vertical) {
        Triangle(dc, s, {hw + p1, qh + p1 - 2}, {hw + p1 - 3, qh + p1 + 1}, {hw + p1 + 3, qh + p1 + 1});
        Triangle(dc, s, {hw + p2, qh + hh + p2 + 1}, {hw + p2 - 3, qh + hh + p2 - 2},
                 {hw + p2 + 3, qh + hh + p2 - 2});
    } else {
        Triangle(dc, s, {qw + p1 - 2, hh + p1}, {qw + p1 + 1, hh + p1 + 3}, {qw + p1 + 1, hh + p1 - 3});
        Triangle(dc, s, {qw + hw + p2 + 1, hh + p2}, {qw + hw + p2 - 2, hh + p2 + 3},
                 {qw + hw + p2 - 2, hh + p2 - 3});
    }
}

void DrawDisabledArrows(HDC dc, const MicroScrollState* s, bool vertical, int hw, int hh, int qw, int qh)
{
    HPEN arrow = CreatePen(PS_SOLID, 1, Colour(s, MSCOLOR_ARROW));
    HPEN highlight = CreatePen(PS_SOLID, 1, Colour(s, MSCOLOR_HIGHLIGHT));
    HGDIOBJ old = SelectObject(dc, arrow);
    if (vertical) {
        Line(dc, hw, qh - 2, hw - 3, qh + 1);
        Line(dc, hw - 3, qh + hh - 2, hw + 3, qh + hh - 2);
        SelectObject(dc, highlight);
        Line(dc, hw - 3, qh + 1, hw + 3, qh + 1);
        Line(dc, hw + 3, qh + hh - 2, hw, qh + hh + 1);
        // LineTo leaves out its end point, so the tip of the lower arrow is set by hand.
        SetPixel(dc, hw, qh + hh + 1, Colour(s, MSCOLOR_HIGHLIGHT));
    } else {
        Line(dc, qw - 2, hh, qw + 1, hh - 3);
        Line(dc, qw + hw - 2, hh - 3, qw + hw - 2, hh + 3);
        SelectObject(dc, highlight);
        Line(dc, qw + 1, hh - 3, qw + 1, hh + 3);
        Line(dc, qw + hw + 1, hh, qw + hw - 2, hh + 3);
    }
    SelectObject(dc, old);
    DeleteObject(arrow);
    DeleteObject(highlight);
}

void Paint(HWND hwnd, HDC dc, const MicroScrollState* s)
{
    RECT client;
    GetClientRect(hwnd, &client);
    int w = client.right, h = client.bottom;
    int hw = w / 2, hh = h / 2, qw = hw / 2, qh = hh / 2;
    bool outside = (s->state & OUTSIDE) != 0;
    // A half that is held with the pointer outside keeps its press bit but is drawn raised.
    int p1 = (s->state & FIRST_PRESSED) && !outside ? 1 : 0;
    int p2 = (s->state & SECOND_PRESSED) && !outside ? 1 : 0;
    bool vertical = IsVertical(s);

    HBRUSH face = CreateSolidBrush(Colour(s, MSCOLOR_FACE));
    FillRect(dc, &client, face);
    DeleteObject(face);
    HBRUSH frame = CreateSolidBrush(Colour(s, MSCOLOR_FRAME));
    FrameRect(dc, &client, frame);
    DeleteObject(frame);

    HPEN framePen = CreatePen(PS_SOLID, 1, Colour(s, MSCOLOR_FRAME));
    HGDIOBJ oldPen = SelectObject(dc, framePen);
    if (vertical)
        Line(dc, 0, hh, w, hh);
    else
        Line(dc, hw, 0, hw, h);
    SelectObject(dc, oldPen);
    DeleteObject(framePen);

    if (vertical) {
        // Both halves use the dividing line at hh as a border: it is the bottom of the first and
        // the top of the second.
        DrawEdge3D(dc, s, 0, 0, w - 1, hh, p1 != 0);
        DrawEdge3D(dc, s, 0, hh, w - 1, h - 1, p2 != 0);
    } else {
        DrawEdge3D(dc, s, 0, 0, hw, h - 1, p1 != 0);
        DrawEdge3D(dc, s, hw, 0, w - 1, h - 1, p2 != 0);
    }
    if (s->state & DISABLED)
        DrawDisabledArrows(dc, s, vertical, hw, hh, qw, qh);
    else
        DrawEnabledArrows(dc, s, vertical, hw, hh, qw, qh, p1, p2);
}

void OnCreate(HWND hwnd, MicroScrollState* s, const CREATESTRUCTA* cs)
{
    s->associate = GetParent(hwnd);
    s->style = (DWORD)cs->style;
    // With both directions given, vertical wins.
    if ((s->style & MSS_VERTICAL) && (s->style & MSS_HORIZONTAL))
        s->style &= ~(DWORD)MSS_HORIZONTAL;
    // The window text serves as the range only under MSS_TEXTHASRANGE; if it does not parse, the
    // default range applies.
    if (!(s->style & MSS_TEXTHASRANGE) || !ParseRangeText(cs->lpszName, &s->range))
        s->range = DefaultRange();
    s->state = 0;
    for (COLORREF& c : s->colours)
        c = (COLORREF)-1;
}

LRESULT SetFlag(MicroScrollState* s, DWORD flag, WPARAM on)
{
    LRESULT was = (s->style & flag) ? 1 : 0;
    if (on)
        s->style |= flag;
    else
        s->style &= ~flag;
    return was;
}

LRESULT OnPrivate(HWND hwnd, MicroScrollState* s, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case MSM_SETASSOCIATE: {
        HWND next = (HWND)wParam;
        if (!IsWindow(next))
            return -1;
        HWND old = s->associate;
        // The loss is sent while the old associate is still in place and the gain after the
        // switch, so a query from either handler finds its own window as associate.
        SendCode(hwnd, old, MSN_ASSOCIATELOSS);
        s->associate = next;
        SendCode(hwnd, next, MSN_ASSOCIATEGAIN);
        return LOWORD((UINT_PTR)old);
    }
    case MSM_GETASSOCIATE:
        return LOWORD((UINT_PTR)s->associate);
    case MSM_SETRANGE: {
        WORD minimum = LOWORD(lParam), maximum = HIWORD(lParam);
        if (maximum <= minimum)
            return -1;
        // Sent before the range changes, so a handler that asks for the range gets the old one.
        SendCode(hwnd, s->associate, MSN_RANGECHANGE);
        LRESULT old = MAKELONG(s->range.minimum, s->range.maximum);
        s->range.minimum = minimum;
        s->range.maximum = maximum;
        // A position on or beyond either new limit moves to the middle and is reported: with 10 to
        // 20, position 10 becomes 15, while 12 stays and sends nothing.
        if (s->range.position <= minimum || s->range.position >= maximum) {
            s->range.position = (WORD)((minimum + maximum) / 2);
            Report(hwnd, s, kPositionReport, 0);
        }
        return old;
    }
    case MSM_GETRANGE:
        return MAKELONG(s->range.minimum, s->range.maximum);
    case MSM_SETPOS: {
        // The full wParam is tested before it is narrowed, so 65536 is refused instead of becoming
        // 0.
        if (wParam < s->range.minimum || wParam > s->range.maximum)
            return -1;
        LRESULT old = s->range.position;
        s->range.position = (WORD)wParam;
        Report(hwnd, s, kPositionReport, 0);
        return old;
    }
    case MSM_GETPOS:
        return s->range.position;
    case MSM_SETNOPEG:
        return SetFlag(s, MSS_NOPEGSCROLL, wParam);
    case MSM_GETNOPEG:
        return s->style & MSS_NOPEGSCROLL;
    case MSM_SETINVERT:
        return SetFlag(s, MSS_INVERTRANGE, wParam);
    case MSM_GETINVERT:
        return s->style & MSS_INVERTRANGE;
    case MSM_SETCOLOR: {
        if (wParam >= kColours)
            return 0;
        LRESULT old = (LRESULT)s->colours[wParam];
        // Storing -1 brings back the default colour; the returned old value is -1 if none was set.
        s->colours[wParam] = (COLORREF)lParam;
        RepaintNow(hwnd);
        return old;
    }
    case MSM_GETCOLOR:
        return wParam < kColours ? (LRESULT)s->colours[wParam] : 0;
    default:
        return 0;
    }
}

}  // namespace

extern "C" LRESULT CALLBACK MicroScrollWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        HLOCAL block = LocalAlloc(LPTR, sizeof(MicroScrollState));
        if (!block)
            return FALSE;
        SetWindowLongPtrA(hwnd, 0, (LONG_PTR)block);
        return TRUE;
    }
    MicroScrollState* s = State(hwnd);
    // Messages can arrive before WM_NCCREATE has stored the block or after WM_NCDESTROY has
    // cleared it.
    if (!s)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        OnCreate(hwnd, s, (const CREATESTRUCTA*)lParam);
        return 0;
    case WM_NCDESTROY:
        // The slot is cleared before the block is freed, so a later message goes to DefWindowProcA
        // and not to freed memory.
        SetWindowLongPtrA(hwnd, 0, 0);
        LocalFree(s);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        Paint(hwnd, dc, s);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(hwnd, (HDC)wParam, s);
        return 0;
    // Nothing to erase, since Paint covers the whole client area; erasing first would flicker.
    case WM_ERASEBKGND:
        return 0;
    case WM_ENABLE:
        if (wParam)
            s->state &= (WORD)~DISABLED;
        else
            s->state |= DISABLED;
        RepaintNow(hwnd);
        return 0;
    case WM_CANCELMODE:
        s->state &= (WORD)~(FIRST_PRESSED | SECOND_PRESSED);
        StopPress(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second of two quick clicks arrives as a double click; treating it as a
    // press makes each click step. The casts to short keep coordinates left of or above the window
    // negative, as capture can deliver them.
    case WM_LBUTTONDBLCLK:
        OnPress(hwnd, s, (short)LOWORD(lParam), (short)HIWORD(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(hwnd, s, (short)LOWORD(lParam), (short)HIWORD(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnRelease(hwnd, s);
        return 0;
    case WM_TIMER:
        OnTimer(hwnd, s, wParam);
        return 0;
    default:
        if (message >= WM_USER) {
            if (message >= MSM_SETASSOCIATE && message <= MSM_GETCOLOR)
                return OnPrivate(hwnd, s, message, wParam, lParam);
            return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

bool RegisterMicroScrollClass(HINSTANCE module)
{
    // The redraw styles repaint the whole control on a resize, since the halves and arrows are
    // placed by its size.
    return RegisterControlClass(module, 1000, 40, CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                MicroScrollWndProc, 4, &g_microScrollRegistered);
}
