/*
 * Registers CDWordArray for archives at schema 0; CArray does the work.
 */
#include "DWordArray.h"

IMPLEMENT_SERIAL(CDWordArray, CObject, 0)

CDWordArray::~CDWordArray() = default;
