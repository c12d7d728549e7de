// Comparison of two list header cells by comparison type (0-14). Portable:
// the locale's text comparison and the time designators come in through
// SortEnvironment.
#pragma once

#include <stdint.h>

enum SortType {
    SORT_TEXT = 0, SORT_TEXT_TOO = 1,
    SORT_DATE_MDY = 2, SORT_DATE_DMY = 3, SORT_DATE_YMD = 4,
    SORT_TEXT_DESC = 5,
    SORT_DATE_MDY_DESC = 6, SORT_DATE_DMY_DESC = 7, SORT_DATE_YMD_DESC = 8,
    SORT_TIME = 9, SORT_TIME_DESC = 10,
    SORT_NUMBER = 11, SORT_NUMBER_DESC = 12,
    SORT_SUBJECT = 13, SORT_SUBJECT_DESC = 14,
    SORT_LAST_TYPE = 14,
};

struct SortEnvironment {
    void* context;
    // Case-insensitive comparison by the locale: negative, 0 or positive.
    int (*compareText)(void* context, const char* a, const char* b);
    // Fills the upper-cased designators (at most 8 characters each);
    // called at every time comparison.
    void (*readDesignators)(void* context, char morning[9], char afternoon[9]);
    // The "RE:" prefix of message subjects.
    const char* replyPrefix;
};

// The n-th (1-3) number of a text, read as a signed 16-bit value.
int16_t ReadNthNumber(const char* text, int n);

int Compare(const char* a, const char* b, int type, const SortEnvironment& env);
