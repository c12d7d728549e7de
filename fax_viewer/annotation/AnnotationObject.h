// The base of every annotation a user draws on a fax page: an outline, a
// fill and a list of points in document coordinates (page pixels), turned
// against the page by a number of quarter turns. It draws itself through a
// page display, gives inverted tracking feedback, offers eight grip handles
// on its bounds, hit-tests pixel by pixel, clones itself and stores itself
// in an archive (the stored form of .fax annotation chunks and of the "Fax
// Annotation" clipboard block; see AnnotationStore.h).
//
// Points are kept as the stored form keeps them: x in the low and y in the
// high 16 bits of a DWORD, both signed. Coordinates outside -32768..32767
// are held to that range instead of wrapping around.
#pragma once

#include "CmdTarget.h"
#include "DWordArray.h"
#include "DisplayLinks.h"
#include "Framework.h"
#ifdef _WIN32
#include "Gdi.h"
#endif

#include <vector>

class CPageDisplay;
#ifdef _WIN32
class CEdit;
#endif

#ifdef _WIN32
#include "AfxRes.h"
#else
// The class library's tracker cursors.
#define AFX_IDC_TRACKNWSE 30983
#define AFX_IDC_TRACKNESW 30984
#define AFX_IDC_TRACKNS 30985
#define AFX_IDC_TRACKWE 30986
#define AFX_IDC_TRACK4WAY 30987
#endif

class CAnnotationObject : public CCmdTarget
{
    DECLARE_SERIAL(CAnnotationObject)
public:
    CAnnotationObject();
    ~CAnnotationObject() override;

    void Serialize(CArchive& ar) override;
    // Storing writes `current`; loading reads a version byte and throws
    // badSchema when it lies outside minimum..current.
    static int SerializeVersion(CArchive& ar, int current, int minimum);

    // Points.
    void AddPoint(POINT pt) { m_points.Add(PackPoint(pt)); }
    CPoint GetPoint(int i) const { return UnpackPoint(m_points.GetAt(i)); }
    void SetPoint(int i, POINT pt) { m_points.SetAt(i, PackPoint(pt)); }
    int GetPointCount() const { return int(m_points.GetSize()); }
    void RemovePoint(int i) { m_points.RemoveAt(i); }
    static DWORD PackPoint(POINT pt);
    static CPoint UnpackPoint(DWORD packed);

    // Attributes.
    void SetPage(CDisplayPage* pPage) { m_pPage = pPage; }
    CDisplayPage* GetPage() const { return m_pPage; }
    int GetRotation() const { return m_nRotation; }
    void SetRotation(int rotation) { m_nRotation = rotation & 3; }
    COLORREF GetLineColor() const { return m_crLine; }
    void SetLineColor(COLORREF cr) { m_crLine = cr; }
    CPoint GetPenWidth() const { return CPoint(m_sizePen.cx, m_sizePen.cy); }
    BOOL IsNoLine() const { return m_bNoLine; }
    BOOL IsNoFill() const { return m_bNoFill; }
    void SetNoFill(BOOL bNoFill) { m_bNoFill = bNoFill; }
    COLORREF GetFillColor() const { return m_crFill; }

    static CSize GetHandleSize() { return s_sizeHandle; }

    virtual CRect GetClientRect(CPageDisplay* pDisplay);
#ifdef _WIN32
    virtual void DrawShape(CPageDisplay* pDisplay, CDC* pDC);
#endif
    virtual CAnnotationObject* Clone();
    virtual void SetNoLine(BOOL bNoLine);
    virtual void SetLineWidth(int width);
    virtual void SetFillColor(COLORREF cr);
    virtual BOOL GetFont(LOGFONT* pFont);
    virtual BOOL GetTextColor(COLORREF* pColor);
    virtual BOOL GetPointSize(int* pSize);
    virtual BOOL SetFont(LOGFONT font);
    virtual BOOL SetTextColor(COLORREF cr);
    virtual BOOL SetPointSize(int size);
    virtual BOOL GetTransparent(BOOL* pTransparent);
    virtual BOOL SetTransparent(BOOL bTransparent);
    virtual BOOL GetTransparentColor(COLORREF* pColor);
    virtual BOOL SetTransparentColor(COLORREF cr);
    virtual BOOL GetReverse(BOOL* pReverse);
    virtual BOOL SetReverse(BOOL bReverse);
    virtual BOOL GetHighlightColor(COLORREF* pColor);
    virtual BOOL SetHighlightColor(COLORREF cr);
    virtual BOOL GetSizeMode(int* pMode);
    virtual BOOL SetSizeMode(int mode);
    virtual BOOL HasBitmap();
    virtual void Rotate(CPageDisplay* pDisplay, int previousRotation);
    virtual CRect GetBounds();
    virtual void SetBounds(const CRect& rect);
#ifdef _WIN32
    virtual void Draw(CPageDisplay* pDisplay, CDC* pDC);
    virtual void DrawTracking(CPageDisplay* pDisplay, CDC* pDC);
    virtual void DrawTrackingPoint(CPageDisplay* pDisplay, CDC* pDC, int index);
    virtual void DrawHandles(CPageDisplay* pDisplay, CDC* pDC);
#endif
    virtual int GetHandleCount();
    virtual CPoint GetHandle(int i);
    virtual void MoveHandleTo(int i, const CPoint& pt);
    virtual BOOL SetHandleCursor(CPageDisplay* pDisplay, int i);
    virtual int HitTestHandle(CPageDisplay* pDisplay, const CPoint& client);
    virtual void Invalidate(CPageDisplay* pDisplay);
    virtual CRect GetHitRect(CPageDisplay* pDisplay, const CPoint& client);
#ifdef _WIN32
    virtual BOOL HitTest(CPageDisplay* pDisplay, const CPoint& client);
#endif
    virtual BOOL BeginEdit(CPageDisplay* pDisplay);
    virtual void EndEdit();
#ifdef _WIN32
    virtual CEdit* GetEditCtrl();
    virtual BOOL RealizePalette(CDC* pDC, BOOL bBackground, UINT* pChanged);
#endif

    // How the tracker cursors are shown; tests put a recorder here.
    typedef void (*CursorSetter)(UINT nCursorId);
    static void SetCursorSetter(CursorSetter setter);

protected:
    static void ShowTrackerCursor(UINT nCursorId);
    // The scaled pen of the display: x and y exchanged on odd rotations.
    CSize GetScaledPen(CPageDisplay* pDisplay) const;
    // Half the scaled pen width rounded up, exchanged on odd rotations.
    CSize GetHalfScaledPen(CPageDisplay* pDisplay) const;
    void CopyBaseTo(CAnnotationObject* pClone) const;
    // The client rectangle grown by half the scaled pen (lines, freehand
    // lines and polygons, whose pen is centred on the points).
    CRect GetPenGrownClientRect(CPageDisplay* pDisplay);
    std::vector<POINT> GetClientPoints(CPageDisplay* pDisplay);
#ifdef _WIN32
    // Inverts the lines through the points of `path`, with the DC's pen.
    void InvertPath(CPageDisplay* pDisplay, CDC* pDC, const std::vector<int>& path);
#endif

    CDisplayPage* m_pPage;
    BOOL m_bNoLine;
    CSize m_sizePen;
    COLORREF m_crLine;
    BOOL m_bNoFill;
    COLORREF m_crFill;
    CDWordArray m_points;
    int m_nRotation;

    static CSize s_sizeHandle;
};
