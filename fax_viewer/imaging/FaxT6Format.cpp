/*
 * Makes CFaxT6Format creatable by run-time class, so clones keep their coding.
 */
#include "FaxT6Format.h"

IMPLEMENT_DYNCREATE(CFaxT6Format, CFaxFormat)
