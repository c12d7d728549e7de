// The session pane under Wine in a real window: display orders written by
// the tests' encoder are replayed onto the pane and the shadow bitmap, and
// both are compared pixel by pixel with a rendering made here, by hand or
// with the platform's own drawing calls; the pane's scroll bars, scaling and
// mouse records are driven with real input.
#include "OrderEncoder.h"
#include "WinTerm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Gives MFC its application object, which must exist before AfxWinInit runs. Being a global, it is
// built before the test runner starts.
class CPaneTestApp : public CWinApp {
public:
    CPaneTestApp() : CWinApp("Pane Tests") {}
};
CPaneTestApp theApp;

class PaneEnvironment : public testing::Environment {
public:
    // Does the start-up that MFC's own WinMain would do. Registered as a global environment, it
    // runs before the first test makes a window; the framework owns the object and deletes it.
    void SetUp() override { AfxWinInit(::GetModuleHandle(nullptr), nullptr, (LPTSTR) "", SW_SHOWNORMAL); }
};
testing::Environment* const environment = testing::AddGlobalTestEnvironment(new PaneEnvironment);

void Pump(DWORD ms = 30)
{
    // Runs the message loop for at least ms milliseconds, and one pass even for 0. The signed
    // difference survives the tick counter's wrap: with end at 0x10 and the counter at 0xFFFFFFF0
    // it is -32, so the loop goes on.
    DWORD end = ::GetTickCount() + ms;
    do {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        ::Sleep(5);
    } while ((LONG)(::GetTickCount() - end) < 0);
}

class FakeLink : public IHostLink {
public:
    std::vector<std::vector<BYTE>> messages;
    void Poll() override {}
    int Write(const BYTE* bytes, int count) override
    {
        messages.emplace_back(bytes, bytes + count);
        return count;
    }
};

class FakeSession : public CWinTermSession {
public:
    FakeLink link;
    int keyboardMode = 1;
    bool focus = true;
    int screenChanges = 0;
    std::vector<std::pair<OrderFault, std::string>> damage;
    IHostLink* HostLink() override { return &link; }
    int KeyboardMode() const override { return keyboardMode; }
    bool FrameHasFocus() const override { return focus; }
    void HostScreenChanged() override { ++screenChanges; }
    void DisplayOrdersDamaged(OrderFault fault, const char* text) override { damage.emplace_back(fault, text); }
};

// A host-sized picture, 0x00RRGGBB per pixel.
struct Image {
    int width, height;
    std::vector<DWORD> pixels;
    Image(int w, int h, DWORD colour = 0) : width(w), height(h), pixels((size_t)w * h, colour) {}
    DWORD At(int x, int y) const { return pixels[(size_t)y * width + x]; }
    // Drops points outside the picture, as clipping would, so Fill may run over an edge. At has no
    // such check and needs coordinates within the image.
    void Set(int x, int y, DWORD c)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[(size_t)y * width + x] = c;
    }
    void Fill(int l, int t, int r, int b, DWORD c)
    {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                Set(x, y, c);
    }
};

// Puts red in the high byte, as a 32-bit DIB pixel has it. The platform's RGB macro has it in the
// low one: red is 0x00FF0000 here and 0x000000FF there, so the two must not be mixed.
DWORD Rgb(int r, int g, int b) { return DWORD(r) << 16 | DWORD(g) << 8 | DWORD(b); }
const DWORD kBlack = 0, kRed = Rgb(255, 0, 0), kGreen = Rgb(0, 255, 0), kYellow = Rgb(255, 255, 0),
            kBlue = Rgb(0, 0, 255), kWhite = Rgb(255, 255, 255);
// Host palette indexes of those colours (the system's static colours).
enum { iBlack = 0, iRed = 249, iGreen = 250, iYellow = 251, iBlue = 252, iWhite = 255 };

