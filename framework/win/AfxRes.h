// Standard command, string and resource ids of the class library. Usable
// from resource scripts as well as from code.
#pragma once

// Commands
#define ID_SEPARATOR            0
// The numbers are compiled into menus and accelerator tables as well as into code, so a changed
// value takes effect only when both are rebuilt.
#define ID_FILE_NEW             0xE100
#define ID_FILE_OPEN            0xE101
#define ID_FILE_CLOSE           0xE102
#define ID_FILE_SAVE            0xE103
#define ID_FILE_SAVE_AS         0xE104
#define ID_FILE_PAGE_SETUP      0xE105
#define ID_FILE_PRINT_SETUP     0xE106
#define ID_FILE_PRINT           0xE107
#define ID_FILE_PRINT_DIRECT    0xE108
#define ID_FILE_PRINT_PREVIEW   0xE109
// The range holds sixteen ids, 0xE110 to 0xE11F, though only the first four have names of their
// own. FIRST and FILE1 share a value, so an id minus ID_FILE_MRU_FIRST is a zero-based position:
// 0xE112 gives 2.
#define ID_FILE_MRU_FIRST       0xE110
#define ID_FILE_MRU_FILE1       0xE110
#define ID_FILE_MRU_FILE2       0xE111
#define ID_FILE_MRU_FILE3       0xE112
#define ID_FILE_MRU_FILE4       0xE113
#define ID_FILE_MRU_LAST        0xE11F
// Starts directly after ID_FILE_MRU_LAST, so the recent file range cannot grow upwards without
// running into the edit commands.
#define ID_EDIT_CLEAR           0xE120
#define ID_EDIT_CLEAR_ALL       0xE121
#define ID_EDIT_COPY            0xE122
#define ID_EDIT_CUT             0xE123
#define ID_EDIT_FIND            0xE124
#define ID_EDIT_PASTE           0xE125
#define ID_EDIT_REPEAT          0xE128
#define ID_EDIT_REPLACE         0xE129
#define ID_EDIT_SELECT_ALL      0xE12A
#define ID_EDIT_UNDO            0xE12B
#define ID_EDIT_REDO            0xE12C
#define ID_APP_ABOUT            0xE140
#define ID_APP_EXIT             0xE141
#define ID_HELP_INDEX           0xE142
#define ID_HELP_FINDER          0xE143
#define ID_HELP_USING           0xE144
#define ID_CONTEXT_HELP         0xE145
#define ID_HELP                 0xE146
#define ID_DEFAULT_HELP         0xE147
#define ID_NEXT_PANE            0xE150
#define ID_PREV_PANE            0xE151
// Equal to AFX_IDW_TOOLBAR, as the next id is to AFX_IDW_STATUS_BAR: one number serves as the
// command and as the child window id of the bar. Change both of a pair together.
#define ID_VIEW_TOOLBAR         0xE800
#define ID_VIEW_STATUS_BAR      0xE801
#define ID_INDICATOR_EXT        0xE700
#define ID_INDICATOR_CAPS       0xE701
#define ID_INDICATOR_NUM        0xE702
#define ID_INDICATOR_SCRL       0xE703
#define ID_INDICATOR_OVR        0xE704
#define ID_INDICATOR_REC        0xE705
// Room for 256 panes, 0xE900 to 0xE9FF, starting right where the control bar range ends.
#define AFX_IDW_PANE_FIRST      0xE900
#define AFX_IDW_PANE_LAST       0xE9FF
#define AFX_IDW_STATUS_BAR      0xE801
#define AFX_IDW_TOOLBAR         0xE800
// The toolbar and status bar ids lie inside this range, so a single range test on a child window
// id covers them and still leaves out the panes.
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF

// Strings
#define AFX_IDS_APP_TITLE       0xE000
#define AFX_IDS_IDLEMESSAGE     0xE001
#define AFX_IDS_HELPMODEMESSAGE 0xE002
#define AFX_IDS_UNTITLED        0xE007
#define AFX_IDP_INVALID_FILENAME 0xF100
#define AFX_IDP_FAILED_TO_OPEN_DOC 0xF101
#define AFX_IDP_FAILED_TO_SAVE_DOC 0xF102
#define AFX_IDP_ASK_TO_SAVE     0xF103
#define AFX_IDP_FAILED_TO_CREATE_DOC 0xF104
#define AFX_IDP_FILE_TOO_LARGE  0xF105
// Messages for dialog input that cannot be converted or is out of bounds.
#define AFX_IDP_PARSE_INT       0xF110
#define AFX_IDP_PARSE_REAL      0xF111
#define AFX_IDP_PARSE_INT_RANGE 0xF112
#define AFX_IDP_PARSE_REAL_RANGE 0xF113
#define AFX_IDP_PARSE_STRING_SIZE 0xF114
#define AFX_IDP_PARSE_RADIO_BUTTON 0xF115
#define AFX_IDP_PARSE_BYTE      0xF116
#define AFX_IDP_PARSE_UINT      0xF117
#define AFX_IDP_FAILED_INVALID_FORMAT 0xF120
#define AFX_IDP_FAILED_INVALID_PATH 0xF121
#define AFX_IDP_FAILED_DISK_FULL 0xF122
#define AFX_IDP_FAILED_ACCESS_READ 0xF123
#define AFX_IDP_FAILED_ACCESS_WRITE 0xF124
#define AFX_IDP_FAILED_IO_ERROR_READ 0xF125
#define AFX_IDP_FAILED_IO_ERROR_WRITE 0xF126
#define AFX_IDP_INTERNAL_FAILURE 0xF180
#define AFX_IDP_COMMAND_FAILURE 0xF181
#define AFX_IDP_FAILED_MEMORY_ALLOC 0xF182

// Resources
#define AFX_IDI_STD_FRAME       0x7A02
// The cursor ids run without a gap from 30977 to 30988.
#define AFX_IDC_CONTEXTHELP     30977
#define AFX_IDC_MAGNIFY         30978
#define AFX_IDC_SMALLARROWS     30979
#define AFX_IDC_HSPLITBAR       30980
#define AFX_IDC_VSPLITBAR       30981
#define AFX_IDC_NODROPCRSR      30982
#define AFX_IDC_TRACKNWSE       30983
#define AFX_IDC_TRACKNESW       30984
#define AFX_IDC_TRACKNS         30985
#define AFX_IDC_TRACKWE         30986
#define AFX_IDC_TRACK4WAY       30987
#define AFX_IDC_MOVE4WAY        30988

// Help contexts: a prompt id, a command id or a resource id offset by kind.
#define HID_BASE_COMMAND        0x00010000UL
// The bases leave the low 16 bits free for the id, so the kind can be read from the high word:
// resource 201 becomes 0x000200C9, and command 0xE101 becomes 0x0001E101.
#define HID_BASE_RESOURCE       0x00020000UL
#define HID_BASE_PROMPT         0x00030000UL
#define HID_BASE_NCAREAS        0x00050000UL
#define HID_BASE_CONTROL        0x00060000UL
