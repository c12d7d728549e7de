// Resource ids and texts of the second half of the library.
#pragma once

#include "FrameworkWin.h"

#define AFX_IDP_FAILED_TO_START_PRINT 0xF106
#define AFX_IDS_PRINTONPORT     0xF040
#define AFX_IDS_PRINTFILTER     0xF044
#define AFX_IDS_PRINTCAPTION    0xF045
#define AFX_IDS_PRINTDEFAULTEXT 0xF046
#define AFX_IDS_PRINTDEFAULT    0xF047
#define AFX_IDS_PRINTTOFILE     0xF048

// Control bar ids of the dock bars, one per side.
#define AFX_IDW_DOCKBAR_TOP     0xE81B
#define AFX_IDW_DOCKBAR_LEFT    0xE81C
#define AFX_IDW_DOCKBAR_RIGHT   0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM  0xE81E
#define AFX_IDW_DOCKBAR_FLOAT   0xE81F

// Indicator ids of the status bar's lock keys.
#define ID_INDICATOR_EXT        0xE700
#define ID_INDICATOR_CAPS       0xE701
#define ID_INDICATOR_NUM        0xE702
#define ID_INDICATOR_SCRL       0xE703
#define ID_INDICATOR_OVR        0xE704
#define ID_INDICATOR_REC        0xE705
#ifndef ID_SEPARATOR
#define ID_SEPARATOR            0
#endif

// The string nID of the program, else the library's own text.
CString AfxExtString(UINT nID);
