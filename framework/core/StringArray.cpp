/*
 * Registers CStringArray so that an archive can create one by name.
 */
#include "StringArray.h"

IMPLEMENT_SERIAL(CStringArray, CObject, 0)

CStringArray::~CStringArray() = default;
