/*
 * Builds the status pane texts by cutting a template after a marker character and appending the
 * value, and turns list picks into actions. The functions keep no state, so each result depends on
 * the arguments alone.
 */
#include "PaneTexts.h"

CString CutTemplateAfter(const CString& strTemplate, char ch, int nKeep)
{
    int at = strTemplate.Find(ch);
    if (at < 0)
        return strTemplate;
    // For "ab= cd" with '=' and 1, at is 2 and end is 4, which leaves "ab= ".
    int end = at + 1 + nKeep;
    return strTemplate.Left(end < strTemplate.GetLength() ? end : strTemplate.GetLength());
}

CString PanePageText(const CString& strTemplate, int nCurrent, int nCount)
{
    // A current page of -1 shows as 0 while there are pages.
    CString text;
    if (nCount > 0)
        text.Format(strTemplate, nCurrent + 1, nCount);
    else
        text.Format(strTemplate, 0, 0);
    return text;
}

CString PaneZoomText(const CString& strTemplate, const CString& strZoom)
{
    return CutTemplateAfter(strTemplate, ':', 2) + strZoom;
}

CString PaneLineWidthText(const CString& strTemplate, BOOL bCommon, int nWidth)
{
    CString text = CutTemplateAfter(strTemplate, '=', 1);
    if (bCommon)
    {
        CString number;
        number.Format("%d", nWidth == 0 ? 1 : nWidth);
        text += number;
    }
    return text;
}

CString PaneColorText(const CString& strTemplate, BOOL bNone)
{
    return bNone ? strTemplate : CutTemplateAfter(strTemplate, '=', 0);
}

CString PaneFontText(BOOL bCommonSize, int nPointSize, const CString& strPt, BOOL bCommonFace,
                     const CString& strFace)
{
    CString text;
    if (bCommonSize)
    {
        // The space belongs to the number; a space before the face has to come from strPt.
        text.Format("%d ", nPointSize);
        text += strPt;
    }
    if (bCommonFace)
        text += strFace;
    return text;
}

ZoomPick ZoomPickAction(int nIndex, int& nPerMille)
{
    static const int ratios[] = { 250, 500, 750, 1000 };
    nPerMille = 0;
    if (nIndex < 0 || nIndex >= ZOOM_CHOICES)
        return zoomPickNothing;
    // Entry 6 gives ratios[1], which is 500.
    if (nIndex >= 5 && nIndex <= 8)
    {
        nPerMille = ratios[nIndex - 5];
        return zoomPickRatio;
    }
    // Entries 0 to 4 equal their enum values, so the list order and ZoomPick must change together.
    return nIndex == 9 ? zoomPickDialog : (ZoomPick)nIndex;
}

BOOL LineWidthPick(int nIndex, int& nWidth, BOOL& bIgnore)
{
    bIgnore = nIndex < 0;
    if (bIgnore || nIndex >= 10)
        return FALSE;
    // Entry 3 gives width 4; on FALSE nWidth keeps its old value.
    nWidth = nIndex + 1;
    return TRUE;
}
