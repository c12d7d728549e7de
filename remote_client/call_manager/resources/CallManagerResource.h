// Resource ids of the Call Manager.
#pragma once

#define IDS_REGISTRY_KEY              100
// Section names of the profile. A string id has to agree with the string table in the resource
// script, and two ids must not share a number within that table.
#define IDS_SECTION_APPLICATION       105
#define IDS_SECTION_COMMUNICATIONS    106
#define IDS_SECTION_GENERAL           107
#define IDS_SECTION_IDENTIFICATION    108
#define IDS_SECTION_DEFAULTS          109
#define IDS_SECTION_SESSION_WINDOW    110
#define IDS_SPX_RESPONSE_WAIT         123
#define IDS_LAST_SELECTED             124
#define IDS_BITMAP_CACHE_SIZE         125
#define IDS_MAX_DYNAMIC_FONTS         126
#define IDS_FULL_SCREEN_ON_CONNECT    127
#define IDS_TEXT_QUALITY              128
#define IDS_COMPUTER_NAME             129
#define IDS_SCALE_HOST_IMAGE          130
#define IDS_ADDRESS_BOOK_FILE         131
#define IDS_BAR_STATE_NAME            132
#define IDS_LEFT                      133
#define IDS_TOP                       134
#define IDS_ADDRESS_BOOK_VIEW         135
#define IDS_SPX_PORT_NUMBER           139
#define IDS_DATA_COMPRESSION          140
#define IDS_SPX_BROADCAST_RETRY       142
#define IDS_REDIAL_DELAY              151
#define IDS_REDIAL_ATTEMPTS           152
#define IDS_ADDRESS_BOOK_NAME         153
#define IDS_MAX_SEARCH_TIME           154
#define IDS_SHORTCUT_KEYS_DEST        155
#define IDS_LOG_FILE_EDITOR           156
#define IDS_TOOLTIPS                  157
#define IDS_LARGE_BAR                 158
#define IDS_ADD_NEW_ENTRY             168
#define IDS_DEVICE_NONE               169
#define IDS_FIRST_TIME                171

// "Default Settings" value names, in the order the entry's table gives them.
#define IDS_DEF_LOG_SESSION           172
// These texts name stored values, so changing one in the string table leaves the values saved
// under the old name unread.
#define IDS_DEF_LOG_TRANSFERS         173
#define IDS_DEF_LOCK_HOST             174
#define IDS_DEF_BLANK_HOST            175
#define IDS_DEF_ENCRYPTION            176
#define IDS_DEF_DEVICE_TYPE           177
#define IDS_DEF_DEVICE_NAME           178
#define IDS_DEF_COUNTRY               179
#define IDS_DEF_AREA_CODE             180
#define IDS_DEF_PHONE                 181
// The numbers do not give the order of saving: the entry's test expects "BAUD Rate" (184) and
// "Always Connected" (185) to be written before "Network Address" (182).
#define IDS_DEF_NETWORK_ADDRESS       182
#define IDS_DEF_TCP_PORT              183
#define IDS_DEF_BAUD_RATE             184
#define IDS_DEF_ALWAYS_CONNECTED      185
#define IDS_DEF_REQUEST_CALLBACK      186
#define IDS_DEF_CALLBACK_TIMEOUT      187
#define IDS_DEF_PROMPT_CALLBACK       188
#define IDS_DEF_CALLBACK_VIA          189
#define IDS_DEF_CALLBACK_MODEM        190
#define IDS_DEF_CALLBACK_COUNTRY      191
#define IDS_DEF_CALLBACK_AREA_CODE    192
#define IDS_DEF_CALLBACK_PHONE        193
#define IDS_DEF_CALLBACK_ADDRESS      194
#define IDS_DEF_CALLBACK_TCP_PORT     195
#define IDS_DEF_MODEM_CONFIG          196

// The four COM ports have consecutive numbers, 32814 for COM1 to 32817 for COM4.
#define IDS_DEVICE_COM1               32814
#define IDS_DEVICE_COM2               32815
#define IDS_DEVICE_COM3               32816
#define IDS_DEVICE_COM4               32817
#define IDS_DEVICE_TCPIP              32818
#define IDS_DEVICE_SPX                32819

// 57344 is 0xE000, the number MFC itself uses for the application title string.
#define IDS_CALL_MANAGER_APP          57344

// The TCP/IP port dialog.
#define IDD_TCP_PORT                  833
#define IDC_TCP_PORT_EDIT             1017
#define IDC_TCP_DEFAULT_LABEL         1103
// DDX_Radio is given this button and counts on through its group, so it must be the group's first:
// 0 stands for this one and 1 for IDC_TCP_SPECIFY.
#define IDC_TCP_USE_DEFAULT           1104
#define IDC_TCP_SPECIFY               1105

// Button sets of the Vimble Bar: a toolbar resource and a bitmap each.
#define IDR_MAIN_BAR_LARGE            101
// A bar's toolbar resource and its bitmap can carry the same number because Windows finds a
// resource by type and number together.
#define IDR_MAIN_BAR_SMALL            144
#define IDR_SESSION_BAR_LARGE         139
#define IDR_SESSION_BAR_SMALL         142
#define IDR_FULLSCREEN_BAR_LARGE      146
#define IDR_FULLSCREEN_BAR_SMALL      148
// Shares 101 with IDR_MAIN_BAR_LARGE without a clash, since this one is looked up as data and not
// as a toolbar or bitmap.
#define IDR_SETTINGS_DATA             101
