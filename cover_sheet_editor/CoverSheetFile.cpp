/*
 * Turns a cover sheet document into file bytes and back, going through memory both ways. Reading
 * loads the whole file and empties the document, then walks the header, ten 16-bit values and the
 * object records, which must come as texts, variable texts, boxes, bitmaps and metafiles; the
 * first bad record stops the walk and the document is emptied again. A picture that fails to load
 * only sets a flag. Writing builds the bytes in the same order and puts them in a temporary file
 * that then replaces the target. File access goes through g_CvrFileOps and picture loading through
 * g_PictureLoaders, so both must be set beforehand.
 */
#include "CoverSheetFile.h"
#include "ByteReader.h"
#include "ByteWriter.h"
#include "EditorServices.h"
#include "PicturePaths.h"

#include <stdio.h>
#include <string.h>

#include <string>

namespace {

// Overwritten by each picture that fails and not cleared by a new read, so it belongs to the
// latest read only when that read's result has CVR_PICTURE_FAILED.
char failedPicturePath[COVER_PATH_SIZE];

RECT ReadRect16(CByteReader& in)
{
    RECT rect;
    rect.left = in.ReadS16();
    rect.top = in.ReadS16();
    rect.right = in.ReadS16();
    rect.bottom = in.ReadS16();
    return rect;
}

// Keeps the low 16 bits of each coordinate: -5 is stored as FFFB hex and ReadRect16 gives -5
// again. Coordinates must therefore lie between -32768 and 32767.
void WriteRect16(ByteWriter& out, const RECT& rect)
{
    out.U16((WORD)rect.left);
    out.U16((WORD)rect.top);
    out.U16((WORD)rect.right);
    out.U16((WORD)rect.bottom);
}

/* A character field must hold its NUL within its width: a field without
   one is damage, not a long name. */
bool ReadField(CByteReader& in, char* out, size_t width)
{
    in.ReadBytes(out, width);
    if (in.Failed())
        return true;   /* told as a short read by the caller */
    return memchr(out, '\0', width) != nullptr;
}

/* Why a record could not be taken: 0 when it could. */
int RecordStatus(const CByteReader& in, bool fieldsTerminated)
{
    // Tested first, because the terminator check means nothing once the data has run out.
    if (in.Failed())
        return CVR_SHORT_READ;
    return fieldsTerminated ? 0 : CVR_DAMAGED;
}

/* The 64 bytes shared by both text forms, from the display rectangle to the colour. */
bool ReadTextFields(CByteReader& in, TextObject* text)
{
    text->displayRect = ReadRect16(in);
    text->pageRect = ReadRect16(in);
    text->border = in.ReadU8();
    text->borderWidth = in.ReadU8();
    bool terminated = ReadField(in, text->faceName, FACE_NAME_SIZE);
    text->weight = in.ReadU16();
    text->charSet = in.ReadU8();
    text->italic = in.ReadU8();
    // Strikeout comes before underline here, but after it in a variable text record. The two
    // orders are part of the file format and must stay different.
    text->strikeout = in.ReadU8();
    text->underline = in.ReadU8();
    text->pointSize = in.ReadS16();
    text->flags = in.ReadU16();
    text->colour = in.ReadU32();
    return terminated;
}

// The older form starts with the text in a fixed 100 bytes, followed by the shared fields. The
// current form has the shared fields first, then a length and the text with its NUL.
int ReadText(CByteReader& in, bool older, CoverSheetDoc* doc)
{
    TextObject fields = {};
    char content[TEXT_BLOCK_SIZE] = {};
    bool terminated;
    if (older) {
        terminated = ReadField(in, content, CVR_OLD_TEXT_SIZE);
        // The call stands left of && so that the fields are read even after an unterminated text;
        // a record that is also cut off is then told as a short read.
        terminated = ReadTextFields(in, &fields) && terminated;
    } else {
        terminated = ReadTextFields(in, &fields);
        WORD length = in.ReadU16();
        // The length leaves out the NUL, so 1023 is the largest that fits the 1024-byte buffer.
        // The test must come before the read, which would otherwise run past the end of content.
        if (!in.Failed() && length >= TEXT_BLOCK_SIZE)
            return CVR_DAMAGED;
        in.ReadBytes(content, (size_t)length + 1);
        terminated = terminated && content[length] == '\0';
    }
    // The document is touched only after the whole record has proved good. The count grows only
    // when the slot was filled, so a text left out makes no gap in the array.
    if (int status = RecordStatus(in, terminated))
        return status;
    /* A text whose block cannot be had is left out without a word. */
    if (InitTextObject(&fields, &doc->texts[doc->textCount], content))
        ++doc->textCount;
    return 0;
}

int ReadVarText(CByteReader& in, CoverSheetDoc* doc)
{
    VarTextObject v = {};
    bool terminated = ReadField(in, v.label, LABEL_SIZE);
    terminated = ReadField(in, v.sample, SAMPLE_SIZE) && terminated;
    v.displayRect = ReadRect16(in);
    v.pageRect = ReadRect16(in);
    v.border = in.ReadU8();
    v.borderWidth = in.ReadU8();
    v.type = in.ReadS16();
    terminated = ReadField(in, v.faceName, FACE_NAME_SIZE) && terminated;
    v.weight = in.ReadU16();
    v.charSet = in.ReadU8();
    v.italic = in.ReadU8();
    v.underline = in.ReadU8();
    v.strikeout = in.ReadU8();
    v.pointSize = in.ReadS16();
    v.flags = in.ReadU16();
    v.colour = in.ReadU32();
    if (int status = RecordStatus(in, terminated))
        return status;
    // The index stays below 32 because the document starts empty and CountsFit has limited the
    // number of records.
    CopyVarTextObject(&v, &doc->varTexts[doc->varTextCount++]);
    return 0;
}

int ReadBox(CByteReader& in, CoverSheetDoc* doc)
{
    BoxObject box = {};
    box.displayRect = ReadRect16(in);
    box.pageRect = ReadRect16(in);
    box.lineWidth = in.ReadU8();
    box.corners = in.ReadU8();
    // A box has no character fields, so running out of data is the only way it can fail.
    if (int status = RecordStatus(in, true))
        return status;
    doc->boxes[doc->boxCount++] = box;
    return 0;
}

// Two overloads under one name let the AddPicture template release either kind of slot.
void ReleasePicture(BitmapObject* slot) { ReleaseBitmapHandles(slot); }
void ReleasePicture(MetafileObject* slot) { ReleaseMetafileHandle(slot); }

/* The picture record's page rectangle, path and sizing; `reserved` bytes follow. */
struct PictureRecord {
    RECT pageRect;
    char path[COVER_PATH_SIZE];
    BYTE sizing;
};

// With one reserved byte this takes the 270 bytes of a bitmap record (8 + 260 + 1 + 1); with none,
// the 269 of a metafile.
int ReadPictureRecord(CByteReader& in, size_t reserved, PictureRecord* record)
{
    record->pageRect = ReadRect16(in);
    bool terminated = ReadField(in, record->path, COVER_PATH_SIZE);
    record->sizing = in.ReadU8();
    for (size_t i = 0; i < reserved; ++i)
        in.ReadU8();
    return RecordStatus(in, terminated);
}

/* A picture that cannot be read is left out; the file reads on. */
template <typename Slot, typename Load>
void AddPicture(const PictureRecord& record, Slot* slots, int* count, int* flags, Load load)
{
    Slot* slot = &slots[*count];
    if (load(slot)) {
        ++*count;
        return;
    }
    // Handles a failed loader may have left in the slot must be released before memset wipes them.
    // The zeroed slot is then reused by the next picture, since the count has not moved.
    ReleasePicture(slot);
    memset(slot, 0, sizeof *slot);
    snprintf(failedPicturePath, sizeof failedPicturePath, "%s", record.path);
    *flags |= CVR_PICTURE_FAILED;
}

int ReadBitmap(CByteReader& in, CoverSheetDoc* doc, int* flags)
{
    PictureRecord record;
    if (int status = ReadPictureRecord(in, 1, &record))
        return status;
    AddPicture(record, doc->bitmaps, &doc->bitmapCount, flags, [&](BitmapObject* slot) {
        return g_PictureLoaders->bitmap(&record.pageRect, record.sizing, record.path, slot);
    });
    return 0;
}

int ReadMetafile(CByteReader& in, DocWindow window, CoverSheetDoc* doc, int* flags)
{
    PictureRecord record;
    if (int status = ReadPictureRecord(in, 0, &record))
        return status;
    AddPicture(record, doc->metafiles, &doc->metafileCount, flags, [&](MetafileObject* slot) {
        return g_PictureLoaders->metafile(window, &record.pageRect, record.sizing, record.path, slot);
    });
    return 0;
}

/* Which version the header's signature names: 0 current, CVR_OLDER_FILE, or -1. */
int FileVersion(const CvrHeader& header)
{
    // The current version is tried first. The version test accepts equal or higher numbers, so the
    // type letter also matters: "300" with 'v' is current, "200" with 'V' or a space is older, and
    // "200" with 'v' is refused.
    if (CheckCoverSheetVersion(header.signature, CVR_CURRENT_VERSION, CVR_CURRENT_TYPE))
        return 0;
    if (CheckCoverSheetVersion(header.signature, CVR_OLDER_VERSION, 'V') ||
        CheckCoverSheetVersion(header.signature, CVR_OLDER_VERSION, ' '))
        return CVR_OLDER_FILE;
    return -1;
}

/* The header record; then the file's version flag (0 or CVR_OLDER_FILE),
   or -1 for a file of another kind or version. */
int ReadHeader(CByteReader& in, CvrHeader* header)
{
    // The notes may come back without a NUL; callers that hand the header on terminate them.
    in.ReadBytes(header->notes, CVR_NOTES_SIZE);
    in.ReadBytes(header->signature, CVR_SIGNATURE_SIZE);
    header->flag = in.ReadU16();
    return in.Failed() ? -1 : FileVersion(*header);
}

// The 20 bytes after the header. Values 2 to 6 are the object counts, in the order their records
// follow; the tenth value is read but not used, and is written as zero.
struct CvrCounts {
    short values[10];
    short PageWidth() const { return values[0]; }
    short PageHeight() const { return values[1]; }
    short Texts() const { return values[2]; }
    short VarTexts() const { return values[3]; }
    short Boxes() const { return values[4]; }
    short Bitmaps() const { return values[5]; }
    short Metafiles() const { return values[6]; }
    short WidthThousandths() const { return values[7]; }
    short PageCode() const { return values[8]; }
};

// The counts are signed, so a stored FFFF hex is -1 and is refused, while 32 is still accepted.
// The record readers rely on this, as they do not check array bounds themselves.
bool CountsFit(const CvrCounts& counts)
{
    for (int i = 2; i <= 6; ++i)
        if (counts.values[i] < 0 || counts.values[i] > MAX_COVER_OBJECTS)
            return false;
    return true;
}

// Objects are appended at the document's current counts, so the document must be empty on entry.
int ParseObjects(CByteReader& in, DocWindow window, CoverSheetDoc* doc, int* flags)
{
    // ReadHeader gives -1 both for missing bytes and for a wrong signature; checking the size here
    // lets a short file be told apart from a foreign one.
    if (!in.Has(CVR_HEADER_BYTES))
        return CVR_SHORT_READ;
    CvrHeader header;
    int version = ReadHeader(in, &header);
    if (version < 0)
        return CVR_BAD_VERSION;
    *flags |= version;

    CvrCounts counts;
    for (short& value : counts.values)
        value = in.ReadS16();
    if (in.Failed())
        return CVR_SHORT_READ;
    if (!CountsFit(counts))
        return CVR_DAMAGED;
    doc->pageWidth = counts.PageWidth();
    doc->pageHeight = counts.PageHeight();
    doc->pageWidthThousandths = counts.WidthThousandths();
    doc->pageMenuId = PageCodeToMenuId(counts.PageCode());

    int status = 0;
    // A nonzero status ends this loop and keeps the later ones from starting, so the first error
    // is the one returned.
    for (int i = 0; i < counts.Texts() && !status; ++i)
        status = ReadText(in, version == CVR_OLDER_FILE, doc);
    for (int i = 0; i < counts.VarTexts() && !status; ++i)
        status = ReadVarText(in, doc);
    for (int i = 0; i < counts.Boxes() && !status; ++i)
        status = ReadBox(in, doc);
    for (int i = 0; i < counts.Bitmaps() && !status; ++i)
        status = ReadBitmap(in, doc, flags);
    for (int i = 0; i < counts.Metafiles() && !status; ++i)
        status = ReadMetafile(in, window, doc, flags);
    return status;
}

// The field order must match ReadTextFields. A text "Hi" takes 69 bytes: 64 for the fields, 2 for
// the length, 2 characters and the NUL.
void WriteTextRecord(ByteWriter& out, const TextObject& text)
{
    WriteRect16(out, text.displayRect);
    WriteRect16(out, text.pageRect);
    out.U8(text.border);
    out.U8(text.borderWidth);
    out.Field(text.faceName, FACE_NAME_SIZE);
    out.U16((WORD)text.weight);
    out.U8(text.charSet);
    out.U8(text.italic);
    out.U8(text.strikeout);
    out.U8(text.underline);
    out.U16((WORD)text.pointSize);
    out.U16(text.flags);
    out.U32(text.colour);
    // The limit of 1023 keeps the length within what ReadText accepts, even if the block holds no
    // NUL. A null text is stored as length 0 followed by its NUL.
    size_t length = text.text ? strnlen(text.text, TEXT_BLOCK_SIZE - 1) : 0;
    out.U16((WORD)length);
    if (length)
        out.Bytes(text.text, length);
    out.U8(0);
}

// Must match ReadVarText field by field, 216 bytes in all, with underline before strikeout.
void WriteVarTextRecord(ByteWriter& out, const VarTextObject& v)
{
    out.Field(v.label, LABEL_SIZE);
    out.Field(v.sample, SAMPLE_SIZE);
    WriteRect16(out, v.displayRect);
    WriteRect16(out, v.pageRect);
    out.U8(v.border);
    out.U8(v.borderWidth);
    out.U16((WORD)v.type);
    out.Field(v.faceName, FACE_NAME_SIZE);
    out.U16(v.weight);
    out.U8(v.charSet);
    out.U8(v.italic);
    out.U8(v.underline);
    out.U8(v.strikeout);
    out.U16((WORD)v.pointSize);
    out.U16(v.flags);
    out.U32(v.colour);
}

// The stored form is made in a local buffer, so the document keeps its own path. The field has its
// full 260-byte width whatever the path's length, as the reader expects.
void WritePicturePath(ByteWriter& out, const char* path)
{
    char stored[COVER_PATH_SIZE];
    StoredPicturePath(path, stored, sizeof stored);
    out.Field(stored, COVER_PATH_SIZE);
}

// A partial write counts as a failure.
bool WriteAll(CvrFile file, const std::vector<BYTE>& bytes)
{
    return g_CvrFileOps->write(file, bytes.data(), (UINT)bytes.size()) == bytes.size();
}

} // namespace

