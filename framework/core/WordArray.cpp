/*
 * Registers CWordArray so that an archive can create one by name.
 */
#include "WordArray.h"

IMPLEMENT_SERIAL(CWordArray, CObject, 0)

CWordArray::~CWordArray() = default;
