// The session pane's drawing objects: cursors, brushes and pens in the
// host's numbered slots, attribute sets, the palette, and the platform
// bitmaps made from the bits that orders carry.
#include "WinTerm.h"

#include <cstring>
#include <vector>

namespace {

// A BITMAPINFO with room for a table of 256 entries or three masks.
struct BitmapHeader {
    // The table follows the header directly, as in a BITMAPINFO, which is what lets callers cast a
    // pointer to this struct.
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

// Rows of `rowBytes` into word-aligned rows of `width` pixels of one bit,
// as the platform reads a cursor plane.
std::vector<BYTE> WordAlignedPlane(const BYTE* rows, int rowBytes, int width, int height)
{
    // Rows are padded to 16-bit words. A width of 20 gives a stride of 4 bytes, of which 3 hold
    // pixels and are copied; the fourth stays zero. The source rows must hold at least the copied
    // bytes.
    int stride = (width + 15) / 16 * 2;
    int copy = std::min(stride, (width + 7) / 8);
    std::vector<BYTE> plane((size_t)stride * height, 0);
    for (int y = 0; y < height; ++y)
        std::memcpy(&plane[(size_t)y * stride], rows + (size_t)y * rowBytes, (size_t)copy);
    return plane;
}

} // namespace

// --- attribute sets and colours -------------------------------------------

void CWinTerm::ForgetSurfaceState()
{
    // The next use of each surface reads its attributes from the context again, so this belongs
    // wherever a context may have changed without the setters below.
    m_surfaces[0].known = m_surfaces[1].known = false;
}

CWinTerm::SurfaceState& CWinTerm::KnownState(int surface)
{
    SurfaceState& s = m_surfaces[surface];
    // The cached values are loaded on first use, so the context must exist by then. The setters
    // compare against them and skip the platform call when nothing changes.
    if (!s.known) {
        HDC dc = Surface(surface);
        s.rop2 = ::GetROP2(dc);
        s.bkMode = ::GetBkMode(dc);
        s.bkColour = ::GetBkColor(dc);
        s.textColour = ::GetTextColor(dc);
        s.known = true;
    }
    return s;
}

void CWinTerm::SetRop2On(int surface, int rop2)
{
    SurfaceState& s = KnownState(surface);
    // SetROP2 returns 0 on failure. The cache then keeps the old mode, so the next request for
    // this one tries again.
    if (s.rop2 != rop2)
        s.rop2 = ::SetROP2(Surface(surface), rop2) != 0 ? rop2 : s.rop2;
}

void CWinTerm::SetBkModeOn(int surface, int mode)
{
    SurfaceState& s = KnownState(surface);
    if (s.bkMode != mode && ::SetBkMode(Surface(surface), mode) != 0)
        s.bkMode = mode;
}

void CWinTerm::SetBkColourOn(int surface, COLORREF colour)
{
    SurfaceState& s = KnownState(surface);
    if (s.bkColour != colour && ::SetBkColor(Surface(surface), colour) != CLR_INVALID)
        s.bkColour = colour;
}

void CWinTerm::SetTextColourOn(int surface, COLORREF colour)
{
    SurfaceState& s = KnownState(surface);
    if (s.textColour != colour && ::SetTextColor(Surface(surface), colour) != CLR_INVALID)
        s.textColour = colour;
}

void CWinTerm::SetMixMode(int mix)
{
    SetRop2On(0, mix);
    SetRop2On(1, mix);
    // A repeated mix skips the pen work. The stock pen goes in between because selecting a pen
    // that is already selected would change nothing.
    if (mix != m_lastMix) {
        // The pen is selected again so that the new mix takes hold of it.
        for (HDC dc : {m_hPaneDC, m_hShadowDC}) {
            ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
            if (m_hCurrentPen != nullptr)
                ::SelectObject(dc, m_hCurrentPen);
        }
        m_lastMix = mix;
    }
}

void CWinTerm::SetBackgroundIndex(int index)
{
    COLORREF colour = m_state.Colours().Colour((BYTE)index);
    SetBkColourOn(0, colour);
    SetBkColourOn(1, colour);
}

void CWinTerm::SetTextIndex(int index)
{
    COLORREF colour = m_state.Colours().Colour((BYTE)index);
    SetTextColourOn(0, colour);
    SetTextColourOn(1, colour);
}

void CWinTerm::ApplyAttributeSet(int set)
{
    const AttributeSet& a = m_state.Attributes(set);
    SetMixMode(a.mix);
    SetBkModeOn(0, a.bkMode);
    SetBkModeOn(1, a.bkMode);
    // The indexes are kept as well as the colours, since DrawCachedText looks both colours up
    // again from them.
    m_bkIndex = a.bkIndex;
    m_textIndex = a.textIndex;
    SetBackgroundIndex(a.bkIndex);
    SetTextIndex(a.textIndex);
}

void CWinTerm::SetPaletteEntries()
{
    const CColourModel& colours = m_state.Colours();
    // Only a palette of exactly 256 colours is passed on.
    if (m_hPalette == nullptr || colours.PaletteSize() != 256)
        return;
    ::UnrealizeObject(m_hPalette);
    // Entries 10 to 245 are replaced. The ten at each end are left alone, as the system keeps
    // those places for its static colours.
    PALETTEENTRY entries[236];
    for (int i = 0; i < 236; ++i) {
        const PaletteColour& c = colours.Palette()[10 + i];
        entries[i] = PALETTEENTRY{c.red, c.green, c.blue, 0};
    }
    ::SetPaletteEntries(m_hPalette, 10, 236, entries);
    ::RealizePalette(m_hPaneDC);
}

// --- brushes and pens -------------------------------------------------------

void CWinTerm::SelectCurrentBrush(int surfaces)
{
    // Bit 1 of surfaces stands for the pane and bit 2 for the shadow, so 3 selects the brush into
    // both.
    if (m_hCurrentBrush == nullptr)
        return;
    ::UnrealizeObject(m_hCurrentBrush);
    if (surfaces & 1) {
        // An unscaled pane shows the shadow moved by the scroll offset, so its brush origin moves
        // too and patterns line up on both surfaces. Origin 4 with scrollX 30 becomes -26. A
        // scaled pane takes the origin as it is.
        int x = m_brushOriginX, y = m_brushOriginY;
        if (!m_geometry.scaled) {
            x -= m_geometry.scrollX;
            y -= m_geometry.scrollY;
        }
        ::SetBrushOrgEx(m_hPaneDC, x, y, nullptr);
        ::SelectObject(m_hPaneDC, m_hCurrentBrush);
    }
    if (surfaces & 2) {
        ::SetBrushOrgEx(m_hShadowDC, m_brushOriginX, m_brushOriginY, nullptr);
        ::SelectObject(m_hShadowDC, m_hCurrentBrush);
    }
}

void CWinTerm::DefineBrush(const BrushOrder& o)
{
    // The new brush is built completely before the slot is touched, so a failure leaves the slot's
    // old brush and the current brush in use.
    const CColourModel& colours = m_state.Colours();
    BrushRecord record = {};
    record.style = o.style;
    LOGBRUSH lb = {};
    switch (o.style) {
    case kBrushSolid:
        record.colour = colours.Colour(o.colour);
        record.brush = ::CreateSolidBrush(record.colour);
        break;
    case kBrushHollow:
        lb.lbStyle = BS_HOLLOW;
        record.brush = ::CreateBrushIndirect(&lb);
        break;
    case kBrushHatched:
        record.colour = colours.Colour(o.colour);
        record.hatch = o.hatchStyle;
        record.hatchBackground = o.hatchBackground;
        record.brush = ::CreateHatchBrush(o.hatchStyle, record.colour);
        break;
    case kBrushPattern:
        // The pattern's pixels come from the prepared bitmap in the replay state, so they must
        // have been prepared before this order is carried out.
        record.pattern = MakeOrderBitmap(m_state.Prepared());
        if (record.pattern != nullptr)
            record.brush = ::CreatePatternBrush(record.pattern);
        break;
    }
    // This also catches a style that no case handles and a pattern bitmap that could not be made.
    if (record.brush == nullptr) {
        if (record.pattern != nullptr)
            ::DeleteObject(record.pattern);
        return;
    }
    BrushRecord& slot = m_brushes[o.slot];
    if (slot.brush != nullptr) {
        // Out of both contexts before it goes.
        ::SelectObject(m_hPaneDC, m_hPaneFirstBrush);
        ::SelectObject(m_hShadowDC, m_hShadowFirstBrush);
        ::DeleteObject(slot.brush);
    }
    // The slot owns its pattern bitmap along with the brush, and the brush made from it goes
    // first.
    if (slot.pattern != nullptr)
        ::DeleteObject(slot.pattern);
    slot = record;
    m_hCurrentBrush = slot.brush;
    if (slot.style == kBrushHatched)
        m_hatchBkIndex = slot.hatchBackground;
    SelectCurrentBrush(3);
}

void CWinTerm::SelectBrush(int slot)
{
    // An empty slot or one past the table leaves the current brush selected.
    if (slot >= 64 || m_brushes[slot].brush == nullptr)
        return;
    const BrushRecord& b = m_brushes[slot];
    m_lastBrushStyle = b.style;
    if (b.style == kBrushHatched)
        m_hatchBkIndex = b.hatchBackground;
    m_hCurrentBrush = b.brush;
    SelectCurrentBrush(3);
}

void CWinTerm::SetBrushOrigin(int x, int y)
{
    // A new origin only takes effect when a brush is selected after it is set. Both contexts
    // therefore drop the current brush first, and SelectCurrentBrush selects it again. With no
    // current brush the origin is just stored for the next one.
    m_brushOriginX = x;
    m_brushOriginY = y;
    if (m_hCurrentBrush == nullptr)
        return;
    ::SelectObject(m_hPaneDC, m_hPaneFirstBrush);
    ::SelectObject(m_hShadowDC, m_hShadowFirstBrush);
    SelectCurrentBrush(3);
}

void CWinTerm::DefinePen(const PenOrder& o)
{
    HPEN pen = ::CreatePen(o.style, o.width, m_state.Colours().Colour(o.colour));
    // On failure the slot keeps its old pen, which also stays selected.
    if (pen == nullptr)
        return;
    // The first pens replace whatever is selected, so the old pen is in neither context when it is
    // deleted.
    if (m_pens[o.slot] != nullptr) {
        ::SelectObject(m_hPaneDC, m_hPaneFirstPen);
        ::SelectObject(m_hShadowDC, m_hShadowFirstPen);
        ::DeleteObject(m_pens[o.slot]);
    }
    m_pens[o.slot] = pen;
    m_hCurrentPen = pen;
    m_currentPenSlot = o.slot;
    ::SelectObject(m_hPaneDC, pen);
    ::SelectObject(m_hShadowDC, pen);
}

// --- cursors ------------------------------------------------------------------

bool CWinTerm::DefineCursor(const CursorOrder& o)
{
    // The old cursor goes before the new one is made, and the current handle is cleared with it so
    // that it never names a destroyed cursor. SelectCursor sets it again at the end.
    if (m_hostCursors[o.slot] != nullptr) {
        if (m_hCurrentCursor == m_hostCursors[o.slot])
            m_hCurrentCursor = nullptr;
        ::DestroyCursor(m_hostCursors[o.slot]);
        m_hostCursors[o.slot] = nullptr;
    }
    const int maskBytes = o.height * o.maskRowBytes, imageBytes = o.height * o.imageRowBytes;
    std::vector<BYTE> andPlane = WordAlignedPlane(o.mask, o.maskRowBytes, o.width, o.height);
    HCURSOR cursor = nullptr;
    // A one-bit image of the same size as its mask is a plain monochrome cursor, made directly
    // from its AND and XOR planes. Anything else goes through a colour bitmap.
    if (maskBytes == imageBytes && o.planes * o.bitsPerPixel == 1) {
        std::vector<BYTE> xorPlane = WordAlignedPlane(o.image, o.imageRowBytes, o.width, o.height);
        cursor = ::CreateCursor(AfxGetInstanceHandle(), o.hotX, o.hotY, o.width, o.height, andPlane.data(),
                                xorPlane.data());
    } else {
        // The format byte packs the depth above the lowest bit of the plane count: 4 bits per
        // pixel with 1 plane gives 9.
        BYTE format = BYTE(o.bitsPerPixel * 2 + (o.planes & 1));
        BYTE converted[1024];
        PreparedBitmap image = {};
        // An image that cannot be converted into the 1024-byte buffer is a bad order. The slot is
        // already empty by then.
        if (m_state.Bitmaps().ConvertInto(converted, sizeof converted, o.image, o.imageRowBytes, o.height, format,
                                          o.width, image) == 0)
            return Fail(OrderFault::ObjectTooLarge);
        ICONINFO info = {};
        // FALSE asks for a cursor, for which the hot spot is used; an icon would ignore it.
        info.fIcon = FALSE;
        info.xHotspot = (DWORD)o.hotX;
        info.yHotspot = (DWORD)o.hotY;
        info.hbmMask = ::CreateBitmap(o.width, o.height, 1, 1, andPlane.data());
        info.hbmColor = MakeOrderBitmap(image);
        if (info.hbmMask != nullptr && info.hbmColor != nullptr)
            cursor = ::CreateIconIndirect(&info);
        // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not it
        // succeeded.
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
    }
    // The handle may be null if the platform could not make the cursor. The slot is then empty and
    // no cursor is selected, but the order still counts as good.
    m_hostCursors[o.slot] = cursor;
    SelectCursor(o.slot);
    return true;
}

void CWinTerm::SelectCursor(int slot)
{
    HCURSOR cursor = nullptr;
    // Slot 70, for example, is m_standardCursors[5]. Slots outside both ranges, and empty ones,
    // give a null cursor, which hides the pointer over the pane.
    if (slot >= 1 && slot <= 64)
        cursor = m_hostCursors[slot];
    else if (slot >= 65 && slot <= 128)
        cursor = m_standardCursors[slot - 65];
    m_hCurrentCursor = cursor;
    // While host input is off the choice is only remembered. Otherwise the class cursor serves
    // later pointer moves, and SetCursor changes the shape at once if the pointer is already
    // inside.
    if (m_pSession != nullptr && m_pSession->KeyboardMode() != 0) {
        ::SetClassLongPtr(m_hWnd, GCLP_HCURSOR, (LONG_PTR)cursor);
        if (PointerInside())
            ::SetCursor(cursor);
    }
}

// --- order bitmaps ----------------------------------------------------------------

BITMAPINFO* CWinTerm::RgbHeader(bool sixteen, int width, int height)
{
    // The header is shared by all calls on a thread, so the returned pointer is good only until
    // the next call and must not be freed.
    static thread_local BitmapHeader info;
    std::memset(&info, 0, sizeof(info));
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = WORD(sixteen ? 4 : 8);
    info.header.biCompression = BI_RGB;
    const CColourModel& colours = m_state.Colours();
    if (sixteen)
        std::memcpy(info.colours, colours.Rgb16(), 16 * sizeof(RGBQUAD));
    else
        std::memcpy(info.colours, colours.Rgb256(), 256 * sizeof(RGBQUAD));
    return (BITMAPINFO*)&info;
}

HBITMAP CWinTerm::MakeBitmap(const PreparedBitmap& p, const BITMAPINFO* header, UINT usage)
{
    // The bitmap takes the pane's own colour format, and SetDIBits converts the bits into it. The
    // caller owns the result.
    HBITMAP bitmap = ::CreateCompatibleBitmap(m_hPaneDC, p.width, p.height);
    if (bitmap == nullptr)
        return nullptr;
    ::SetDIBits(m_hPaneDC, bitmap, 0, (UINT)p.height, p.bits, header, usage);
    return bitmap;
}

HBITMAP CWinTerm::MakeOrderBitmap(const PreparedBitmap& p)
{
    // Device bits already have a bitmap layout and are copied as they are, without a colour table.
    // A kind that is neither device nor DIB yields null, which callers treat as a bitmap that
    // could not be made.
    if (p.kind == PreparedBitmap::kDevice) {
        BITMAP desc = {};
        desc.bmType = 0;
        desc.bmWidth = p.width;
        desc.bmHeight = p.height;
        desc.bmWidthBytes = p.rowBytes;
        desc.bmPlanes = (WORD)p.planes;
        desc.bmBitsPixel = (WORD)p.bitsPerPixel;
        desc.bmBits = (LPVOID)p.bits;
        return ::CreateBitmapIndirect(&desc);
    }
    if (p.kind == PreparedBitmap::kDib)
        return MakeBitmap(p, RgbHeader(p.sixteenColours, p.width, p.height), DIB_RGB_COLORS);
    return nullptr;
}

void CWinTerm::LoadOrderBitmap(const PreparedBitmap& p, const BITMAPINFO* header, UINT usage)
{
    // A colour order bitmap of the same size takes the new bits in place.
    if (m_hOrderBitmap != nullptr && m_orderBitmapWidth == p.width && m_orderBitmapHeight == p.height) {
        ::SelectObject(m_hOrderDC, m_hFirstOrderBitmap);
        ::SetDIBits(m_hPaneDC, m_hOrderBitmap, 0, (UINT)p.height, p.bits, header, usage);
        ::SelectObject(m_hOrderDC, m_hOrderBitmap);
        // The bitmap was taken out of its context for the refill, since SetDIBits must not write
        // to a selected bitmap.
        return;
    }
    SelectOrderBitmap(MakeBitmap(p, header, usage));
    // The size is recorded after SelectOrderBitmap, which resets it. Setting it earlier would lose
    // it and no bitmap would ever be refilled.
    if (m_hOrderBitmap != nullptr) {
        m_orderBitmapWidth = p.width;
        m_orderBitmapHeight = p.height;
    }
}

void CWinTerm::BuildOrderBitmap(const PreparedBitmap& p)
{
    // Only DIB bits can refill an existing bitmap. One made from device bits keeps the size -1, so
    // the next order replaces it.
    if (p.kind == PreparedBitmap::kDib)
        LoadOrderBitmap(p, RgbHeader(p.sixteenColours, p.width, p.height), DIB_RGB_COLORS);
    else
        SelectOrderBitmap(MakeOrderBitmap(p));
}

void CWinTerm::BuildDibBitmap(const PreparedBitmap& p, BYTE compression)
{
    // The host's own header for its bits per pixel, with the table or
    // masks it loaded: palette indexes for a 256-colour host, else RGB.
    static thread_local BitmapHeader info;
    std::memset(&info, 0, sizeof(info));
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = p.width;
    info.header.biHeight = p.height;
    info.header.biPlanes = 1;
    info.header.biBitCount = (WORD)p.bitsPerPixel;
    info.header.biCompression = compression;
    info.header.biSizeImage = (DWORD)(p.rowBytes * p.height);
    const WORD* words = m_state.Colours().TableWords();
    // The tables lie end to end, counted in 16-bit words. One bit takes 4 words for 2 colours, 4
    // bits 32 words for 16, and 8 bits 512 words for 256, so the 16-bit masks start at 36 + 512 =
    // 548. Each set of three 32-bit masks is 6 words. Other depths copy nothing and leave the
    // table zero.
    int first = 0, count = 0;
    switch (p.bitsPerPixel) {
    case 1: first = 0; count = 4; break;
    case 4: first = 4; count = 32; break;
    case 8: first = 36; count = 512; break;
    case 16: first = 548; count = 6; break;
    case 32: first = 554; count = 6; break;
    }
    std::memcpy(info.colours, words + first, (size_t)count * sizeof(WORD));
    // With DIB_PAL_COLORS the table is read as 16-bit indexes into the palette selected in the
    // context, so it suits only depths that have a colour table.
    bool indexed = p.bitsPerPixel <= 8;
    UINT usage = indexed && m_state.Colours().Host256() ? DIB_PAL_COLORS : DIB_RGB_COLORS;
    LoadOrderBitmap(p, (BITMAPINFO*)&info, usage);
}

void CWinTerm::SelectOrderBitmap(HBITMAP bitmap)
{
    // A bitmap that could not be made leaves the context's default one.
    ::SelectObject(m_hOrderDC, bitmap != nullptr ? bitmap : m_hFirstOrderBitmap);
    // The context holds the new or default bitmap by now, so the old one can be deleted.
    if (m_hOrderBitmap != nullptr)
        ::DeleteObject(m_hOrderBitmap);
    m_hOrderBitmap = bitmap;
    // No bitmap has the size -1, so this rules out a refill until LoadOrderBitmap records a real
    // size.
    m_orderBitmapWidth = m_orderBitmapHeight = -1;
}
