/*
 * Makes the WORD-to-object map serializable under schema 0, based on CObject.
 */
#include "MapWordToOb.h"

IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)

CMapWordToOb::~CMapWordToOb() = default;
