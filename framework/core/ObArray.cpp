/*
 * Makes the object pointer array serializable under schema 0, based on CObject.
 */
#include "ObArray.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)

CObArray::~CObArray() = default;
