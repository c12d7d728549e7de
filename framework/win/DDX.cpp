// The standard exchange and validation routines of dialog data.
#include "Dialog.h"
#include "WinApp.h"
#include "FrameworkStrings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

// Skips the write when the text read back has the same length and content, which spares the
// control a repaint and an edit control its change notification. The buffer holds 255 characters
// and the terminator, hence the limit.
void AfxSetWindowText(HWND hWndCtrl, LPCTSTR lpszNew)
{
    int nNewLen = lstrlen(lpszNew);
    TCHAR szOld[256];
    // Short texts are compared first; long ones are simply set.
    if (nNewLen > 255 || ::GetWindowText(hWndCtrl, szOld, 256) != nNewLen || lstrcmp(szOld, lpszNew) != 0)
        ::SetWindowText(hWndCtrl, lpszNew);
}

namespace
{
// The extra character is room for the terminator. ReleaseBuffer then sets the length from the text
// actually copied, as GetWindowTextLength may report more than that.
CString ControlText(HWND hWndCtrl)
{
    CString text;
    int nLen = ::GetWindowTextLength(hWndCtrl);
    ::GetWindowText(hWndCtrl, text.GetBuffer(nLen + 1), nLen + 1);
    text.ReleaseBuffer();
    return text;
}

// The whole text, blanks around it allowed, must be one number in range.
bool ParseSigned(LPCTSTR text, long long minVal, long long maxVal, long long& value)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    if (*text == 0)
        return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE)
        return false;
    // Only blanks may follow the digits: "42 " gives 42, while "42x" stops at the x and fails. The
    // output value is written on success only.
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != 0 || v < minVal || v > maxVal)
        return false;
    value = v;
    return true;
}

bool ParseUnsigned(LPCTSTR text, unsigned long long maxVal, unsigned long long& value)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    // strtoull accepts a minus sign and wraps the result, so "-18446744073709551615" would come
    // out as 1. The sign is therefore refused before the conversion.
    if (*text == '-' || *text == 0)
        return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text, &end, 10);
    if (end == text || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != 0 || v > maxVal)
        return false;
    value = v;
    return true;
}

// Does not return normally: Fail ends by throwing, after the message has been shown and the focus
// set.
void FailWithMessage(CDataExchange* pDX, UINT nIDPrompt)
{
    AfxMessageBox(nIDPrompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Shared body of the signed DDX_Text overloads. PrepareEditCtrl runs first because Fail uses the
// control it records. On bad input the exception leaves before the assignment, so the member keeps
// its previous value.
template <class T>
void ExchangeSigned(CDataExchange* pDX, int nIDC, T& value, long long minVal, long long maxVal, UINT nIDPrompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        long long v = 0;
        if (!ParseSigned(ControlText(hWndCtrl), minVal, maxVal, v))
            FailWithMessage(pDX, nIDPrompt);
        // The narrowing cast loses nothing, because ParseSigned has held v to the limits given for
        // T.
        value = (T)v;
    }
    else
    {
        CString text;
        // Widening to long long matches the format and makes a BYTE print as a number, not as a
        // character.
        text.Format(_T("%lld"), (long long)value);
        AfxSetWindowText(hWndCtrl, text);
    }
}

// Unsigned counterpart of ExchangeSigned, with the same order of steps. It needs no lower limit,
// as ParseUnsigned refuses a minus sign.
template <class T>
void ExchangeUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long maxVal, UINT nIDPrompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        unsigned long long v = 0;
        if (!ParseUnsigned(ControlText(hWndCtrl), maxVal, v))
            FailWithMessage(pDX, nIDPrompt);
        value = (T)v;
    }
    else
    {
        CString text;
        text.Format(_T("%llu"), (unsigned long long)value);
        AfxSetWindowText(hWndCtrl, text);
    }
}

void FailRange(CDataExchange* pDX, UINT nIDPrompt, LPCTSTR lpszMin, LPCTSTR lpszMax)
{
    CString prompt;
    AfxFormatString2(prompt, nIDPrompt, lpszMin, lpszMax);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

// The DDV functions pass T as the widest type of their kind, so one comparison serves all sizes.
// Both limits are inclusive, and bSigned must agree with T because it picks the format of the
// limits in the message.
template <class T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, bool bSigned)
{
    // Values are shown as they are; only what the user enters is checked.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString low, high;
    if (bSigned)
    {
        low.Format(_T("%lld"), (long long)minVal);
        high.Format(_T("%lld"), (long long)maxVal);
    }
    else
    {
        low.Format(_T("%llu"), (unsigned long long)minVal);
        high.Format(_T("%llu"), (unsigned long long)maxVal);
    }
    FailRange(pDX, AFX_IDP_PARSE_INT_RANGE, low, high);
}
}

// Binds the object to its control once. Later exchanges return before PrepareCtrl, so they leave
// the last recorded control unchanged.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != nullptr)
        return;     // attached by an earlier exchange
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

// A byte goes through the signed path with limits 0 and 255, so both "-1" and "256" bring up the
// byte message.
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    ExchangeSigned(pDX, nIDC, value, 0, 255, AFX_IDP_PARSE_BYTE);
}

void DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    ExchangeSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeSigned(pDX, nIDC, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeUnsigned(pDX, nIDC, value, UINT_MAX, AFX_IDP_PARSE_UINT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    ExchangeUnsigned(pDX, nIDC, value, 0xFFFFFFFFull, AFX_IDP_PARSE_UINT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ControlText(hWndCtrl);
    else
        AfxSetWindowText(hWndCtrl, value);
}

// The states are 0 for unchecked, 1 for checked and 2 for indeterminate. Any other value is shown
// as unchecked.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0);
    else
        ::SendMessage(hWndCtrl, BM_SETCHECK, (value >= 0 && value <= 2) ? value : 0, 0);
}

// nIDC is the first radio button of a group; value is the index of the
// checked one, -1 when none is.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // Counts radio buttons only, so other controls between them do not shift the index: for
    // button, button, label, button, the last one is 2. When loading, -1 matches no index and
    // clears every button in the group.
    int iButton = 0;
    do
    {
        if (::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
        {
            if (pDX->m_bSaveAndValidate)
            {
                if (::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0) != 0)
                    value = iButton;
            }
            else
            {
                ::SendMessage(hWndCtrl, BM_SETCHECK, iButton == value, 0);
            }
            ++iButton;
        }
        // The walk ends at the next sibling with WS_GROUP or after the last one. The test comes
        // after the step because the first button normally carries WS_GROUP itself and would end
        // the loop at once.
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != nullptr && !(::GetWindowLongPtr(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

// No selection reads as CB_ERR, which is -1, and writing -1 clears the selection, so the value
// survives both directions.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0);
    else
        ::SendMessage(hWndCtrl, CB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        if (::GetWindowTextLength(hWndCtrl) > 0)
        {
            value = ControlText(hWndCtrl);
            return;
        }
        // A drop-down list has no edit text: take the selected item.
        int nIndex = (int)::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0);
        // Emptied first, so that no selection, an empty item or a failed length query all yield an
        // empty string.
        value.Empty();
        if (nIndex != CB_ERR)
        {
            // The length excludes the terminator, hence one more character in the buffer.
            int nLen = (int)::SendMessage(hWndCtrl, CB_GETLBTEXTLEN, nIndex, 0);
            if (nLen > 0)
            {
                ::SendMessage(hWndCtrl, CB_GETLBTEXT, nIndex, (LPARAM)value.GetBuffer(nLen + 1));
                value.ReleaseBuffer();
            }
        }
    }
    else if (::SendMessage(hWndCtrl, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value) == CB_ERR)
    {
        // No item begins with the text: it goes to the edit (a drop-down list ignores it).
        AfxSetWindowText(hWndCtrl, value);
    }
}

// Differs from DDX_CBString only when loading: "Ab" does not select an item "Abc" here, as the
// whole item must match, though case is ignored.
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        DDX_CBString(pDX, nIDC, value);
        return;
    }
    int i = (int)::SendMessage(hWndCtrl, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
    if (i < 0)
        AfxSetWindowText(hWndCtrl, value);
    else
        ::SendMessage(hWndCtrl, CB_SETCURSEL, i, 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0);
    else
        ::SendMessage(hWndCtrl, LB_SETCURSEL, (WPARAM)index, 0);
}

// Saving takes the text of the selected item, or an empty string if there is none. Loading selects
// the first item that begins with the value and clears the selection if none does.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        int nIndex = (int)::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0);
        value.Empty();
        if (nIndex != LB_ERR)
        {
            int nLen = (int)::SendMessage(hWndCtrl, LB_GETTEXTLEN, nIndex, 0);
            ::SendMessage(hWndCtrl, LB_GETTEXT, nIndex, (LPARAM)value.GetBuffer(nLen + 1));
            value.ReleaseBuffer();
        }
    }
    else if (::SendMessage(hWndCtrl, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value) == LB_ERR)
    {
        ::SendMessage(hWndCtrl, LB_SETCURSEL, (WPARAM)-1, 0);
    }
}

// Call it right after the DDX_Text of the same control, since both the failure focus and the
// typing limit go to the last control prepared. A text of exactly nChars passes. The limit
// restrains typing but does not shorten text already there, so saving still checks the length.
void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars)
{
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars)
    {
        CString count, prompt;
        count.Format(_T("%d"), nChars);
        AfxFormatString1(prompt, AFX_IDP_PARSE_STRING_SIZE, count);
        AfxMessageBox(prompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
        pDX->Fail();
    }
    else if (pDX->m_hWndLastControl != nullptr && pDX->m_bEditLastControl)
    {
        ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, nChars, 0);
    }
}

// Like the other range checks, it must follow the exchange of its own control, so that a failure
// puts the focus there.
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    CheckRange<long long>(pDX, value, minVal, maxVal, true);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckRange<long long>(pDX, value, minVal, maxVal, true);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckRange<long long>(pDX, value, minVal, maxVal, true);
}

// Uses the unsigned type and format, so limits above INT_MAX are compared and shown as positive
// numbers.
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange<unsigned long long>(pDX, value, minVal, maxVal, false);
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    CheckRange<unsigned long long>(pDX, value, minVal, maxVal, false);
}
