/*
 * Gives the string-to-pointer map its run-time class, based on CObject.
 */
#include "MapStringToPtr.h"

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)

CMapStringToPtr::~CMapStringToPtr() = default;
