// The session pane's replay of display orders: each order is decoded whole
// and checked, then drawn on the pane and on the shadow bitmap. A damaged
// order ends the replay of its buffer and, through the session, the session
// itself with a status that says what was wrong; the orders before it stay
// drawn on both surfaces, so pane and shadow always agree.
#include "WinTerm.h"

#include <algorithm>

namespace {

// Zero and negative sizes both become 1. A zero extent would make the GDI mapping calls fail, and
// a zero-sized saved area would not give a bitmap of the screen's format.
int NonZero(int v) { return v > 0 ? v : 1; }
// Negative sizes become 0. A band 10 wide on a frame 6 wide leaves 6 - 10 = -4, which PatBlt would
// draw to the left of its start; as 0 it draws nothing.
int NotNegative(int v) { return v > 0 ? v : 0; }

} // namespace

// Records why an order cannot be drawn and returns false, so a drawing method can end with "return
// Fail(...)". ProcessOrders reads m_fault back when Dispatch returns false.
bool CWinTerm::Fail(OrderFault fault)
{
    m_fault = fault;
    return false;
}

// Replays one buffer and returns 1 if it was drawn to its end, 0 if not. Damage is permanent: once
// m_bDamaged is set, later buffers are turned away at the top without being decoded. A negative
// length also returns 0 but does not mark the pane as damaged.
UINT CWinTerm::ProcessOrders(const BYTE* bytes, int length)
{
    if (m_bDamaged || length < 0)
        return 0;
    if (m_hShadowBitmap == nullptr || m_hOrderDC == nullptr || m_hSavedDC == nullptr || m_hPaneDC == nullptr) {
        // Without its surfaces the pane can show nothing of the host.
        m_bDamaged = true;
        m_fault = OrderFault::NoSurface;
        if (m_pSession != nullptr)
            m_pSession->DisplayOrdersDamaged(m_fault, OrderFaultText(m_fault));
        return 0;
    }
    // The pane's context maps host pixels to the pane.
    if (m_geometry.scaled) {
        ::SetMapMode(m_hPaneDC, MM_ANISOTROPIC);
        ::SetWindowExtEx(m_hPaneDC, NonZero(m_geometry.hostWidth), NonZero(m_geometry.hostHeight), nullptr);
        ::SetViewportOrgEx(m_hPaneDC, 0, 0, nullptr);
        ::SetViewportExtEx(m_hPaneDC, NonZero(m_geometry.paneWidth), NonZero(m_geometry.paneHeight), nullptr);
    } else {
        ::SetMapMode(m_hPaneDC, MM_TEXT);
        ::SetViewportOrgEx(m_hPaneDC, -m_geometry.scrollX, -m_geometry.scrollY, nullptr);
    }
    // Saved after the mapping is set, so RestoreDC undoes the font, brush, pen and clipping of
    // this buffer but leaves the mapping in place. In the unscaled case, with the pane scrolled by
    // 30 and 20, host pixel 100,50 is drawn at pane pixel 70,30.
    int state = ::SaveDC(m_hPaneDC);
    if (m_hCurrentFont != nullptr)
        ::SelectObject(m_hPaneDC, m_hCurrentFont);

    m_bPointerKnown = false;
    // What is remembered about the surfaces must be dropped before the first order, because the
    // pane's context does not keep its settings from one buffer to the next.
    ForgetSurfaceState();

    if (m_hCurrentBrush != nullptr)
        SelectCurrentBrush(1);
    if (m_hCurrentPen != nullptr)
        ::SelectObject(m_hPaneDC, m_hCurrentPen);

    COrderReader reader(bytes, (size_t)length);
    DisplayOrder order;
    UINT result = 1;
    // Each order passes three stages: the decoder reads it, m_state.Apply takes it into the replay
    // state, and Dispatch draws it. Apply has to come before Dispatch, because the drawing methods
    // read their colours and prepared bitmaps from m_state.
    for (;;) {
        COrderDecoder::Result next = m_state.Decoder().Next(reader, order);
        if (next == COrderDecoder::kEnd)
            break;
        // Holds the decoder's reason at first. Apply replaces it if it refuses the order, and a
        // failed Dispatch replaces it with m_fault, so the reason reported belongs to the stage
        // that failed.
        OrderFault fault = m_state.Decoder().Fault();
        if (next == COrderDecoder::kOrder && !m_state.Apply(order, fault))
            next = COrderDecoder::kFault;
        if (next == COrderDecoder::kOrder && !Dispatch(order)) {
            next = COrderDecoder::kFault;
            fault = m_fault;
        }
        // A fault leaves the loop but not the function: the clean-up below must still run, or the
        // saved state of the pane's context would never be restored.
        if (next == COrderDecoder::kFault) {
            m_fault = fault;
            m_bDamaged = true;
            result = 0;
            break;
        }
    }
    // SaveDC covers the pane's context only, so clipping is taken off through a call of its own
    // rather than left to RestoreDC.
    RemoveClipRegions();
    ::RestoreDC(m_hPaneDC, state);
    // RestoreDC has just put back older settings, so anything remembered from this buffer no
    // longer matches the pane's context.
    ForgetSurfaceState();
    // A pane that was already damaged never gets this far, so the flag can only come from this
    // buffer and the session is told once. It is told last, when the context is back in order.
    if (m_bDamaged && m_pSession != nullptr)
        m_pSession->DisplayOrdersDamaged(m_fault, OrderFaultText(m_fault));
    return result;
}

