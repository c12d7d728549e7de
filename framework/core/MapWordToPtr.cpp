/*
 * Gives the WORD-to-pointer map its run-time class, based on CObject.
 */
#include "MapWordToPtr.h"

IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)

CMapWordToPtr::~CMapWordToPtr() = default;
