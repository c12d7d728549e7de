/*
 * Gives the untyped pointer array its run-time class, based on CObject.
 */
#include "PtrArray.h"

IMPLEMENT_DYNAMIC(CPtrArray, CObject)

CPtrArray::~CPtrArray() = default;
