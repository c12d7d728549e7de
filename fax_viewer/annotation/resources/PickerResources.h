// Ids of the pickers' dialogs, controls and texts. The templates and texts
// are in the viewer's resources (fax_viewer/app/resources/app.rc).
#pragma once

#define IDC_COLOR_STATIC            10582
#define IDC_COLOR_CUSTOM            10583
#define IDC_COLOR_RED               10584
#define IDC_COLOR_BLUE              10585
#define IDC_COLOR_GREEN             10586
#define IDC_COLOR_COMBO             10587
#define IDS_CAPTION_LINE_COLOR      10590
#define IDS_CAPTION_FILL_COLOR      10591
#define IDS_CAPTION_TEXT_COLOR      10592
#define IDC_WIDTH_CUSTOM            10593
#define IDD_LINE_WIDTH              10594
#define IDD_SET_COLOR               10595
#define IDC_WIDTH_COMBO             1001
#define IDS_CUSTOM_PICKER_ENTRY     10634
#define IDS_CAPTION_TRANSPARENT     10962
#define IDS_CAPTION_HIGHLIGHT       10979
// The colour names, 10920 "-None-" to 10937 "-Custom-", in table order.
#define IDS_COLOR_NAME_NONE         10920