// A 32-bit top-down header.
BITMAPINFO TopDown32(int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top one, which lets pixels be indexed as y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

Image ReadBitmap(HDC dc, HBITMAP bitmap, int width, int height)
{
    Image image(width, height);
    BITMAPINFO info = TopDown32(width, height);
    ::GetDIBits(dc, bitmap, 0, (UINT)height, image.pixels.data(), &info, DIB_RGB_COLORS);
    // The fourth byte of a 32-bit BI_RGB pixel carries no colour and may hold anything, so it is
    // cleared before comparing.
    for (DWORD& p : image.pixels)
        p &= 0x00FFFFFF;
    return image;
}

// What a window shows, read back from the screen through a context of its
// own (the pane's class context keeps the pane's mapping).
Image ReadWindow(HWND hwnd, int width, int height)
{
    HDC windowDC = ::GetDCEx(hwnd, nullptr, DCX_CACHE);
    HDC memory = ::CreateCompatibleDC(windowDC);
    // Made from the window's context, because a new memory context holds a monochrome bitmap and
    // would yield another such.
    HBITMAP bitmap = ::CreateCompatibleBitmap(windowDC, width, height);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, windowDC, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    Image image = ReadBitmap(memory, bitmap, width, height);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(hwnd, windowDC);
    return image;
}

// A 32-bit surface of the host's size for drawing the expected picture with
// the platform's own calls.
class Surface {
public:
    HDC dc;
    HBITMAP bitmap;
    void* bits;
    int width, height;
    Surface(int w, int h) : width(w), height(h)
    {
        // A DIB section lets Pixels read the drawing straight from memory. It starts black like
        // the hand-made images, so untouched pixels compare equal.
        BITMAPINFO info = TopDown32(w, h);
        dc = ::CreateCompatibleDC(nullptr);
        bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ::SelectObject(dc, bitmap);
        ::PatBlt(dc, 0, 0, w, h, BLACKNESS);
    }
    // The context goes first: a bitmap still selected into one cannot be deleted.
    ~Surface()
    {
        ::DeleteDC(dc);
        ::DeleteObject(bitmap);
    }
    Image Pixels() const
    {
        ::GdiFlush();
        // The flush above finishes drawing calls that GDI may still hold in its batch, without
        // which the bits could be read too early.
        Image image(width, height);
        const DWORD* p = (const DWORD*)bits;
        for (size_t i = 0; i < image.pixels.size(); ++i)
            image.pixels[i] = p[i] & 0x00FFFFFF;
        return image;
    }
};

::testing::AssertionResult SameImage(const Image& expected, const Image& actual, const char* what)
{
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure() << what << ": sizes differ";
    int mismatches = 0;
    std::string first;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (expected.At(x, y) != actual.At(x, y)) {
                if (mismatches++ == 0) {
                    char text[120];
                    std::snprintf(text, sizeof text, "first at (%d, %d): expected %06lx, got %06lx", x, y,
                                  (unsigned long)expected.At(x, y), (unsigned long)actual.At(x, y));
                    first = text;
                }
            }
    if (mismatches == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": " << mismatches << " pixels differ, " << first;
}

constexpr int kHostWidth = 320, kHostHeight = 200;

// Fixture with a real frame window, a fake session and the pane that uses both. Tests call Open
// themselves, because size, scaling, cache and fonts have to be known when the pane is built;
// TearDown copes with a test that never got that far.
class PaneTest : public ::testing::Test {
protected:
    CWnd frame;
    FakeSession session;
    CWinTerm* pane = nullptr;

    void Open(int hostWidth = kHostWidth, int hostHeight = kHostHeight, bool scaled = false, DWORD cache = 262144,
              int localFonts = 0, const ClientFontEntry* fonts = nullptr)
    {
        // The pane has an edge on each side, so it is made larger by two edges per axis to leave a
        // client area of exactly the host's size. With edges of 2 pixels, 320 x 200 needs a pane
        // of 324 x 204.
        const int edgeX = ::GetSystemMetrics(SM_CXEDGE), edgeY = ::GetSystemMetrics(SM_CYEDGE);
        RECT r = {0, 0, hostWidth + 2 * edgeX, hostHeight + 2 * edgeY};
        ::AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "Pane test", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                   0, 0, r.right - r.left, r.bottom - r.top, nullptr, nullptr));
        WinTermParams params = {};
        params.hostGeometry[0] = (WORD)hostWidth;
        params.hostGeometry[1] = (WORD)hostHeight;
        params.hostGeometry[2] = 256;
        params.hostGreyOption = 0xC0;
        params.scaled = scaled;
        params.bitmapCacheBytes = cache;
        params.localFontCount = localFonts;
        params.localFonts = fonts;
        pane = new CWinTerm(&frame, &session, params);
        ASSERT_NE(nullptr, pane->GetSafeHwnd());
        // The frame's layout gives the pane its whole client area.
        pane->MoveWindow(0, 0, hostWidth + 2 * edgeX, hostHeight + 2 * edgeY);
        frame.SetForegroundWindow();
        Pump(100);
    }
    void TearDown() override
    {
        // The pane is deleted while its parent still exists; destroying the frame first would take
        // the child window away beneath the object. Deleting a null pane is harmless when Open
        // stopped early.
        delete pane;
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
        Pump(10);
    }
    UINT Replay(const OrderEncoder& e) { return pane->ProcessOrders(e.bytes.data(), (int)e.bytes.size()); }
    // Reads the upper left 320 x 200 pixels whatever size Open was given, so tests with a larger
    // host call ReadBitmap themselves.
    Image Shadow() const { return ReadBitmap(pane->ShadowDC(), pane->ShadowBitmap(), kHostWidth, kHostHeight); }
    Image PaneShows()
    {
        pane->UpdateWindow();
        Pump(50);
        return ReadWindow(pane->GetSafeHwnd(), pane->Geometry().paneWidth, pane->Geometry().paneHeight);
    }
};

