/*
 * Holds the text of an annotation with its font, colour and box, stores and clones them, and
 * computes where the text goes. SetTextRect places the box for a rotation, GetEditRect derives the
 * rectangle for in-place editing from it, and LayoutText splits the text into lines that fit a
 * width. Outline changes go to the base class with m_pDisplay, so the box is adjusted only while a
 * display is set.
 */
#include "TextObject.h"

#include "Archive.h"
#include "IntRect.h"
#include "PageDisplay.h"

#include <cstring>

IMPLEMENT_SERIAL(CTextObject, CRectangleObject, 0)

CTextObject::CTextObject()
    : m_pDisplay(NULL),
#ifdef _WIN32
      m_hEditFont(NULL),
#endif
      m_bEditing(FALSE), m_crText(0), m_nPointSize(0)
{
    // LOGFONT has no constructor; without this, a clone or store made before SetFont would copy
    // undefined values.
    std::memset(&m_font, 0, sizeof m_font);
}

#ifndef _WIN32
CTextObject::~CTextObject() = default;
// Outside Windows there is no in-place editing, so BeginEdit reports failure and EndEdit has
// nothing to finish.
BOOL CTextObject::BeginEdit(CPageDisplay*) { return FALSE; }
void CTextObject::EndEdit() {}
#endif

void CTextObject::Serialize(CArchive& ar)
{
    CRectangleObject::Serialize(ar);
    SerializeVersion(ar, 0, 0);
    if (ar.IsStoring()) {
        ar << m_strText << DWORD(m_crText) << WORD(short(m_nPointSize));
        // Font measures are narrowed to 16 bits and read back through short, which keeps the sign:
        // a height of -20 is stored as 65516 and returns as -20.
        ar << WORD(short(m_font.lfHeight)) << WORD(short(m_font.lfWidth)) << WORD(short(m_font.lfEscapement))
           << WORD(short(m_font.lfOrientation)) << WORD(short(m_font.lfWeight));
        ar << BYTE(m_font.lfItalic) << BYTE(m_font.lfUnderline) << BYTE(m_font.lfStrikeOut)
           << BYTE(m_font.lfCharSet) << BYTE(m_font.lfOutPrecision) << BYTE(m_font.lfClipPrecision)
           << BYTE(m_font.lfQuality) << BYTE(m_font.lfPitchAndFamily);
        ar.Write(m_font.lfFaceName, LF_FACESIZE);
        return;
    }
    // The values are read into locals and assigned at the end, so a read that throws part way
    // leaves the text, colour and font as they were.
    CString text;
    DWORD color;
    WORD pointSize;
    WORD words[5];
    BYTE bytes[8];
    LOGFONT font;
    std::memset(&font, 0, sizeof font);
    ar >> text >> color >> pointSize;
    for (WORD& w : words)
        ar >> w;
    for (BYTE& b : bytes)
        ar >> b;
    ar.EnsureRead(font.lfFaceName, LF_FACESIZE);
    // The face name is copied and compared as a string: always terminated.
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    font.lfHeight = short(words[0]);
    font.lfWidth = short(words[1]);
    font.lfEscapement = short(words[2]);
    font.lfOrientation = short(words[3]);
    font.lfWeight = short(words[4]);
    font.lfItalic = bytes[0];
    font.lfUnderline = bytes[1];
    font.lfStrikeOut = bytes[2];
    font.lfCharSet = bytes[3];
    font.lfOutPrecision = bytes[4];
    font.lfClipPrecision = bytes[5];
    font.lfQuality = bytes[6];
    font.lfPitchAndFamily = bytes[7];
    m_strText = text;
    m_crText = color;
    m_nPointSize = short(pointSize);
    m_font = font;
}

CAnnotationObject* CTextObject::Clone()
{
    CTextObject* pClone = static_cast<CTextObject*>(CRectangleObject::Clone());
    pClone->m_strText = m_strText;
    pClone->m_font = m_font;
    pClone->m_nRotation = m_nRotation;
    pClone->m_crText = m_crText;
    pClone->m_nPointSize = m_nPointSize;
    return pClone;
}

