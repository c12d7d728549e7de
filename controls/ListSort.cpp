/*
 * Orders two cell texts for a column sort, reading dates, times and numbers out of the text
 * itself. Compare picks the routine by type: dates and times are each broken into three numbers by
 * ReadNthNumber and decided by CompareFields, while plain text and subjects go to the caller's
 * compareText. Nothing is kept between calls. A text with no digits where a number is sought
 * counts as 0 there, so it sorts among the zeros instead of failing.
 */
#include "ListSort.h"

#include <ctype.h>
#include <string.h>

namespace {

const char* SkipBlanks(const char* p)
{
    while (*p == ' ')
        ++p;
    return p;
}

const char* SkipDigits(const char* p)
{
    while (*p >= '0' && *p <= '9')
        ++p;
    return p;
}

// Compares three number pairs in order; the first difference decides.
int CompareFields(const int a[3], const int b[3], bool descending)
{
    for (int i = 0; i < 3; ++i)
        if (a[i] != b[i])
            return descending ? b[i] - a[i] : a[i] - b[i];
    return 0;
}

int CompareDates(const char* a, const char* b, int type)
{
    // The fields in the order they decide: year first.
    static const int kOrder[3][3] = {{3, 1, 2}, {3, 2, 1}, {1, 2, 3}};
    // Both runs of date types list the orders alike, so the offset picks the row:
    // SORT_DATE_DMY_DESC gives 7 - 6 = 1, which takes numbers 3, 2, 1 as year, month, day.
    int base = type >= SORT_DATE_MDY_DESC ? type - SORT_DATE_MDY_DESC : type - SORT_DATE_MDY;
    int fa[3], fb[3];
    for (int i = 0; i < 3; ++i) {
        fa[i] = ReadNthNumber(a, kOrder[base][i]);
        fb[i] = ReadNthNumber(b, kOrder[base][i]);
    }
    return CompareFields(fa, fb, type >= SORT_DATE_MDY_DESC);
}

void ReadTime(const char* text, const char* morning, const char* afternoon, int out[3])
{
    out[0] = ReadNthNumber(text, 1);
    out[1] = ReadNthNumber(text, 2);
    out[2] = ReadNthNumber(text, 3);
    // Turns 12-hour times into 24-hour ones: 12 with the morning mark becomes 0, 1 with the
    // afternoon mark 13, and 12 with it stays 12. An empty mark is skipped because strstr finds an
    // empty string in every text.
    if (*morning && strstr(text, morning) && out[0] == 12)
        out[0] = 0;
    if (*afternoon && strstr(text, afternoon) && out[0] < 12)
        out[0] += 12;
}

int CompareTimes(const char* a, const char* b, int type, const SortEnvironment& env)
{
    char morning[9] = "", afternoon[9] = "";
    env.readDesignators(env.context, morning, afternoon);
    int ta[3], tb[3];
    ReadTime(a, morning, afternoon, ta);
    ReadTime(b, morning, afternoon, tb);
    return CompareFields(ta, tb, type == SORT_TIME_DESC);
}

uint32_t ReadUnsigned(const char* text)
{
    uint32_t value = 0;
    for (const char* p = SkipBlanks(text); *p >= '0' && *p <= '9'; ++p)
        value = value * 10 + (uint32_t)(*p - '0');
    return value;
}

int CompareNumbers(const char* a, const char* b, int type)
{
    uint32_t na = ReadUnsigned(a), nb = ReadUnsigned(b);
    // Compared rather than subtracted, since a 32-bit unsigned difference may not fit an int.
    if (na == nb)
        return 0;
    if (type == SORT_NUMBER)
        return na < nb ? -1 : 1;
    return na > nb ? -1 : 1;
}

const char* SkipReplyPrefix(const char* text, const char* prefix)
{
    size_t n = strlen(prefix);
    if (n == 0)
        return text;
    for (size_t i = 0; i < n; ++i) {
        // The end test keeps a text shorter than the prefix from being read past its terminator.
        if (text[i] == '\0' || toupper((unsigned char)text[i]) != toupper((unsigned char)prefix[i]))
            return text;
    }
    return SkipBlanks(text + n);
}

}  // namespace

int16_t ReadNthNumber(const char* text, int n)
{
    const char* p = SkipBlanks(text);
    for (int k = 1; k < n; ++k) {
        p = SkipDigits(p);
        // A text that ends early gives 0: "9:05" has no third number, so its seconds are 0.
        if (*p == '\0')
            return 0;
        p = SkipBlanks(p + 1);
    }
    p = SkipBlanks(p);
    int32_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = (int32_t)(int16_t)(value * 10 + (*p - '0'));
    return (int16_t)value;
}

int Compare(const char* a, const char* b, int type, const SortEnvironment& env)
{
    switch (type) {
    case SORT_SUBJECT:
    case SORT_SUBJECT_DESC: {
        const char* sa = SkipReplyPrefix(a, env.replyPrefix);
        const char* sb = SkipReplyPrefix(b, env.replyPrefix);
        int r = env.compareText(env.context, sa, sb);
        return type == SORT_SUBJECT ? r : -r;
    }
    case SORT_DATE_MDY: case SORT_DATE_DMY: case SORT_DATE_YMD:
    case SORT_DATE_MDY_DESC: case SORT_DATE_DMY_DESC: case SORT_DATE_YMD_DESC:
        return CompareDates(a, b, type);
    case SORT_TIME:
    case SORT_TIME_DESC:
        return CompareTimes(a, b, type, env);
    case SORT_NUMBER:
    case SORT_NUMBER_DESC:
        return CompareNumbers(a, b, type);
    case SORT_TEXT_DESC:
        return -env.compareText(env.context, a, b);
    default:
        return env.compareText(env.context, a, b);
    }
}
