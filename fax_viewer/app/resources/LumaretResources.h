// Resource ids of the viewer program: its menu, accelerators, toolbars,
// cursor and the frame's texts.
#pragma once

// The same number as IDR_FAXDOC_TYPE, so a resource stored under 2 answers to both names.
#define IDR_MAINFRAME               2
#define IDR_ANNOTATION_LARGE        10500
#define IDR_VIMBLE_LARGE            10501
#define IDR_ANNOTATION_SMALL        10544
#define IDR_VIMBLE_SMALL            10545
#define IDC_BUSY                    120

// Frame commands
#define ID_VIEW_PANE_LINE           10557
// MFC looks up a command's prompt in the string table under the command's own id, so these numbers
// must stay clear of the string ids too.
#define ID_VIEW_TOOLTIPS            10558
#define ID_VIEW_LARGE_BARS          10559
#define ID_VIEW_ANNOTATION_BAR      10560
#define ID_HELP_SEARCH              10956
#define ID_HELP_CONTENTS            10957
#define ID_VIEW_SHOW_ANNOTATION     32788

// The panes of the pane line
#define ID_INDICATOR_PAGE           10568
#define ID_INDICATOR_ZOOM           10569
#define ID_INDICATOR_LINE_WIDTH     10570
#define ID_INDICATOR_LINE_COLOR     10571
#define ID_INDICATOR_FILL_COLOR     10572
#define ID_INDICATOR_TEXT_COLOR     10573
// 10574 and 10575 are skipped, so the pane ids are not one unbroken range.
#define ID_INDICATOR_FONT           10576
// CVimbleBar::NextBarId starts at 0xE80B and would reach this id at a count of 109.
#define AFX_IDW_PANE_LINE           0xE86E

// Strings
#define IDS_OLE_INIT_FAILED         128
#define IDS_SHOW_ANNOTATION         10637
#define IDS_HIDE_ANNOTATION         10638
#define IDS_FAX_EXTENSION           10905
#define IDS_VIMBLE_BAR_CAPTION      10971
#define IDS_ANNOTATION_BAR_CAPTION  10972
// The seven ids end right below IDS_PROMPT_FIT_WINDOW, which leaves no room for an eighth popup.
#define IDS_PROMPT_FILE_MENU        10944   // ... 10950 for the seven popups
#define IDS_PROMPT_FIT_WINDOW       10951
#define IDS_PROMPT_DRAWING_TOOLS    10953
#define IDS_PROMPT_TEXT_PROPERTIES  10954
#define IDS_PROMPT_BITMAP_PROPERTIES 10955
#define IDS_PROMPT_HIGHLIGHT_PROPERTIES 10974
#define IDS_PROMPT_ZOOM             10980
#define IDS_PROMPT_ROTATE           10981

// Document commands the menu carries
#define ID_FILE_REVERT_TO_SAVED     32830
#define ID_FILE_SCAN_NEW_IMAGE      32829
#define ID_FILE_IMPORT_PAGES        32826
#define ID_FILE_EXPORT_PAGES        32827
#define ID_OPTIONS_SELECT_SCANNER   32831
#define ID_ANNOTATION_MERGE         32825
