// Command and string ids of the fax view.
#pragma once

// Numbers the fax view's commands, texts and context menu, so that resource scripts and C++ code
// can name the same entry. The numbers are not in one run: most view commands lie from 32768 up,
// while other commands share the 10000s with strings. A new id therefore has to be compared with
// both groups, not just with its neighbours.
#define ID_VIEW_ZOOM_IN             32771
#define ID_VIEW_ZOOM_OUT            32772
#define ID_VIEW_ROTATE_RIGHT        32774
#define ID_VIEW_ROTATE_LEFT         32775
#define ID_VIEW_ROTATE_180          32776
#define ID_VIEW_FIT_WIDTH           32777
#define ID_VIEW_FIT_HEIGHT          32778
#define ID_VIEW_REVERSE             32779
#define ID_VIEW_NEXT_PAGE           32781
#define ID_VIEW_PREV_PAGE           32782
#define ID_VIEW_GOTO_PAGE           32783
#define ID_VIEW_ZOOM                32787
#define ID_VIEW_THUMBNAILS          32789
#define ID_TOOL_SELECT              32790
#define ID_TOOL_SELECT_HIDDEN       32791
#define ID_TOOL_TEXT                32803
#define ID_OBJECT_FORWARD           32804
#define ID_OBJECT_BACKWARD          32805
#define ID_OBJECT_FRONT             32806
#define ID_OBJECT_BACK              32807
#define ID_VIEW_ANTIALIAS           32811
// The two values span twelve numbers, 32813 to 32824 inclusive; the defines here leave the ones
// between them unused.
#define ID_SCROLL_FIRST             32813
#define ID_SCROLL_LAST              32824
#define ID_FILE_EXPORT              32827
#define ID_TOOL_HIGHLIGHT           10973
#define ID_OPTIONS_FAST_UPDATE      10908
#define ID_TOOLS_COVER_EDITOR       10549
#define ID_FILE_PRINT_CALLER        10895
#define ID_CANCEL_EDIT              32768

#define IDS_PRINT_PAGE_STATUS       1024
#define IDS_FAX_EXPORT              10618
#define IDS_EDITOR_ERROR_CAPTION    10881
#define IDS_EDITOR_NO_MEMORY        10882
#define IDS_EDITOR_NOT_FOUND        10883
#define IDS_EDITOR_UNKNOWN          10884
#define IDS_DELETE_ONE_PAGE         10939
#define IDS_DELETE_PAGES            10940
#define IDS_PRINT_FAILED            61702
#define IDS_PRINT_FAILED_CMD        61705
#define IDS_PRINT_NO_MEMORY         61706
#define IDS_PRINT_DISK_FULL         61730

// Menu, string and command ids mixed: the font and style commands sit just below the string ids
// that begin at 10618.
#define IDR_CONTEXT_MENU            109
#define IDS_BAD_CLIPBOARD           135
#define IDS_INSERT_FAILED           136
#define ID_TEXT_FONT                10567
#define ID_TEXT_BOLD                10578
#define ID_TEXT_ITALIC              10579
#define ID_TEXT_UNDERLINE           10580
