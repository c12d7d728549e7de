/*
 * Drives a real clock control through window messages and checks the time it reports, its child
 * controls and its painted pixels. ClockTest freezes the local time at 10:20:30 and creates a 300
 * by 300 clock in a host window; SetTime and GetTime then move times in and out through the CLKM
 * messages. Geometry works out the face again from the client area, font and screen, and OnRadius
 * turns a minute into mouse coordinates on it. The children are reached by id: 101 is the hour
 * up-down, 102 the minute up-down and 103 the AM/PM button.
 */
#include "TestHost.h"

#include "FaceTable.h"

#include <commctrl.h>

namespace {

// Passed to the control by address as a record of three LONGs, so the order and type of the fields
// must stay as they are.
struct Time {
    LONG hour, minute, second;
};

// The fields start at -1, which is no valid time, so a message that wrote nothing would show up in
// the caller's comparison.
Time GetTime(HWND clock)
{
    Time t = {-1, -1, -1};
    EXPECT_EQ(0, SendMessageA(clock, CLKM_GETTIME, 0, (LPARAM)&t));
    return t;
}

// Sends a local copy because the control writes the normalised values back into the record it is
// given.
void SetTime(HWND clock, LONG h, LONG m, LONG s)
{
    LONG record[3] = {h, m, s};
    SendMessageA(clock, CLKM_SETTIME, 0, (LPARAM)record);
}

// UDM_GETPOS returns the position in the low word and an error flag in the high word, hence
// LOWORD. The hour up-down holds 0 to 11, so its position for 13:05 is 1.
int UpDownPos(HWND clock, int id)
{
    return LOWORD(SendMessageA(GetDlgItem(clock, id), UDM_GETPOS, 0, 0));
}

// The screen's pixels per 100 mm, vertically and horizontally, from its
// device context; no physical size known counts as square pixels.
struct PixelAspect {
    int dv, dh;
};

PixelAspect ScreenAspect()
{
    HDC screen = GetDC(NULL);
    int vertSize = GetDeviceCaps(screen, VERTSIZE), horzSize = GetDeviceCaps(screen, HORZSIZE);
    PixelAspect a = {1, 1};
    // Multiplying by 100 first keeps precision in the integer division: 1024 pixels over 271 mm
    // gives 377 rather than 3. Both sizes are checked because each is a divisor.
    if (vertSize > 0 && horzSize > 0)
        a = PixelAspect{GetDeviceCaps(screen, VERTRES) * 100 / vertSize, GetDeviceCaps(screen, HORZRES) * 100 / horzSize};
    ReleaseDC(NULL, screen);
    return a;
}

// The face as the control lays it out for this screen's pixel aspect: an
// ellipse whose height is its width x dv / dh.
struct FaceGeometry {
    int cw, ch, bh, faceLeft, faceWidth, faceTop, faceHeight;
    int centreX, centreY, radius;
    PixelAspect aspect;
    // A face table point's y as the control scales it.
    int ScaledY(int y) const { return y * aspect.dv / aspect.dh; }
};

// Mirrors the control's layout so that tests can aim at it and compare against it. The font
// metrics come from the clock's own DC, and the band under the face is one and a half characters
// high. A client area of 300 by 150 with characters of 8 by 16 and square pixels leaves h = 126,
// so the face is 126 wide and starts at (300 - 126) / 2 = 87.
FaceGeometry Geometry(HWND clock)
{
    FaceGeometry g = {};
    g.aspect = ScreenAspect();
    const int dv = g.aspect.dv, dh = g.aspect.dh;
    HDC dc = GetDC(clock);
    SIZE eight;
    GetTextExtentPoint32A(dc, "8", 1, &eight);
    ReleaseDC(clock, dc);
    RECT client;
    GetClientRect(clock, &client);
    g.cw = eight.cx;
    g.ch = eight.cy;
    g.bh = 3 * g.ch / 2;
    int h = client.bottom - g.bh;
    // h * dh / dv is the width a face of height h would have. If the control is no wider than
    // that, the width sets the size and the face is centred vertically; otherwise the height does
    // and it is centred horizontally.
    if (h * dh / dv >= client.right) {   // as wide as the control
        g.faceLeft = 0;
        g.faceWidth = client.right;
        g.faceHeight = client.right * dv / dh;
        g.faceTop = (h - g.faceHeight) / 2;
    } else {                             // as high as the space above the band
        g.faceWidth = h * dh / dv;
        g.faceHeight = h;
        g.faceLeft = (client.right - g.faceWidth) / 2;
        g.faceTop = 0;
    }
    // This is the horizontal radius. Vertical distances use the same radius after ScaledY has
    // applied the pixel aspect.
    g.radius = g.faceWidth / 2;
    g.centreX = g.faceLeft + g.radius;
    g.centreY = g.faceTop + g.faceHeight / 2;
    return g;
}

class ClockTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the time is already fixed when
    // the clock is created and reads it. Moving this below the window would let the real time in.
    FixedClock fixed{1998, 3, 10, 10, 20, 30};
    Host host;
    HWND clock = host.Create(QUILLET_CLOCK_CLASS, "", 0, 10, 10, 300, 300);
};

