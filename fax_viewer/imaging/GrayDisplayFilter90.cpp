/*
 * Makes the clockwise four-grey filter creatable by run-time class.
 */
#include "GrayDisplayFilter90.h"

IMPLEMENT_DYNCREATE(CGrayDisplayFilter90, CGrayDisplayFilter)
