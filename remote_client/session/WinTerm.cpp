// The session pane's window: creation, the shadow bitmap, painting, scroll
// bars, mouse records and the send buffer.
#include "WinTerm.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CWinTerm, CWnd)

BEGIN_MESSAGE_MAP(CWinTerm, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_RBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

const char kPaneClass[] = "TessalyScreenPane";

// Keeps extents and the bitmap width at 1 or more, since GDI mapping does not accept a zero
// extent.
int NonZero(int v) { return v > 0 ? v : 1; }

template <typename Handle> void DeleteHandle(Handle& handle)
{
    if (handle != nullptr)
        ::DeleteObject(handle);
    handle = nullptr;
}

// A memory context gets its first bitmap back and goes, then its bitmap.
void DeleteMemoryDC(HDC& dc, HBITMAP first, HBITMAP& bitmap)
{
    if (dc != nullptr) {
        ::SelectObject(dc, first);
        ::DeleteDC(dc);
        dc = nullptr;
    }
    // Deleted only now, because DeleteObject fails for a bitmap that is still selected into a
    // context.
    DeleteHandle(bitmap);
}

} // namespace

// Hands out zeroed storage before the constructor runs; a null handle is what FreeGdiObjects and
// OnPaint take to mean that an object does not exist. The matching delete must use free, as it
// does below.
void* CWinTerm::operator new(size_t size)
{
    void* p = std::calloc(1, size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void CWinTerm::operator delete(void* p)
{
    std::free(p);
}

// Sets up the geometry, the clip rectangle and the colour model before calling CreateEx, because
// CreateEx sends WM_CREATE before it returns and OnCreate builds the shadow bitmap from them.
// Moving the creation earlier would size that bitmap from unset values.
CWinTerm::CWinTerm(CWnd* frame, CWinTermSession* session, const WinTermParams& params)
    : m_pFrame(frame), m_pSession(session),
      m_state(params.bitmapCacheBytes, params.localFontCount),
      m_sendBuffer(session != nullptr ? session->HostLink() : nullptr), m_mouseRecords(&m_sendBuffer)
{
    // Kept in raw form as well, since CreateShadowBitmap needs element 2 again.
    std::memcpy(m_hostGeometry, params.hostGeometry, sizeof(m_hostGeometry));
    m_geometry.hostWidth = params.hostGeometry[0];
    m_geometry.hostHeight = params.hostGeometry[1];
    m_geometry.scaled = params.scaled;
    m_localFontCount = params.localFontCount;
    m_pLocalFonts = params.localFonts;
    // Cursors beyond the first 64 are ignored.
    for (int i = 0; i < params.standardCursorCount && i < 64; ++i)
        m_standardCursors[i] = params.standardCursors[i];
    m_cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    m_cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    m_mouseRecord[0] = 5;
    m_hCurrentCursor = nullptr;
    m_fontIndex = -1;
    m_currentPenSlot = -1;
    m_textBkMode = TRANSPARENT;
    // Until the host names one, the clip rectangle is the whole host screen.
    m_clip = OrderRect{0, 0, m_geometry.hostWidth, m_geometry.hostHeight};

    CColourModel& colours = m_state.Colours();
    // Provisional: without a device context the depth is taken as 32 bits. CreateShadowBitmap
    // initialises the model again with the display's real depth.
    colours.Init(32, nullptr, params.hostGeometry[2], params.hostGreyOption);

    WNDCLASS wc = {};
    wc.style = kClassStyle;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = ::LoadIcon(wc.hInstance, MAKEINTRESOURCE(101));
    wc.hbrBackground = (HBRUSH)::GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = kPaneClass;
    // AfxRegisterClass also succeeds for a class that is already registered, so a later pane can
    // pass here too.
    AfxRegisterClass(&wc);

    CRect rect;
    frame->GetClientRect(&rect);
    // The pane starts no larger than the host screen: a 1280 by 1024 client area and a 1024 by 768
    // host give 1024 by 768.
    if (rect.Width() > m_geometry.hostWidth)
        rect.right = rect.left + m_geometry.hostWidth;
    if (rect.Height() > m_geometry.hostHeight)
        rect.bottom = rect.top + m_geometry.hostHeight;
    CreateEx(WS_EX_CLIENTEDGE, kPaneClass, "", WS_CHILD | WS_VISIBLE, rect, frame, kPaneId);
    RecalcFrame();
}

CWinTerm::~CWinTerm()
{
    // Done while the window still exists, because it resets the cursor of the window's class and
    // puts objects back into the pane's context.
    FreeGdiObjects();
    if (m_hWnd != nullptr)
        DestroyWindow();
}

int CWinTerm::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Fetched first, since the bitmaps, the palette and the display's depth are all taken from
    // this context.
    m_hPaneDC = ::GetDC(m_hWnd);
    CreateShadowBitmap();
    return 0;
}

// Builds the off-screen copy of the host screen, two further memory contexts and the palette.
// Error codes 1 to 4 tell which creation failed; whatever was made before that stays in the
// members until FreeGdiObjects. OnPaint checks for the shadow context and bitmap itself.
BOOL CWinTerm::CreateShadowBitmap()
{
    m_hPriorCursor = ::GetCursor();
    m_hShadowDC = ::CreateCompatibleDC(nullptr);
    if (m_hShadowDC == nullptr) {
        ::SetLastError(1);
        return FALSE;
    }
    // Saved before anything is selected, so that one RestoreDC in FreeGdiObjects lets go of
    // everything selected later.
    m_nShadowState = ::SaveDC(m_hShadowDC);
    // Rounds up to a multiple of 8 that is always larger than the height: 600 gives 608 and 768
    // gives 776.
    int rows = (m_geometry.hostHeight + 8) & ~7;
    // Made from the pane's context, because a fresh memory context holds a monochrome bitmap and
    // would yield another.
    m_hShadowBitmap = ::CreateCompatibleBitmap(m_hPaneDC, NonZero(m_geometry.hostWidth), rows);
    if (m_hShadowBitmap == nullptr) {
        ::SetLastError(2);
        return FALSE;
    }
    m_hFirstShadowBitmap = (HBITMAP)::SelectObject(m_hShadowDC, m_hShadowBitmap);
    ::PatBlt(m_hShadowDC, 0, 0, m_geometry.hostWidth, rows, BLACKNESS);
    m_hOrderDC = ::CreateCompatibleDC(m_hPaneDC);
    if (m_hOrderDC == nullptr) {
        ::SetLastError(3);
        return FALSE;
    }
    // No bitmap is made for this context yet; its default one is remembered so that DeleteMemoryDC
    // can put it back.
    m_hFirstOrderBitmap = (HBITMAP)::GetCurrentObject(m_hOrderDC, OBJ_BITMAP);
    m_hSavedDC = ::CreateCompatibleDC(m_hPaneDC);
    if (m_hSavedDC == nullptr) {
        ::SetLastError(4);
        return FALSE;
    }
    m_hFirstSavedBitmap = (HBITMAP)::GetCurrentObject(m_hSavedDC, OBJ_BITMAP);

    m_displayPlanes = ::GetDeviceCaps(m_hPaneDC, PLANES);
    m_displayBits = ::GetDeviceCaps(m_hPaneDC, BITSPIXEL);
    m_rasterCaps = ::GetDeviceCaps(m_hPaneDC, RASTERCAPS);
    m_state.Bitmaps().SetDisplay(m_displayPlanes, m_displayBits);
    ::SetBrushOrgEx(m_hShadowDC, m_brushOriginX, m_brushOriginY, nullptr);
    ::SetStretchBltMode(m_hPaneDC, COLORONCOLOR);

    // Colours: the template with the display's static colours, the index
    // map, and the palette in all three contexts.
    PaletteColour system[256] = {};
    const PaletteColour* systemColours = nullptr;
    // Only displays of 8 bits or fewer have system colours to fit in with; deeper ones pass null.
    if (m_displayBits <= 8) {
        PALETTEENTRY entries[256] = {};
        ::GetSystemPaletteEntries(m_hPaneDC, 0, 256, entries);
        for (int i = 0; i < 256; ++i)
            system[i] = PaletteColour{entries[i].peRed, entries[i].peGreen, entries[i].peBlue, 0};
        systemColours = system;
    }
    CColourModel& colours = m_state.Colours();
    // HostGrey is read before Init runs, so the grey settled in the constructor carries over: 0x80
    // stays 0x80, and anything else becomes 0xC0.
    colours.Init(m_displayBits, systemColours, m_hostGeometry[2], colours.HostGrey() == 0x80 ? 0x80 : 0xC0);
    m_state.Bitmaps().SetColourMatch(!colours.Host256(), colours.GreysAgree());
    // Has the layout of LOGPALETTE, which itself declares just one entry, with room for 256.
    // Version 0x300 is the one GDI requires.
    struct {
        WORD version, count;
        PALETTEENTRY entries[256];
    } palette;
    palette.version = 0x300;
    palette.count = (WORD)colours.PaletteSize();
    for (int i = 0; i < colours.PaletteSize(); ++i) {
        const PaletteColour& c = colours.Palette()[i];
        palette.entries[i] = PALETTEENTRY{c.red, c.green, c.blue, 0};
    }
    m_hPalette = ::CreatePalette((LOGPALETTE*)&palette);
    for (HDC dc : {m_hPaneDC, m_hShadowDC, m_hOrderDC}) {
        ::SelectPalette(dc, m_hPalette, FALSE);
        ::RealizePalette(dc);
    }

    // The pane's context keeps its first brush and pen to give them back.
    m_hPaneFirstBrush = (HBRUSH)::SelectObject(m_hPaneDC, ::GetStockObject(BLACK_BRUSH));
    // The stock objects are selected only because SelectObject returns the previous one; the next
    // two calls put those back.
    m_hPaneFirstPen = (HPEN)::SelectObject(m_hPaneDC, ::GetStockObject(BLACK_PEN));
    ::SelectObject(m_hPaneDC, m_hPaneFirstBrush);
    ::SelectObject(m_hPaneDC, m_hPaneFirstPen);
    m_hShadowFirstBrush = (HBRUSH)::GetCurrentObject(m_hShadowDC, OBJ_BRUSH);
    m_hShadowFirstPen = (HPEN)::GetCurrentObject(m_hShadowDC, OBJ_PEN);
    return TRUE;
}

// Works from any state, since each handle it deletes is tested first and nulled afterwards. The
// order matters: the contexts let go of the objects, then the fonts, brushes and pens are deleted,
// then the memory contexts with their bitmaps, and last the palette that was selected into them.
void CWinTerm::FreeGdiObjects()
{
    if (m_hWnd != nullptr) {
        ::SetClassLongPtr(m_hWnd, GCLP_HCURSOR, 0);
        ::SetCursor(m_hPriorCursor);
    }
    // Starts at slot 1 and includes the last slot. The standard cursors handed to the constructor
    // are not destroyed here.
    for (int slot = 1; slot <= kMaxHostCursors; ++slot)
        if (m_hostCursors[slot] != nullptr) {
            ::DestroyCursor(m_hostCursors[slot]);
            m_hostCursors[slot] = nullptr;
        }
    if (m_hShadowDC != nullptr && m_nShadowState != 0) {
        ::RestoreDC(m_hShadowDC, m_nShadowState);
        m_nShadowState = 0;
    }
    // The pane's context is not deleted here, so its own brush and pen and stock replacements for
    // font and palette go in to free the session's objects.
    if (m_hPaneDC != nullptr) {
        if (m_hPaneFirstBrush != nullptr)
            ::SelectObject(m_hPaneDC, m_hPaneFirstBrush);
        if (m_hPaneFirstPen != nullptr)
            ::SelectObject(m_hPaneDC, m_hPaneFirstPen);
        ::SelectObject(m_hPaneDC, ::GetStockObject(SYSTEM_FONT));
        ::SelectPalette(m_hPaneDC, (HPALETTE)::GetStockObject(DEFAULT_PALETTE), FALSE);
    }
    if (m_hCurrentFont != nullptr) {
        ::DeleteObject(m_hCurrentFont);
        m_hCurrentFont = nullptr;
    }
    for (auto& block : m_state.Glyphs().slot)
        block.reset();
    for (BrushRecord& b : m_brushes) {
        if (b.brush != nullptr)
            ::DeleteObject(b.brush);
        if (b.pattern != nullptr)
            ::DeleteObject(b.pattern);
        b.brush = nullptr;
        b.pattern = nullptr;
    }
    // Only forgotten, not deleted; brushes and pens are deleted through their tables.
    m_hCurrentBrush = nullptr;
    for (HPEN& pen : m_pens)
        if (pen != nullptr) {
            ::DeleteObject(pen);
            pen = nullptr;
        }
    m_hCurrentPen = nullptr;
    DeleteHandle(m_hShadowClip);
    DeleteHandle(m_hPaneClip);
    DeleteMemoryDC(m_hOrderDC, m_hFirstOrderBitmap, m_hOrderBitmap);
    DeleteMemoryDC(m_hSavedDC, m_hFirstSavedBitmap, m_hSavedBitmap);
    DeleteMemoryDC(m_hTextDC, m_hFirstTextBitmap, m_hTextBitmap);
    DeleteMemoryDC(m_hShadowDC, m_hFirstShadowBitmap, m_hShadowBitmap);
    DeleteHandle(m_hPalette);
}

void CWinTerm::OnPaint()
{
    // Constructed before the early return, because BeginPaint validates the update region; without
    // it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (m_hShadowDC == nullptr || m_hShadowBitmap == nullptr)
        return;
    HDC hdc = dc.GetSafeHdc();
    int state = ::SaveDC(hdc);
    // When scaled, host pixels are the logical units, so the mapping does the stretching: a 1024
    // by 768 host in a 512 by 384 pane is drawn at half size. Otherwise the scroll offsets pick
    // the source corner, and with scrollX 100 the pane's first column shows host column 100.
    if (m_geometry.scaled) {
        ::SetMapMode(hdc, MM_ANISOTROPIC);
        ::SetWindowExtEx(hdc, NonZero(m_geometry.hostWidth), NonZero(m_geometry.hostHeight), nullptr);
        ::SetViewportOrgEx(hdc, 0, 0, nullptr);
        ::SetViewportExtEx(hdc, NonZero(m_geometry.paneWidth), NonZero(m_geometry.paneHeight), nullptr);
        ::BitBlt(hdc, 0, 0, m_geometry.hostWidth, m_geometry.hostHeight, m_hShadowDC, 0, 0, SRCCOPY);
    } else {
        ::SetMapMode(hdc, MM_TEXT);
        ::SetViewportOrgEx(hdc, 0, 0, nullptr);
        ::BitBlt(hdc, 0, 0, m_geometry.paneWidth, m_geometry.paneHeight, m_hShadowDC, m_geometry.scrollX,
                 m_geometry.scrollY, SRCCOPY);
    }
    ::RestoreDC(hdc, state);
}

void CWinTerm::SetScaled(bool scaled)
{
    m_geometry.scaled = scaled;
    // Must precede SetClipRects, which maps the clip rectangle with the new pane size and offsets.
    RecalcFrame();
    SetClipRects();
    Invalidate(FALSE);
}

PaneFrame CWinTerm::CurrentFrame() const
{
    CRect window;
    // The outer rectangle is used because, unlike the client area, it does not change when scroll
    // bars come and go.
    GetWindowRect(&window);
    return ComputePaneFrame(window.Width(), window.Height(), m_cxEdge, m_cyEdge, m_cxVScroll, m_cyHScroll,
                            m_geometry.hostWidth, m_geometry.hostHeight, m_geometry.scaled);
}

void CWinTerm::RecalcFrame()
{
    // CreateEx may have failed, and then there is no window to measure.
    if (m_hWnd == nullptr)
        return;
    PaneFrame f = CurrentFrame();
    m_geometry.paneWidth = f.paneWidth;
    m_geometry.paneHeight = f.paneHeight;
    m_bScrollBars = f.scrollBars;
    if (!m_bScrollBars)
        m_geometry.scrollX = m_geometry.scrollY = 0;
    UpdateScrollBars();
    // The frame of the window changes with its scroll bars; position and size stay.
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void CWinTerm::UpdateScrollBars()
{
    ShowScrollBar(SB_BOTH, m_bScrollBars);
    if (!m_bScrollBars)
        return;
    SetScrollRange(SB_HORZ, 0, m_geometry.hostWidth - m_geometry.paneWidth - 1, FALSE);
    SetScrollRange(SB_VERT, 0, m_geometry.hostHeight - m_geometry.paneHeight - 1, FALSE);
    // The ranges were set without redrawing; setting the positions paints each bar once.
    SetScrollPos(SB_HORZ, m_geometry.scrollX, TRUE);
    SetScrollPos(SB_VERT, m_geometry.scrollY, TRUE);
}

void CWinTerm::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_hShadowDC == nullptr)
        return;
    PaneFrame f = CurrentFrame();
    int oldX = m_geometry.scrollX, oldY = m_geometry.scrollY;
    // ResizeAxis needs both the old and the new pane size, so the stored sizes are replaced only
    // after both axes are done.
    m_geometry.scrollX = ResizeAxis(oldX, m_geometry.paneWidth, f.paneWidth, m_geometry.hostWidth);
    m_geometry.scrollY = ResizeAxis(oldY, m_geometry.paneHeight, f.paneHeight, m_geometry.hostHeight);
    m_geometry.paneWidth = f.paneWidth;
    m_geometry.paneHeight = f.paneHeight;
    if (f.scrollBars != m_bScrollBars) {
        m_bScrollBars = f.scrollBars;
        if (!m_bScrollBars)
            m_geometry.scrollX = m_geometry.scrollY = 0;
    }
    // The new sizes and offsets are stored by now, because showing or hiding bars changes the
    // client area and can bring another WM_SIZE in.
    UpdateScrollBars();
    SetClipRects();
    Invalidate(FALSE);
}

