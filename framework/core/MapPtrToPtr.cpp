/*
 * Gives the pointer-to-pointer map its run-time class, based on CObject.
 */
#include "MapPtrToPtr.h"

IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)

CMapPtrToPtr::~CMapPtrToPtr() = default;
