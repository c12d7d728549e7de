// The registered file-filter and line-codec classes from which every
// container filter and every codec of the document is made. Registration
// order is probing order: the first class that accepts a file or a format
// wins. Objects handed out belong to the caller.
#pragma once

#include "Framework.h"
#include "PtrList.h"

class CFileFilter;
class CDataFilter;
class CFormat;

class CFilterRegistry
{
public:
    void RegisterFileFilter(CRuntimeClass* pClass) { m_fileFilters.AddTail(pClass); }
    void RegisterDataFilter(CRuntimeClass* pClass) { m_dataFilters.AddTail(pClass); }
    // The fax viewer's own classes, in their probing order.
    void RegisterViewerClasses();

    // The file is moved back to where it stood before each attempt, and
    // when none accepts. An exception of a filter ends the probing.
    CFileFilter* CreateFileFilter(CFile* pFile, LPCTSTR lpszName, UINT nOpenFlags, BOOL bAutoDelete) const;
    CDataFilter* CreateDataFilter(CFile* pFile, CFormat* pFormat, UINT nOpenFlags, BOOL bAutoDelete) const;
    // Whether some registered codec supports the format.
    BOOL IsFormatSupported(CFormat* pFormat, UINT nOpenFlags) const;

    const CPtrList& GetFileFilterClasses() const { return m_fileFilters; }

private:
    CPtrList m_fileFilters;
    CPtrList m_dataFilters;
};
