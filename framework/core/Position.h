// The iteration handle of lists and maps: an opaque pointer to an element.
#pragma once

struct __POSITION {};
typedef __POSITION* POSITION;

#define BEFORE_START_POSITION ((POSITION)-1L)
