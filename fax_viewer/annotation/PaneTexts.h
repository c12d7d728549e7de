// The texts of the view's status panes and what a pick in a pane's list
// means, apart from the windows: built from the string-table templates.
#pragma once

#include "String.h"
#include "WinTypes.h"

// The template up to and including ch and nKeep characters after it; the
// whole template when it holds no ch.
CString CutTemplateAfter(const CString& strTemplate, char ch, int nKeep);
// "Page %d of %d" with the current page (0-based) and the count; 0 and 0
// without pages, when the pane is disabled.
CString PanePageText(const CString& strTemplate, int nCurrent, int nCount);
CString PaneZoomText(const CString& strTemplate, const CString& strZoom);
// Nothing after "= " when the selection's widths differ; 0 shows as 1.
CString PaneLineWidthText(const CString& strTemplate, BOOL bCommon, int nWidth);
// The whole template ("... = None") for no colour, else up to the "=".
CString PaneColorText(const CString& strTemplate, BOOL bNone);
CString PaneFontText(BOOL bCommonSize, int nPointSize, const CString& strPt, BOOL bCommonFace,
                     const CString& strFace);

// A pick in the zoom list.
enum ZoomPick
{
    zoomPickNothing = -1,
    zoomPickFitWidth,
    zoomPickFitHeight,
    zoomPickZoomIn,
    zoomPickZoomOut,
    zoomPickThumbnails,
    zoomPickRatio,
    zoomPickDialog
};
const int ZOOM_CHOICES = 10;
// The action of entry nIndex; for zoomPickRatio, the ratio's numerator
// over 1000.
ZoomPick ZoomPickAction(int nIndex, int& nPerMille);
// A pick in the width list: TRUE with the width, FALSE for the dialog.
// bIgnore is set for a pick without a selection, which changes nothing.
BOOL LineWidthPick(int nIndex, int& nWidth, BOOL& bIgnore);
