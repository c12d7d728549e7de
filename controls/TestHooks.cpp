// The test build's table of seams: the profile, the clock, the first
// weekday, the count of live list item records and a copy of the locale
// record. Only the library built for the tests contains this file.
#include "QuilletInternal.h"

#include "ListCells.h"

#include <string.h>

namespace {

void SetMondayFirst(BOOL mondayFirst)
{
    g_mondayFirst = mondayFirst != FALSE;
}

void GetLocale(int* timeMode, int* leadingZero, char* dateSep, char* timeSep,
               char* morning9, char* afternoon9, char* shortDate11, char* order3)
{
    *timeMode = g_intl.timeMode;
    *leadingZero = g_intl.hourLeadingZero;
    *dateSep = g_intl.dateSeparator;
    *timeSep = g_intl.timeSeparator;
    memcpy(morning9, g_intl.morning, 9);
    memcpy(afternoon9, g_intl.afternoon, 9);
    memcpy(shortDate11, g_intl.shortDate, 11);
    memcpy(order3, g_intl.order, 3);
}

const QuilletTestHooks kTestHooks = {UseProfileReader, UseLocalTimeSource, SetMondayFirst,
                                     LiveItemRecords, GetLocale};

}  // namespace

extern "C" __declspec(dllexport) const QuilletTestHooks* QuilletGetTestHooks(void)
{
    return &kTestHooks;
}