// Points to a shared buffer whose content changes with the next failing picture; it is empty until
// one has failed.
const char* LastFailedPicturePath(void)
{
    return failedPicturePath;
}

// The first two characters must equal those of the signature string, the type letter sits at
// offset 11, and the three version characters from offset 2 are compared as text. "305" therefore
// passes a test for "300".
int CheckCoverSheetVersion(const char* signature, const char* version, char type)
{
    const char* expected = EditorString(IDS_SIGNATURE);
    return signature[0] == expected[0] && signature[1] == expected[1] &&
           signature[CVR_SIGNATURE_TYPE] == type && strncmp(signature + 2, version, 3) >= 0;
}

// Clearing first and copying at most 13 characters leaves the last byte NUL. The type letter is
// set after the copy, because it replaces whatever the string has at offset 11.
void SetCurrentSignature(CvrHeader* header)
{
    memset(header->signature, 0, sizeof header->signature);
    strncpy(header->signature, EditorString(IDS_SIGNATURE), CVR_SIGNATURE_SIZE - 1);
    header->signature[CVR_SIGNATURE_TYPE] = CVR_CURRENT_TYPE;
    header->flag = 0;
}

void ResetCoverSheetHeader(CvrHeader* header)
{
    memset(header->notes, 0, sizeof header->notes);
    strncpy(header->notes, EditorString(IDS_DEFAULT_NOTES), CVR_NOTES_SIZE - 1);
    SetCurrentSignature(header);
}

