// The session pane's fonts: the host's 64 logical fonts, the client's own
// fonts from the local font table, and text drawn from glyph caches.
#include "WinTerm.h"

#include <algorithm>
#include <cstring>

namespace {

// Scales a font dimension as the picture is scaled; the sign is kept.
LONG ScaleDimension(LONG value, int pane, int host)
{
    // Without a positive host size there is no ratio to scale by, so the value passes unchanged
    // and the division below cannot meet a zero.
    if (host <= 0)
        return value;
    // The product is taken before the division to keep precision, and the result is cut down to a
    // whole number. A height of -16 with a 512-pixel pane for a 1024-pixel host gives 16 * 512 /
    // 1024 = 8, returned as -8. In a LOGFONT the sign tells character height from cell height, so
    // it must survive.
    DWORD magnitude = (DWORD)(value < 0 ? -value : value) * (DWORD)pane / (DWORD)host;
    return value < 0 ? -(LONG)magnitude : (LONG)magnitude;
}

} // namespace

void CWinTerm::DefineGlyphCache(const GlyphCacheOrder& order)
{
    m_bOverhang = false;
    m_fontIndex = order.slot;
    m_state.SelectGlyphCache(order.slot);
    m_fontHeight = order.cellHeight;
}

void CWinTerm::DefineFont(const FontOrder& order)
{
    // Font indexes share one range: 0-15 are glyph caches, 16-79 the host's fonts and 80 upwards
    // the local table. Slot 5 becomes index 21, which RealizeFont turns back into m_hostFonts[5].
    m_hostFonts[order.slot] = order.font;
    m_fontIndex = order.slot + 16;
    RealizeFont(0);
}

// With recreate 0 the work font is built afresh from m_fontIndex. Any other value makes the
// platform font again from m_workFont as it stands, with its sizes already scaled.
void CWinTerm::RealizeFont(int recreate)
{
    m_bOverhang = false;
    // A glyph cache needs no platform font, so the one selected before stays in both contexts.
    if (m_fontIndex < 16) {
        m_state.SelectGlyphCache(m_fontIndex);
        const GlyphCacheBlock* block = m_state.CurrentGlyphBlock();
        m_fontHeight = block != nullptr ? block->CellHeight() : 0;
        return;
    }
    m_state.DeselectGlyphCache();
    if (recreate == 0) {
        if (m_fontIndex < 80) {
            m_workFont = m_hostFonts[m_fontIndex - 16];
            // A zero width lets the font mapper choose one to suit the height, and it stays zero
            // through the scaling below.
            m_workFont.lfWidth = 0;
            m_bOverhang = m_workFont.lfOutPrecision == 3;
        } else if (m_fontIndex - 80 < m_localFontCount && m_pLocalFonts != nullptr) {
            const ClientFontEntry& entry = m_pLocalFonts[m_fontIndex - 80];
            m_workFont = entry.font;
            m_bOverhang = (entry.fontType & TRUETYPE_FONTTYPE) != 0;
        } else {
            // An index beyond the local table keeps the platform font that is already selected.
            return;
        }
        m_workFont.lfFaceName[LF_FACESIZE - 1] = 0;
        // The overhang flag is written into the work font as 7, which is how the recreate path
        // reads it back.
        m_workFont.lfOutPrecision = BYTE(m_bOverhang ? 7 : 0);
        m_workFont.lfClipPrecision = 0;
        m_workFont.lfQuality = 1;
        if (m_geometry.scaled) {
            m_workFont.lfWidth = ScaleDimension(m_workFont.lfWidth, m_geometry.paneWidth, m_geometry.hostWidth);
            m_workFont.lfHeight = ScaleDimension(m_workFont.lfHeight, m_geometry.paneHeight, m_geometry.hostHeight);
        }
        m_fontHeight = m_workFont.lfHeight;
    } else {
        m_bOverhang = m_workFont.lfOutPrecision == 7;
    }
    HFONT font = ::CreateFontIndirectA(&m_workFont);
    if (font == nullptr)
        return;
    ::SelectObject(m_hShadowDC, font);
    ::SelectObject(m_hPaneDC, font);
    // The old font is deleted only now, when both contexts have let go of it. Had creation failed,
    // it would still be selected and owned here.
    if (m_hCurrentFont != nullptr && m_hCurrentFont != font)
        ::DeleteObject(m_hCurrentFont);
    m_hCurrentFont = font;
    // Widths are read through the shadow context, so the font must be selected there first. On
    // failure they are zeroed, or those of an earlier font would remain.
    if (m_bOverhang && !::GetCharABCWidthsA(m_hShadowDC, 0, 255, m_abc))
        std::memset(m_abc, 0, sizeof(m_abc));
}

