/* The cover sheet file (.cvr): fixed-layout little-endian records, read in
   the current and the older version, written in the current one. */
#pragma once
#include "CoverSheetDoc.h"

#include <stddef.h>

#include <vector>

/* Sizes of the stored records. */
#define CVR_HEADER_BYTES 66
#define CVR_COUNTS_BYTES 20
#define CVR_TEXT_BYTES 66          /* then the text and its NUL */
#define CVR_OLD_TEXT_BYTES 164
#define CVR_VARTEXT_BYTES 216
#define CVR_BOX_BYTES 18
#define CVR_BITMAP_BYTES 270
#define CVR_METAFILE_BYTES 269
#define CVR_OLD_TEXT_SIZE 100
/* No file this editor can read is longer. */
#define CVR_MAX_FILE_BYTES (CVR_HEADER_BYTES + CVR_COUNTS_BYTES + \
    MAX_COVER_OBJECTS * (CVR_TEXT_BYTES + TEXT_BLOCK_SIZE + CVR_VARTEXT_BYTES + CVR_BOX_BYTES + \
                         CVR_BITMAP_BYTES + CVR_METAFILE_BYTES))

/* Signature offsets within the header's signature field. */
#define CVR_SIGNATURE_TYPE 11
#define CVR_CURRENT_VERSION "300"
#define CVR_OLDER_VERSION "200"
#define CVR_CURRENT_TYPE 'v'

/* ReadCoverSheet result codes and flags. */
enum CvrResult {
    CVR_OPEN_FAILED = 1,      /* no such file, or an empty one */
    CVR_SHORT_READ = 2,       /* a record came back short */
    CVR_PICTURE_FAILED = 4,   /* flag: one or more pictures could not be read */
    CVR_BAD_VERSION = 5,
    CVR_DAMAGED = 6,          /* counts, lengths or strings that cannot be right */
    CVR_OLDER_FILE = 16       /* flag: the file has the older version */
};

/* How pictures named in a file are read into their slots. */
struct PictureLoaders {
    int (*bitmap)(const RECT* pageRect, int sizing, const char* path, BitmapObject* slot);
    int (*metafile)(DocWindow window, const RECT* pageRect, int sizing, const char* path,
                    MetafileObject* slot);
};
extern const PictureLoaders* g_PictureLoaders;
extern const PictureLoaders PlatformPictureLoaders;

/* Reads the file into `doc` (its former objects are freed first). Returns 1
   with the flags in *result, or 0 with the code; on failure the document
   is left empty. */
int ReadCoverSheet(const char* path, DocWindow window, CoverSheetDoc* doc, CvrHeader* header,
                   int* result);
/* The same for a file already in memory. */
int ParseCoverSheet(const BYTE* data, size_t size, DocWindow window, CoverSheetDoc* doc,
                    CvrHeader* header, int* result);
/* Reads only the header of the cover sheet at `path` (either version), as
   the open dialog does for its notes: 1, or 0 when the file cannot be
   opened, is shorter than a header or is no cover sheet. The notes are
   always terminated. */
int ReadCoverSheetHeader(const char* path, CvrHeader* header);
/* The path of the last picture that could not be read. */
const char* LastFailedPicturePath(void);

/* Writes the global document to the editor's current path; 1 or 0, with
   its own messages. */
int WriteCoverSheet(void);
/* Writes through a temporary file beside `path`, which replaces the
   original only once the whole file is written. */
int WriteCoverSheetFile(const char* path, const char* shownName, const CoverSheetDoc* doc,
                        const CvrHeader* header);
void BuildCoverSheetBytes(const CoverSheetDoc* doc, const CvrHeader* header, std::vector<BYTE>& out);

int CheckCoverSheetVersion(const char* signature, const char* version, char type);
/* Default notes and the current signature. */
void ResetCoverSheetHeader(CvrHeader* header = &g_Editor.header);
/* The current signature, leaving the notes as they are. */
void SetCurrentSignature(CvrHeader* header);