// Sends a decoded order to the method that carries it out. Methods without a result cannot fail,
// so their cases return true; false makes ProcessOrders end the replay.
bool CWinTerm::Dispatch(const DisplayOrder& order)
{
    switch (order.type) {
    case OrderType::DefineCursor: return DefineCursor(order.cursor);
    case OrderType::DefineBrush: DefineBrush(order.brush); return true;
    case OrderType::DefineGlyphCache: DefineGlyphCache(order.glyphCache); return true;
    case OrderType::DefineFont: DefineFont(order.font); return true;
    // Nothing is drawn for this order: Apply has already seen it, and there is no further work for
    // the pane. The same holds for the other cases that only return true.
    case OrderType::LoadGlyph: return true;
    case OrderType::SetPalette: SetPaletteEntries(); return true;
    case OrderType::LoadColorTable: return true;
    case OrderType::SetTableValue: return true;
    case OrderType::DefinePen: DefinePen(order.pen); return true;
    case OrderType::SetBrushOrigin: SetBrushOrigin(order.brushOrigin.x, order.brushOrigin.y); return true;
    case OrderType::HostScreen: return SetHostScreen(order.hostScreen);
    case OrderType::RopBlt: return RopBlt(order.ropBlt);
    case OrderType::Frame: return DrawFrame(order.frame);
    case OrderType::Text: return TextOut(order.text);
    case OrderType::Pointer: MovePointer(order.pointer.x, order.pointer.y); return true;
    case OrderType::Primitive: return DrawPrimitive(order.primitive);
    case OrderType::Pixel: SetPixel(order.pixel); return true;
    case OrderType::SaveBits:
    case OrderType::RestoreBits:
    case OrderType::DiscardBits: return SaveScreenBits(order);
    case OrderType::OtherBits: return true;
    case OrderType::SelectCursor: SelectCursor(order.slot); return true;
    case OrderType::SelectBrush: SelectBrush(order.slot); return true;
    case OrderType::Dib: return DibBlt(order.dib);
    case OrderType::OpaqueRect: FillOpaqueRect(order.opaqueRect); return true;
    }
    // Reached by a type that has no case above. Every case returns, so a new order type needs its
    // own case or it will end the session as unknown.
    return Fail(OrderFault::UnknownOrder);
}

// Changes to a new host screen: a new black shadow, the new size in m_geometry and a clip that
// covers the whole screen. The first two words of the geometry are width and height; all six are
// kept in m_hostGeometry.
bool CWinTerm::SetHostScreen(const WORD geometry[6])
{
    int width = geometry[0], height = geometry[1];
    // Rounds up to a multiple of 8 with at least one row to spare: 768 gives 776, and 767 gives
    // 768.
    int rows = (height + 8) & ~7;
    // The new shadow is made before the old one goes: a host screen that
    // cannot be made leaves the pane as it was, and the order is bad.
    HBITMAP shadow = ::CreateCompatibleBitmap(m_hPaneDC, width, rows);
    if (shadow == nullptr)
        return Fail(OrderFault::NoSurface);
    ::SelectObject(m_hShadowDC, shadow);
    // The old bitmap may go only now that the new one is selected in its place, since GDI does not
    // delete a bitmap that is still selected in a context.
    if (m_hShadowBitmap != nullptr)
        ::DeleteObject(m_hShadowBitmap);
    m_hShadowBitmap = shadow;
    ::PatBlt(m_hShadowDC, 0, 0, width, rows, BLACKNESS);
    std::copy(geometry, geometry + 6, m_hostGeometry);
    m_geometry.hostWidth = width;
    m_geometry.hostHeight = height;
    m_clip = OrderRect{0, 0, width, height};
    SetClipRects();
    RecalcFrame();
    if (m_pSession != nullptr)
        m_pSession->HostScreenChanged();
    Invalidate(FALSE);
    return true;
}

