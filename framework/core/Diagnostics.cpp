/*
 * Stops the program on a failed assumption, or throws for a bad index in release builds.
 */
#include "Diagnostics.h"

#include <cstdio>
#include <cstdlib>

void AfxAssertFailedLine(LPCSTR fileName, int line)
{
    std::fprintf(stderr, "assertion failed: %s(%d)\n", fileName, line);
    // abort need not flush open streams.
    std::fflush(stderr);
    std::abort();
}

#include "NotSupportedException.h"

void AfxIndexOutOfRange(LPCSTR fileName, int line)
{
#ifndef NDEBUG
    AfxAssertFailedLine(fileName, line);
#endif
    AfxThrowNotSupportedException();
}
