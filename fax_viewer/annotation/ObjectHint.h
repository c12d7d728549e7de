// The update hint of a page's annotation changes: code 6 (object added or
// changed, index -1) and code 7 (object about to be removed, its index).
#pragma once

#include "Framework.h"

class CAnnotationObject;

class CObjectHint : public CObject
{
public:
    enum { hintObjectChanged = 6, hintObjectRemoving = 7 };
    CObjectHint(CAnnotationObject* pObject, int nIndex) : m_nIndex(nIndex), m_pObject(pObject) {}
    ~CObjectHint() override = default;

    int m_nIndex;
    CAnnotationObject* m_pObject;
};