// The gaps between hatch lines are painted in the background colour, so it is set on both surfaces
// before a hatched brush is used. With any other brush style, or without the flag, the background
// stays as it is.
void CWinTerm::ApplyHatchBackground(bool hatchFlag)
{
    if (hatchFlag && m_lastBrushStyle == kBrushHatched) {
        COLORREF colour = m_state.Colours().Colour(m_hatchBkIndex);
        SetBkColourOn(0, colour);
        SetBkColourOn(1, colour);
    }
}

// Carries out three kinds of block transfer: a pattern fill with the current brush, a copy from
// the host screen itself, and a copy from a bitmap that came with the order or from the cache. The
// hatch colour is set after the attribute set, so it has the last word on the background.
bool CWinTerm::RopBlt(const RopBltOrder& o)
{
    ApplyAttributeSet(o.attributeSet);
    ApplyHatchBackground(o.hatchBackground);
    if (!o.hasSource) {
        ::PatBlt(m_hPaneDC, o.x, o.y, o.width, o.height, o.rop);
        ::PatBlt(m_hShadowDC, o.x, o.y, o.width, o.height, o.rop);
        return true;
    }
    // A copy within the screen reads the shadow, even for the pane. The pane may be scaled,
    // scrolled or covered by other windows, so its own pixels cannot serve as the host's image.
    HDC source = m_hShadowDC;
    if (o.hasBits) {
        const PreparedBitmap& prepared = m_state.Prepared();
        // A skipped bitmap is not damage: nothing is drawn and the replay goes on. With kReuse the
        // order context still holds the right image, so it is not built again.
        if (prepared.kind == PreparedBitmap::kSkip)
            return true;
        if (prepared.kind != PreparedBitmap::kReuse)
            BuildOrderBitmap(prepared);
        source = m_hOrderDC;
    }
    // With the shadow as source the pane goes first, while the shadow
    // still holds what the pane is to copy.
    ::BitBlt(m_hPaneDC, o.x, o.y, o.width, o.height, source, o.sx, o.sy, o.rop);
    ::BitBlt(m_hShadowDC, o.x, o.y, o.width, o.height, source, o.sx, o.sy, o.rop);
    return true;
}

// Draws the four bands on the shadow under the clip, then copies the whole rectangle to the pane.
// The pane thus needs no clipping or raster operation of its own.
bool CWinTerm::DrawFrame(const FrameOrder& o)
{
    ApplyAttributeSet(o.attributeSet);
    const OrderRect& r = o.rect;
    if (o.hasClip) {
        m_clip = o.clip;
        SetClipRects();
    } else if (o.clipToOwn && (m_clip.left != r.left || m_clip.top != r.top || m_clip.right != r.right ||
                               m_clip.bottom != r.bottom)) {
        m_clip = r;
        SetClipRects();
    }
    // The bands run round the frame so that no corner is drawn twice, which matters for operations
    // that invert. For a frame of 100 by 50 at 0,0 with bands of 4, the top covers x 0 to 96, the
    // right y 0 to 46, the bottom x 4 to 100 and the left y 4 to 50.
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int bw = o.bandWidth, bh = o.bandHeight;
    ::SelectClipRgn(m_hShadowDC, m_hShadowClip);
    // Bands wider than the frame give no negative extents.
    ::PatBlt(m_hShadowDC, r.left, r.top, NotNegative(w - bw), bh, o.rop);
    ::PatBlt(m_hShadowDC, r.left + w - bw, r.top, bw, NotNegative(h - bh), o.rop);
    ::PatBlt(m_hShadowDC, r.left + bw, r.bottom - bh, NotNegative(w - bw), bh, o.rop);
    ::PatBlt(m_hShadowDC, r.left, r.top + bh, bw, NotNegative(h - bh), o.rop);
    ::SelectClipRgn(m_hShadowDC, nullptr);
    ::BitBlt(m_hPaneDC, r.left, r.top, w, h, m_hShadowDC, r.left, r.top, SRCCOPY);
    return true;
}