void CTextObject::InitFromView(CDisplayView* pView)
{
    SetLineWidth(pView->GetDefaultLineWidth());
    SetLineColor(pView->GetDefaultLineColor());
    SetNoLine(pView->GetDefaultNoLine());
    SetNoFill(pView->GetDefaultNoFill());
    SetFillColor(pView->GetDefaultFillColor());
    SetFont(pView->GetDefaultFont());
    SetTextColor(pView->GetDefaultTextColor());
    SetPointSize(pView->GetDefaultPointSize());
    SetRotation(pView->GetCurrentRotation());
}

void CTextObject::SetTextRect(CRect& box, int rotation)
{
    // Width and height are taken first, because the cases below move left or top alone and so
    // change what Width and Height would return. The caller's box is changed too.
    int w = box.Width(), h = box.Height();
    switch (rotation & 3) {
    case 2: box.left -= w; box.top -= h; break;
    case 3: box.left -= h; break;
    case 1: box.top -= w; break;
    default: break;
    }
    CPoint p0(box.left, box.top);
    // The box's original top-left is the point the text turns about. A 40 x 20 box at (100,100)
    // gives (100,100)-(140,120) for rotation 0, (100,60)-(120,100) for 1, (60,80)-(100,100) for 2
    // and (80,100)-(100,140) for 3.
    CPoint p1 = (rotation & 1) ? CPoint(box.left + h, box.top + w) : CPoint(box.left + w, box.top + h);
    if (GetPointCount() == 0) {
        AddPoint(p0);
        AddPoint(p1);
    } else {
        while (GetPointCount() < 2)
            AddPoint(p0);
        SetPoint(0, p0);
        SetPoint(1, p1);
    }
}

void CTextObject::SetLineWidth(int width)
{
    // With no display set, the width is stored but the corner stays where it is.
    SetLineWidthKeepingArea(width, m_pDisplay);
}

void CTextObject::SetNoLine(BOOL bNoLine)
{
    SetNoLineKeepingArea(bNoLine, m_pDisplay);
}

void CTextObject::AdjustForLineWidth(int delta)
{
    MoveCornerForOutline(delta, m_pDisplay);
}

void CTextObject::SetFillColor(COLORREF cr)
{
    m_crFill = cr;
#ifdef _WIN32
    InvalidateEdit();
#endif
}

BOOL CTextObject::SetFont(LOGFONT font)
{
    m_font = font;
#ifdef _WIN32
    if (m_bEditing)
        ApplyEditFont();
#endif
    return TRUE;
}

BOOL CTextObject::GetFont(LOGFONT* pFont)
{
    *pFont = m_font;
    return TRUE;
}

BOOL CTextObject::GetTextColor(COLORREF* pColor)
{
    *pColor = m_crText;
    return TRUE;
}

BOOL CTextObject::GetPointSize(int* pSize)
{
    *pSize = m_nPointSize;
    return TRUE;
}

BOOL CTextObject::SetTextColor(COLORREF cr)
{
    m_crText = cr;
#ifdef _WIN32
    InvalidateEdit();
#endif
    return TRUE;
}

BOOL CTextObject::SetPointSize(int size)
{
    m_nPointSize = size;
    return TRUE;
}

