/*
 * Gives CUIntArray run-time class information, without creation from an archive.
 */
#include "UIntArray.h"

IMPLEMENT_DYNAMIC(CUIntArray, CObject)

CUIntArray::~CUIntArray() = default;