// Values the order does not carry, marked by negative indexes, keep what earlier orders set. Font,
// colours, spacing and clip are therefore stored in members before anything is drawn.
bool CWinTerm::TextOut(const TextOrder& o)
{
    if (o.fontIndex >= 0) {
        m_fontIndex = o.fontIndex;
        RealizeFont(0);
    }
    m_textBkMode = o.opaqueBackground ? OPAQUE : TRANSPARENT;
    SetBkModeOn(0, m_textBkMode);
    SetBkModeOn(1, m_textBkMode);
    if (o.bkIndex >= 0)
        m_bkIndex = (BYTE)o.bkIndex;
    SetBackgroundIndex(m_bkIndex);
    if (o.textIndex >= 0)
        m_textIndex = (BYTE)o.textIndex;
    SetTextIndex(m_textIndex);
    // Fonts from 16 up are drawn by GDI and take their weight from option bit 0x01. The font is
    // realized again only if the weight changes; lower indexes use cached glyphs and skip this.
    if (m_fontIndex >= 16) {
        LONG weight = (o.options & 0x01) ? 700 : 400;
        if (weight != m_workFont.lfWeight) {
            m_workFont.lfWeight = weight;
            RealizeFont(1);
        }
    }
    if (o.charExtra != m_charExtra) {
        m_charExtra = o.charExtra;
        ::SetTextCharacterExtra(m_hPaneDC, m_charExtra);
        ::SetTextCharacterExtra(m_hShadowDC, m_charExtra);
    }
    // Justification restarts its error term with every call; with nothing
    // to justify now or before there is nothing to restart.
    if (o.breakExtra != 0 || o.breakCount != 0 || m_breakExtra != 0 || m_breakCount != 0) {
        ::SetTextJustification(m_hPaneDC, o.breakExtra, o.breakCount);
        ::SetTextJustification(m_hShadowDC, o.breakExtra, o.breakCount);
    }
    m_breakExtra = o.breakExtra;
    m_breakCount = o.breakCount;
    if (o.hasClip) {
        m_clip = o.clip;
        SetClipRects();
    }
    // Must follow the clip update, as the opaque rectangle may be taken from the clip. With
    // neither source the rectangle of an earlier text order stays in force.
    if (o.opaqueSource == kOpaqueGiven)
        m_opaqueRect = o.opaqueRect;
    else if (o.opaqueSource == kOpaqueClip)
        m_opaqueRect = m_clip;

    int x = o.x;
    int* advances = nullptr;
    if (o.advances != nullptr) {
        std::copy(o.advances, o.advances + o.count, m_advances);
        advances = m_advances;
        // The host's positions are meant for the left edge of the ink, while GDI places the
        // character's origin. With x 100, an advance of 10 and A widths of 2 and -1, the text
        // starts at 98 and the first advance becomes 10 + 2 + 1 = 13. The second origin is 111 and
        // its ink begins at 110, as the host asked.
        if (m_bOverhang && o.count > 0) {
            for (int i = 0; i + 1 < o.count; ++i)
                m_advances[i] += m_abc[o.chars[i]].abcA - m_abc[o.chars[i + 1]].abcA;
        }
    }
    if (m_bOverhang && o.count > 0)
        x -= m_abc[o.chars[0]].abcA;

    SelectClipRegions();
    // Cached text gets the host's own x and advances, without the A width correction. An order
    // with no characters takes the other branch, where ExtTextOut can still fill the opaque
    // rectangle.
    if (o.count > 0 && m_fontIndex >= 0 && m_fontIndex < 16) {
        DrawCachedText(o.x, o.y, o.count, o.chars, o.advances, o.options);
    } else {
        RECT opaque = {m_opaqueRect.left, m_opaqueRect.top, m_opaqueRect.right, m_opaqueRect.bottom};
        UINT flags = (o.options & 0x02) ? ETO_OPAQUE : 0;
        ::ExtTextOutA(m_hShadowDC, x, o.y, flags, &opaque, (LPCSTR)o.chars, (UINT)o.count, advances);
        ::ExtTextOutA(m_hPaneDC, x, o.y, flags, &opaque, (LPCSTR)o.chars, (UINT)o.count, advances);
    }
    RemoveClipRegions();
    return true;
}

// Moves the real pointer only while it is over the pane and the frame has the focus, so that the
// host cannot pull it away from other windows.
void CWinTerm::MovePointer(int x, int y)
{
    if (m_pSession == nullptr || !PointerInside() || !m_pSession->FrameHasFocus())
        return;
    if (m_geometry.paneWidth <= 0 || m_geometry.paneHeight <= 0)
        return;
    int paneX, paneY;
    HostToPaneClamped(m_geometry, x, y, paneX, paneY);
    POINT pt = {paneX, paneY};
    ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    // SetCursorPos causes a mouse move of its own; the flag marks that one as coming from the host
    // and not from the user.
    m_bSkipNextMove = true;
}