TEST_F(ClockTest, StartsAtTheLocalTimeAndAnswersTheNow)
{
    Time t = GetTime(clock);
    EXPECT_EQ(10, t.hour);
    EXPECT_EQ(20, t.minute);
    EXPECT_EQ(30, t.second);
    EXPECT_EQ(10, UpDownPos(clock, 101));
    EXPECT_EQ(20, UpDownPos(clock, 102));
    Time now = {};
    EXPECT_EQ(0, SendMessageA(clock, CLKM_GETNOW, 0, (LPARAM)&now));
    EXPECT_EQ(10, now.hour);
    // The exact match means the clock asks a dialog for the arrow keys and nothing else, so Tab
    // still moves the focus.
    EXPECT_EQ(DLGC_WANTARROWS, SendMessageA(clock, WM_GETDLGCODE, 0, 0));
}

TEST_F(ClockTest, SetTimeNormalisesTheCallersRecord)
{
    LONG bad[3] = {25, 70, -1};
    EXPECT_EQ(0, SendMessageA(clock, CLKM_SETTIME, 0, (LPARAM)bad));
    EXPECT_EQ(0, bad[0]);
    EXPECT_EQ(0, bad[1]);
    EXPECT_EQ(0, bad[2]);
    Time t = GetTime(clock);
    EXPECT_EQ(0, t.hour);
    EXPECT_EQ(0, t.minute);

    SetTime(clock, 13, 5, 0);
    t = GetTime(clock);
    EXPECT_EQ(13, t.hour);
    EXPECT_EQ(5, t.minute);
    EXPECT_EQ(0, t.second);
    EXPECT_EQ(1, UpDownPos(clock, 101));
    EXPECT_EQ(5, UpDownPos(clock, 102));
    // The expected designator is read from the user's own profile, because it need not be PM on
    // every machine.
    char designator[16] = "", afternoon[16] = "";
    GetWindowTextA(GetDlgItem(clock, 103), designator, sizeof designator);
    GetProfileStringA("intl", "s2359", "PM", afternoon, sizeof afternoon);
    EXPECT_STREQ(afternoon, designator);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(clock, 103)));

    EXPECT_EQ(0, SendMessageA(clock, CLKM_SETTIME, 0, 0));   // null records do nothing
    EXPECT_EQ(0, SendMessageA(clock, CLKM_GETTIME, 0, 0));
    EXPECT_EQ(0, SendMessageA(clock, CLKM_GETNOW, 0, 0));
    EXPECT_EQ(13, GetTime(clock).hour);
}

