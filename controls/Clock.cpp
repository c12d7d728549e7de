// The clock control "DvClock": an analogue face with two hands over a band
// with the time, two up-downs and an am/pm button.
#include "QuilletInternal.h"

#include <commctrl.h>
#include <stdlib.h>

namespace {

constexpr int kHourUpDownId = 101;
constexpr int kMinuteUpDownId = 102;
constexpr int kAmPmButtonId = 103;
// OnCreate must set kNoHand explicitly, because a zeroed field would mean the minute hand.
constexpr int kMinuteHand = 0;
constexpr int kHourHand = 1;
constexpr int kNoHand = -1;
constexpr COLORREF kHandColour = RGB(0, 0, 255);
constexpr COLORREF kPenColour = RGB(255, 0, 0);
constexpr COLORREF kTextColour = RGB(0, 0, 83);

// One per window, zeroed by calloc, held in a window property and freed in OnDestroy. The time is
// the master copy; hand positions and polygons are derived from it, except during a drag, when the
// dragged position sets the time.
struct ClockState {
    HINSTANCE instance;
    ClockLayout layout;
    // faceBrush and facePen have the background colour, and erase the hands by drawing over them.
    HBRUSH handBrush, faceBrush;
    HPEN handPen, facePen;
    // The polygons as last drawn; they are needed again to erase the hands.
    ClockPoint hourHand[5], minuteHand[5];
    // The hour runs from 0 to 11 with a separate afternoon flag; Hour24 joins the two for hosts
    // and for the text.
    ClockTime time;
    bool dragging;
    int draggedHand;
    // Both are points of the 60-point face. The hour hand covers five points per hour.
    int hourHandPosition, minuteHandPosition;
    HCURSOR dragCursor;
    HWND hourUpDown, minuteUpDown, ampmButton;
    COLORREF textColour;
    // Set by the host and not owned; null leaves the DC's own font in place.
    HFONT font;
};

bool g_clockRegistered;

ClockState* State(HWND hwnd)
{
    return (ClockState*)GetPropA(hwnd, g_clockProp);
}

// Two objects take their colour from the system, so WM_SYSCOLORCHANGE frees and remakes the whole
// set.
void MakeDrawingObjects(ClockState* s)
{
    s->handBrush = CreateSolidBrush(kHandColour);
    s->faceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    s->handPen = CreatePen(PS_SOLID, 1, kPenColour);
    s->facePen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    // LoadCursor returns a shared cursor, so FreeDrawingObjects does not release it.
    s->dragCursor = LoadCursor(g_module, MAKEINTRESOURCE(1));
}

void FreeDrawingObjects(ClockState* s)
{
    DeleteObject(s->handBrush);
    DeleteObject(s->faceBrush);
    DeleteObject(s->handPen);
    DeleteObject(s->facePen);
}

// Needs a current layout and positions. It overwrites the old polygons, so hands on the screen
// must be erased first.
void ComputeHands(ClockState* s)
{
    ComputeHandPolygon(g_faceTable, s->hourHandPosition, s->layout.radius, s->layout.centre,
                       7, 65, 15, s->hourHand);
    ComputeHandPolygon(g_faceTable, s->minuteHandPosition, s->layout.radius, s->layout.centre,
                       5, 80, 20, s->minuteHand);
}

void SetHandPositionsFromTime(ClockState* s)
{
    // One point for every 12 minutes: 3:30 gives 15 + 2 = 17.
    s->hourHandPosition = s->time.hour * 5 + s->time.minute / 12;
    s->minuteHandPosition = s->time.minute;
    ComputeHands(s);
}

void DrawPolygon(HDC dc, const ClockPoint points[5], HPEN pen, HBRUSH brush)
{
    POINT p[5];
    for (int i = 0; i < 5; ++i)
        p[i] = POINT{points[i].x, points[i].y};
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    SetROP2(dc, R2_COPYPEN);
    Polygon(dc, p, 5);
    // The previous objects go back, so the pen and brush can later be deleted while no DC holds
    // them.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

// Erasing draws the same stored polygons in the face colour, so it works only until ComputeHands
// replaces them.
void DrawHands(HDC dc, ClockState* s, bool erase)
{
    HPEN pen = erase ? s->facePen : s->handPen;
    HBRUSH brush = erase ? s->faceBrush : s->handBrush;
    DrawPolygon(dc, s->hourHand, pen, brush);
    DrawPolygon(dc, s->minuteHand, pen, brush);
}

RECT ToRect(const ClockRect& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

void DrawTimeText(HDC dc, ClockState* s)
{
    RECT text = ToRect(s->layout.text);
    // Clears the old time first, since the text itself is drawn transparently.
    FillRect(dc, &text, s->faceBrush);
    char buffer[kTimeTextSize];
    // Seconds are left out, as the format does not show them. With Hour24 giving 15 and 30 minutes
    // the value is 55800.
    uint32_t seconds = (uint32_t)(Hour24(s->time) * 3600 + s->time.minute * 60);
    FormatTimeText(buffer, sizeof buffer, seconds, TTF_NO_SECONDS | TTF_NO_DESIGNATOR, g_intl);
    HGDIOBJ oldFont = s->font ? SelectObject(dc, s->font) : NULL;
    SetTextColor(dc, s->textColour);
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, buffer, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (oldFont)
        SelectObject(dc, oldFont);
    // In this mode the am/pm text stands on the button. It is compared first, so that an unchanged
    // text does not redraw the button at each step.
    if (g_intl.timeMode == 0) {
        const char* designator = s->time.afternoon ? g_intl.afternoon : g_intl.morning;
        char current[16] = "";
        GetWindowTextA(s->ampmButton, current, sizeof current);
        if (lstrcmpA(current, designator) != 0)
            SetWindowTextA(s->ampmButton, designator);
    }
}

// Keeps the controls at the shown time, so the next arrow click steps from there, whatever changed
// the time.
void UpdateUpDowns(ClockState* s)
{
    SendMessage(s->hourUpDown, UDM_SETPOS, 0, MAKELONG(s->time.hour, 0));
    SendMessage(s->minuteUpDown, UDM_SETPOS, 0, MAKELONG(s->time.minute, 0));
}

// After every change: hands erased, recomputed and drawn again, the text
// redrawn and the up-downs told the new time.
void ShowTimeChange(HWND hwnd, ClockState* s, bool handsFromTime)
{
    HDC dc = GetDC(hwnd);
    // Must come before the positions are turned into new polygons, or the old hands would stay on
    // the screen.
    DrawHands(dc, s, true);
    // False during a drag: the positions already hold what the pointer chose and must not be
    // recalculated from the time.
    if (handsFromTime)
        SetHandPositionsFromTime(s);
    else
        ComputeHands(s);
    DrawHands(dc, s, false);
    DrawTimeText(dc, s);
    ReleaseDC(hwnd, dc);
    UpdateUpDowns(s);
}

void LocalTimeNow(int32_t* hour, int32_t* minute, int32_t* second)
{
    TimeRecord now;
    SecondsToTimeRecord(CurrentSeconds(), &now);
    *hour = now.hour;
    *minute = now.minute;
    *second = now.second;
}

void TakeLocalTime(ClockState* s)
{
    int32_t hour;
    LocalTimeNow(&hour, &s->time.minute, &s->time.second);
    // Splits the 24-hour value: 15 becomes 3 in the afternoon, 12 becomes 0 in the afternoon and 0
    // stays 0 in the morning.
    s->time.hour = hour % 12;
    s->time.afternoon = hour >= 12;
}

// Draws marks, then hands over them, then the time band. It does not fill the face background, so
// the caller must have a cleared DC.
void PaintFace(HDC dc, ClockState* s, HWND hwnd)
{
    SetBkMode(dc, TRANSPARENT);
    MarkLayout marks = ComputeMarkLayout(s->layout, g_screenWidth, g_screenRatio);
    for (int i = 0; i < kFacePoints; ++i) {
        ClockPoint p = MarkPoint(marks, g_faceTable[i]);
        // Every fifth point is an hour and gets a large framed mark; the others get a dot when the
        // marks are big enough.
        if (i % 5 == 0) {
            RECT mark = {p.x - marks.width / 2, p.y - marks.height / 2, 0, 0};
            mark.right = mark.left + marks.width;
            mark.bottom = mark.top + marks.height;
            FillRect(dc, &mark, s->handBrush);
            InflateRect(&mark, 2, 2);
            DrawSunkenFrame(dc, mark, 1);
        } else if (marks.width >= 3 && marks.height >= 2) {
            RECT dot = {p.x, p.y, p.x + 1, p.y + 1};
            FillRect(dc, &dot, s->handBrush);
            InflateRect(&dot, 1, 1);
            DrawSunkenFrame(dc, dot, 1);
        }
    }
    DrawHands(dc, s, false);
    RECT frame = ToRect(s->layout.text);
    InflateRect(&frame, 1, 1);
    DrawSunkenFrame(dc, frame, 1);
    DrawTimeText(dc, s);
    if (GetFocus() == hwnd) {
        RECT client;
        GetClientRect(hwnd, &client);
        DrawFocusRect(dc, &client);
    }
}

// Measures the digit 8 in the current font; the layout sizes its parts from this one character.
void MeasureEight(HWND hwnd, ClockState* s, int* cw, int* ch)
{
    HDC dc = GetDC(hwnd);
    HGDIOBJ oldFont = s->font ? SelectObject(dc, s->font) : NULL;
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, "8", 1, &size);
    if (oldFont)
        SelectObject(dc, oldFont);
    ReleaseDC(hwnd, dc);
    *cw = size.cx;
    *ch = size.cy;
}

void MoveChild(HWND child, const ClockRect& r)
{
    MoveWindow(child, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void MoveChildren(ClockState* s)
{
    MoveChild(s->hourUpDown, s->layout.hourUpDown);
    MoveChild(s->minuteUpDown, s->layout.minuteUpDown);
    MoveChild(s->ampmButton, s->layout.ampmButton);
}

// The time is unchanged here, but the polygons depend on centre and radius and must be computed
// again.
void LayOut(HWND hwnd, ClockState* s, int cx, int cy)
{
    int cw, ch;
    MeasureEight(hwnd, s, &cw, &ch);
    s->layout = ComputeClockLayout(cx, cy, cw, ch, g_screenRatio);
    MoveChildren(s);
    ComputeHands(s);
}

HWND CreateUpDown(HWND hwnd, ClockState* s, UINT textId, int id, int maximum)
{
    char text[16];
    LoadLibraryString(textId, text, sizeof text);
    // Created with no size; the children get their places when WM_SIZE runs LayOut.
    HWND upDown = CreateWindowA(UPDOWN_CLASSA, text, WS_CHILD | WS_VISIBLE | UDS_WRAP,
                                0, 0, 0, 0, hwnd, (HMENU)(INT_PTR)id, s->instance, NULL);
    // A single entry with step 1 keeps the pace at one unit however long the arrow is held.
    UDACCEL accel = {0, 1};
    SendMessage(upDown, UDM_SETACCEL, 1, (LPARAM)&accel);
    // The low word is the upper limit and the high word the lower one, here 0. With UDS_WRAP the
    // position runs from one end to the other.
    SendMessage(upDown, UDM_SETRANGE, 0, MAKELONG(maximum, 0));
    return upDown;
}

LRESULT OnCreate(HWND hwnd, const CREATESTRUCTA* cs)
{
    // Returning -1 makes the creation of the window fail.
    if (!g_faceLoaded)
        return -1;   // without its face the control cannot draw
    ClockState* s = (ClockState*)calloc(1, sizeof(ClockState));
    if (!s) {
        PostMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
    }
    // Stored before the children are made, as creating them sends messages to this window.
    SetPropA(hwnd, g_clockProp, s);
    // CreateUpDown reads the instance, so it must be set before the calls below.
    s->instance = cs->hInstance;
    s->draggedHand = kNoHand;
    s->hourUpDown = CreateUpDown(hwnd, s, 3008, kHourUpDownId, 11);
    s->minuteUpDown = CreateUpDown(hwnd, s, 3009, kMinuteUpDownId, 59);
    char buttonClass[16], buttonText[16];
    LoadLibraryString(3011, buttonClass, sizeof buttonClass);
    LoadLibraryString(3010, buttonText, sizeof buttonText);
    // Created hidden, and shown below only when the time mode uses am and pm.
    s->ampmButton = CreateWindowA(buttonClass, buttonText, WS_CHILD, 0, 0, 0, 0, hwnd,
                                  (HMENU)(INT_PTR)kAmPmButtonId, s->instance, NULL);
    if (g_intl.timeMode == 0)
        ShowWindow(s->ampmButton, SW_SHOW);
    s->textColour = kTextColour;
    TakeLocalTime(s);
    UpdateUpDowns(s);
    MakeDrawingObjects(s);
    // The layout is still zero here; the WM_SIZE that follows creation computes the real polygons.
    SetHandPositionsFromTime(s);
    return 0;
}

void OnDestroy(HWND hwnd, ClockState* s)
{
    FreeDrawingObjects(s);
    // Removed before the memory is freed, so later messages, such as those from the children's
    // destruction, find no state.
    RemovePropA(hwnd, g_clockProp);
    free(s);
}

// Posts the same kind of message an up-down sends, so keys and arrow clicks share OnVScroll. The
// new position travels in the high word.
void PostUpDownStep(HWND hwnd, HWND upDown, int newPosition, bool increase)
{
    PostMessage(hwnd, WM_VSCROLL, MAKEWPARAM(increase ? 0 : 1, newPosition), (LPARAM)upDown);
}

void SetToNow(HWND hwnd, ClockState* s)
{
    TakeLocalTime(s);
    ShowTimeChange(hwnd, s, true);
}

void OnKeyDown(HWND hwnd, ClockState* s, WPARAM key)
{
    switch (key) {
    case VK_PRIOR:
        PostUpDownStep(hwnd, s->hourUpDown, (s->time.hour + 1) % 12, true);
        break;
    case VK_NEXT:
        // Adding 11 steps back one hour without a negative remainder: 0 becomes 11 and 5 becomes
        // 4. The 59 for minutes works the same way.
        PostUpDownStep(hwnd, s->hourUpDown, (s->time.hour + 11) % 12, false);
        break;
    case VK_UP:
    case VK_RIGHT:
        PostUpDownStep(hwnd, s->minuteUpDown, (s->time.minute + 1) % 60, true);
        break;
    case VK_DOWN:
    case VK_LEFT:
        PostUpDownStep(hwnd, s->minuteUpDown, (s->time.minute + 59) % 60, false);
        break;
    case VK_HOME:
        SetToNow(hwnd, s);
        break;
    default:
        break;
    }
}

void OnVScroll(HWND hwnd, ClockState* s, WPARAM wParam, HWND from)
{
    if (LOWORD(wParam) == SB_THUMBTRACK)
        return;
    // Read as a signed word, so a negative position is rejected by the range tests below.
    int position = (short)HIWORD(wParam);
    if (from == s->hourUpDown && position >= 0 && position <= 11)
        StepHour(&s->time, position);
    else if (from == s->minuteUpDown && position >= 0 && position <= 59)
        StepMinute(&s->time, position);
    else
        return;
    // Reached only when a known up-down sent a position in range.
    ShowTimeChange(hwnd, s, true);
}

// Builds a region from the polygon for one test and deletes it again; if the region cannot be
// created, the point counts as outside.
bool PointInHand(const ClockPoint hand[5], int x, int y)
{
    POINT p[5];
    for (int i = 0; i < 5; ++i)
        p[i] = POINT{hand[i].x, hand[i].y};
    HRGN region = CreatePolygonRgn(p, 5, ALTERNATE);
    bool inside = region && PtInRegion(region, x, y);
    if (region)
        DeleteObject(region);
    return inside;
}

int HandAt(ClockState* s, int x, int y)
{
    // The minute hand is tested first because DrawHands draws it on top, so it wins where the two
    // overlap.
    if (PointInHand(s->minuteHand, x, y))
        return kMinuteHand;
    if (PointInHand(s->hourHand, x, y))
        return kHourHand;
    return kNoHand;
}

void OnLButtonDown(HWND hwnd, ClockState* s, int x, int y)
{
    SetFocus(hwnd);
    int hand = HandAt(s, x, y);
    if (hand == kNoHand)
        return;
    s->dragging = true;
    s->draggedHand = hand;
    // Keeps the moves and the release coming to this window when the pointer leaves it.
    SetCapture(hwnd);
    SetCursor(s->dragCursor);
}

void DragTo(HWND hwnd, ClockState* s, int x, int y)
{
    SetCursor(s->dragCursor);
    int p = PositionOfPoint(g_faceTable, s->layout.centre, s->layout.radius, x, y);
    // A negative position leaves the time as it is.
    if (p < 0)
        return;
    if (s->draggedHand == kHourHand) {
        // Most small moves stay on the same point; leaving here avoids needless redrawing.
        if (p == s->hourHandPosition)
            return;
        // Positions fall into four quarters, and a change between the first and the last means the
        // hand passed twelve. From 58 to 1 the quarters are 3 and 0, so the half of the day flips.
        int from = s->hourHandPosition / 15, to = p / 15;
        if ((from == 0 && to == 3) || (from == 3 && to == 0))
            s->time.afternoon = !s->time.afternoon;
        s->hourHandPosition = p;
        s->time.hour = p / 5;
    } else {
        if (p == s->minuteHandPosition)
            return;
        // The minute hand passing twelve carries the hour along: from 2 back to 57 takes one hour
        // off, and 0 goes to 11.
        int from = s->minuteHandPosition / 15, to = p / 15;
        if (from == 0 && to == 3)
            StepHour(&s->time, s->time.hour == 0 ? 11 : s->time.hour - 1);
        else if (from == 3 && to == 0)
            StepHour(&s->time, s->time.hour == 11 ? 0 : s->time.hour + 1);
        s->time.minute = p;
        s->minuteHandPosition = p;
        // The hour hand follows while the minute hand is dragged: 4:48 puts it at 20 + 4 = 24.
        s->hourHandPosition = s->time.hour * 5 + s->time.minute / 12;
    }
    // Keeps the dragged positions, so the hour hand stays with the pointer instead of jumping back
    // to where the minutes would put it.
    ShowTimeChange(hwnd, s, false);
}

void OnMouseMove(HWND hwnd, ClockState* s, int x, int y)
{
    if (!s->dragging) {
        SetCursor(HandAt(s, x, y) != kNoHand ? s->dragCursor : LoadCursor(NULL, IDC_ARROW));
        return;
    }
    // The exact centre gives no direction to turn the hand to.
    if (x == s->layout.centre.x && y == s->layout.centre.y)
        return;
    DragTo(hwnd, s, x, y);
}

void OnLButtonUp(HWND hwnd, ClockState* s)
{
    if (!s->dragging)
        return;
    ReleaseCapture();
    // Takes the full hour below the hand: a release at 17 gives 3.
    if (s->draggedHand == kHourHand)
        s->time.hour = s->hourHandPosition / 5;
    s->dragging = false;
    s->draggedHand = kNoHand;
    // Now the hands are set from the time, so an hour hand dropped at 17 with 0 minutes goes back
    // to 15.
    ShowTimeChange(hwnd, s, true);
}

LRESULT OnPrivate(HWND hwnd, ClockState* s, UINT message, LPARAM lParam)
{
    // Hosts pass three LONGs: hour, minute and second, with the hour on the 24-hour scale when
    // read back.
    LONG* record = (LONG*)lParam;
    switch (message) {
    case CLKM_SETTIME: {
        if (!record)
            return 0;
        int32_t fields[3] = {record[0], record[1], record[2]};
        s->time = NormaliseHostTime(fields);
        // The fields go back to the host as NormaliseHostTime left them.
        record[0] = fields[0];
        record[1] = fields[1];
        record[2] = fields[2];
        ShowTimeChange(hwnd, s, true);
        return 0;
    }
    case CLKM_GETTIME:
        if (record) {
            record[0] = Hour24(s->time);
            record[1] = s->time.minute;
            record[2] = s->time.second;
        }
        return 0;
    case CLKM_SETNOW:
        SetToNow(hwnd, s);
        return 0;
    case CLKM_GETNOW:
        if (record) {
            // Reports the current local time without touching the time the control shows.
            int32_t now[3];
            LocalTimeNow(&now[0], &now[1], &now[2]);
            record[0] = now[0];
            record[1] = now[1];
            record[2] = now[2];
        }
        return 0;
    default:
        return 0;
    }
}

void OnPaint(HWND hwnd, ClockState* s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    PaintFace(dc, s, hwnd);
    EndPaint(hwnd, &ps);
}

void OnPrintClient(HWND hwnd, ClockState* s, HDC dc)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // The caller's DC may hold anything, and PaintFace leaves the background alone.
    FillRect(dc, &client, s->faceBrush);
    PaintFace(dc, s, hwnd);
}

void OnSetFont(HWND hwnd, ClockState* s, HFONT font, BOOL redraw)
{
    // The button draws its own text, so it needs the font as well.
    SendMessage(s->ampmButton, WM_SETFONT, (WPARAM)font, redraw);
    s->font = font;
    int cw, ch;
    MeasureEight(hwnd, s, &cw, &ch);
    // Only the children are placed again, from the new digit width; the face keeps its size until
    // the next WM_SIZE.
    PlaceClockChildren(&s->layout, cw);
    MoveChildren(s);
    if (redraw)
        InvalidateRect(hwnd, NULL, TRUE);
}

}  // namespace

extern "C" LRESULT CALLBACK ClockWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return OnCreate(hwnd, (const CREATESTRUCTA*)lParam);
    ClockState* s = State(hwnd);
    if (!s)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        OnDestroy(hwnd, s);
        return 0;
    case WM_SIZE:
        LayOut(hwnd, s, LOWORD(lParam), HIWORD(lParam));
        InvalidateRect(hwnd, NULL, TRUE);   // the face moved as a whole
        return 0;
    case WM_PAINT:
        OnPaint(hwnd, s);
        return 0;
    case WM_PRINTCLIENT:
        OnPrintClient(hwnd, s, (HDC)wParam);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        DrawFocusAroundClient(hwnd);
        return 0;
    case WM_SYSCOLORCHANGE:
        // The old objects must be freed first, since MakeDrawingObjects overwrites their handles.
        FreeDrawingObjects(s);
        MakeDrawingObjects(s);
        return 0;
    case WM_SETFONT:
        OnSetFont(hwnd, s, (HFONT)wParam, (BOOL)LOWORD(lParam));
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        OnKeyDown(hwnd, s, wParam);
        return 0;
    case WM_VSCROLL:
        OnVScroll(hwnd, s, wParam, (HWND)lParam);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kAmPmButtonId && (HWND)lParam == s->ampmButton) {
            // Only the half of the day changes; the hands look the same, so the text alone is
            // redrawn.
            s->time.afternoon = !s->time.afternoon;
            HDC dc = GetDC(hwnd);
            DrawTimeText(dc, s);
            ReleaseDC(hwnd, dc);
        } else {
            // Commands other than the am/pm button's are passed on to the parent.
            PostMessage(GetParent(hwnd), WM_COMMAND, wParam, lParam);
        }
        return 0;
    case WM_MOUSEMOVE:
        // The words are read as signed, because with the mouse captured a point left of or above
        // the window is negative.
        OnMouseMove(hwnd, s, (short)LOWORD(lParam), (short)HIWORD(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(hwnd, s, (short)LOWORD(lParam), (short)HIWORD(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(hwnd, s);
        return 0;
    case WM_RBUTTONDOWN:
        SetToNow(hwnd, s);
        return 0;
    case CLKM_SETTIME:
    case CLKM_GETTIME:
    case CLKM_SETNOW:
    case CLKM_GETNOW:
        return OnPrivate(hwnd, s, message, lParam);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

// Besides the class, this sets up the screen measures and the face table that all clocks share.
bool RegisterClockClass(HINSTANCE module)
{
    if (!RegisterControlClass(module, 3002, 50, CS_GLOBALCLASS | CS_DBLCLKS, ClockWndProc, 0,
                              &g_clockRegistered))
        return false;
    char name[16], type[16];
    LoadLibraryString(3004, name, sizeof name);
    LoadLibraryString(3003, type, sizeof type);
    HDC screen = GetDC(NULL);
    g_screenWidth = GetDeviceCaps(screen, HORZRES);
    // Must be known before LoadFaceTable, which takes the ratio.
    g_screenRatio = ComputeScreenRatio(GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES),
                                       GetDeviceCaps(screen, HORZSIZE), GetDeviceCaps(screen, VERTSIZE));
    ReleaseDC(NULL, screen);
    HRSRC found = FindResourceA(module, name, type);
    HGLOBAL loaded = found ? LoadResource(module, found) : NULL;
    // A missing resource ends up as a null pointer with size 0 for LoadFaceTable. Resource memory
    // belongs to the module and needs no release.
    const uint8_t* data = loaded ? (const uint8_t*)LockResource(loaded) : NULL;
    DWORD size = found ? SizeofResource(module, found) : 0;
    // OnCreate checks this flag and refuses to create a clock without the table.
    g_faceLoaded = LoadFaceTable(data, size, g_screenRatio, g_faceTable);
    return g_faceLoaded;
}