// Draws one row from x1 up to but not including x2 in both branches: PatBlt gets the width x2 -
// x1, and Polyline leaves out its last point. A segment from 40 to 300 is 260 pixels long.
void CWinTerm::DrawSegment(const OrderSegment& s, int row, bool patternBlit)
{
    if (patternBlit) {
        DWORD rop = MixPatternRop(m_lastMix);
        ::PatBlt(m_hPaneDC, s.x1, row, s.x2 - s.x1, 1, rop);
        ::PatBlt(m_hShadowDC, s.x1, row, s.x2 - s.x1, 1, rop);
    } else {
        POINT line[2] = {{s.x1, row}, {s.x2, row}};
        ::Polyline(m_hPaneDC, line, 2);
        ::Polyline(m_hShadowDC, line, 2);
    }
}

// Pen and clip are updated even if the order then draws nothing, because later orders build on
// them. An empty pen slot leaves the current pen selected.
bool CWinTerm::DrawPrimitive(const PrimitiveOrder& o)
{
    ApplyAttributeSet(o.attributeSet);
    ApplyHatchBackground(o.hatchBackground);
    if (o.penSlot >= 0 && o.penSlot != m_currentPenSlot && m_pens[o.penSlot] != nullptr) {
        m_currentPenSlot = o.penSlot;
        m_hCurrentPen = m_pens[o.penSlot];
        ::SelectObject(m_hPaneDC, m_hCurrentPen);
        ::SelectObject(m_hShadowDC, m_hCurrentPen);
    }
    if (o.hasClip) {
        m_clip = o.clip;
        SetClipRects();
    }
    if (o.drawClipped)
        SelectClipRegions();

    if (o.kind == kPrimRowSegments) {
        for (int i = 0; i < o.segmentCount; ++i)
            DrawSegment(o.segments[i], o.row, o.hatchBackground);
    } else if (o.kind == kPrimSegmentGroups) {
        // Rows off the host screen draw nothing; they are not visited, so
        // a huge repeat count costs nothing.
        for (int g = 0; g < o.groupCount; ++g) {
            const SegmentGroup& group = o.groups[g];
            // A group at row -5 repeated 100 times on a screen of 768 rows visits rows 0 to 94.
            int first = std::max(group.row, 0);
            int end = std::min(group.row + group.repeat, m_geometry.hostHeight);
            for (int row = first; row < end; ++row)
                for (int i = 0; i < group.segmentCount; ++i)
                    DrawSegment(o.segments[group.firstSegment + i], row, o.hatchBackground);
        }
    } else if (!o.drawsNothing) {
        // Points not sent keep what earlier orders left.
        std::copy(o.points, o.points + o.pointCount, m_points);
        POINT pts[COrderDecoder::kMaxPoints];
        for (int i = 0; i < o.pointCount; ++i)
            pts[i] = POINT{m_points[i].x, m_points[i].y};
        const OrderPoint* p = m_points;
        // The same call is made for both surfaces. GDI leaves out the right and bottom edge of a
        // bounding box, so shapes whose second corner is inclusive get 1 added: corners 0,0 and
        // 9,9 draw 10 pixels each way.
        for (HDC dc : {m_hPaneDC, m_hShadowDC}) {
            switch (o.kind) {
            case kPrimArc: ::Arc(dc, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y); break;
            case kPrimRectangle: ::Rectangle(dc, p[0].x, p[0].y, p[1].x, p[1].y); break;
            case kPrimEllipse:
            case kPrimEllipse2: ::Ellipse(dc, p[0].x, p[0].y, p[1].x + 1, p[1].y + 1); break;
            case kPrimPolyline: ::Polyline(dc, pts, o.pointCount); break;
            case kPrimPolygonWinding:
            case kPrimPolygonAlternate:
                ::SetPolyFillMode(dc, o.kind == kPrimPolygonWinding ? WINDING : ALTERNATE);
                ::Polygon(dc, pts, o.pointCount);
                break;
            case kPrimPie:
                ::Pie(dc, p[0].x, p[0].y, p[1].x + 1, p[1].y + 1, p[2].x, p[2].y, p[3].x, p[3].y);
                break;
            case kPrimChord:
                ::Chord(dc, p[0].x, p[0].y, p[1].x + 1, p[1].y + 1, p[2].x, p[2].y, p[3].x, p[3].y);
                break;
            case kPrimRoundRect: ::RoundRect(dc, p[0].x, p[0].y, p[1].x + 1, p[1].y + 1, p[2].x, p[2].y); break;
            }
        }
    }
    RemoveClipRegions();
    return true;
}