CRect CTextObject::GetEditRect(CPageDisplay* pDisplay)
{
    CRect c = GetNormalizedClientRect(pDisplay);
    if (!m_bNoLine) {
        CSize pen = ScaleSize(m_sizePen, pDisplay->GetZoom());
        c.DeflateRect(pen.cx, pen.cy);
    }
    // The object's and the display's quarter turns add up; an even sum leaves the text along the
    // client's horizontal, so the rectangle fits as it is.
    if (((m_nRotation + pDisplay->GetRotation()) & 1) == 0)
        return c;
    CPoint centre((c.left + c.right) / 2, (c.top + c.bottom) / 2);
    // Width and height change places about the centre: (100,100)-(140,300) has its centre at
    // (120,200) and becomes (20,180)-(220,220).
    CRect r(centre.x - c.Height() / 2, centre.y - c.Width() / 2, 0, 0);
    r.right = r.left + c.Height();
    r.bottom = r.top + c.Width();
    // Kept on the page image: its far edges, then its client origin.
    CRect image = pDisplay->GetClientImageRect();
    if (r.right > image.right)
        r.OffsetRect(image.right - r.right, 0);
    // Checked after the right edge, so a box wider than the image ends flush left and runs over on
    // the right. Top and bottom follow the same order.
    if (r.left < image.left)
        r.OffsetRect(image.left - r.left, 0);
    if (r.bottom > image.bottom)
        r.OffsetRect(0, image.bottom - r.bottom);
    if (r.top < image.top)
        r.OffsetRect(0, image.top - r.top);
    return r;
}

// Builds each line greedily, adding words until the measured extent reaches the width or the text
// or paragraph ends. With characters 1 wide and a width of 6, "aa bb cc" measures 2, 5, then 8, so
// the first line is "aa bb" with one break and "cc" starts the next.
std::vector<CTextObject::Line> CTextObject::LayoutText(const CString& text, int width, char breakChar,
                                                       Measurer& measurer)
{
    std::vector<Line> lines;
    LPCTSTR t = text;
    int length = text.GetLength();
    auto isEnd = [&](int i) { return i >= length || t[i] == '\r' || t[i] == '\n'; };
    int pos = 0;
    while (pos < length) {
        int s = pos, p = s, e = s, n = 0;
        CSize extent(0, 0);
        for (;;) {
            while (p < length && t[p] == breakChar)
                ++p;
            // e marks the start of the word being tried, the place to cut if that word does not
            // fit.
            e = p;
            while (p < length && t[p] != breakChar && t[p] != '\r' && t[p] != '\n')
                ++p;
            extent = measurer.GetExtent(t + s, p - s);
            ++n;
            if (extent.cx >= width || isEnd(p))
                break;
        }
        // n now counts the words before the last one measured; 0 means the line has a single word.
        --n;
        while (e > s && t[e - 1] == breakChar)
            --e;
        // A single word that is too wide is cut by characters. At least one is kept, so the outer
        // loop advances even when the width is smaller than a character.
        if (n == 0 && extent.cx > width) {
            while (extent.cx > width && p > s + 1) {
                --p;
                extent = measurer.GetExtent(t + s, p - s);
            }
        }
        // The line ends at p for a single word or a last word that fits; otherwise the last word
        // is left for the next line.
        int end = (n == 0 || (isEnd(p) && extent.cx <= width)) ? p : e;
        // The width is spread over the breaks the line holds (one fewer
        // than the words measured when the last one went to the next line).
        int breaks = 0;
        for (int i = s; i < end; ++i)
            breaks += t[i] == breakChar;
        // A line of one word gets no breaks to spread over, even when break characters stand
        // before it.
        Line line{s, end, n > 0 ? breaks : 0, 0, -1};
        if (end > s)
            line.width = measurer.GetExtent(t + s, end - s).cx;
        int k = 0;
        int at = end;
        // End characters are taken in pairs, so "\r\n" counts once and "\r\n\r\n" twice. A text
        // that begins with "\r\n" gives an empty first line.
        while (at < length && (t[at] == '\r' || t[at] == '\n')) {
            ++at;
            ++k;
            if (at < length && (t[at] == '\r' || t[at] == '\n'))
                ++at;
        }
        // A wrapped line has no end character but still moves down by one.
        line.advances = k == 0 ? 1 : k;
        lines.push_back(line);
        // Break characters at the wrap are skipped, so the next line starts with a word.
        while (at < length && t[at] == breakChar)
            ++at;
        pos = at;
    }
    return lines;
}
