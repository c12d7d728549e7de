// Resource ids of the fax viewer application: string table texts and the
// templates of its dialogs.
#pragma once

// Dialog templates
#define IDD_GOTO_PAGE               105
// The template CZoomDlg is built on. Dialog, control and string ids are separate number spaces, so
// a number may recur in another group but has to be unique among the templates.
#define IDD_ZOOM                    106
#define IDD_PROGRESS_OCR            112
#define IDD_PROGRESS_PRINT          114
#define IDD_PROGRESS_MERGE          117
#define IDD_PROGRESS_CONVERT        122
#define IDD_PROGRESS_CLEANUP        10650
#define IDD_PROGRESS_DESKEW         10865

// Controls
#define IDC_GOTO_PAGE               1000
// DoDataExchange moves the text between this control and m_strZoom, so the zoom template must hold
// a control with this id.
#define IDC_ZOOM                    104
#define IDC_PROGRESS_STATUS         1005
#define IDC_PROGRESS_DETAIL         1006
#define IDC_PROGRESS_TOTAL          1007
#define IDC_PROGRESS_PART           1008

// Strings
#define IDS_PERCENT_SIGN            98
// The string ids ascend from here with gaps, and LumaretResources.h uses some of the gaps: 10905,
// between IDS_KEY_INBOX and IDS_KEY_NULL_LINE, is its IDS_FAX_EXTENSION. Look there too before
// giving a new string a number that seems free.
#define IDS_PROFILE_NAME            10506
#define IDS_SECTION_VIEWER          10507
#define IDS_KEY_MRU_FILE            10508
#define IDS_KEY_MAXIMIZED           10509
#define IDS_KEY_POSITION            10510
#define IDS_KEY_ANNOTATION_BAR      10514
#define IDS_KEY_TOOL_TIPS           10516
#define IDS_KEY_LARGE_BARS          10519
#define IDS_SECTION_CLEANUP         10520
#define IDS_KEY_ERASE_COLUMNS       10521
#define IDS_KEY_CLEANUP             10522
#define IDS_KEY_CLEANUP_TYPE        10523
#define IDS_KEY_CAREFUL_CLEANUP     10524
#define IDS_CLEANUP_LIGHT           10525
#define IDS_CLEANUP_MEDIUM          10526
#define IDS_CLEANUP_HEAVY           10527
#define IDS_SECTION_ANNOTATION      10596
#define IDS_KEY_LINE_WIDTH          10597
#define IDS_KEY_LINE_COLOR          10598
#define IDS_KEY_FILL_COLOR          10599
#define IDS_KEY_FILL_OBJECTS        10600
#define IDS_KEY_SCALE_FACTOR        10601
#define IDS_KEY_FONT                10602
#define IDS_KEY_FONT_SIZE           10603
#define IDS_KEY_BOLD                10604
#define IDS_KEY_ITALIC              10605
#define IDS_KEY_UNDERLINE           10606
#define IDS_KEY_TEXT_COLOR          10607
// The two ids just below, 10637 and 10638, are the show and hide annotation texts of
// LumaretResources.h.
#define IDS_KEY_ANTI_ALIASING       10639
// Just the ends of this run have names. It spans 27 ids, 10662 to 10688, and a text in between is
// reached as an offset from an end.
#define IDS_OCR_FORMAT_FIRST        10662   // "ASCII Standard"
#define IDS_OCR_FORMAT_LAST         10688   // "WordStar 7.0"
#define IDS_SECTION_OCR             10780
#define IDS_KEY_FILE_FORMAT         10781
#define IDS_KEY_LANGUAGE            10782
#define IDS_KEY_AUTO_DESKEW         10783
#define IDS_KEY_AUTO_IMAGE_FLIP     10784
#define IDS_KEY_RETAIN_ATTRIBUTES   10785
#define IDS_KEY_COLUMN_HANDLING     10786
// Another run named by its ends, 13 ids long. US English sits at FIRST + 4, so a language put in
// ahead of it changes that offset.
#define IDS_OCR_LANGUAGE_FIRST      10800   // "Czech"
#define IDS_OCR_LANGUAGE_US         10804   // "US English"
#define IDS_OCR_LANGUAGE_LAST       10812   // "Swedish"
#define IDS_KEY_BITMAP_SIZING       10877
#define IDS_BITMAP_SIZING_DEFAULT   10878
#define IDS_BITMAP_SIZING_PROPORTIONAL 10879
#define IDS_BITMAP_SIZING_FIT       10880
#define IDS_KEY_USE_OCR_EDITOR      10886
#define IDS_KEY_FAST_SCREEN_UPDATE  10887
#define IDS_SECTION_PATHS           10902
#define IDS_KEY_OUTBOX              10903
#define IDS_KEY_INBOX               10904
#define IDS_KEY_NULL_LINE           10909
#define IDS_HELP_FILE_NAME          10938
#define IDS_KEY_SCANNER             10941
#define IDS_KEY_SCANNER_RESOLUTION  10942
#define IDS_KEY_THUMBNAILS          10943
#define IDS_KEY_TRANSPARENT_BITMAP  10960
#define IDS_KEY_TRANSPARENT_COLOR   10961
#define IDS_KEY_OCR_OUTPUT_DIR      10965
// Strikeout lies apart from the other font keys at 10602 to 10606, so a loop over consecutive ids
// would miss it.
#define IDS_KEY_STRIKEOUT           10967
#define IDS_KEY_SENTFAXES           10968
#define IDS_SECTION_BAR_STATE       10970
#define IDS_KEY_HIGHLIGHT_COLOR     10977
#define IDS_KEY_REVERSE_HIGHLIGHT   10978
#define IDS_KEY_OCR_EDITOR_POSITION 10982
#define IDS_KEY_OCR_BAR             10983
#define IDS_KEY_OCR_TOOL_TIPS       10984
#define IDS_KEY_OCR_LARGE_BAR       10985
#define IDS_KEY_OCR_STATUS_LINE     10986
#define IDS_KEY_DISPLAY_FULL_PATH   10987
