/*
 * Finds a filter by trial over two ordered lists of runtime classes. Probe creates an object of
 * each class in turn and lets it try to attach; the two Create methods differ in the list and the
 * Attach arguments they supply. IsFormatSupported asks temporary codecs and needs no file.
 * Registration has to come first, since an empty list yields NULL or FALSE.
 */
#include "FilterRegistry.h"

#include "BmpDataFilter.h"
#include "BmpFileFilter.h"
#include "Fax2DDataFilter.h"
#include "FaxDataFilter.h"
#include "FaxFileFilter.h"
#include "PcxDataFilter.h"
#include "PcxFileFilter.h"

#include <memory>

void CFilterRegistry::RegisterViewerClasses()
{
    RegisterFileFilter(RUNTIME_CLASS(CFaxFileFilter));
    RegisterFileFilter(RUNTIME_CLASS(CBmpFileFilter));
    RegisterFileFilter(RUNTIME_CLASS(CPcxFileFilter));
    RegisterDataFilter(RUNTIME_CLASS(CFaxDataFilter));
    RegisterDataFilter(RUNTIME_CLASS(CFax2DDataFilter));
    RegisterDataFilter(RUNTIME_CLASS(CBmpDataFilter));
    RegisterDataFilter(RUNTIME_CLASS(CPcxDataFilter));
}

namespace {

template <class Filter, class AttachFn>
Filter* Probe(const CPtrList& classes, CFile* pFile, AttachFn attach)
{
    DWORD start = pFile->GetPosition();
    for (POSITION pos = classes.GetHeadPosition(); pos != NULL;) {
        CRuntimeClass* pClass = (CRuntimeClass*)classes.GetNext(pos);
        // The pointer deletes a rejected object before the next class is tried, and also when
        // attach throws; release ends that ownership on success. The cast is unchecked, so a
        // listed class must derive from Filter.
        std::unique_ptr<Filter> filter(static_cast<Filter*>(pClass->CreateObject()));
        // A failed attempt may have read part of the file, and the next must start at the same
        // byte.
        pFile->Seek(LONG(start), CFile::begin);
        if (attach(filter.get()))
            return filter.release();
    }
    pFile->Seek(LONG(start), CFile::begin);
    return NULL;
}

} // namespace

CFileFilter* CFilterRegistry::CreateFileFilter(CFile* pFile, LPCTSTR lpszName, UINT nOpenFlags,
                                               BOOL bAutoDelete) const
{
    return Probe<CFileFilter>(m_fileFilters, pFile, [&](CFileFilter* f) {
        return f->Attach(pFile, lpszName, nOpenFlags, bAutoDelete);
    });
}

CDataFilter* CFilterRegistry::CreateDataFilter(CFile* pFile, CFormat* pFormat, UINT nOpenFlags,
                                               BOOL bAutoDelete) const
{
    return Probe<CDataFilter>(m_dataFilters, pFile, [&](CDataFilter* f) {
        return f->Attach(pFormat, pFile, nOpenFlags, bAutoDelete);
    });
}

BOOL CFilterRegistry::IsFormatSupported(CFormat* pFormat, UINT nOpenFlags) const
{
    for (POSITION pos = m_dataFilters.GetHeadPosition(); pos != NULL;) {
        CRuntimeClass* pClass = (CRuntimeClass*)m_dataFilters.GetNext(pos);
        std::unique_ptr<CDataFilter> codec(static_cast<CDataFilter*>(pClass->CreateObject()));
        if (codec->IsFormatSupported(pFormat, nOpenFlags))
            return TRUE;
    }
    return FALSE;
}
