/*
 * Makes the half-turn 1-bit filter creatable by run-time class.
 */
#include "MonoDisplayFilter180.h"

IMPLEMENT_DYNCREATE(CMonoDisplayFilter180, CMonoDisplayFilter)