// Up and Right add a minute, Down and Left take one away, Page Up and Page Down move by an hour,
// Home takes the current time and End does nothing. After each key both up-downs must agree with
// the reported time, the hour one modulo 12.
TEST_F(ClockTest, KeysStepThroughTheUpDownRules)
{
    const struct {
        Time from;
        WPARAM key;
        Time to;
    } cases[] = {
        {{11, 59, 0}, VK_UP, {12, 0, 0}},       // 11:59 am + 1 minute
        {{23, 59, 0}, VK_RIGHT, {0, 0, 0}},
        {{0, 0, 0}, VK_DOWN, {23, 59, 0}},
        {{12, 0, 0}, VK_LEFT, {11, 59, 0}},
        {{11, 30, 0}, VK_PRIOR, {12, 30, 0}},   // hour 11 -> 0 toggles the afternoon
        {{0, 30, 0}, VK_NEXT, {23, 30, 0}},
        {{5, 30, 0}, VK_END, {5, 30, 0}},
        {{5, 30, 0}, VK_HOME, {10, 20, 30}},    // now
    };
    for (const auto& c : cases) {
        SetTime(clock, c.from.hour, c.from.minute, c.from.second);
        SendMessageA(clock, WM_KEYDOWN, c.key, 0);
        Pump();
        Time t = GetTime(clock);
        EXPECT_EQ(c.to.hour, t.hour) << c.from.hour << ":" << c.from.minute << " key " << c.key;
        EXPECT_EQ(c.to.minute, t.minute) << c.from.hour << ":" << c.from.minute << " key " << c.key;
        EXPECT_EQ(c.to.hour % 12, UpDownPos(clock, 101));
        EXPECT_EQ(c.to.minute, UpDownPos(clock, 102));
    }
    EXPECT_TRUE(host.Take().empty());   // the clock notifies nobody
}

// The key must move the up-down's own position too. The key takes 3 to 4 and the click takes 4 to
// 5; an up-down left at 3 would bring the clock back to 4.
TEST_F(ClockTest, PageUpThenAClickOnTheHourUpDownStepsTwice)
{
    SetTime(clock, 3, 15, 0);
    SendMessageA(clock, WM_KEYDOWN, VK_PRIOR, 0);
    Pump();
    HWND hours = GetDlgItem(clock, 101);
    RECT r;
    GetClientRect(hours, &r);
    // A quarter of the way down lies on the upper arrow, which counts up.
    LPARAM upper = Point(r.right / 2, r.bottom / 4);
    SendMessageA(hours, WM_LBUTTONDOWN, MK_LBUTTON, upper);
    SendMessageA(hours, WM_LBUTTONUP, 0, upper);
    Pump();
    EXPECT_EQ(5, GetTime(clock).hour);
    EXPECT_EQ(5, UpDownPos(clock, 101));
}

TEST_F(ClockTest, AmPmButtonTogglesTheAfternoon)
{
    SetTime(clock, 9, 0, 0);
    SendMessageA(clock, WM_COMMAND, MAKEWPARAM(103, BN_CLICKED), (LPARAM)GetDlgItem(clock, 103));
    EXPECT_EQ(21, GetTime(clock).hour);
    SendMessageA(clock, WM_COMMAND, MAKEWPARAM(7, 0), 0);   // others go to the parent
    // A single recorded message shows that the click on button 103 was handled by the clock and
    // not passed on.
    std::vector<Recorded> log = host.Take();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ((UINT)WM_COMMAND, log[0].message);
    EXPECT_EQ(7u, LOWORD(log[0].wParam));
}

TEST_F(ClockTest, RightButtonSetsNow)
{
    SetTime(clock, 1, 2, 3);
    SendMessageA(clock, WM_RBUTTONDOWN, MK_RBUTTON, Point(5, 5));
    EXPECT_EQ(10, GetTime(clock).hour);
    EXPECT_EQ(20, GetTime(clock).minute);
}

// A point at `fraction` of the radius in the direction of minute `minute`.
LPARAM OnRadius(const FaceGeometry& g, int minute, double fraction)
{
    ExpectedFacePoint p = ExpectedFace(minute % 60);
    // The fraction makes this floating point, and the offset is truncated before the centre is
    // added. Minute 15 at fraction 0.5 with a radius of 100 gives 8000 * 0.5 * 100 / 8000 = 50
    // pixels right of the centre.
    return Point(g.centreX + (int)(p.x * fraction * g.radius / 8000),
                 g.centreY + (int)(g.ScaledY(p.y) * fraction * g.radius / 8000));
}