TEST_F(PaneTest, EveryDrawingOrderOnShadowAndPane)
{
    Open();
    ASSERT_EQ(kHostWidth, pane->Geometry().paneWidth);
    Image expected(kHostWidth, kHostHeight);
    OrderEncoder e;
    // The background index comes before the text one: set 2 is blue behind green, which decides
    // the colours of the monochrome bitmap below.
    e.AttributeSet(1, R2_COPYPEN, OPAQUE, iWhite, iBlack);
    e.AttributeSet(2, R2_COPYPEN, OPAQUE, iBlue, iGreen);
    e.SolidBrush(1, iRed);
    // Pattern blit with the red brush.
    e.PatBlt(0xF0, 1, 10, 10, 30, 20);
    // PatBlt gives width and height, so 10 + 30 and 10 + 20 make the right and bottom edges.
    // OpaqueRectColour below gives the edges themselves.
    expected.Fill(10, 10, 40, 30, kRed);
    // Opaque rectangle in green (left, top, right, bottom).
    e.OpaqueRectColour(iGreen, 50, 10, 80, 30);
    expected.Fill(50, 10, 80, 30, kGreen);
    e.Pixel(13, 5, 5, iBlue);
    expected.Set(5, 5, kBlue);
    // A frame of bands 3 high and 2 wide, red.
    e.Frame(0xF0, 1, 3, 2, 100, 10, 140, 40);
    // The bands run round like a pinwheel: each stops where the next begins, so the top one ends
    // at 138 and the right one at 37, and no corner is painted twice.
    expected.Fill(100, 10, 138, 13, kRed);
    expected.Fill(138, 10, 140, 37, kRed);
    expected.Fill(102, 37, 140, 40, kRed);
    expected.Fill(100, 13, 102, 40, kRed);
    // A monochrome bitmap: 0 bits in the text colour (green), 1 in the background (blue).
    e.BitsBlt(0xCC, 2, 150, 10, 16, 2, 0, 0, 3, 2, 0, {0xF0, 0x0F, 0xAA, 0x55});
    // Each row as one word, high bit leftmost. 0xF00F gives four blue pixels, eight green and four
    // blue.
    const int bits[2] = {0xF00F, 0xAA55};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 16; ++x)
            expected.Set(150 + x, 10 + y, (bits[y] & (0x8000 >> x)) ? kBlue : kGreen);
    // The same bits again from the cache, with a source offset.
    e.BitsBlt(0xCC, 2, 150, 20, 8, 2, 8, 0, 3, 2, ~0, {});
    // Source offset 8 selects the low byte of each word, hence the mask 0x80. Row 0 is 0x0F: four
    // green pixels, then four blue.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x)
            expected.Set(150 + x, 20 + y, (bits[y] & (0x80 >> x)) ? kBlue : kGreen);
    // A device-independent bitmap of 8 bits through the host's table of
    // palette indexes; its first row is the bottom one.
    e.ColorTable(36, {iRed, iGreen, iBlue, iWhite});
    e.Dib(200, 10, 4, 2, 0, 0, 8, 0, 4, 64, {0, 1, 2, 3, 3, 2, 1, 0});
    const DWORD table[4] = {kRed, kGreen, kBlue, kWhite};
    // The first four bytes, 0 1 2 3, fill the lower row at y 11 as red, green, blue, white; the
    // next four are the same indexes reversed for y 10.
    for (int x = 0; x < 4; ++x) {
        expected.Set(200 + x, 11, table[x]);
        expected.Set(200 + x, 10, table[3 - x]);
    }
    // A copy within the screen.
    e.ScreenBlt(0xCC, 1, 10, 50, 30, 20, 10, 10);
    expected.Fill(10, 50, 40, 70, kRed);
    // Scan-line segments by pattern blit (x2 excluded).
    e.RowSegments(1, 0, 80, {{10, 20}, {30, 35}}, true);
    expected.Fill(10, 80, 20, 81, kRed);
    expected.Fill(30, 80, 35, 81, kRed);
    // Saved bits survive an overwrite.
    e.SaveBits(10, 10, 30, 20).OpaqueRectColour(iBlack, 10, 10, 40, 30).RestoreBits();
    // Glyph-cache text, transparent, in yellow.
    e.GlyphCache(0, GlyphCacheBlock::kFlagByteRows, 8, 6, ' ', 0);
    // One byte per row with the high bit leftmost: 0x20 lights column 2. The advance is 6, so the
    // second letter starts at x 226.
    const std::vector<uint8_t> glyphA = {0x20, 0x50, 0x88, 0xF8, 0x88, 0x88, 0x88};
    e.Glyph(0, 'A', 6, 0, 6, 5, 7, glyphA);
    e.Text(0, iBlack, iYellow, 0, 220, 50, {'A', 'A'});
    for (int c = 0; c < 2; ++c)
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (glyphA[y] & (0x80 >> x))
                    expected.Set(220 + 6 * c + x, 50 + y, kYellow);

    EXPECT_EQ(1u, Replay(e));
    EXPECT_TRUE(session.damage.empty());
    EXPECT_TRUE(SameImage(expected, Shadow(), "shadow"));
    EXPECT_TRUE(SameImage(expected, PaneShows(), "pane"));
}

