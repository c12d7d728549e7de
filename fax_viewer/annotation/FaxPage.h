// One page of the fax document: its annotation objects in drawing order,
// and its images in a sub-storage of the document's working store, one
// stream per image ("Format %lu") with one format descriptor each. Copies
// of a page share the sub-storage; the document counts the holders of its
// name and the last one reverts and releases it. The page reaches the
// document only through CPageServices.
#pragma once

#include "DisplayLinks.h"
#include "Framework.h"
#include "MapStringToOb.h"
#include "MapWordToPtr.h"
#include "ObArray.h"
#include "PageServices.h"
#include "StringArray.h"

class CAnnotationObject;
class CDataFilter;
class CFormat;
class COleStreamFile;
class CPageDisplay;
#ifdef _WIN32
class CDC;
#endif

class CFaxPage : public CObject, public CDisplayPage
{
public:
    explicit CFaxPage(CPageServices* pDocument);
    ~CFaxPage() override;

    CPageServices* GetDocument() const { return m_pDocument; }

    // Annotation list (index 0 drawn first). Indexes out of range are
    // refused: NULL from GetObject, nothing done by Replace and Remove.
    int GetObjectCount() const override { return int(m_objects.GetSize()); }
    CAnnotationObject* GetObject(int i) const override;
    int AddObject(CAnnotationObject* pObject);
    int InsertObject(int i, CAnnotationObject* pObject);
    void ReplaceObject(int i, CAnnotationObject* pObject);
    void RemoveObject(int i);
#ifdef _WIN32
    void DrawObjects(CPageDisplay* pDisplay, CDC* pDC);
    int HitTestObjects(CPageDisplay* pDisplay, const CPoint& client);
#endif
    void CopyObjectsFrom(const CFaxPage* pSource);
    void SaveObjects(CFile* pFile);
    // On any failure the list stays empty and nothing is leaked.
    void LoadObjects(CFile* pFile);

    // Storage and images.
    void CreateStorage(LPCTSTR lpszName);
    void CopyFrom(const CFaxPage* pSource);
    const CString& GetStorageName() const { return m_strStorageName; }
    LPSTORAGE GetStorage() const { return m_lpStorage; }
    int GetImageCount() const { return int(m_imageKeys.GetSize()); }
    CFormat* GetFormat(int i) const;
    int AddFormat(CFormat* pFormat);
    CString NewFormatName();
    void ReserveFormatName(LPCTSTR lpszKey);
    CFormat* LookupFormat(LPCTSTR lpszKey) const;
    COleStreamFile* OpenImageStream(int i);
    COleStreamFile* CreateImageStream(int i);
    CDataFilter* OpenImage(int i) override;
    CDataFilter* CreateImage(int i);
    void ImportImage(CFile* pSource, CFormat* pSourceFormat, int i, CProgressDlg* pProgress);
    void ExportImage(CFile* pDest, CFormat* pDestFormat, int i, CProgressDlg* pProgress);
    CSize GetPageSize(int i) override;
    CSize GetResolution(int i) const;
    void ReleaseContents();
    // The open stream of a key, when this page keeps one (not a duplicate).
    COleStreamFile* PeekOpenStream(LPCTSTR lpszKey) const;

    // CDisplayPage: an in-place edit ended.
    void ObjectChanged(CAnnotationObject* pObject, BOOL bModified) override;

private:
    COleStreamFile* CachedStream(int i, BOOL bCreate);
    CDataFilter* WrapImage(int i, BOOL bCreate);
    void SendHint(LPARAM lHint, CAnnotationObject* pObject, int nIndex);

    CPageServices* m_pDocument;
    CObArray m_objects;
    CString m_strStorageName;
    LPSTORAGE m_lpStorage;
    CMapWordToPtr m_streams;
    DWORD m_nNextFormat;
    CStringArray m_imageKeys;
    CMapStringToOb m_formats;
};
