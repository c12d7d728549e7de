/* The controls library: window classes, private messages, styles and
 * notifications of the clock, calendar, micro scroll and list header
 * controls. A program that loads the library (by linking to
 * RegisterDVControls, or with LoadLibrary) can create windows of these
 * classes by name. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QUILLET_CLOCK_CLASS        "DvClock"
#define QUILLET_CALENDAR_CLASS     "DVCalClass"
#define QUILLET_MICROSCROLL_CLASS  "DVMicroScroll"
#define QUILLET_LISTHEADER_CLASS   "DVLBHdrClass"

/* Clock: lParam points to three LONGs {hour 0-23, minute, second}. */
#define CLKM_SETTIME   15000
#define CLKM_GETTIME   15001
#define CLKM_SETNOW    15002
#define CLKM_GETNOW    15003

/* Calendar: dates are packed, month 0-11 in bits 0-3, day in bits 4-8 and
 * year - 1900 in bits 9-15, so 1900-2027 only. When the clock lies outside
 * those years there is no today: CALM_GETTODAY's date is 0 (day 0) and
 * going to today does nothing. Steps past either end are refused. */
#define CALM_GETDATE     2024
#define CALM_SETDATE     2025
#define CALM_GETTODAY    2026
#define CALM_MARKDATE    2027
#define CALM_SETCOLOR    2028
#define CALM_SETMINYEAR  2029
#define CALM_GOTOTODAY   2030
#define CALN_SELECT      1
#define CALN_DBLCLK      2
#define CAL_ALLCOLORS    255

/* Micro scroll styles and messages. MSM_SETASSOCIATE and MSM_GETASSOCIATE
 * answer only the low 16 bits of a window handle: a caller that must
 * compare handles keeps its own copy. */
#define MSS_VERTICAL      0x0001
#define MSS_HORIZONTAL    0x0002
#define MSS_NOPEGSCROLL   0x0004
#define MSS_TEXTHASRANGE  0x0008
#define MSS_INVERTRANGE   0x0010
#define MSS_SPIN          0x0020

#define MSM_SETASSOCIATE  (WM_USER + 1)
#define MSM_GETASSOCIATE  (WM_USER + 2)
#define MSM_SETRANGE      (WM_USER + 3)
#define MSM_GETRANGE      (WM_USER + 4)
#define MSM_SETPOS        (WM_USER + 5)
#define MSM_GETPOS        (WM_USER + 6)
#define MSM_SETNOPEG      (WM_USER + 7)
#define MSM_GETNOPEG      (WM_USER + 8)
#define MSM_SETINVERT     (WM_USER + 9)
#define MSM_GETINVERT     (WM_USER + 10)
#define MSM_SETCOLOR      (WM_USER + 11)
#define MSM_GETCOLOR      (WM_USER + 12)
#define MSN_ASSOCIATEGAIN  1
#define MSN_ASSOCIATELOSS  2
#define MSN_RANGECHANGE    3
#define MSCOLOR_FACE       0
#define MSCOLOR_ARROW      1
#define MSCOLOR_SHADOW     2
#define MSCOLOR_HIGHLIGHT  3
#define MSCOLOR_FRAME      4

/* List header. LBHM_GETCELLTEXT copies the cell behind the column number
 * of the caller's record; the caller's buffer must hold the whole item text. */
#define LBHM_SETCOLUMNWIDTH   5024
#define LBHM_SETCOLUMNTITLE   5025
#define LBHM_SETCOLUMNFORMAT  5026
#define LBHM_SETCOLUMNCOUNT   5027
#define LBHM_GETCOLUMNCOUNT   5028
#define LBHM_GETCOLUMNWIDTH   5029
#define LBHM_SETSORTKEY       5030
#define LBHM_GETSORTKEY       5031
#define LBHM_GETCELLTEXT      5032
#define LBHM_SETCELLTEXT      5033
#define LBHM_SETDRAGMSG       5034
#define LBHM_SETITEMFONT      5035
#define LBHM_SETCELLBITMAP    5036
#define LBHM_SETITEMCOLOR     5037
#define LBHM_GETITEMCOLOR     5038
#define LBHM_GETITEMFONT      5039
#define LBHM_SETRBUTTONMODE   5040

#define LBH_LISTBOX_ID    1
#define LBH_SCROLLBAR_ID  2

typedef struct LBHCELL {
    DWORD column;
    char text[1];   /* as long as the caller makes it */
} LBHCELL;

void WINAPI RegisterDVControls(void);
LRESULT CALLBACK ClockWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK CalWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK MicroScrollWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK LBHdrWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK NewLBProc(HWND, UINT, WPARAM, LPARAM);

#ifdef __cplusplus
}
#endif
