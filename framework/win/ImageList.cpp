/*
 * Wraps image list handles: both ways of creating one end in Attach, which destroys the previous
 * list, and FromHandle lends temporary wrappers that never destroy theirs.
 */
#include "Controls.h"
#include "TempMap.h"
#include "WinApp.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

typedef CTempMap<HIMAGELIST, CImageList> CImageListTempMap;

static CImageList* MakeTempImageList(HIMAGELIST hImageList)
{
    CImageList* pList = new CImageList;
    pList->m_hImageList = hImageList;
    return pList;
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    return CImageListTempMap::Lookup(hImageList, MakeTempImageList);
}

void CImageList::DeleteTempMap()
{
    // Clearing the handle means the wrapper has nothing left to destroy when it is deleted.
    CImageListTempMap::DeleteAll([](CImageList* pList) { pList->m_hImageList = nullptr; });
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // A failed creation arrives here as null and leaves the current list untouched.
    if (hImageList == nullptr)
        return FALSE;
    DeleteImageList();
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    m_hImageList = nullptr;
    return hImageList;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    // The number of images follows from the bitmap's width: 64 pixels with cx 16 gives 4. Pixels
    // of colour crMask become transparent.
    return Attach(ImageList_LoadImage(AfxGetResourceHandle(), lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP,
                                      LR_CREATEDIBSECTION));
}
