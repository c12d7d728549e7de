/*
 * Finds the text for an id, first in the program's string resources and then in a built-in table.
 */
#include "ExtRes.h"

namespace {

struct ExtText {
    UINT nID;
    LPCTSTR text;
};

// A filter text keeps its closing "||", which CFileDialog turns into the double NUL that ends the
// list.
const ExtText kExtTexts[] = {
    {AFX_IDP_FAILED_TO_START_PRINT, _T("Could not start print job.")},
    {AFX_IDS_PRINTONPORT, _T("on %1")},
    {AFX_IDS_PRINTFILTER, _T("Printer Files (*.prn)|*.prn|All Files (*.*)|*.*||")},
    {AFX_IDS_PRINTCAPTION, _T("Print to File")},
    {AFX_IDS_PRINTDEFAULTEXT, _T("prn")},
    {AFX_IDS_PRINTDEFAULT, _T("Output.prn")},
    {AFX_IDS_PRINTTOFILE, _T("Print to File")},
    {ID_INDICATOR_EXT, _T("EXT")},
    {ID_INDICATOR_CAPS, _T("CAP")},
    {ID_INDICATOR_NUM, _T("NUM")},
    {ID_INDICATOR_SCRL, _T("SCRL")},
    {ID_INDICATOR_OVR, _T("OVR")},
    {ID_INDICATOR_REC, _T("REC")},
};

}

CString AfxExtString(UINT nID)
{
    CString text;
    if (AfxLoadString(nID, text))
        return text;
    for (const ExtText& entry : kExtTexts) {
        if (entry.nID == nID)
            return entry.text;
    }
    // An id found in neither place gives an empty string, not an error.
    return CString();
}
