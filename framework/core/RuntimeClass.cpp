/*
 * Keeps a linked list of class descriptions, which static AFX_CLASSINIT objects fill as they are
 * constructed. Store writes a class's schema and name to an archive. Load reads them back and
 * walks the list for a serializable class of that name.
 */
#include "RuntimeClass.h"

#include "Archive.h"
#include "ArchiveException.h"

#include <cstring>

namespace {

// Constant-initialised, so it is NULL before any registering constructor runs, whatever order the
// source files are initialised in.
CRuntimeClass* g_firstClass = NULL;

// The longest class name an archive may name; longer ones are refused
// before anything is looked up.
const UINT kMaxClassNameLength = 64;

}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    pNewClass->m_pNextClass = g_firstClass;
    g_firstClass = pNewClass;
}

CObject* CRuntimeClass::CreateObject()
{
    return m_pfnCreateObject != NULL ? m_pfnCreateObject() : NULL;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // The walk starts at the class itself, so a class counts as derived from itself; a NULL base
    // gives FALSE.
    for (const CRuntimeClass* c = this; c != NULL; c = c->m_pBaseClass) {
        if (c == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    for (CRuntimeClass* c = g_firstClass; c != NULL; c = c->m_pNextClass) {
        if (std::strcmp(c->m_lpszClassName, lpszClassName) == 0)
            return c;
    }
    return NULL;
}

CRuntimeClass* CRuntimeClass::FromSerializableName(LPCSTR lpszClassName)
{
    for (CRuntimeClass* c = g_firstClass; c != NULL; c = c->m_pNextClass) {
        if (c->IsSerializable() && std::strcmp(c->m_lpszClassName, lpszClassName) == 0)
            return c;
    }
    return NULL;
}

void CRuntimeClass::Store(CArchive& ar) const
{
    WORD nLen = (WORD)std::strlen(m_lpszClassName);
    // The cast keeps the low 16 bits, so VERSIONABLE_SCHEMA | 3 is stored as 3.
    ar << (WORD)m_wSchema << nLen;
    ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema, nLen;
    ar >> wSchema >> nLen;
    *pwSchemaNum = wSchema;
    // 63 is the longest length accepted, which leaves room for the terminator.
    if (nLen >= kMaxClassNameLength)
        return NULL;
    char szClassName[kMaxClassNameLength];
    ar.EnsureRead(szClassName, nLen);
    szClassName[nLen] = '\0';
    return FromSerializableName(szClassName);
}