void CWinTerm::Scroll(int bar, int newOffset)
{
    int& offset = bar == SB_HORZ ? m_geometry.scrollX : m_geometry.scrollY;
    if (newOffset == offset)
        return;
    // The picture moves against the offset: going from 100 to 150 gives -50 and shifts the content
    // left.
    int delta = offset - newOffset;
    offset = newOffset;
    SetScrollPos(bar, offset, TRUE);
    if (bar == SB_HORZ)
        ScrollWindow(delta, 0);
    else
        ScrollWindow(0, delta);
    // Paints the uncovered strip from the shadow bitmap at once, at the offset stored above.
    UpdateWindow();
    SetClipRects();
}

void CWinTerm::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    // A scaled pane does not scroll, and the tracking code is ignored while the thumb is dragged.
    if (m_geometry.scaled || nSBCode == kScrollThumbTrack)
        return;
    Scroll(SB_HORZ, ScrollAxis((int)nSBCode, m_geometry.scrollX, m_geometry.paneWidth, m_geometry.hostWidth, (int)nPos));
}

void CWinTerm::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (m_geometry.scaled || nSBCode == kScrollThumbTrack)
        return;
    Scroll(SB_VERT, ScrollAxis((int)nSBCode, m_geometry.scrollY, m_geometry.paneHeight, m_geometry.hostHeight, (int)nPos));
}

