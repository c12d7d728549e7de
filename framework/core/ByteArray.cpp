/*
 * Registers CByteArray for archives at schema 0; CArray does the work.
 */
#include "ByteArray.h"

IMPLEMENT_SERIAL(CByteArray, CObject, 0)

CByteArray::~CByteArray() = default;
