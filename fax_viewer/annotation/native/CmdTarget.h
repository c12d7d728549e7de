// Until the class library's command targets build in the native tree: the
// base of the annotation objects and page displays, without message maps.
#pragma once

#include "Framework.h"

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;
};

// Message maps arrive with the native command targets; until then the
// empty maps of portable classes compile to nothing.
#define DECLARE_MESSAGE_MAP()
#define BEGIN_MESSAGE_MAP(theClass, baseClass)
#define END_MESSAGE_MAP()