// The caller's header is filled only on success, whereas the document loses its former objects
// even when parsing fails.
int ParseCoverSheet(const BYTE* data, size_t size, DocWindow window, CoverSheetDoc* doc,
                    CvrHeader* header, int* result)
{
    FreeCoverSheetObjects(doc);
    if (size == 0) {
        *result = CVR_OPEN_FAILED;
        return 0;
    }
    // Flags are gathered apart from the status, so *result holds either flags or an error code,
    // and the return value tells which. An older file with a missing picture gives 16 + 4 = 20.
    int flags = 0;
    CByteReader in(data, size);
    int status = ParseObjects(in, window, doc, &flags);
    if (status) {
        FreeCoverSheetObjects(doc);
        *result = status;
        return 0;
    }
    // Copying raw bytes relies on the 66-byte layout of CvrHeader and on little-endian order;
    // ParseObjects has already made sure that many bytes exist.
    memcpy(header, data, CVR_HEADER_BYTES);
    header->notes[CVR_NOTES_SIZE - 1] = '\0';
    *result = flags;
    return 1;
}

int ReadCoverSheet(const char* path, DocWindow window, CoverSheetDoc* doc, CvrHeader* header,
                   int* result)
{
    CvrFile file = g_CvrFileOps->openRead(path);
    if (!file) {
        FreeCoverSheetObjects(doc);
        *result = CVR_OPEN_FAILED;
        return 0;
    }
    long size = g_CvrFileOps->size(file);
    /* Bytes after the longest file the editor can read carry no meaning. */
    size_t wanted = size < 0 ? 0 : (size_t)size;
    // The limit is 59702 bytes: 86 for header and counts, plus 32 times 1863 for the longest
    // record of each kind.
    if (wanted > CVR_MAX_FILE_BYTES)
        wanted = CVR_MAX_FILE_BYTES;
    std::vector<BYTE> bytes(wanted);
    size_t got = wanted ? g_CvrFileOps->read(file, bytes.data(), (UINT)wanted) : 0;
    g_CvrFileOps->close(file);
    // A size of zero or below is told as a failed open; fewer bytes than the size promised is a
    // short read.
    if (wanted == 0 || got != wanted) {
        FreeCoverSheetObjects(doc);
        *result = wanted == 0 ? CVR_OPEN_FAILED : CVR_SHORT_READ;
        return 0;
    }
    return ParseCoverSheet(bytes.data(), got, window, doc, header, result);
}

