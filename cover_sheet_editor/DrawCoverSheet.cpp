/*
 * Draws the objects of a document by walking its arrays and handing each one that meets the clip
 * rectangle to the helper for its kind. Borders of boxes and texts are filled regions, not pen
 * lines: FrameRegion cuts the inner shape out of the outer one and FillInColour paints what is
 * left. Both text kinds are first reduced to a TextLook, so they share one path for border, font
 * and alignment. Helpers that change the palette, mapping mode or font put the old one back before
 * the next object is drawn.
 */
#include "DrawCoverSheet.h"
#include "dvdib32.h"

#include <string.h>

#include <string>

namespace {

HRGN MakeRegion(const RECT& rect, int corner)
{
    if (corner > 0)
        return CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, corner, corner);
    return CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
}

bool HasArea(const RECT& rect)
{
    return rect.right > rect.left && rect.bottom > rect.top;
}

/* The frame as one region (outer less inner); NULL when a region cannot be made. */
HRGN FrameRegion(const FrameGeometry& frame)
{
    HRGN outer = MakeRegion(frame.outer, frame.outerCorner);
    if (!outer)
        return NULL;
    // An inner rectangle without area is left out, so a frame too thick for its box becomes a
    // solid shape. The caller owns the region returned and must delete it.
    if (frame.hasInner && HasArea(frame.inner)) {
        HRGN inner = MakeRegion(frame.inner, frame.innerCorner);
        if (!inner) {
            DeleteObject(outer);
            return NULL;
        }
        // The result replaces the outer region, so only the inner one has to be deleted here.
        CombineRgn(outer, outer, inner, RGN_DIFF);
        DeleteObject(inner);
    }
    return outer;
}

void FillInColour(HDC dc, HRGN region, COLORREF colour)
{
    // The nearest colour the device can show is used, here and for the text itself, so a border
    // matches its text.
    HBRUSH brush = CreateSolidBrush(GetNearestColor(dc, colour));
    FillRgn(dc, region, brush);
    DeleteObject(brush);
}

bool Meets(const RECT& rect, const RECT* clip)
{
    RECT common;
    // Rectangles that only share an edge do not meet, and an empty one meets nothing.
    return IntersectRect(&common, &rect, clip) != 0;
}

void DrawBitmap(HDC dc, const BitmapObject& object, int zoom)
{
    BITMAP info;
    if (!GetObject(object.bitmap, sizeof info, &info))
        return;
    // The whole bitmap stretched over the display rectangle is the starting point; the two other
    // sizing modes change one or both rectangles.
    RECT source = {0, 0, info.bmWidth, info.bmHeight};
    RECT destination = object.displayRect;
    if (object.sizing == SIZING_NATURAL) {
        if (!NaturalSizeRects(&object.displayRect, zoom, info.bmWidth, info.bmHeight, &source,
                              &destination)) {
            // Both rectangles are set again, whatever the failed call left in them.
            SetRect(&source, 0, 0, info.bmWidth, info.bmHeight);   // no zoom: stretch
            destination = object.displayRect;
        }
    } else if (object.sizing == SIZING_PROPORTIONAL) {
        FitProportional(&destination, &object.displayRect, &source);
    }
    HPALETTE oldPalette = NULL;
    // The palette must be selected and realized before the stretch for its colours to be used. The
    // old one goes back afterwards, so the context does not hold on to the object's palette.
    if (object.palette) {
        oldPalette = SelectPalette(dc, object.palette, FALSE);
        RealizePalette(dc);
    }
    dvStretchDib(dc, &destination, object.bitmap, &source, object.palette);
    if (oldPalette)
        SelectPalette(dc, oldPalette, FALSE);
}

