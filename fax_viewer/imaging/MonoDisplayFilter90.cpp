/*
 * Makes the clockwise 1-bit filter creatable by run-time class.
 */
#include "MonoDisplayFilter90.h"

IMPLEMENT_DYNCREATE(CMonoDisplayFilter90, CMonoDisplayFilter)
