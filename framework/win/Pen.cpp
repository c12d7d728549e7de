/*
 * Defines the runtime class data of CPen, derived from CGdiObject.
 */
#include "Gdi.h"

IMPLEMENT_DYNAMIC(CPen, CGdiObject)
