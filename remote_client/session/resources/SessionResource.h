// Resource ids of the remote session.
#pragma once

// A string id may occur only once in a module. The log texts leave 711 and 721 to 728 unassigned.
#define IDS_MAIN_LOG_NAME          700
#define IDS_LOG_CONNECTED          701
#define IDS_LOG_DISCONNECTED       702
#define IDS_LOG_LOST               703
#define IDS_LOG_TOTAL_TIME         704
#define IDS_LOG_COPYING            705
#define IDS_LOG_BYTES_COPIED       706
#define IDS_LOG_ELAPSED            707
// Each done id follows its begun id, but the pairs start at 708, 712 and 714, so an id cannot be
// computed from the activity number with a fixed step.
#define IDS_LOG_ACTIVITY1_BEGUN    708
#define IDS_LOG_ACTIVITY1_DONE     709
#define IDS_LOG_SEPARATOR          710
#define IDS_LOG_ACTIVITY2_BEGUN    712
#define IDS_LOG_ACTIVITY2_DONE     713
#define IDS_LOG_ACTIVITY3_BEGUN    714
#define IDS_LOG_ACTIVITY3_DONE     715
#define IDS_LOG_AT                 716
#define IDS_LOG_USER_CONNECTED     717
#define IDS_LOG_USER_DISCONNECTED  718
#define IDS_LOG_USER_LOST          719
#define IDS_LOG_FAILED_ATTEMPT     720
#define IDS_SESSION_LOG_NAME       729
#define IDS_INI_FILE               13001
#define IDS_INI_PATHS              13002
#define IDS_INI_LOCAL_TASK_PATH    13003
#define IDS_PROGRAMS_FOLDER        13004
