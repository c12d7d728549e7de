/*
 * Makes the string-to-object map serializable under schema 0, based on CObject.
 */
#include "MapStringToOb.h"

IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)

CMapStringToOb::~CMapStringToOb() = default;
