// Ids of the core tests' string table.
#define IDS_QUOTED 3
#define IDS_FILTER_FAX 64
#define IDS_PAGES 1000
#define IDS_SEPARATOR 710
#define IDS_AT_TEXT (IDS_SEPARATOR + 6)
#define IDS_LAST 0xFDE8