TEST_F(PaneTest, PrimitivesMatchThePlatformsOwnDrawing)
{
    Open();
    Surface reference(kHostWidth, kHostHeight);
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HBRUSH brush = ::CreateSolidBrush(RGB(0, 255, 0));
    ::SelectObject(reference.dc, pen);
    ::SelectObject(reference.dc, brush);
    ::SetROP2(reference.dc, R2_COPYPEN);

    OrderEncoder e;
    e.AttributeSet(1, R2_COPYPEN, TRANSPARENT, iBlack, iWhite).Pen(1, PS_SOLID, iBlue, 1).SolidBrush(1, iGreen);
    e.Primitive(6, 1, 1, {{20, 20}, {60, 50}});
    ::Rectangle(reference.dc, 20, 20, 60, 50);
    // The ellipse, rounded rectangle and pie take corners that are included, so the GDI calls get
    // right and bottom plus 1: 130, 60 becomes 131, 61. The rectangle above passes its corners
    // unchanged.
    e.Primitive(7, 1, 1, {{80, 20}, {130, 60}});
    ::Ellipse(reference.dc, 80, 20, 131, 61);
    e.Primitive(20, 1, 1, {{150, 20}, {200, 80}, {140, 70}, {210, 30}});
    POINT star[4] = {{150, 20}, {200, 80}, {140, 70}, {210, 30}};
    ::SetPolyFillMode(reference.dc, WINDING);
    ::Polygon(reference.dc, star, 4);
    e.Primitive(18, 1, 1, {{10, 100}, {100, 120}, {40, 180}});
    POINT line[3] = {{10, 100}, {100, 120}, {40, 180}};
    ::Polyline(reference.dc, line, 3);
    e.Primitive(72, 1, 1, {{120, 100}, {180, 150}, {12, 10}});
    ::RoundRect(reference.dc, 120, 100, 181, 151, 12, 10);
    e.Primitive(23, 1, 1, {{200, 100}, {260, 160}, {260, 130}, {230, 100}});
    ::Pie(reference.dc, 200, 100, 261, 161, 260, 130, 230, 100);
    // Segments drawn with the pen; the variant continues on the next row.
    e.RowSegments(1, 1, 190, {{10, 50}});
    e.U8(0x86).U8(0x80 | 4).U8(1).U8(2).U8(1).Pair(60, 90);
    POINT seg1[2] = {{10, 190}, {50, 190}}, seg2[2] = {{60, 191}, {90, 191}};
    ::Polyline(reference.dc, seg1, 2);
    ::Polyline(reference.dc, seg2, 2);

    EXPECT_EQ(1u, Replay(e));
    Image expected = reference.Pixels();
    EXPECT_TRUE(SameImage(expected, Shadow(), "shadow"));
    EXPECT_TRUE(SameImage(expected, PaneShows(), "pane"));
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

TEST_F(PaneTest, HostAndLocalFontTextMatchesThePlatformsOwnText)
{
    ClientFontEntry local = {};
    local.font.lfHeight = 20;
    local.font.lfWeight = 400;
    std::strcpy(local.font.lfFaceName, "Times New Roman");
    local.fontType = 0;
    Open(kHostWidth, kHostHeight, false, 262144, 1, &local);
    Surface reference(kHostWidth, kHostHeight);

    OrderEncoder e;
    const std::vector<uint8_t> arial = {'A', 'r', 'i', 'a', 'l'};
    e.Font(0, 16, 400, arial);
    // Font 16 (host slot 0), opaque rectangle given, white on blue.
    e.Text(16, iBlue, iWhite, 0x02 | 0x08, 10, 20, {'H', 'o', 's', 't'}, true, {5, 15, 120, 45});
    // Font 80 (the first local font), bold, transparent, yellow.
    e.Text(80, iBlack, iYellow, 0x01, 10, 60, {'L', 'o', 'c', 'a', 'l'});

    LOGFONT host = {};
    host.lfHeight = 16;
    host.lfWeight = 400;
    // Must equal the quality the pane asks for, or the same face may be rasterised differently and
    // the pixel comparison fails.
    host.lfQuality = 1;
    std::strcpy(host.lfFaceName, "Arial");
    HFONT hostFont = ::CreateFontIndirectA(&host);
    ::SelectObject(reference.dc, hostFont);
    ::SetBkMode(reference.dc, OPAQUE);
    ::SetBkColor(reference.dc, RGB(0, 0, 255));
    ::SetTextColor(reference.dc, RGB(255, 255, 255));
    RECT opaque = {5, 15, 120, 45};
    ::ExtTextOutA(reference.dc, 10, 20, ETO_OPAQUE, &opaque, "Host", 4, nullptr);
    // Text flag 0x01 asks for bold, which the pane gets by realising the local font at weight 700
    // rather than the 400 it was registered with.
    LOGFONT localBold = local.font;
    localBold.lfWeight = 700;
    localBold.lfQuality = 1;
    HFONT localFont = ::CreateFontIndirectA(&localBold);
    ::SelectObject(reference.dc, localFont);
    ::SetBkMode(reference.dc, TRANSPARENT);
    ::SetTextColor(reference.dc, RGB(255, 255, 0));
    ::ExtTextOutA(reference.dc, 10, 60, 0, &opaque, "Local", 5, nullptr);

    EXPECT_EQ(1u, Replay(e));
    Image expected = reference.Pixels();
    int lit = 0;
    for (DWORD p : expected.pixels)
        lit += p == kYellow;
    EXPECT_GT(lit, 40);    // the local font drew something
    EXPECT_TRUE(SameImage(expected, Shadow(), "shadow"));
    EXPECT_TRUE(SameImage(expected, PaneShows(), "pane"));
    ::SelectObject(reference.dc, ::GetStockObject(SYSTEM_FONT));
    ::DeleteObject(hostFont);
    ::DeleteObject(localFont);
}

TEST_F(PaneTest, SixteenColourHostWithAnotherGreyAndRgbTables)
{
    // A 16-colour host whose grey is 0x80: its index 7 shows the local
    // dark grey (128) and 8 the light one (192).
    const int edgeX = ::GetSystemMetrics(SM_CXEDGE), edgeY = ::GetSystemMetrics(SM_CYEDGE);
    RECT r = {0, 0, kHostWidth + 2 * edgeX, kHostHeight + 2 * edgeY};
    ::AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "Pane test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               r.right - r.left, r.bottom - r.top, nullptr, nullptr));
    WinTermParams params = {};
    params.hostGeometry[0] = kHostWidth;
    params.hostGeometry[1] = kHostHeight;
    params.hostGeometry[2] = 16;
    params.hostGreyOption = 0x80;
    pane = new CWinTerm(&frame, &session, params);
    pane->MoveWindow(0, 0, kHostWidth + 2 * edgeX, kHostHeight + 2 * edgeY);
    Pump(50);

    Image expected(kHostWidth, kHostHeight);
    OrderEncoder e;
    e.OpaqueRectColour(7, 0, 0, 20, 20).OpaqueRectColour(8, 20, 0, 40, 20).OpaqueRectColour(12, 40, 0, 60, 20);
    expected.Fill(0, 0, 20, 20, Rgb(128, 128, 128));
    expected.Fill(20, 0, 40, 20, Rgb(192, 192, 192));
    expected.Fill(40, 0, 60, 20, kBlue);    // 12: the template's entry 252
    // A 4-bit bitmap through the host's RGB table (two words a colour).
    e.ColorTable(4, {0x0000, 0x00FF, 0xFF00, 0x0000, 0x0000, 0x0000, 0xFFFF, 0x00FF});
    // The table holds two words a colour in the order blue, green, red: {0x0000, 0x00FF} is red
    // and {0xFF00, 0x0000} is green. In the bitmap the high half of a byte is the left pixel, so
    // 0x01 0x23 gives red, green, black, white.
    e.Dib(100, 10, 8, 1, 0, 0, 4, 0, 4, 0, {0x01, 0x23, 0x10, 0x32});
    const DWORD row[8] = {kRed, kGreen, Rgb(0, 0, 0), kWhite, kGreen, kRed, kWhite, Rgb(0, 0, 0)};
    for (int x = 0; x < 8; ++x)
        expected.Set(100 + x, 10, row[x]);
    // Opaque glyph-cache text: the glyph in the text colour on the
    // background colour, from the first inked column to the pen's end.
    e.GlyphCache(0, GlyphCacheBlock::kFlagByteRows, 3, 3, ' ', 0).Glyph(0, 'o', 5, 1, 3, 3, 3, {0xE0, 0xA0, 0xE0});
    e.U8(0x04 | 0x10 | 0x20 | 0x40 | 0x80).U8(0).Pair(200, 50).U8(2).U8(0).U8(12).U8(15).U8('o').U8('o');
    // The pen runs from 200 over two advances of 5 to 210, and the glyph's offset of 1 puts the
    // first ink at 201. Each o is a 3 x 3 block with its centre left in the background colour.
    expected.Fill(201, 50, 210, 53, kBlue);
    for (int c = 0; c < 2; ++c) {
        expected.Fill(201 + 5 * c, 50, 204 + 5 * c, 53, kWhite);
        expected.Set(202 + 5 * c, 51, kBlue);
    }
    EXPECT_EQ(1u, Replay(e));
    EXPECT_TRUE(SameImage(expected, Shadow(), "shadow"));
    EXPECT_TRUE(SameImage(expected, PaneShows(), "pane"));
}

TEST_F(PaneTest, HatchBackgroundComesFromTheSelectedHatchedBrush)
{
    Open();
    OrderEncoder e;
    e.AttributeSet(1, R2_COPYPEN, OPAQUE, iBlack, iWhite);
    // The brush carries its own background, blue, while the attribute set's is black. Flag 0x40 on
    // the blit chooses between them, so the two blits differ in nothing but place and background.
    e.HatchBrush(4, iRed, HS_CROSS, iBlue).SelectBrush(4);
    e.PatBlt(0xF0, 1, 10, 10, 40, 30, 0x40);   // hatch background: blue between the red lines
    e.PatBlt(0xF0, 1, 60, 10, 40, 30);         // without it: the set's black
    EXPECT_EQ(1u, Replay(e));

    Surface reference(kHostWidth, kHostHeight);
    HBRUSH hatch = ::CreateHatchBrush(HS_CROSS, RGB(255, 0, 0));
    ::SelectObject(reference.dc, hatch);
    ::SetBkMode(reference.dc, OPAQUE);
    ::SetBkColor(reference.dc, RGB(0, 0, 255));
    ::PatBlt(reference.dc, 10, 10, 40, 30, PATCOPY);
    ::SetBkColor(reference.dc, RGB(0, 0, 0));
    ::PatBlt(reference.dc, 60, 10, 40, 30, PATCOPY);
    ::SelectObject(reference.dc, ::GetStockObject(WHITE_BRUSH));
    ::DeleteObject(hatch);
    Image expected = reference.Pixels();
    int blue = 0;
    for (DWORD p : expected.pixels)
        blue += p == kBlue;
    // The blit covers 40 x 30 = 1200 pixels, and the lines take the smaller part, so over half
    // must be blue. This catches a reference that failed to draw.
    EXPECT_GT(blue, 600);
    EXPECT_TRUE(SameImage(expected, Shadow(), "shadow"));
}

TEST_F(PaneTest, ScaledPaneRealisesHostFontsAtThePanesScale)
{
    const int edgeX = ::GetSystemMetrics(SM_CXEDGE), edgeY = ::GetSystemMetrics(SM_CYEDGE);
    Open(1000, 800, true);
    pane->MoveWindow(0, 0, 750 + 2 * edgeX, 600 + 2 * edgeY);
    Pump(50);
    // 750 x 600 over 1000 x 800 is a scale of 0.75, so the 16 pixel font below must come out at 16
    // * 0.75 = 12.
    ASSERT_EQ(600, pane->Geometry().paneHeight);
    OrderEncoder e;
    e.Font(3, 16, 400, {'A', 'r', 'i', 'a', 'l'});
    EXPECT_EQ(1u, Replay(e));
    LOGFONT lf = {};
    // Reads the font back from the shadow's context: the font order leaves its new font selected
    // there, so no text need be drawn.
    ASSERT_NE(0, ::GetObject(::GetCurrentObject(pane->ShadowDC(), OBJ_FONT), sizeof lf, &lf));
    EXPECT_EQ(12, lf.lfHeight);
    EXPECT_EQ(0, lf.lfWidth);
    EXPECT_EQ(1, lf.lfQuality);
    EXPECT_STREQ("Arial", lf.lfFaceName);
}

TEST_F(PaneTest, TrueTypeLocalFontCorrectsAdvancesByTheLeadingSpace)
{
    ClientFontEntry local = {};
    local.font.lfHeight = 40;
    local.font.lfWeight = 400;
    local.font.lfItalic = 1;
    std::strcpy(local.font.lfFaceName, "Times New Roman");
    local.fontType = TRUETYPE_FONTTYPE;
    Open(kHostWidth, kHostHeight, false, 262144, 1, &local);
    OrderEncoder e;
    // Advances of 16 bits given; bold off.
    e.U8(0x04 | 0x40 | 0x80).U8(0x40 | 0x80).Pair(20, 40).U8(3).U8(80).U8(iWhite);
    e.U8('f').U8('j').U8('W').U16(30).U16(25).U16(40);
    EXPECT_EQ(1u, Replay(e));

    LOGFONT lf = local.font;
    // These fields have to repeat what the pane asks for, since the font mapper may otherwise
    // settle on another face or size.
    lf.lfOutPrecision = 7;
    lf.lfClipPrecision = 0;
    lf.lfQuality = 1;
    Surface reference(kHostWidth, kHostHeight);
    HFONT font = ::CreateFontIndirectA(&lf);
    ::SelectObject(reference.dc, font);
    ABC abc[256];
    ASSERT_TRUE(::GetCharABCWidthsA(reference.dc, 0, 255, abc));
    const BYTE text[3] = {'f', 'j', 'W'};
    int advances[3] = {30, 25, 40};
    // Moves the advances from ink to origin. With left bearings of -6 for f and -2 for j, f starts
    // at 20 + 6 = 26 and its advance becomes 30 - 6 + 2 = 26, so j starts at 52 and its ink at 50,
    // which is 20 + 30. The last character has no neighbour and keeps its 40.
    for (int i = 0; i < 2; ++i)
        advances[i] += abc[text[i]].abcA - abc[text[i + 1]].abcA;
    ::SetBkMode(reference.dc, TRANSPARENT);
    ::SetTextColor(reference.dc, RGB(255, 255, 255));
    ::ExtTextOutA(reference.dc, 20 - abc['f'].abcA, 40, 0, nullptr, (LPCSTR)text, 3, advances);
    ::SelectObject(reference.dc, ::GetStockObject(SYSTEM_FONT));
    ::DeleteObject(font);
    EXPECT_NE(0, abc['f'].abcA + abc['j'].abcA);   // the correction is not a no-op here
    EXPECT_TRUE(SameImage(reference.Pixels(), Shadow(), "shadow"));
}

TEST_F(PaneTest, BoldCachedTextIsTheGlyphTwiceOnePixelApart)
{
    Open();
    OrderEncoder e;
    // Packed glyph rows follow one another without padding, so a bar 1 wide and 4 high needs just
    // four bits: 0xF0.
    e.GlyphCache(0, GlyphCacheBlock::kFlagPacked, 4, 4, ' ', 0).Glyph(0, 'i', 3, 0, 4, 1, 4, {0xF0});
    e.Text(0, iBlack, iWhite, 0x01, 30, 30, {'i', 'i'});
    EXPECT_EQ(1u, Replay(e));
    Image expected(kHostWidth, kHostHeight);
    // Advance 3 + 1 for bold: bars at 30 and 34, each doubled.
    expected.Fill(30, 30, 32, 34, kWhite);
    expected.Fill(34, 30, 36, 34, kWhite);
    EXPECT_TRUE(SameImage(expected, Shadow(), "shadow"));
}

TEST_F(PaneTest, GeometryOrderMakesARoundedShadow)
{
    Open();
    OrderEncoder e;
    e.HostScreen(800, 600, 256);
    EXPECT_EQ(1u, Replay(e));
    BITMAP bm = {};
    ASSERT_NE(0, ::GetObject(pane->ShadowBitmap(), sizeof bm, &bm));
    EXPECT_EQ(800, bm.bmWidth);
    // Rounding applies to the bitmap: 600 rows grow to 608, while a width of 800 needs none. The
    // session is told once of the change.
    EXPECT_EQ(608, bm.bmHeight);
    EXPECT_EQ(1, session.screenChanges);
    EXPECT_EQ(800, pane->Geometry().hostWidth);
}

TEST_F(PaneTest, DamagedOrderEndsTheSessionWithAClearStatus)
{
    Open();
    OrderEncoder e;
    // Slot 200 in the middle order is out of range. A pixel on either side shows that drawing goes
    // up to the damage and stops there.
    e.Pixel(13, 1, 1, iWhite).PatBlt(0xF0, 200, 0, 0, 50, 50).Pixel(13, 2, 2, iWhite);
    EXPECT_EQ(0u, Replay(e));
    ASSERT_EQ(1u, session.damage.size());
    EXPECT_EQ(OrderFault::SlotOutOfRange, session.damage[0].first);
    EXPECT_EQ("a display order names an object slot out of range", session.damage[0].second);
    EXPECT_TRUE(pane->IsDamaged());
    Image shadow = Shadow();
    EXPECT_EQ(kWhite, shadow.At(1, 1));     // the order before stays drawn
    EXPECT_EQ(kBlack, shadow.At(2, 2));     // nothing after it
    EXPECT_EQ(kBlack, shadow.At(10, 10));
    // The session is over: later buffers draw nothing and are not reported again.
    OrderEncoder later;
    later.Pixel(13, 3, 3, iWhite);
    EXPECT_EQ(0u, Replay(later));
    EXPECT_EQ(kBlack, Shadow().At(3, 3));
    EXPECT_EQ(1u, session.damage.size());
}

TEST_F(PaneTest, TruncatedBufferDrawsTheOrdersBefore)
{
    Open();
    OrderEncoder e;
    e.Frame(0xF0, 0, 1, 1, 0, 0, 4, 4).Pixel(13, 9, 9, iWhite).Pixel(13, 10, 10, iWhite);
    // Cuts one byte off the last pixel order, leaving the two orders before it whole.
    e.bytes.pop_back();
    EXPECT_EQ(0u, Replay(e));
    ASSERT_EQ(1u, session.damage.size());
    EXPECT_EQ(OrderFault::Truncated, session.damage[0].first);
    EXPECT_EQ(kWhite, Shadow().At(9, 9));
    EXPECT_EQ(kBlack, Shadow().At(10, 10));
}

TEST_F(PaneTest, CursorOrderDefinesAndSelectsAHostCursor)
{
    Open();
    OrderEncoder e;
    // 16 pixels are 2 bytes a row, over 32 rows. Mask bits of 1 with image bits of 0 leave the
    // screen as it is, which is enough here: the test asks just whether a cursor exists.
    std::vector<uint8_t> mask(2 * 32, 0xFF), image(2 * 32, 0x00);
    e.Cursor(0, 3, 4, 16, 32, 2, 1, 1, mask, image);    // slot 0 defines slot 1
    EXPECT_EQ(1u, Replay(e));
    EXPECT_NE(nullptr, pane->CurrentCursor());
    OrderEncoder none;
    // Slot 0 means no host cursor, so the pane reports null. Slot 1 has to survive that, which the
    // reselection below proves.
    none.SelectCursor(0);
    EXPECT_EQ(1u, Replay(none));
    EXPECT_EQ(nullptr, pane->CurrentCursor());
    OrderEncoder again;
    again.SelectCursor(1);
    EXPECT_EQ(1u, Replay(again));
    EXPECT_NE(nullptr, pane->CurrentCursor());
}

void Click(int x, int y)
{
    ::SetCursorPos(x, y);
    // Lets the pane see the move before the button goes down. Press and release are then injected
    // together, because a press on a scroll bar enters the platform's own tracking loop, which
    // runs until the release arrives.
    Pump(30);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, input, sizeof(INPUT));
    Pump(80);
}

