// The clock face as it is defined: x = 8000 sin(6i deg), y = -8000 cos(6i deg)
// truncated, with the six points the face has always stored one unit off.
#pragma once

#include <math.h>
#include <stdint.h>

struct ExpectedFacePoint {
    int x, y;
};

inline ExpectedFacePoint ExpectedFace(int i)
{
    switch (i) {
    case 0: return {0, -7999};
    case 20: return {6928, 4000};
    case 30: return {0, 7999};
    case 40: return {-6928, 3999};
    case 45: return {-7999, 0};
    case 55: return {-3999, -6928};
    default: break;
    }
    double a = 6.0 * i * 3.14159265358979323846 / 180.0;
    return {(int)(8000 * sin(a)), (int)(-8000 * cos(a))};
}

// Points whose truncation depends on how the angle is computed.
inline bool IsAmbiguousFacePoint(int i)
{
    return i == 5 || i == 25 || i == 35;
}
