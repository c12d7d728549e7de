/*
 * Makes the counter-clockwise 1-bit filter creatable by run-time class.
 */
#include "MonoDisplayFilter270.h"

IMPLEMENT_DYNCREATE(CMonoDisplayFilter270, CMonoDisplayFilter)
