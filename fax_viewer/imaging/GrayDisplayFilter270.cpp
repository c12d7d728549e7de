/*
 * Makes the counter-clockwise four-grey filter creatable by run-time class.
 */
#include "GrayDisplayFilter270.h"

IMPLEMENT_DYNCREATE(CGrayDisplayFilter270, CGrayDisplayFilter)
