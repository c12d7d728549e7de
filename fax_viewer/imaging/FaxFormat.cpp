/*
 * Makes CFaxFormat creatable through its run-time class, as CFormat::Clone requires.
 */
#include "FaxFormat.h"

IMPLEMENT_DYNCREATE(CFaxFormat, CFormat)
