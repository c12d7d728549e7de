// Resource ids of the test program.
#define IDD_WIZ_A 201
#define IDD_WIZ_B 202
#define IDD_WIZ_C 203
#define IDD_TAB_ONE 301
#define IDD_TAB_TWO 302
#define IDC_VALUE 1001
#define IDR_TEST_BAR 401
#define IDR_SMALL_SET 402
#define IDR_LARGE_SET 403
#define ID_BAR_ONE 32801
#define ID_BAR_TWO 32802
#define ID_BAR_THREE 32803
#define IDS_CAPTION_ONE 501
// An old-style file dialog template of the program's own (by name).
#define IDD_OLD_FILE_DIALOG "OLDFILEDIALOG"
