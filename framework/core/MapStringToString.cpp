/*
 * Makes the string-to-string map serializable under schema 0, based on CObject.
 */
#include "MapStringToString.h"

IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)

CMapStringToString::~CMapStringToString() = default;
