/*
 * Gives the untyped pointer list its run-time class, based on CObject.
 */
#include "PtrList.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)

CPtrList::~CPtrList() = default;
