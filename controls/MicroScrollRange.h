// Range and stepping of the micro scroll control. Portable.
#pragma once

#include <stdint.h>

struct MicroScrollRange {
    uint16_t minimum, maximum, position;
};

// "min,max,pos" as unsigned decimals; a character that is neither digit nor
// comma makes that number 65535 and ends the reading. False when the text
// ends before the third number; then the range is 0-9 at 5. A position
// outside the range moves to the middle.
bool ParseRangeText(const char* text, MicroScrollRange* range);
MicroScrollRange DefaultRange();

enum MicroScrollStepFlags : unsigned {
    STEP_INVERT = 1,   // the halves step the other way
    STEP_SPIN = 2,     // past a limit wraps to the other limit
};

// One step of the first (top or left) or second half. Returns false when
// the step was pegged at a limit, leaving the position unchanged.
bool StepPosition(MicroScrollRange* range, bool secondHalf, unsigned flags);
