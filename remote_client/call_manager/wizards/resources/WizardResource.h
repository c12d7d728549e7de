// Resource ids of the Call Manager's sheets and wizards. The Call Manager's
// own resources (resources/CallManagerResource.h) use none of these.
#pragma once

// Button labels.
#define IDS_WIZ_NEXT                  162
// CWizardSheet puts this on the button with the system id IDCANCEL. If the string is missing or
// empty, the button keeps the label it had.
#define IDS_SHEET_CANCEL              163
#define IDS_WIZ_FINISH                164
#define IDS_SHEET_HELP                165
#define IDS_SHEET_APPLY               166
#define IDS_SHEET_OK                  167

// Page messages.
#define IDS_DESC_IN_USE               300
// CWizPageDesc tests for this case first and looks for a duplicate only when there is text, so one
// attempt shows one message.
#define IDS_DESC_EMPTY                301
// Shown when CWizPageLogon is left with two different passwords; the focus then goes to the
// confirmation.
#define IDS_PASSWORD_MISMATCH         303
// Belongs to the page for the address to call. The callback address page adds no such check.
#define IDS_TCP_ADDRESS_EMPTY         308
#define IDS_PHONE_EMPTY               309
#define IDS_SPX_NAME_EMPTY            313

#define IDS_SETTINGS_TITLE            4010

// Pictures.
#define IDB_DEVICE_IMAGES             204
#define IDB_CONFIG_WIZARD             205
#define IDB_ADDRESS_WIZARD            206

// Settings sheet pages.
#define IDD_CONNECT_OPTIONS           800
#define IDD_GEN_OPTIONS               805
#define IDD_PERFORMANCE_OPTIONS       813

// Entry property pages.
#define IDD_DIAL_DIR_PROP             806
#define IDD_DIAL_DIR_DEVICE           807
#define IDD_LOGIN_OPTIONS_PROP        814
#define IDD_CALLBACK_PROP             815

// Address entry wizard.
#define IDD_WIZ_LOGON                 809
// The wizard dialog ids double as page ids: CWizardPage keeps its template id, the visit history
// stores it, and OnWizardNext returns one to jump to that page. They must differ from each other
// and from 0, which stands for the next page in order or for no earlier page.
#define IDD_WIZ_DESC                  811
#define IDD_WIZ_CONNECTION            816
#define IDD_WIZ_PHONE                 817
#define IDD_WIZ_TCP                   818
#define IDD_WIZ_BAUD_RATE             819
// The next page given to the phone, TCP and SPX connection pages alike.
#define IDD_WIZ_LOGGING               820
#define IDD_WIZ_SECURITY              821
#define IDD_WIZ_ENCRYPT               822
#define IDD_WIZ_CALLBACK              823
#define IDD_WIZ_CALLBACK_PROMPT       824
#define IDD_WIZ_CALLBACK_VIA          825
#define IDD_WIZ_CALLBACK_TCP          826
#define IDD_WIZ_CALLBACK_PHONE        827
#define IDD_WIZ_FINISH                828
#define IDD_WIZ_MODEM                 829
#define IDD_WIZ_DIRECT                830
// The numbers do not give the page order: the start page is 831 and the finish page 828. A sheet
// orders its pages as they are added.
#define IDD_WIZ_START                 831
#define IDD_WIZ_CALLBACK_TIMEOUT      832
// Lies outside the run above, since 836 to 849 belong to the configuration wizard. A new id has to
// avoid both groups.
#define IDD_WIZ_SPX                   850

// Configuration wizard.
#define IDD_CFG_START                 836
#define IDD_CFG_FIRST_START           837
#define IDD_CFG_FINISH                838
#define IDD_CFG_COMPUTER_NAME         839
#define IDD_CFG_FULL_SCREEN           840
#define IDD_CFG_SCALE_SCREEN          841
#define IDD_CFG_SYSTEM_KEYS           842
#define IDD_CFG_REDIAL                843
#define IDD_CFG_NET_SEARCH            844
#define IDD_CFG_BITMAP_CACHE          845
#define IDD_CFG_FONT_CACHE            846
#define IDD_CFG_TEXT_QUALITY          847
#define IDD_CFG_DATA_COMPRESSION      848
#define IDD_CFG_PERF_QUERY            849

