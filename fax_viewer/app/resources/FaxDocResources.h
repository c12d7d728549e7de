// Texts of the fax document's file roads.
#pragma once

#define IDR_FAXDOC_TYPE             2
#define IDS_FILE_IMPORT             16
#define IDS_FILE_EXPORT             17
#define IDS_FAX_ASK_MERGE           132
#define IDS_FAX_ASK_REVERT          133
#define IDS_FAX_NEEDS_FAX_EXT       134
#define IDS_SCANNER_NOT_LOADED      160
#define IDS_SCANNER_NO_ACCESS       161
// 61440 to 61442 are 0xF000 to 0xF002, the ids MFC itself uses for its open, save and all-files
// texts, so they cannot be renumbered freely.
#define IDS_OPEN_TITLE              61440
#define IDS_SAVE_AS_TITLE           61441
#define IDS_ALL_FILES_FILTER        61442
#define IDS_FAX_NO_MEMORY           61706
