/*
 * Reads range text into limits and a position, and moves that position by single steps that either
 * stop or wrap at a limit.
 */
#include "MicroScrollRange.h"

MicroScrollRange DefaultRange()
{
    return MicroScrollRange{0, 9, 5};
}

bool ParseRangeText(const char* text, MicroScrollRange* range)
{
    uint16_t numbers[3];
    const char* p = text ? text : "";
    for (int i = 0; i < 3; ++i) {
        if (*p == '\0') {
            *range = DefaultRange();
            return false;
        }
        unsigned value = 0;
        while (*p && *p != ',') {
            if (*p < '0' || *p > '9') {
                // The reading stays at this character, so every number
                // still to come reads it too.
                value = 65535;
                break;
            }
            value = value * 10 + (unsigned)(*p - '0');
            ++p;
        }
        if (*p == ',')
            ++p;
        numbers[i] = (uint16_t)value;
    }
    range->minimum = numbers[0];
    range->maximum = numbers[1];
    range->position = numbers[2];
    // With "0,9,x" the third number is 65535, so the position becomes (0 + 9) / 2 = 4. The sum is
    // an int, so two large limits do not overflow it.
    if (range->position < range->minimum || range->position > range->maximum)
        range->position = (uint16_t)((range->minimum + range->maximum) / 2);
    return true;
}

bool StepPosition(MicroScrollRange* r, bool secondHalf, unsigned flags)
{
    // Inverting swaps the halves: the second half steps up only while STEP_INVERT is clear, the
    // first only while it is set.
    bool up = secondHalf != ((flags & STEP_INVERT) != 0);
    if (up) {
        // A position already beyond the limit counts as being at it.
        if (r->position >= r->maximum) {
            if (!(flags & STEP_SPIN))
                return false;
            r->position = r->minimum;
        } else {
            ++r->position;
        }
    } else {
        if (r->position <= r->minimum) {
            if (!(flags & STEP_SPIN))
                return false;
            r->position = r->maximum;
        } else {
            --r->position;
        }
    }
    return true;
}
