/* The records by which objects travel on the clipboard, one private format
   per object kind. Any program can put bytes under these names, so a pasted
   block is read like a file: it must hold the whole record, its character
   fields must end within their widths, and the small enumerations are held
   to their ranges. */
#pragma once
#include "CoverSheetDoc.h"

#include <stddef.h>

#include <vector>

/* Formats in the order Paste looks for them. */
enum ClipFormatIndex {
    CLIP_BITMAP = 0,
    CLIP_TEXT = 1,
    CLIP_METAFILE = 2,
    CLIP_VARTEXT = 3,
    CLIP_BOX = 4,
    CLIP_FORMAT_COUNT = 5
};

#define CLIP_BITMAP_BYTES 304
#define CLIP_TEXT_BYTES 1104
#define CLIP_METAFILE_BYTES 316
#define CLIP_VARTEXT_BYTES 236
#define CLIP_BOX_BYTES 36

const char* ClipFormatName(int index);
size_t ClipRecordSize(int index);
int ClipFormatKind(int index);          /* the ObjectKind of a format */
int ClipFormatOfKind(int kind);         /* -1 for none */

void BitmapToClipRecord(const BitmapObject& object, std::vector<BYTE>& out);
void MetafileToClipRecord(const MetafileObject& object, std::vector<BYTE>& out);
void TextObjectToClipRecord(const TextObject& object, std::vector<BYTE>& out);
void VarTextToClipRecord(const VarTextObject& object, std::vector<BYTE>& out);
void BoxToClipRecord(const BoxObject& object, std::vector<BYTE>& out);

/* Each fills the fields the record carries (never a handle) and returns
   false, with `out` untouched, for a block that is no such record. */
bool ClipRecordToBitmap(const BYTE* data, size_t size, BitmapObject* out);
bool ClipRecordToMetafile(const BYTE* data, size_t size, MetafileObject* out);
/* The text goes to `text` (TEXT_BLOCK_SIZE bytes), the other fields to `out`. */
bool ClipRecordToTextObject(const BYTE* data, size_t size, TextObject* out, char* text);
bool ClipRecordToVarText(const BYTE* data, size_t size, VarTextObject* out);
bool ClipRecordToBox(const BYTE* data, size_t size, BoxObject* out);