// Holds the window up for a screenshot when LUMA_PANE_HOLD_MS is set.
void HoldForScreenshot(const char* what)
{
    const char* hold = std::getenv("LUMA_PANE_HOLD_MS");
    if (hold == nullptr)
        return;
    std::printf("holding: %s\n", what);
    std::fflush(stdout);
    Pump((DWORD)std::atoi(hold));
}

// A picture with a landmark in each quarter and a grid every 64 pixels.
OrderEncoder Landmarks(int width, int height)
{
    OrderEncoder e;
    e.OpaqueRectColour(iBlue, 0, 0, width, height);
    for (int x = 0; x < width; x += 64)
        e.OpaqueRectColour(iWhite, x, 0, x + 1, height);
    for (int y = 0; y < height; y += 64)
        e.OpaqueRectColour(iWhite, 0, y, width, y + 1);
    // The corner squares come last so that they cover the grid lines crossing them. For 1024 x 768
    // the yellow one spans x 8 to 72 and y 696 to 760.
    e.OpaqueRectColour(iRed, 8, 8, 72, 72);
    e.OpaqueRectColour(iGreen, width - 72, 8, width - 8, 72);
    e.OpaqueRectColour(iYellow, 8, height - 72, 72, height - 8);
    e.OpaqueRectColour(iWhite, width - 72, height - 72, width - 8, height - 8);
    return e;
}

