/*
 * Makes the unrotated 1-bit filter creatable by run-time class.
 */
#include "MonoDisplayFilter0.h"

IMPLEMENT_DYNCREATE(CMonoDisplayFilter0, CMonoDisplayFilter)
