/*
 * Scales an int by a ratio, saturating at the int limits where the result would not fit.
 */
#include "ZoomRatio.h"

#include <climits>

int MulDivTrunc(int a, int b, int c)
{
    if (c == 0)
        return a;
    int64_t result = int64_t(a) * b / c;   // C++ division truncates toward zero
    if (result > INT_MAX)
        return INT_MAX;
    if (result < INT_MIN)
        return INT_MIN;
    return int(result);
}
