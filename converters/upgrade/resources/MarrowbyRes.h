// Resource ids of the upgrade utility.
#pragma once

#define IDR_MAINFRAME 128
#define IDD_CONVERT_DIALOG 102

// Controls of the main dialog.
#define IDC_CONVERT 1000
#define IDC_FILE_LIST 1001
#define IDC_DESTINATION 1002
#define IDC_BROWSE_FILES 1003
#define IDC_BROWSE_FOLDER 1004
#define IDC_STATUS 1005
#define IDC_ABOUT 1006
#define IDC_HELP_BUTTON 1007

// The folder picker's controls (the system's own ids for them).
#define IDC_DIR_NAME 1152
#define IDC_DIR_FOLDERS 1121
#define IDC_DIR_DRIVES 1137

// Posted by the dialog to itself in automatic mode.
#define ID_AUTOMATIC_UPGRADE 4626

// Help context of the main dialog.
#define HELP_CONTEXT_CONVERT 16000

// Strings.
#define IDS_OLE_INIT_FAILED 100
#define IDS_PATHS_SECTION 103
#define IDS_LOCAL_PATH_KEY 105
#define IDS_ALL_PROCESSED 109
#define IDS_OLDPATHS_SECTION 113
#define IDS_DIAL_DIRS_KEY 115
#define IDS_PARM_KEY 116
#define IDS_SCRIPTS_KEY 117
#define IDS_INVALID_DESTINATION 239
#define IDS_INETMAIL 357
#define IDS_COVERSHEET_KEY 411
#define IDS_VERSION_KEY 445
#define IDS_VERSION_MARKER 446
#define IDS_INBOX_KEY 461
#define IDS_FILE_NOT_FOUND 1050
#define IDS_NO_FILES 1051
#define IDS_PATH_TOO_LONG 1052
#define IDS_NO_PARAMETER_FILE 1053
#define IDS_FILE_FILTER 1104