// At 3:02 the hour hand is near minute 15, so a press at minute 2 takes hold of the minute hand.
// The moves go in small steps because the step from 0 to 59 is what takes the hour from 3 to 2.
// The final minute may be one off, as pixels are coarser than table points.
TEST_F(ClockTest, DraggingTheMinuteHandBackPastTwelveTakesTheHourBack)
{
    SetTime(clock, 3, 2, 0);
    FaceGeometry g = Geometry(clock);
    SendMessageA(clock, WM_LBUTTONDOWN, MK_LBUTTON, OnRadius(g, 2, 0.5));
    for (int minute : {1, 0, 59, 58, 57})
        SendMessageA(clock, WM_MOUSEMOVE, MK_LBUTTON, OnRadius(g, minute, 0.9));
    SendMessageA(clock, WM_LBUTTONUP, 0, OnRadius(g, 57, 0.9));
    Time t = GetTime(clock);
    EXPECT_EQ(2, t.hour);
    EXPECT_GE(t.minute, 56);
    EXPECT_LE(t.minute, 58);
    EXPECT_EQ(t.minute, UpDownPos(clock, 102));
    EXPECT_EQ(2, UpDownPos(clock, 101));
}

TEST_F(ClockTest, DraggingTheHourHandAcrossTwelveTogglesTheAfternoon)
{
    SetTime(clock, 1, 0, 0);   // the hour hand at minute 5, the minute hand at 0
    FaceGeometry g = Geometry(clock);
    SendMessageA(clock, WM_LBUTTONDOWN, MK_LBUTTON, OnRadius(g, 5, 0.4));
    // Minutes 3 and 1 lie between the 12 and the 1, and 58 and 56 between the 11 and the 12. The
    // hour therefore goes from 1 through 0 to 11, and passing twelve turns morning into the
    // evening before, 23.
    for (int minute : {3, 1, 58, 56})
        SendMessageA(clock, WM_MOUSEMOVE, MK_LBUTTON, OnRadius(g, minute, 0.6));
    SendMessageA(clock, WM_LBUTTONUP, 0, OnRadius(g, 56, 0.6));
    EXPECT_EQ(23, GetTime(clock).hour);   // 11 in the evening before
}

TEST_F(ClockTest, FacePaintsTheSixtyMarksAtTheTablePoints)
{
    FaceGeometry g = Geometry(clock);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    // A face 276 pixels wide on a screen 1280 wide gives 276 * 25 / 1280 = 5. The assertions below
    // stop the test when the face is too small for minute dots to be drawn.
    int mw = g.faceWidth * 25 / screenWidth;
    int mh = mw * g.aspect.dv / g.aspect.dh;
    ASSERT_GE(mw, 3) << "minute dots are drawn only on faces this large";
    ASSERT_GE(mh, 2) << "minute dots are drawn only on faces this large";
    // The circle of the marks: the face deflated by half a mark and 5 pixels.
    int left = g.faceLeft + mh / 2 + 5, right = g.faceLeft + g.faceWidth - mh / 2 - 5;
    int top = g.faceTop + mw / 2 + 5, bottom = g.faceTop + g.faceHeight - mw / 2 - 5;
    int r = (right - left) / 2, cx = left + r, cy = top + (bottom - top) / 2;
    Capture shot(clock, 300, 300);
    const COLORREF blue = RGB(0, 0, 255), white = RGB(255, 255, 255);
    for (int i = 0; i < 60; ++i) {
        // A table value one unit off could move the expected centre by a pixel, so these points
        // are left out.
        if (IsAmbiguousFacePoint(i))
            continue;
        ExpectedFacePoint p = ExpectedFace(i);
        int x = cx + p.x * r / 8000, y = cy + g.ScaledY(p.y) * r / 8000;
        EXPECT_EQ(blue, shot.At(x, y)) << "mark " << i << " at " << x << "," << y;
        // Every fifth mark is a larger hour mark. With mw = 5 its frame is looked for (5 - 2) + 2
        // - 1 = 4 pixels right of the centre, while a minute dot has white directly beside it.
        int outer = i % 5 == 0 ? (mw - mw / 2) + 2 - 1 : 1;   // right edge of the sunken frame
        EXPECT_EQ(white, shot.At(x + outer, y)) << "frame of mark " << i;
    }
}

