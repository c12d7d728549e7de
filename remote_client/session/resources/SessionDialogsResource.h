// Resource ids of the session's dialogs and their texts.
#pragma once

// Windows looks up dialogs and strings by type as well as number, so a value may recur in another
// group, but two dialogs in one module need different ids.
#define IDD_CONNECT_STATUS         801
#define IDD_PHONE_NUMBER_PROMPT    803
#define IDD_ADDRESS_PROMPT         804
#define IDD_CALLBACK_OPTIONS       834
#define IDD_COMPUTER_NAME_PROMPT   245

#define IDC_STATUS_TEXT            1025
#define IDC_LOGON_ID               1007
#define IDC_PASSWORD               1009
#define IDC_LOGON                  1027
#define IDC_LOGON_GROUP            1028

// IDC_VIA_MODEM, IDC_VIA_TCP and IDC_VIA_SPX are consecutive, 1045 to 1047, as range calls such as
// CheckRadioButton need. Controls within one dialog must differ in id.
#define IDC_WAIT_FOR_CALLBACK      1054
#define IDC_CALLBACK_VIA_LABEL     1055
#define IDC_VIA_MODEM              1045
#define IDC_VIA_TCP                1046
#define IDC_VIA_SPX                1047
#define IDC_MODEM                  1041
#define IDC_MODEM_LABEL            1044
#define IDC_COUNTRY                1039
#define IDC_COUNTRY_LABEL          1042
#define IDC_AREA_CODE              1015
#define IDC_AREA_CODE_LABEL        1018
#define IDC_PHONE_NUMBER           1016
#define IDC_PHONE_LABEL            1020
#define IDC_ADDRESS                1006
#define IDC_ADDRESS_LABEL          1019
#define IDC_COMPUTER_NAME_LABEL    1021
#define IDC_ADVANCED               1091

// All strings of a module share one numbering, so a new text needs a free value; 500 to 508 are
// taken without a gap.
#define IDS_OK_CAPTION             161
#define IDS_ENTER_CALLBACK_PHONE   315
#define IDS_ENTER_CALLBACK_ADDRESS 316
#define IDS_DIAL_TONE              500
#define IDS_RINGING                501
#define IDS_BUSY                   502
#define IDS_DIALING                503
#define IDS_REMOTE_RINGING         504
#define IDS_ANSWERING              505
#define IDS_DIAL_TIMEOUT           506
#define IDS_DIAL_FAILED            507
#define IDS_DIALING_RETRY          508
#define IDS_NO_HOST_FOUND          600
#define IDS_HOST_IN_USE            603