TEST_F(PaneTest, ScrollBarsScrollThePictureAndClicksReachTheHost)
{
    // A 1024 x 768 host in a 640 x 480 pane.
    const int edgeX = ::GetSystemMetrics(SM_CXEDGE), edgeY = ::GetSystemMetrics(SM_CYEDGE);
    const int vBar = ::GetSystemMetrics(SM_CXVSCROLL), hBar = ::GetSystemMetrics(SM_CYHSCROLL);
    Open(1024, 768);
    // Room for both edges and both bars leaves a client area of 640 x 480. The height needs the
    // horizontal bar's thickness and the width the vertical bar's.
    pane->MoveWindow(0, 0, 640 + 2 * edgeX + vBar, 480 + 2 * edgeY + hBar);
    Pump(100);
    ASSERT_EQ(640, pane->Geometry().paneWidth);
    ASSERT_EQ(480, pane->Geometry().paneHeight);
    ASSERT_TRUE(pane->GetStyle() & WS_HSCROLL);
    int low, high;
    pane->GetScrollRange(SB_HORZ, &low, &high);
    // The range ends at 1024 - 640 - 1 = 383, and the vertical one at 768 - 480 - 1 = 287.
    EXPECT_EQ(383, high);
    pane->GetScrollRange(SB_VERT, &low, &high);
    EXPECT_EQ(287, high);
    // The temporary encoder lives until the full expression ends, so its data pointer holds during
    // the call. The second one is built just for its size.
    EXPECT_EQ(1u, pane->ProcessOrders(Landmarks(1024, 768).bytes.data(), (int)Landmarks(1024, 768).bytes.size()));

    // The right arrow of the horizontal bar, then a page down in the vertical bar's track.
    CRect window;
    pane->GetWindowRect(&window);
    Click(window.left + edgeX + 640 - 4, window.top + edgeY + 480 + hBar / 2);
    EXPECT_EQ(8, pane->Geometry().scrollX);
    Click(window.left + edgeX + 640 + vBar / 2, window.top + edgeY + 400);
    EXPECT_EQ(287 + 1, pane->Geometry().scrollY);   // page down stops at host - pane
    Image shows = PaneShows();
    // The landmark at host (8..72, 696..760) now sits at pane (0..64, 408..472).
    EXPECT_EQ(kYellow, shows.At(10, 420));
    EXPECT_EQ(kYellow, shows.At(0, 408));
    EXPECT_EQ(kBlue, shows.At(0, 407));
    HoldForScreenshot("scrolled 8, 288");

    // A click in the picture goes to the host in host pixels.
    session.link.messages.clear();
    Click(window.left + edgeX + 10, window.top + edgeY + 10);
    pane->SendToHost(nullptr, 0);
    ASSERT_EQ(1u, session.link.messages.size());
    // Six bytes a record: type 5, x and y low byte first, then the button state. Pane (10, 10)
    // scrolled by (8, 288) is host (18, 298), and 298 = 256 + 42. 0x02 is the press, 0x04 the
    // release.
    const std::vector<BYTE> expected = {5, 18, 0, 42, 1, 0x02, 5, 18, 0, 42, 1, 0x04};
    std::vector<BYTE> clicks;
    const std::vector<BYTE>& sent = session.link.messages[0];
    // Moves, marked 0x01, are left out because their number depends on how the platform reports
    // the pointer's travel.
    for (size_t i = 0; i + 6 <= sent.size(); i += 6)
        if (sent[i + 5] != 0x01)
            clicks.insert(clicks.end(), sent.begin() + i, sent.begin() + i + 6);
    EXPECT_EQ(expected, clicks);
}