TEST_F(ClockTest, WideControlCentresItsFaceAndRow)
{
    MoveWindow(clock, 10, 10, 300, 150, TRUE);
    Pump();
    FaceGeometry g = Geometry(clock);
    int rowWidth = 6 * g.cw + 26;
    int x0 = g.faceLeft + (g.faceWidth - rowWidth) / 2;
    RECT hours, minutes;
    GetWindowRect(GetDlgItem(clock, 101), &hours);
    GetWindowRect(GetDlgItem(clock, 102), &minutes);
    // GetWindowRect answers in screen coordinates, so the clock's client origin is subtracted to
    // compare with the layout. With characters 8 wide the row measures 74 and the minute up-down
    // starts 15 + 48 + 4 = 67 pixels into it.
    POINT origin = {0, 0};
    ClientToScreen(clock, &origin);
    EXPECT_EQ(x0, hours.left - origin.x);
    EXPECT_EQ(11, hours.right - hours.left);
    EXPECT_EQ(x0 + 15 + 6 * g.cw + 4, minutes.left - origin.x);
    EXPECT_EQ(g.faceTop + g.faceHeight + 3, hours.top - origin.y);
    EXPECT_EQ(0, g.faceTop);
    EXPECT_GT(g.faceLeft, 0);
}

TEST_F(ClockTest, FontGoesToTheButtonAndMovesTheChildren)
{
    RECT before;
    GetWindowRect(GetDlgItem(clock, 102), &before);
    HFONT font = CreateFontA(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SendMessageA(clock, WM_SETFONT, (WPARAM)font, TRUE);
    EXPECT_EQ((LRESULT)font, SendMessageA(GetDlgItem(clock, 103), WM_GETFONT, 0, 0));
    RECT after;
    GetWindowRect(GetDlgItem(clock, 102), &after);
    EXPECT_GT(after.left, before.left);   // a wider text between the up-downs
    // The window goes first because it is still using the font, which must outlive it.
    DestroyWindow(clock);
    DeleteObject(font);
}

// A height of 4 is less than the band under the face, so there is no face left to draw or grab.
// The drag must leave the hour at 10.
TEST_F(ClockTest, TinyControlSurvivesPaintingAndDragging)
{
    MoveWindow(clock, 10, 10, 4, 4, TRUE);
    Pump();
    Capture shot(clock, 4, 4);
    SendMessageA(clock, WM_LBUTTONDOWN, MK_LBUTTON, Point(1, 1));
    SendMessageA(clock, WM_MOUSEMOVE, MK_LBUTTON, Point(3, 3));
    SendMessageA(clock, WM_LBUTTONUP, 0, Point(3, 3));
    EXPECT_EQ(10, GetTime(clock).hour);
}

// Does not use the ClockTest fixture, because that creates its clock before the test body runs and
// the profile reader has to be installed before creation. Only iTime is overridden; other settings
// fall back to the defaults the caller passes in.
TEST(Clock, TwentyFourHourModeHidesTheAmPmButton)
{
    struct Profile {
        static DWORD WINAPI String(LPCSTR, LPCSTR, LPCSTR fallback, LPSTR out, DWORD size)
        {
            lstrcpynA(out, fallback, (int)size);
            return (DWORD)lstrlenA(out);
        }
        static UINT WINAPI Int(LPCSTR, LPCSTR key, INT fallback)
        {
            return lstrcmpiA(key, "iTime") == 0 ? 1u : (UINT)fallback;
        }
    };
    QuilletProfileReader profile = {Profile::String, Profile::Int};
    Hooks()->setProfileReader(&profile);
    {
        // The inner scope ends the host and the fixed time before the profile reader is taken
        // away.
        FixedClock fixed(1998, 3, 10, 22, 0, 0);
        Host host;
        HWND clock = host.Create(QUILLET_CLOCK_CLASS, "", 0, 0, 0, 200, 200);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(clock, 103)));
        EXPECT_EQ(22, GetTime(clock).hour);
    }
    // Ends the override so that later tests do not run in 24-hour mode. The reader is a local of
    // this test and must not stay installed after it returns.
    Hooks()->setProfileReader(NULL);
}

}  // namespace
