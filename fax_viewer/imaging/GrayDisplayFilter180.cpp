/*
 * Makes the half-turn four-grey filter creatable by run-time class.
 */
#include "GrayDisplayFilter180.h"

IMPLEMENT_DYNCREATE(CGrayDisplayFilter180, CGrayDisplayFilter)
