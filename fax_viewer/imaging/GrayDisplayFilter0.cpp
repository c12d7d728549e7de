/*
 * Makes the unrotated four-grey filter creatable by run-time class.
 */
#include "GrayDisplayFilter0.h"

IMPLEMENT_DYNCREATE(CGrayDisplayFilter0, CGrayDisplayFilter)