TEST_F(PaneTest, ScaledPaneStretchesTheWholeHostScreen)
{
    const int edgeX = ::GetSystemMetrics(SM_CXEDGE), edgeY = ::GetSystemMetrics(SM_CYEDGE);
    Open(1024, 768, true);
    // Half size on both axes: pane pixel (x, y) shows host (2x, 2y).
    pane->MoveWindow(0, 0, 512 + 2 * edgeX, 384 + 2 * edgeY);
    Pump(100);
    ASSERT_EQ(512, pane->Geometry().paneWidth);
    EXPECT_FALSE(pane->GetStyle() & WS_HSCROLL);
    OrderEncoder e = Landmarks(1024, 768);
    // Drawn while scaled: the pane's context maps host pixels to the pane.
    e.OpaqueRectColour(iGreen, 512, 384, 640, 512);
    EXPECT_EQ(1u, Replay(e));
    Image shadow = ReadBitmap(pane->ShadowDC(), pane->ShadowBitmap(), 1024, 768);
    EXPECT_EQ(kRed, shadow.At(40, 40));
    EXPECT_EQ(kGreen, shadow.At(520, 390));
    // Read without invalidating first, so this is what the orders drew directly through the scaled
    // mapping. Invalidate below then forces a repaint of the same picture, and both routes are
    // checked.
    Image drawn = ReadWindow(pane->GetSafeHwnd(), 512, 384);
    EXPECT_EQ(kGreen, drawn.At(256 + 10, 192 + 10));
    EXPECT_EQ(kRed, drawn.At(20, 20));
    EXPECT_EQ(kWhite, drawn.At(512 - 20, 384 - 20));
    pane->Invalidate();
    Image painted = PaneShows();
    EXPECT_EQ(kRed, painted.At(4, 4));          // host (8, 8)
    EXPECT_EQ(kGreen, painted.At(512 - 30, 20));
    EXPECT_EQ(kYellow, painted.At(20, 384 - 30));
    EXPECT_EQ(kWhite, painted.At(512 - 30, 384 - 30));
    EXPECT_EQ(kGreen, painted.At(256 + 10, 192 + 10));
    HoldForScreenshot("scaled 1024 x 768 into 512 x 384");

    session.link.messages.clear();
    CRect window;
    pane->GetWindowRect(&window);
    Click(window.left + edgeX + 256, window.top + edgeY + 192);
    pane->SendToHost(nullptr, 0);
    ASSERT_EQ(1u, session.link.messages.size());
    const std::vector<BYTE>& sent = session.link.messages[0];
    ASSERT_GE(sent.size(), 6u);
    // Press and release are the last two records of 6 bytes, so the press starts 12 from the end;
    // moves may come before it.
    const BYTE* down = &sent[sent.size() - 12];
    EXPECT_EQ(5, down[0]);
    EXPECT_EQ(512, down[1] | down[2] << 8);
    EXPECT_EQ(384, down[3] | down[4] << 8);
    EXPECT_EQ(0x02, down[5]);
}