int ReadCoverSheetHeader(const char* path, CvrHeader* header)
{
    CvrFile file = g_CvrFileOps->openRead(path);
    if (!file)
        return 0;
    BYTE bytes[CVR_HEADER_BYTES];
    UINT got = g_CvrFileOps->read(file, bytes, sizeof bytes);
    g_CvrFileOps->close(file);
    // The reader gets only the bytes that arrived, so a file shorter than 66 bytes fails in
    // ReadHeader. The result is read into a local, leaving the caller's header unchanged on
    // failure.
    CByteReader in(bytes, got);
    CvrHeader read;
    if (ReadHeader(in, &read) < 0)
        return 0;
    read.notes[CVR_NOTES_SIZE - 1] = '\0';
    *header = read;
    return 1;
}

// The order of counts and records here must match ParseObjects, since records carry no tag saying
// what they are.
void BuildCoverSheetBytes(const CoverSheetDoc* doc, const CvrHeader* header, std::vector<BYTE>& bytes)
{
    ByteWriter out(bytes);
    out.Field(header->notes, CVR_NOTES_SIZE);
    // Copied at full width, because the type letter is found by its fixed offset.
    out.Bytes(header->signature, CVR_SIGNATURE_SIZE);
    out.U16(0);

    out.U16((WORD)doc->pageWidth);
    out.U16((WORD)doc->pageHeight);
    out.U16((WORD)doc->textCount);
    out.U16((WORD)doc->varTextCount);
    out.U16((WORD)doc->boxCount);
    out.U16((WORD)doc->bitmapCount);
    out.U16((WORD)doc->metafileCount);
    out.U16((WORD)doc->pageWidthThousandths);
    out.U16((WORD)MenuIdToPageCode(doc->pageMenuId));
    out.U16(0);

    for (int i = 0; i < doc->textCount; ++i)
        WriteTextRecord(out, doc->texts[i]);
    for (int i = 0; i < doc->varTextCount; ++i)
        WriteVarTextRecord(out, doc->varTexts[i]);
    for (int i = 0; i < doc->boxCount; ++i) {
        const BoxObject& box = doc->boxes[i];
        WriteRect16(out, box.displayRect);
        WriteRect16(out, box.pageRect);
        out.U8(box.lineWidth);
        out.U8(box.corners);
    }
    // Only the page rectangle of a picture is stored; its display rectangle is not part of the
    // record.
    for (int i = 0; i < doc->bitmapCount; ++i) {
        const BitmapObject& bitmap = doc->bitmaps[i];
        WriteRect16(out, bitmap.pageRect);
        WritePicturePath(out, bitmap.path);
        out.U8(bitmap.sizing);
        // The reserved byte that ReadBitmap skips; metafile records have none.
        out.U8(0);
    }
    for (int i = 0; i < doc->metafileCount; ++i) {
        const MetafileObject& metafile = doc->metafiles[i];
        WriteRect16(out, metafile.pageRect);
        WritePicturePath(out, metafile.path);
        out.U8(metafile.sizing);
    }
}