// Rebuilds both regions from m_clip: the shadow's in host pixels, the pane's after scaling or
// scrolling. Call it after every change to the clip rectangle or the geometry. A context that is
// already clipped keeps its old region until SelectClipRegions runs, since GDI selects a copy.
void CWinTerm::SetClipRects()
{
    if (m_hShadowClip != nullptr)
        ::DeleteObject(m_hShadowClip);
    if (m_hPaneClip != nullptr)
        ::DeleteObject(m_hPaneClip);
    m_hShadowClip = ::CreateRectRgn(m_clip.left, m_clip.top, m_clip.right, m_clip.bottom);
    OrderRect pane = ClipToPane(m_geometry, m_clip);
    m_hPaneClip = ::CreateRectRgn(pane.left, pane.top, pane.right, pane.bottom);
}

void CWinTerm::SelectClipRegions()
{
    // A clip rectangle over the whole host screen clips nothing that the
    // pane shows; it is not selected.
    const PaneGeometry& g = m_geometry;
    // An unscaled pane must also lie within the host screen: with a 1024-wide host, scrollX 300
    // and a pane of 800 reach 1100, so the region is selected to keep drawing off the margin.
    bool whole = m_clip.left <= 0 && m_clip.top <= 0 && m_clip.right >= g.hostWidth && m_clip.bottom >= g.hostHeight &&
                 (g.scaled || (g.scrollX + g.paneWidth <= g.hostWidth && g.scrollY + g.paneHeight <= g.hostHeight));
    if (whole) {
        // A region from an earlier, smaller clip rectangle may still be selected.
        RemoveClipRegions();
        return;
    }
    ::SelectClipRgn(m_hShadowDC, m_hShadowClip);
    ::SelectClipRgn(m_hPaneDC, m_hPaneClip);
    m_bClipSelected = true;
}