// Controls.
#define IDC_GEN_CHECK1                1001
#define IDC_GEN_CHECK2                1002
#define IDC_BITMAP_CACHE              1003
#define IDC_FONT_CACHE                1004
#define IDC_TEXT_QUALITY              1005
// Shared by the TCP and SPX address pages, each tying it to its own string. A control id has to be
// unique only within its dialog.
#define IDC_NAME_EDIT                 1006
#define IDC_LOGON_ID                  1007
#define IDC_DATA_COMPRESSION          1008
#define IDC_PASSWORD                  1009
#define IDC_PROP_LOG_CONNECTIONS      1010
#define IDC_PROP_CONFIRM              1011
#define IDC_CONFIRM                   1012
#define IDC_LOCK_HOST                 1013
#define IDC_BLANK_HOST                1014
#define IDC_AREA_CODE                 1015
// CWizPhonePage also names this as the control to receive the focus passed on from IDC_COUNTRY.
#define IDC_PHONE                     1016
#define IDC_AREA_LABEL                1018
#define IDC_TCP_LABEL                 1019
#define IDC_PHONE_LABEL               1020
#define IDC_DESCRIPTION               1021
// Same number as IDC_DESCRIPTION, so the two must not meet in one dialog, where GetDlgItem could
// not tell them apart.
#define IDC_COMPUTER_NAME_LABEL       1021
#define IDC_DEVICE_PROPERTIES         1022
#define IDC_DEVICE_LIST               1024
#define IDC_BAUD_RATE                 1028
#define IDC_IGNORE_CD                 1029
#define IDC_REDIAL_DELAY              1030
#define IDC_REDIAL_DELAY_SPIN         1031
#define IDC_REDIAL_ATTEMPTS           1032
#define IDC_REDIAL_ATTEMPTS_SPIN      1033
#define IDC_KEYS_TO_HOST              1034
#define IDC_KEYS_HERE                 1035
#define IDC_SEARCH_TIME               1037
// Has to be a combo box: CWizPhonePage reacts to its CBN_ notifications and reads it with
// DDX_CBString.
#define IDC_COUNTRY                   1039
#define IDC_SEARCH_TIME_SPIN          1040
#define IDC_CALLBACK_MODEM            1041
#define IDC_COUNTRY_LABEL             1042
#define IDC_DIR_CHECK3                1043
#define IDC_CALLBACK_MODEM_LABEL      1044
#define IDC_CALLBACK_VIA_MODEM        1045
#define IDC_CALLBACK_VIA_TCP          1046
#define IDC_CALLBACK_VIA_SPX          1047
#define IDC_CALLBACK_PROMPT_EACH      1051
#define IDC_CALLBACK_ALWAYS           1052
#define IDC_CALLBACK_REQUEST          1054
#define IDC_CALLBACK_VIA_LABEL        1055
#define IDC_BAUD_LABEL                1056
#define IDC_BAUD_NOTE                 1058
#define IDC_CALLBACK_TIMEOUT_LABEL    1060
#define IDC_CALLBACK_TIMEOUT          1061
#define IDC_CALLBACK_YES              1063
#define IDC_CALLBACK_NO               1064
// Disabled by CWizPageConnection when TAPI reports no line.
#define IDC_VIA_MODEM                 1065
#define IDC_VIA_TCP                   1066
#define IDC_VIA_DIRECT                1067
#define IDC_VIA_SPX                   1068
#define IDC_ENCRYPT_YES               1080
#define IDC_ENCRYPT_NO                1081
#define IDC_PROMPT_EACH               1082
#define IDC_PROVIDE_NOW               1083
#define IDC_LOG_CONNECTIONS           1084
#define IDC_PROP_LOG_TRANSFERS        1085
#define IDC_LOG_TRANSFERS             1086
#define IDC_CONNECT_NOW               1087
#define IDC_RETURN_NOW                1088
#define IDC_MODEM_LIST                1089
#define IDC_PORT_LIST                 1090
#define IDC_CALLBACK_ADVANCED         1091
// CWizTcpAddressPage opens the port dialog for this id alone; a click on IDC_CALLBACK_ADVANCED
// would pass on to its base class.
#define IDC_ADVANCED                  1092
#define IDC_RUN_ADDRESS_WIZARD        1093
#define IDC_RETURN_TO_MAIN            1094
#define IDC_FULL_SCREEN_YES           1095
#define IDC_FULL_SCREEN_NO            1096
#define IDC_SCALE_YES                 1098
#define IDC_SCALE_NO                  1100
#define IDC_PERF_YES                  1101
#define IDC_PERF_NO                   1102