int WriteCoverSheetFile(const char* path, const char* shownName, const CoverSheetDoc* doc,
                        const CvrHeader* header)
{
    std::vector<BYTE> bytes;
    BuildCoverSheetBytes(doc, header, bytes);
    // The name serves the messages only; the file operations use the path.
    const char* name = shownName && *shownName ? shownName : path;
    // Lying beside the target keeps both files on one volume, so the replacement can be a rename.
    std::string temporary = std::string(path) + ".~tmp";

    CvrFile file = g_CvrFileOps->create(temporary.c_str());
    if (!file) {
        EditorMessage(IDS_CANT_CREATE, name, MB_OK | MB_ICONQUESTION);
        return 0;
    }
    bool written = WriteAll(file, bytes);
    // Closed before the outcome is examined, because Windows by default refuses to delete or
    // rename a file that is still open.
    g_CvrFileOps->close(file);
    if (!written) {
        g_CvrFileOps->remove(temporary.c_str());
        EditorMessage(IDS_WRITE_ERROR, name, MB_OK | MB_ICONQUESTION);
        return 0;
    }
    // A target that cannot be replaced (read-only, in use) is one that could
    // not have been created for writing either.
    if (!g_CvrFileOps->replace(temporary.c_str(), path)) {
        g_CvrFileOps->remove(temporary.c_str());
        EditorMessage(IDS_CANT_CREATE, name, MB_OK | MB_ICONQUESTION);
        return 0;
    }
    return 1;
}

// Works on a copy of the header and changes the editor's state only after the file is in place. A
// failed save thus leaves olderFile set, and the next attempt upgrades the signature again.
int WriteCoverSheet(void)
{
    /* An older file gets the current signature; the notes the user typed stay. */
    CvrHeader header = g_Editor.header;
    if (g_Editor.olderFile)
        SetCurrentSignature(&header);
    header.flag = 0;
    if (!WriteCoverSheetFile(g_Editor.filePath, g_Editor.fileName, &g_CoverSheet, &header))
        return 0;
    g_Editor.header = header;
    g_Editor.olderFile = FALSE;
    return 1;
}
