/*
 * Makes the object pointer list serializable under schema 0, based on CObject.
 */
#include "ObList.h"

IMPLEMENT_SERIAL(CObList, CObject, 0)

CObList::~CObList() = default;