void DrawMetafile(HDC dc, const MetafileObject& object)
{
    // SaveDC and RestoreDC keep the mapping mode set here, and whatever playing the metafile
    // changes, from reaching the next objects.
    int saved = SaveDC(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    RECT destination = object.displayRect;
    if (object.sizing == SIZING_PROPORTIONAL)
        FitProportional(&destination, &object.displayRect, &object.frameRect);
    PlayEnhMetaFile(dc, object.metafile, &destination);
    RestoreDC(dc, saved);
}

/* What texts and variable texts have in common for drawing. */
struct TextLook {
    RECT displayRect;
    int borderStyle;   /* 0 none, 1 round, other square */
    int borderWidth;
    // Points to the object's own text, so a TextLook must not outlive the object it was made from.
    const char* faceName;
    LONG weight;
    BYTE charSet, italic, underline, strikeout;
    int pointSize;
    WORD flags;
    COLORREF colour;
};

UINT TextFormat(WORD flags)
{
    // DT_NOPREFIX makes an ampersand print as itself instead of underlining the next letter.
    UINT format = DT_NOPREFIX | DT_EXPANDTABS;
    format |= (flags & CTF_WRAP_MASK) ? DT_WORDBREAK : DT_SINGLELINE;
    if ((flags & CTF_HALIGN_MASK) == CTF_CENTER)
        format |= DT_CENTER;
    else if ((flags & CTF_HALIGN_MASK) == CTF_RIGHT)
        format |= DT_RIGHT;
    // Windows honours these two only together with DT_SINGLELINE, so wrapped text stays at the
    // top.
    if ((flags & CTF_VALIGN_MASK) == CTF_VCENTER)
        format |= DT_VCENTER;
    else if ((flags & CTF_VALIGN_MASK) == CTF_BOTTOM)
        format |= DT_BOTTOM;
    return format;
}

HFONT MakeFont(HDC dc, const TextLook& look, const CoverSheetDoc* doc)
{
    LOGFONTA font;
    memset(&font, 0, sizeof font);
    font.lfHeight = FontHeightFor(look.pointSize, GetDeviceCaps(dc, LOGPIXELSY), doc->zoom, doc->fontScale);
    font.lfWeight = look.weight;
    font.lfItalic = look.italic;
    font.lfUnderline = look.underline;
    font.lfStrikeOut = look.strikeout;
    font.lfCharSet = look.charSet;
    // The structure was zeroed, so a name cut at LF_FACESIZE - 1 characters still ends in a zero.
    strncpy(font.lfFaceName, look.faceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&font);
}

/* Draws the border (when there is one) and narrows `rect` to the text inside it. */
bool DrawTextBorder(HDC dc, const TextLook& look, int zoom, RECT* rect)
{
    int w = ScaledWidth(look.borderWidth, zoom);
    FrameGeometry frame = TextBorderGeometry(*rect, w, look.borderStyle == BORDER_ROUND);
    HRGN region = FrameRegion(frame);
    // Returning false makes DrawObjectText leave out the text as well as the border.
    if (!region)
        return false;
    FillInColour(dc, region, look.colour);
    DeleteObject(region);
    if (frame.hasInner)
        *rect = frame.inner;
    // Keeps a gap of 3 units, scaled with the zoom, between border and text.
    ShrinkInside(rect, ScaledWidth(3, zoom));
    return true;
}

void DrawObjectText(HDC dc, const TextLook& look, const char* text, const CoverSheetDoc* doc)
{
    RECT rect = WidenToOnePixel(look.displayRect);
    if (look.borderStyle != BORDER_NONE && !DrawTextBorder(dc, look, doc->zoom, &rect))
        return;
    HFONT font = MakeFont(dc, look, doc);
    // Without a font of its own the text is drawn in whatever font the context holds.
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : NULL;
    SetTextColor(dc, GetNearestColor(dc, look.colour));
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text, -1, &rect, TextFormat(look.flags));
    if (font) {
        // The font has to leave the context before it can be deleted.
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
}

TextLook LookOf(const TextObject& t)
{
    return TextLook{t.displayRect, t.border, t.borderWidth, t.faceName, t.weight, t.charSet,
                    t.italic, t.underline, t.strikeout, t.pointSize, t.flags, t.colour};
}

TextLook LookOf(const VarTextObject& v)
{
    // The border field of a variable text carries more than the style, so the other bits are
    // masked off before it is compared with BORDER_NONE and BORDER_ROUND.
    return TextLook{v.displayRect, v.border & VARTEXT_BORDER_STYLE, v.borderWidth, v.faceName,
                    v.weight, v.charSet, v.italic, v.underline, v.strikeout, v.pointSize, v.flags,
                    v.colour};
}

} // namespace

void DrawBoxFrame(HDC dc, const RECT* rect, int round, int width)
{
    HRGN region = FrameRegion(BoxFrameGeometry(*rect, width, round != 0));
    if (!region)
        return;
    FillInColour(dc, region, RGB(0, 0, 0));
    DeleteObject(region);
}

void DrawCoverSheet(int drawAll, HDC dc, const RECT* clip, const CoverSheetDoc* doc,
                    const CoverSheetFillIn* fillIn)
{
    // The first entry without a bitmap ends the walk, even below bitmapCount; one that is merely
    // not loaded is skipped. Metafiles follow the same rule.
    for (int i = 0; i < doc->bitmapCount && doc->bitmaps[i].bitmap; ++i) {
        const BitmapObject& bitmap = doc->bitmaps[i];
        if (bitmap.loaded && Meets(bitmap.displayRect, clip))
            DrawBitmap(dc, bitmap, doc->zoom);
    }
    for (int i = 0; i < doc->metafileCount && doc->metafiles[i].metafile; ++i) {
        const MetafileObject& metafile = doc->metafiles[i];
        if (metafile.loaded && Meets(metafile.displayRect, clip))
            DrawMetafile(dc, metafile);
    }
    if (!drawAll)
        return;
    // For boxes a right edge of 0 in page coordinates marks the end of the used entries.
    for (int i = 0; i < doc->boxCount && doc->boxes[i].pageRect.right != 0; ++i) {
        const BoxObject& box = doc->boxes[i];
        if (Meets(box.displayRect, clip))
            DrawBoxFrame(dc, &box.displayRect, box.corners, ScaledWidth(box.lineWidth, doc->zoom));
    }
    for (int i = 0; i < doc->varTextCount; ++i) {
        const VarTextObject& v = doc->varTexts[i];
        // The composed string is a temporary that lives until DrawObjectText returns.
        if (Meets(v.displayRect, clip))
            DrawObjectText(dc, LookOf(v), ComposeVarText(&v, fillIn).c_str(), doc);
    }
    for (int i = 0; i < doc->textCount; ++i) {
        const TextObject& t = doc->texts[i];
        // A missing text is drawn as an empty one, so its border still appears.
        if (Meets(t.displayRect, clip))
            DrawObjectText(dc, LookOf(t), t.text ? t.text : "", doc);
    }
}
