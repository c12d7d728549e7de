// A dialog template's initialisation data: records of (control id, message,
// length, bytes) ended by a zero id. Resource compilers write the list and
// combo box "add string" messages with their 16-bit numbers.
#include "Wnd.h"
#include "WinApp.h"

namespace
{
const LPCTSTR kDlgInitType = MAKEINTRESOURCE(240);
const WORD kOldListAddString = 0x0401;
const WORD kOldComboAddString = 0x0403;

UINT AddStringMessage(WORD nMsg)
{
    switch (nMsg)
    {
    case kOldListAddString:
    case LB_ADDSTRING:
        return LB_ADDSTRING;
    case kOldComboAddString:
    case CB_ADDSTRING:
        return CB_ADDSTRING;
    default:
        return 0;
    }
}

// The record's text up to its terminator, or all of it when it has none.
CString RecordText(const BYTE* pText, DWORD cbText)
{
    DWORD length = 0;
    while (length < cbText && pText[length] != 0)
        ++length;
    return CString((LPCSTR)pText, (int)length);
}
}

BOOL CWnd::ExecuteDlgInit(LPCTSTR lpszResourceName)
{
    if (lpszResourceName == nullptr)
        return TRUE;
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResource(hInst, lpszResourceName, kDlgInitType);
    if (hResource == nullptr)
        return TRUE;    // a template without initialisation data
    HGLOBAL hData = ::LoadResource(hInst, hResource);
    const void* pData = hData != nullptr ? ::LockResource(hData) : nullptr;
    if (pData == nullptr)
        return FALSE;
    return ExecuteDlgInit(pData, ::SizeofResource(hInst, hResource));
}

BOOL CWnd::ExecuteDlgInit(const void* pData, DWORD cbData)
{
    const BYTE* pNext = static_cast<const BYTE*>(pData);
    const BYTE* pEnd = pNext + cbData;
    const size_t kHeader = sizeof(WORD) + sizeof(WORD) + sizeof(DWORD);
    while ((size_t)(pEnd - pNext) >= sizeof(WORD))
    {
        WORD nIDC;
        memcpy(&nIDC, pNext, sizeof nIDC);
        if (nIDC == 0)
            return TRUE;
        if ((size_t)(pEnd - pNext) < kHeader)
            return FALSE;
        WORD nMsg;
        DWORD cbText;
        memcpy(&nMsg, pNext + sizeof(WORD), sizeof nMsg);
        memcpy(&cbText, pNext + 2 * sizeof(WORD), sizeof cbText);
        pNext += kHeader;
        if (cbText > (DWORD)(pEnd - pNext))
            return FALSE;
        UINT nAddString = AddStringMessage(nMsg);
        if (nAddString != 0)
        {
            CString text = RecordText(pNext, cbText);
            if (::SendDlgItemMessage(m_hWnd, nIDC, nAddString, 0, (LPARAM)(LPCTSTR)text) < 0)
                return FALSE;   // the control refused the string
        }
        pNext += cbText;
    }
    return TRUE;    // data that ends without its zero id has still been read whole
}