void CWinTerm::SetPixel(const PixelOrder& o)
{
    SetMixMode(o.mix);
    COLORREF colour = m_state.Colours().Colour(o.colour);
    ::SetPixel(m_hPaneDC, o.x, o.y, colour);
    ::SetPixel(m_hShadowDC, o.x, o.y, colour);
}

// There is a single save slot. A new save replaces the old one, a restore leaves it in place so
// that it can be used again, and the remaining order type empties it.
bool CWinTerm::SaveScreenBits(const DisplayOrder& order)
{
    if (order.type == OrderType::SaveBits) {
        const SaveBitsOrder& s = order.saveBits;
        ::SelectObject(m_hSavedDC, m_hFirstSavedBitmap);
        // The context's first bitmap is selected beforehand to release the saved one, which GDI
        // would otherwise refuse to delete.
        if (m_hSavedBitmap != nullptr)
            ::DeleteObject(m_hSavedBitmap);
        m_hSavedBitmap = ::CreateCompatibleBitmap(m_hPaneDC, NonZero(s.width), NonZero(s.height));
        if (m_hSavedBitmap == nullptr)
            return Fail(OrderFault::NoSurface);
        ::SelectObject(m_hSavedDC, m_hSavedBitmap);
        ::BitBlt(m_hSavedDC, 0, 0, s.width, s.height, m_hShadowDC, s.x, s.y, SRCCOPY);
        m_savedRect = OrderRect{s.x, s.y, s.x + s.width, s.y + s.height};
    } else if (order.type == OrderType::RestoreBits) {
        // A restore with nothing saved is not treated as damage; it leaves both surfaces
        // untouched.
        if (m_hSavedBitmap == nullptr)
            return true;
        const OrderRect& r = m_savedRect;
        ::BitBlt(m_hPaneDC, r.left, r.top, r.right - r.left, r.bottom - r.top, m_hSavedDC, 0, 0, SRCCOPY);
        ::BitBlt(m_hShadowDC, r.left, r.top, r.right - r.left, r.bottom - r.top, m_hSavedDC, 0, 0, SRCCOPY);
    } else {
        ::SelectObject(m_hSavedDC, m_hFirstSavedBitmap);
        if (m_hSavedBitmap != nullptr)
            ::DeleteObject(m_hSavedBitmap);
        m_hSavedBitmap = nullptr;
    }
    return true;
}

// Draws an image sent by the host or kept in the cache. As in RopBlt, a skipped bitmap draws
// nothing and a reused one is still in the order context from before.
bool CWinTerm::DibBlt(const DibOrder& o)
{
    const PreparedBitmap& prepared = m_state.Prepared();
    if (prepared.kind == PreparedBitmap::kSkip)
        return true;
    if (prepared.kind != PreparedBitmap::kReuse)
        BuildDibBitmap(prepared, o.compression);
    // The bitmap holds the rows that came, which are rows sy on of the
    // host's image: its first row is source row sy.
    ::BitBlt(m_hPaneDC, o.x, o.y, o.width, o.height, m_hOrderDC, o.sx, 0, SRCCOPY);
    ::BitBlt(m_hShadowDC, o.x, o.y, o.width, o.height, m_hOrderDC, o.sx, 0, SRCCOPY);
    return true;
}

void CWinTerm::FillOpaqueRect(const OpaqueRectOrder& o)
{
    // The colour is kept in m_bkIndex, which TextOut also uses, so a text order that brings no
    // background index takes over the colour of this rectangle. A negative colour reuses the last
    // one.
    if (o.colour >= 0)
        m_bkIndex = (BYTE)o.colour;
    SetBackgroundIndex(m_bkIndex);
    // ExtTextOut with no characters and ETO_OPAQUE fills the rectangle with the background colour,
    // so neither the current brush nor the pen is involved.
    RECT r = {o.rect.left, o.rect.top, o.rect.right, o.rect.bottom};
    ::ExtTextOutA(m_hShadowDC, 0, 0, ETO_OPAQUE, &r, "", 0, nullptr);
    ::ExtTextOutA(m_hPaneDC, 0, 0, ETO_OPAQUE, &r, "", 0, nullptr);
}
