// A text annotation: a rectangle that holds a multi-line text in a font
// and colour of its own. The text is word-wrapped inside the box at the
// page's own scale, so that line breaks do not move with the zoom, and
// each line is drawn with the zoomed font, spread to the zoomed width of
// its 1:1 layout. It keeps its reading direction against the page (drawn
// with the escapement of the object's rotation against the display's) and
// is edited in place through a multi-line edit control over the box.
#pragma once

#include "RectangleObject.h"
#include "String.h"
#ifdef _WIN32
#include "SubclassedEdit.h"
#endif

#include <vector>

class CTextObject : public CRectangleObject
{
    DECLARE_SERIAL(CTextObject)
public:
    CTextObject();
    ~CTextObject() override;

    void Serialize(CArchive& ar) override;
    CAnnotationObject* Clone() override;
    void SetNoLine(BOOL bNoLine) override;
    void SetLineWidth(int width) override;
    void SetFillColor(COLORREF cr) override;
    BOOL GetFont(LOGFONT* pFont) override;
    BOOL GetTextColor(COLORREF* pColor) override;
    BOOL GetPointSize(int* pSize) override;
    BOOL SetFont(LOGFONT font) override;
    BOOL SetTextColor(COLORREF cr) override;
    BOOL SetPointSize(int size) override;
#ifdef _WIN32
    void Draw(CPageDisplay* pDisplay, CDC* pDC) override;
    void DrawHandles(CPageDisplay* pDisplay, CDC* pDC) override;
    BOOL HitTest(CPageDisplay* pDisplay, const CPoint& client) override;
#endif
    BOOL BeginEdit(CPageDisplay* pDisplay) override;
    void EndEdit() override;
#ifdef _WIN32
    CEdit* GetEditCtrl() override;
#endif

    void InitFromView(CDisplayView* pView);
    void SetText(const CString& text) { m_strText = text; }
    const CString& GetText() const { return m_strText; }
    BOOL IsEditing() const { return m_bEditing; }
    // Places the box for a display rotation (see the text tool).
    void SetTextRect(CRect& box, int rotation);
    // Keeps the text area when the outline changes by `delta`.
    void AdjustForLineWidth(int delta);
    // The edit control's rectangle on a display.
    CRect GetEditRect(CPageDisplay* pDisplay);

    // Measures text in the reference font (page pixels at 1:1).
    class Measurer
    {
    public:
        virtual ~Measurer() = default;
        virtual CSize GetExtent(LPCTSTR text, int count) = 0;
    };
    // One laid-out line: characters start .. end - 1, the break characters
    // it holds to spread the width over (none for a single word), and the
    // line advances after it.
    struct Line {
        int start;
        int end;
        int breaks;
        int advances;
        int width;   // reference extent; -1 for an empty line
    };
    // Word-wraps `text` into lines no wider than `width`, breaking at
    // `breakChar`; every line but an empty one keeps at least one character.
    static std::vector<Line> LayoutText(const CString& text, int width, char breakChar, Measurer& measurer);

protected:
    CPageDisplay* m_pDisplay;
#ifdef _WIN32
    CSubclassedEdit m_edit;
#endif
    CString m_strText;
    LOGFONT m_font;
#ifdef _WIN32
    HFONT m_hEditFont;
#endif
    BOOL m_bEditing;
    COLORREF m_crText;
    int m_nPointSize;

#ifdef _WIN32
    void InvalidateEdit();
    // A font scaled to the remembered display for the edit control; the
    // old one stays when it cannot be made.
    void ApplyEditFont();
    void OnEditClear();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditUndo();
    void OnUpdateNeedSelection(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
#endif
};
