// The document's file dialog, offering the registered file types.
#include "FaxDoc.h"

#include "FaxFileDialog.h"
#include "FaxViewerApp.h"
#include "FileDialogText.h"
#include "FileFilter.h"
#include "PtrArray.h"
#include "resources/FaxDocResources.h"

#include <memory>
#include <string>

namespace {

// The part before the last backslash; a bare file name gives an empty string, which leaves the
// starting folder to the dialog.
CString FolderOf(const CString& path)
{
    int slash = path.ReverseFind('\\');
    return slash > 0 ? path.Left(slash) : CString();
}

// A dot counts only after the last backslash: "C:\a.b\page" has no extension, "page.fax" gives
// "fax".
CString ExtensionOf(const CString& name)
{
    int slash = name.ReverseFind('\\');
    int dot = name.ReverseFind('.');
    return dot > slash ? name.Mid(dot + 1) : CString();
}

} // namespace

// Asks for a file name and, if ppFilter is given, for the filter of the chosen type. Both outputs
// stay untouched on a cancel or a refused name. The filter returned is either the document's own
// or a new one the caller must delete, so callers compare pointers first.
BOOL CFaxDoc::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               int nPages, CFileFilter** ppFilter)
{
    CFaxFileDialog dialog(bOpenFileDialog, NULL, NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, NULL, NULL);
    CString title;
    title.LoadString(nIDSTitle);

    // The filter text: description NUL pattern NUL per offered type.
    std::string filter;
    // Runs parallel to the filter text: the dialog's index n, counted from 1, belongs to entry n -
    // 1.
    CPtrArray offered;
    int defaultType = 0;
    CString defaultExt;
    const CPtrList& classes = m_registry.GetFileFilterClasses();
    for (POSITION pos = classes.GetHeadPosition(); pos != NULL;) {
        CRuntimeClass* pClass = (CRuntimeClass*)classes.GetNext(pos);
        std::unique_ptr<CFileFilter> probe(static_cast<CFileFilter*>(pClass->CreateObject()));
        // Saving three pages offers just writable types that hold several pages; a single page may
        // go to any writable type.
        BOOL bOffered = bOpenFileDialog
                            ? probe->HasCapability(CFileFilter::capOpen)
                            : probe->HasCapability(CFileFilter::capWrite) &&
                                  (nPages < 2 || probe->HasCapability(CFileFilter::capMultiPage));
        if (!bOffered)
            continue;
        CString description = probe->GetFilterString(bOpenFileDialog ? 0 : 2);
        CString extension = probe->GetFilterString(bOpenFileDialog ? 1 : 3);
        if (description.IsEmpty() || extension.IsEmpty())
            continue;
        filter += (LPCTSTR)description;
        // The NUL is added as a single character, because appending a C string would stop before
        // it. An entry ends up as "Fax", NUL, "*.fax", NUL.
        filter += '\0';
        filter += "*";
        filter += (LPCTSTR)extension;
        filter += '\0';
        offered.Add(pClass);
        // The first offered type is the default until the document's own type turns up and takes
        // over.
        if (offered.GetSize() == 1 || (m_pFileFilter != NULL && pClass == m_pFileFilter->GetRuntimeClass())) {
            defaultType = int(offered.GetSize());
            defaultExt = extension[0] == '.' ? extension.Mid(1) : extension;
        }
    }
    // This entry has no counterpart in the offered list, so choosing it gives an index one past
    // the list's size.
    if (bOpenFileDialog) {
        CString all;
        all.LoadString(IDS_ALL_FILES_FILTER);
        filter += (LPCTSTR)all;
        filter += '\0';
        filter += "*.*";
        filter += '\0';
    }
    // The dialog needs an extra NUL to find the end of the list.
    filter += '\0';

    dialog.m_ofn.Flags |= lFlags;
    // The dialog keeps bare pointers to the text, extension, title and folder, so these locals
    // must stay alive and unchanged until DoModal returns.
    dialog.m_ofn.lpstrFilter = filter.data();
    dialog.m_ofn.nFilterIndex = DWORD(defaultType);
    if (!defaultExt.IsEmpty())
        dialog.m_ofn.lpstrDefExt = defaultExt;
    lstrcpyn(dialog.m_szFileName, fileName, _MAX_PATH);
    dialog.m_ofn.lpstrTitle = title;

    CFaxViewerApp* pApp = dynamic_cast<CFaxViewerApp*>(AfxGetApp());
    BOOL bScanMode = pApp != NULL && pApp->IsScanMode();
    CString folder;
    // Without a proposed name the dialog starts in the document's folder, or else in the out box
    // when scanning and the in box otherwise.
    if (fileName.IsEmpty()) {
        if (!GetPathName().IsEmpty())
            folder = FolderOf(GetPathName());
        else if (pApp != NULL)
            bScanMode ? pApp->GetOutBoxPath(folder) : pApp->GetInBoxPath(folder);
    } else if (bScanMode && pApp != NULL) {
        pApp->GetOutBoxPath(folder);
    }
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;

    if (dialog.DoModal() != IDOK)
        return FALSE;
    CString chosen = dialog.m_ofn.lpstrFile;
    int type = int(dialog.m_ofn.nFilterIndex);
    // The ".FAX" rule holds also where the dialog ran without its hook.
    if (!bOpenFileDialog && type >= 1 && type <= offered.GetSize() &&
        IsRefusedFaxName(FALSE, ExtensionOf(chosen), FilterPatternExtension(FilterPatternAt(filter.data(), type - 1), NULL))) {
        AfxMessageBox(IDS_FAX_NEEDS_FAX_EXT, MB_OK);
        return FALSE;
    }
    fileName = chosen;
    if (ppFilter != NULL && offered.GetSize() > 0) {
        // An index outside the offered types, as from the all-files entry, falls back to the first
        // type.
        int index = type >= 1 && type <= offered.GetSize() ? type - 1 : 0;
        CRuntimeClass* pClass = (CRuntimeClass*)offered.GetAt(index);
        if (m_pFileFilter != NULL && m_pFileFilter->GetRuntimeClass() == pClass)
            *ppFilter = m_pFileFilter;
        else
            *ppFilter = static_cast<CFileFilter*>(pClass->CreateObject());
    }
    return TRUE;
}