void CWinTerm::DrawCachedText(int x, int y, int count, const BYTE* chars, const int* advances, BYTE options)
{
    const GlyphCacheBlock* block = m_state.CurrentGlyphBlock();
    // Without a glyph block nothing at all is drawn, not even the opaque rectangle.
    if (block == nullptr)
        return;
    if (options & 0x02) {
        RECT r = {m_opaqueRect.left, m_opaqueRect.top, m_opaqueRect.right, m_opaqueRect.bottom};
        ::ExtTextOutA(m_hShadowDC, 0, 0, ETO_OPAQUE, &r, "", 0, nullptr);
        ::ExtTextOutA(m_hPaneDC, 0, 0, ETO_OPAQUE, &r, "", 0, nullptr);
    }
    CachedTextParams p = {};
    p.hostWidth = m_geometry.hostWidth;
    p.clipLeft = m_clip.left;
    p.fontHeight = m_fontHeight;
    p.x = x;
    p.count = count;
    p.chars = chars;
    p.advances = advances;
    p.bold = (options & 0x01) != 0;
    p.charExtra = m_charExtra;
    p.breakExtra = m_breakExtra;
    p.breakCount = m_breakCount;
    CachedTextImage& image = m_textImage;
    if (!ComposeCachedText(block, p, image) || image.rightmost <= image.leftmost)
        return;
    // When a one-bit bitmap is copied to a colour surface, 0 bits take the text colour and 1 bits
    // the background colour, so the glyph bits have to be 0.
    for (BYTE& b : image.rows)
        b = BYTE(~b);
    // The monochrome bitmap stays selected in a context of its own and is
    // refilled while texts keep its size.
    if (m_hTextDC == nullptr)
        m_hTextDC = ::CreateCompatibleDC(m_hPaneDC);
    if (m_hTextDC == nullptr)
        return;
    if (m_hTextBitmap != nullptr && m_textBitmapWidth == image.width && m_textBitmapHeight == image.height) {
        ::SetBitmapBits(m_hTextBitmap, (LONG)image.rows.size(), image.rows.data());
    } else {
        HBITMAP bitmap = ::CreateBitmap(image.width, image.height, 1, 1, image.rows.data());
        if (bitmap == nullptr)
            return;
        // The new bitmap goes into the context before the old one is deleted. The first time, what
        // comes out is the context's own default bitmap, which is kept and not deleted.
        HGDIOBJ old = ::SelectObject(m_hTextDC, bitmap);
        if (m_hTextBitmap != nullptr)
            ::DeleteObject(m_hTextBitmap);
        else
            m_hFirstTextBitmap = (HBITMAP)old;
        m_hTextBitmap = bitmap;
        m_textBitmapWidth = image.width;
        m_textBitmapHeight = image.height;
    }
    const int left = image.leftmost;
    // The copy reaches to the pen's end if that lies beyond the last glyph column, but not past
    // the image. Leftmost 10, rightmost 50 and pen end 56 in a 640-wide image give 46 columns.
    const int width = std::min(std::max(image.rightmost, image.penEnd), image.width) - left;
    // Image row 0 lies at y, so the clip is turned into image rows. With y 90, clip top 100 and 16
    // rows, top is 10 and the 6 rows left start at screen row 100.
    int top = std::max(0, m_clip.top - y);
    int bottom = std::min(image.height, m_clip.bottom - y);
    if (width > 0 && bottom > top) {
        const int dx = m_clip.left + left, dy = y + top, h = bottom - top;
        COLORREF text = m_state.Colours().Colour(m_textIndex);
        COLORREF bk = m_state.Colours().Colour(m_bkIndex);
        for (int surface = 0; surface < 2; ++surface) {
            HDC dc = Surface(surface);
            if (m_textBkMode == TRANSPARENT) {
                // Black text on white cuts the glyphs out; the text colour
                // on black then fills them.
                SetTextColourOn(surface, RGB(0, 0, 0));
                SetBkColourOn(surface, RGB(255, 255, 255));
                ::BitBlt(dc, dx, dy, width, h, m_hTextDC, left, top, 0x008800C6);
                // Black text is finished after the first pass, since the glyphs are already cut
                // out in black.
                if ((text & 0x00FFFFFF) != 0) {
                    SetTextColourOn(surface, text);
                    SetBkColourOn(surface, RGB(0, 0, 0));
                    ::BitBlt(dc, dx, dy, width, h, m_hTextDC, left, top, 0x00EE0086);
                }
                // The attribute set's colours go back on the surface, because later orders draw
                // with whatever it holds.
                SetTextColourOn(surface, text);
                SetBkColourOn(surface, bk);
            } else {
                ::BitBlt(dc, dx, dy, width, h, m_hTextDC, left, top, SRCCOPY);
            }
        }
    }
}