// Hostile streams reach the platform's drawing calls only as checked
// orders: mutations of a stream of every order class never crash the pane
// or leave it without a word when they damage an order.
TEST(PaneHostileStreams, MutatedStreamsNeverCrashThePane)
{
    OrderEncoder valid;
    valid.AttributeSet(1, R2_COPYPEN, OPAQUE, iWhite, iBlack).SolidBrush(1, iRed).Pen(1, PS_SOLID, iBlue, 2);
    valid.PatternBrush(2, 3, std::vector<uint8_t>(8, 0x5A)).HatchBrush(3, iGreen, 2, iBlue).SelectBrush(3);
    valid.PatBlt(0xF0, 0x41, 10, 10, 30, 20).OpaqueRectColour(iGreen, 50, 10, 80, 30).Pixel(13, 5, 5, iBlue);
    valid.FrameClipped(0xF0, 1, 3, 2, 100, 10, 140, 40, 90, 0, 150, 35);
    valid.BitsBlt(0xCC, 1, 150, 10, 16, 2, 0, 0, 3, 2, 0, {0xF0, 0x0F, 0xAA, 0x55});
    valid.BitsBlt(0xCC, 1, 150, 20, 4, 2, 0, 0, 9, 2, 32, {0x12, 0x34, 0x56, 0x78});
    valid.ColorTable(36, {iRed, iGreen, iBlue, iWhite}).Palette(20, {1, 2, 3, 4, 5, 6});
    // The second bitmap sends no bytes: ~64, the complement of the id 64 just stored, asks for the
    // cached one.
    valid.Dib(200, 10, 4, 2, 0, 0, 8, 0, 4, 64, {0, 1, 2, 3, 3, 2, 1, 0}).Dib(200, 20, 4, 2, 0, 0, 8, 0, 4, ~64, {});
    valid.ScreenBlt(0xCC, 1, 10, 50, 30, 20, 10, 10).RowSegments(1, 1, 80, {{10, 20}, {30, 35}}, true);
    valid.SaveBits(10, 10, 30, 20).RestoreBits().DiscardBits();
    valid.GlyphCache(0, GlyphCacheBlock::kFlagPacked, 8, 6, ' ', 0).Glyph(0, 'A', 6, 0, 6, 5, 7, {0x22, 0xA3, 0xF8, 0xC6, 0x20});
    valid.Text(0, iBlack, iYellow, 0x13, 220, 50, {'A', 'A', ' ', 'A'});
    valid.Font(1, 14, 400, {'A', 'r', 'i', 'a', 'l'}).Text(17, iBlue, iWhite, 0x0A, 10, 120, {'h', 'i'}, true, {5, 115, 60, 140});
    valid.Primitive(23, 1, 1, {{200, 100}, {260, 160}, {260, 130}, {230, 100}}).Primitive(72, 1, 1, {{20, 100}, {80, 150}, {9, 9}});
    valid.Cursor(2, 1, 1, 16, 16, 2, 1, 4, std::vector<uint8_t>(32, 0xF0), std::vector<uint8_t>(128, 0x3C));
    valid.SelectCursor(2).Pointer(30, 30).HostScreen(320, 200, 256);

    std::mt19937 random(4114);
    int damaged = 0;
    for (int run = 0; run < 120; ++run) {
        // A new frame, session and pane each time, because a damaged pane draws nothing more and
        // would hide later faults.
        CWnd frame;
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "Hostile", WS_POPUP | WS_VISIBLE, 0, 0, 340, 220, nullptr,
                                   nullptr));
        FakeSession session;
        WinTermParams params = {};
        params.hostGeometry[0] = kHostWidth;
        params.hostGeometry[1] = kHostHeight;
        params.hostGeometry[2] = 256;
        // Runs 0, 3, 6 and so on have no bitmap cache and the others a small one, so cached orders
        // meet both cases.
        params.bitmapCacheBytes = (run % 3) ? 4096 : 0;
        CWinTerm* pane = new CWinTerm(&frame, &session, params);
        std::vector<uint8_t> input = valid.bytes;
        for (int i = 0, flips = 1 + int(random() % 5); i < flips; ++i) {
            size_t at = random() % input.size();
            // One time in three the byte is replaced outright, otherwise a single bit is flipped,
            // which keeps the order mostly plausible and gets deeper into its fields.
            input[at] = (random() % 3 == 0) ? uint8_t(random()) : uint8_t(input[at] ^ (1 << (random() % 8)));
        }
        if (run % 4 == 0)
            input.resize(1 + random() % input.size());
        UINT result = pane->ProcessOrders(input.data(), (int)input.size());
        // A result of 0 and exactly one report belong together: damage may be neither silent nor
        // reported on a stream that succeeded.
        EXPECT_EQ(result == 0, session.damage.size() == 1) << "run " << run;
        EXPECT_LE(session.damage.size(), 1u);
        damaged += result == 0;
        delete pane;
        frame.DestroyWindow();
    }
    EXPECT_GT(damaged, 10);
}

} // namespace
