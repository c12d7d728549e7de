/*
 * Manages the lifetime of GDI handles: Attach and the destructor delete through DeleteObject,
 * while FromHandle gives out borrowed wrappers held in CGdiTempMap.
 */
#include "Gdi.h"
#include "TempMap.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

typedef CTempMap<HGDIOBJ, CGdiObject> CGdiTempMap;

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

static CGdiObject* MakeTempGdiObject(HGDIOBJ h)
{
    CGdiObject* object;
    // The class has to match the handle, because the typed FromHandle functions downcast the
    // result unchecked.
    switch (::GetObjectType(h))
    {
    case OBJ_PEN:
    case OBJ_EXTPEN: object = new CPen; break;
    case OBJ_BRUSH: object = new CBrush; break;
    case OBJ_FONT: object = new CFont; break;
    case OBJ_BITMAP: object = new CBitmap; break;
    case OBJ_PAL: object = new CPalette; break;
    case OBJ_REGION: object = new CRgn; break;
    default: object = new CGdiObject; break;
    }
    object->m_hObject = h;
    return object;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return CGdiTempMap::Lookup(hObject, MakeTempGdiObject);
}

void CGdiObject::DeleteTempMap()
{
    // Nulling the handle first keeps the destructor from deleting an object that belongs to
    // someone else.
    CGdiTempMap::DeleteAll([](CGdiObject* object) { object->m_hObject = nullptr; });
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == nullptr)
        return FALSE;
    DeleteObject();
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detach empties the wrapper before the call, so it holds no handle even if GDI refuses.
    return ::DeleteObject(Detach());
}