void CWinTerm::RemoveClipRegions()
{
    if (!m_bClipSelected)
        return;
    ::SelectClipRgn(m_hShadowDC, nullptr);
    ::SelectClipRgn(m_hPaneDC, nullptr);
    m_bClipSelected = false;
}

bool CWinTerm::PointerInside()
{
    // The position is looked up once and then answered from memory for as long as m_bPointerKnown
    // stays set.
    if (!m_bPointerKnown) {
        POINT pt;
        ::GetCursorPos(&pt);
        CRect client;
        GetClientRect(&client);
        ClientToScreen(&client);
        m_bPointerInside = client.PtInRect(pt) != FALSE;
        m_bPointerKnown = true;
    }
    return m_bPointerInside;
}

DWORD CWinTerm::SendToHost(const BYTE* bytes, DWORD count)
{
    DWORD result = (DWORD)m_sendBuffer.Send(bytes, (int)count);
    // A call with count 0 also gives waiting mouse records another try; the result is still that
    // of Send.
    if (count == 0)
        m_mouseRecords.Retry();
    return result;
}

void CWinTerm::SendMouseEvent(int x, int y, BYTE flags)
{
    int hostX, hostY;
    // A point that does not map to the host screen sends nothing.
    if (!PaneToHost(m_geometry, x, y, hostX, hostY))
        return;
    m_mouseRecord[0] = 5;
    // Coordinates go low byte first: x 1025 and y 700 become 01 04 BC 02 after the leading 5.
    m_mouseRecord[1] = BYTE(hostX);
    m_mouseRecord[2] = BYTE(hostX >> 8);
    m_mouseRecord[3] = BYTE(hostY);
    m_mouseRecord[4] = BYTE(hostY >> 8);
    m_mouseRecord[5] = flags;
    m_mouseRecords.Send(m_mouseRecord);
}

