/*
 * Registers CStringList so that an archive can create one by name.
 */
#include "StringList.h"

IMPLEMENT_SERIAL(CStringList, CObject, 0)

CStringList::~CStringList() = default;