void CWinTerm::OnMouseMove(UINT, CPoint point)
{
    if (m_pSession == nullptr || m_pSession->KeyboardMode() == 0)
        return;
    ::SetCursor(m_hCurrentCursor);
    // Swallows exactly one move and clears itself; the cursor has already been set by then.
    if (m_bSkipNextMove) {
        m_bSkipNextMove = false;
        return;
    }
    SendMouseEvent(point.x, point.y, MOUSEEVENTF_MOVE);
}

void CWinTerm::OnLButtonDown(UINT, CPoint point) { SendMouseEvent(point.x, point.y, MOUSEEVENTF_LEFTDOWN); }
void CWinTerm::OnLButtonUp(UINT, CPoint point) { SendMouseEvent(point.x, point.y, MOUSEEVENTF_LEFTUP); }
void CWinTerm::OnRButtonDown(UINT, CPoint point) { SendMouseEvent(point.x, point.y, MOUSEEVENTF_RIGHTDOWN); }
void CWinTerm::OnRButtonUp(UINT, CPoint point) { SendMouseEvent(point.x, point.y, MOUSEEVENTF_RIGHTUP); }

// Windows delivers the second press of a double click as this message instead of a button-down, so
// the press must be sent from here or the host would miss it.
void CWinTerm::OnLButtonDblClk(UINT, CPoint point)
{
    Default();
    SendMouseEvent(point.x, point.y, MOUSEEVENTF_LEFTDOWN);
    SendMouseEvent(point.x, point.y, MOUSEEVENTF_LEFTUP);
}

void CWinTerm::OnRButtonDblClk(UINT, CPoint point)
{
    Default();
    SendMouseEvent(point.x, point.y, MOUSEEVENTF_RIGHTDOWN);
    SendMouseEvent(point.x, point.y, MOUSEEVENTF_RIGHTUP);
}

void CWinTerm::RestoreCursor()
{
    ::SetClassLongPtr(m_hWnd, GCLP_HCURSOR, (LONG_PTR)m_hCurrentCursor);
    POINT pt;
    ::GetCursorPos(&pt);
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    // Over other windows the cursor is left alone; the class cursor set above serves once the
    // pointer comes back.
    if (client.PtInRect(pt))
        ::SetCursor(m_hCurrentCursor);
}
