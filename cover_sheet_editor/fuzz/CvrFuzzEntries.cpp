/*
 * Runs the cover sheet reader and the bitmap header parser on arbitrary bytes and returns the
 * first broken rule as text, or an empty string. For a cover sheet, ReadingPlace makes the bytes
 * the only readable file; the sheet is read, its objects are checked, it is saved and read again,
 * and the page layout is computed. Input that is refused properly counts as a pass. The file
 * operations work on one global input, so only one run can be active at a time. The bitmap check
 * uses no global state and works on its own copies of the bytes.
 */
#include "CvrFuzzEntries.h"
#include "CoverSheetFile.h"
#include "DibFormat.h"
#include "EditorServices.h"
#include "PageGeometry.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

/* The input as the only file the reader can open; nothing can be written. */
struct InputFile {
    const uint8_t* data;
    size_t size;
    // Stays between 0 and size, so the subtraction in ReadInput cannot wrap.
    size_t position;
};
InputFile input;

CvrFile OpenInput(const char*)
{
    input.position = 0;
    // The address serves as a non-null file handle; the operations ignore it and use the global
    // directly.
    return &input;
}
CvrFile CreateNothing(const char*) { return nullptr; }
long InputSize(CvrFile) { return (long)input.size; }
UINT ReadInput(CvrFile, void* buffer, UINT count)
{
    // Near the end fewer bytes come back than were asked for, and then 0, as from a real file:
    // with 10 bytes left, a request for 40 returns 10.
    size_t n = std::min((size_t)count, input.size - input.position);
    // Empty input may come with a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n)
        memcpy(buffer, input.data + input.position, n);
    input.position += n;
    return (UINT)n;
}
UINT WriteNothing(CvrFile, const void*, UINT) { return 0; }
void CloseInput(CvrFile) {}
int ReplaceNothing(const char*, const char*) { return 0; }
void RemoveNothing(const char*) {}
const CvrFileOps kInputOps = {OpenInput, CreateNothing, InputSize, ReadInput,
                              WriteNothing, CloseInput, ReplaceNothing, RemoveNothing};

void FuzzDirectory(char* out, size_t size)
{
    // A fixed directory keeps the result for an input independent of the settings of the machine
    // it runs on.
    snprintf(out, size, "%s", "C:\\Dorvane\\Cover");
}

/* The reader's surroundings for one input, put back as they were after it. */
class ReadingPlace {
public:
    // The old pointers are saved in the initialiser list, before the body replaces them. Setting
    // the directory hook returns the earlier one, so saving and replacing it is a single step.
    ReadingPlace(const uint8_t* data, size_t size)
        : oldOps_(g_CvrFileOps), oldLoaders_(g_PictureLoaders),
          oldDirectory_(SetCoverSheetDirectoryHook(FuzzDirectory))
    {
        input = InputFile{data, size, 0};
        g_CvrFileOps = &kInputOps;
        g_PictureLoaders = &PlatformPictureLoaders;
    }
    // Runs on every way out of the scope, so the next input starts from the original surroundings.
    ~ReadingPlace()
    {
        g_CvrFileOps = oldOps_;
        g_PictureLoaders = oldLoaders_;
        SetCoverSheetDirectoryHook(oldDirectory_);
    }

private:
    const CvrFileOps* oldOps_;
    const PictureLoaders* oldLoaders_;
    CoverSheetDirectoryHook oldDirectory_;
};

bool Terminated(const char* field, size_t width)
{
    // The search stops at the field's width, so a missing terminator is found without reading past
    // the field.
    return memchr(field, '\0', width) != nullptr;
}

bool CountFits(int count)
{
    return count >= 0 && count <= MAX_COVER_OBJECTS;
}

bool Empty(const CoverSheetDoc& doc)
{
    return doc.textCount == 0 && doc.varTextCount == 0 && doc.boxCount == 0 &&
           doc.bitmapCount == 0 && doc.metafileCount == 0;
}

std::string CheckObjects(const CoverSheetDoc& doc)
{
    // The counts come first because the loops below use them as array limits.
    if (!CountFits(doc.textCount) || !CountFits(doc.varTextCount) || !CountFits(doc.boxCount) ||
        !CountFits(doc.bitmapCount) || !CountFits(doc.metafileCount))
        return "an object count past the arrays";
    for (int i = 0; i < doc.textCount; ++i) {
        const TextObject& t = doc.texts[i];
        if (!t.text || !Terminated(t.text, TEXT_BLOCK_SIZE) || !Terminated(t.faceName, FACE_NAME_SIZE))
            return "a text without its terminator";
    }
    for (int i = 0; i < doc.varTextCount; ++i) {
        const VarTextObject& v = doc.varTexts[i];
        if (!Terminated(v.label, LABEL_SIZE) || !Terminated(v.sample, SAMPLE_SIZE) ||
            !Terminated(v.faceName, FACE_NAME_SIZE))
            return "a variable text field without its terminator";
    }
    for (int i = 0; i < doc.bitmapCount; ++i)
        if (!doc.bitmaps[i].loaded || !Terminated(doc.bitmaps[i].path, COVER_PATH_SIZE))
            return "a bitmap slot in use but not loaded";
    for (int i = 0; i < doc.metafileCount; ++i)
        if (!doc.metafiles[i].loaded || !Terminated(doc.metafiles[i].path, COVER_PATH_SIZE))
            return "a metafile slot in use but not loaded";
    return "";
}

/* What drawing the page computes from the file's values, on a display
   800 pixels across a page of the usual width. */
void LayOut(CoverSheetDoc* doc)
{
    const int screenPpi = 96;
    doc->displayWidth = 800;
    // Zoom is pixels per dot times 1000; multiplying before dividing keeps the fraction in whole
    // numbers.
    doc->zoom = 800 * 1000 / PAGE_WIDTH_DOTS;
    doc->fontScale = FontScale(doc->pageWidth, screenPpi);
    RecomputeDisplayRects(doc);

    CoverSheetFillIn fillIn = {};
    for (int k = 0; k <= VTT_DATE; ++k)
        snprintf(fillIn.values[k], FILLIN_VALUE_SIZE, "value %d", k);
    fillIn.notes = "Notes: the notes";
    fillIn.pageCount = 3;
    for (int i = 0; i < doc->boxCount; ++i) {
        const BoxObject& box = doc->boxes[i];
        // The geometry results here and below are dropped. The calls are made so that extreme
        // values from the file pass through the arithmetic, where a crash or a sanitizer report
        // would show a fault.
        BoxFrameGeometry(box.displayRect, ScaledWidth(box.lineWidth, doc->zoom), box.corners != 0);
    }
    for (int i = 0; i < doc->textCount; ++i) {
        const TextObject& t = doc->texts[i];
        FontHeightFor(t.pointSize, screenPpi, doc->zoom, doc->fontScale);
        // Works on a copy, since ShrinkInside changes the rectangle it is given.
        RECT rect = WidenToOnePixel(t.displayRect);
        TextBorderGeometry(rect, ScaledWidth(t.borderWidth, doc->zoom), t.border == BORDER_ROUND);
        ShrinkInside(&rect, ScaledWidth(3, doc->zoom));
    }
    for (int i = 0; i < doc->varTextCount; ++i) {
        const VarTextObject& v = doc->varTexts[i];
        FontHeightFor(v.pointSize, screenPpi, doc->zoom, doc->fontScale);
        TextBorderGeometry(WidenToOnePixel(v.displayRect), ScaledWidth(v.borderWidth, doc->zoom),
                           (v.border & VARTEXT_BORDER_STYLE) == BORDER_ROUND);
        // Composed once without fill-in values and once with them, so that both cases are run.
        ComposeVarText(&v, nullptr);
        ComposeVarText(&v, &fillIn);
    }
    for (int i = 0; i < doc->bitmapCount; ++i) {
        // An assumed picture size, as the real one is not looked up here.
        const RECT picture = {0, 0, 640, 480};
        RECT source, destination;
        NaturalSizeRects(&doc->bitmaps[i].displayRect, doc->zoom, picture.right, picture.bottom,
                         &source, &destination);
        FitProportional(&destination, &doc->bitmaps[i].displayRect, &picture);
    }
    for (int i = 0; i < doc->metafileCount; ++i) {
        RECT destination;
        FitProportional(&destination, &doc->metafiles[i].displayRect, &doc->metafiles[i].frameRect);
    }
}

/* Saving what was read and reading that again must give the same file: the
   first save may tidy (the current signature, stored picture paths), a
   second one changes nothing. */
std::string CheckRoundTrip(const CoverSheetDoc& doc, const CvrHeader& header, int flags)
{
    // The changes go into a copy. An older signature has to be replaced, or the second reading
    // would report CVR_OLDER_FILE and fail the test for zero flags.
    CvrHeader saved = header;
    if (flags & CVR_OLDER_FILE)
        SetCurrentSignature(&saved);
    saved.flag = 0;
    std::vector<BYTE> first;
    BuildCoverSheetBytes(&doc, &saved, first);

    std::unique_ptr<CoverSheetDoc> again(new CoverSheetDoc());
    CvrHeader againHeader;
    // Starts at -1 so that a refusal which sets no code shows up in the message.
    int result = -1;
    if (!ParseCoverSheet(first.data(), first.size(), nullptr, again.get(), &againHeader, &result))
        return "a saved sheet does not read back (code " + std::to_string(result) + ")";
    std::vector<BYTE> second;
    // Built before the objects are freed, because it is written from them.
    BuildCoverSheetBytes(again.get(), &againHeader, second);
    FreeCoverSheetObjects(again.get());
    // Tested only after the objects are freed, so returning here leaks nothing.
    if (result != 0)
        return "a saved sheet reads back with flags " + std::to_string(result);
    if (first != second)
        return "a saved sheet saved again differs";
    return "";
}

} // namespace

std::string RunCvrFuzzInput(const uint8_t* data, size_t size)
{
    // Declared first and therefore destroyed last: the replaced file operations stay in force
    // until everything else here is done.
    ReadingPlace place(data, size);
    std::unique_ptr<CoverSheetDoc> doc(new CoverSheetDoc());
    CvrHeader header;
    int result = -1;
    std::string fault;
    // The name does not matter, since OpenInput hands out the input for any path.
    if (!ReadCoverSheet("fuzz.cvr", nullptr, doc.get(), &header, &result)) {
        // A refusal must give one of these four codes and leave no objects behind.
        bool known = result == CVR_OPEN_FAILED || result == CVR_SHORT_READ ||
                     result == CVR_BAD_VERSION || result == CVR_DAMAGED;
        if (!known)
            fault = "refused with an unknown code " + std::to_string(result);
        else if (!Empty(*doc))
            fault = "refused but objects were left in the document";
    } else if (result & ~(CVR_PICTURE_FAILED | CVR_OLDER_FILE)) {
        // After a successful read the result is a set of flags: 0, either of the two known bits,
        // or both. Any other bit is a fault.
        fault = "read with unknown flags " + std::to_string(result);
    } else if (!Terminated(header.notes, CVR_NOTES_SIZE)) {
        fault = "notes without their terminator";
    } else {
        fault = CheckObjects(*doc);
        if (fault.empty()) {
            // The round trip runs before LayOut, which overwrites display values in the document.
            // Both rely on the counts and terminators CheckObjects has just confirmed, so neither
            // runs if it found a fault.
            fault = CheckRoundTrip(*doc, header, result);
            LayOut(doc.get());
        }
    }
    // Every outcome passes through here, including a refused sheet.
    FreeCoverSheetObjects(doc.get());
    return fault;
}

std::string RunDibFuzzInput(const uint8_t* data, size_t size)
{
    /* As a bitmap object reads it: a file header if there is one, then up
       to 40 bytes of header, each read into a buffer of its own. */
    std::vector<BYTE> fileHeader(data, data + std::min(size, (size_t)DIB_FILE_HEADER_BYTES));
    long pixelOffset = DibFileHeaderOffset(fileHeader.data(), fileHeader.size());
    // A negative offset means there is no file header, so the picture header starts at the first
    // byte.
    size_t headerStart = pixelOffset < 0 ? 0 : DIB_FILE_HEADER_BYTES;
    // Input that ends at or before the header's start gives 0 instead of a wrapped subtraction; 20
    // bytes without a file header give 20.
    size_t available = size > headerStart ? std::min(size - headerStart, (size_t)DIB_INFO_HEADER_BYTES) : 0;
    // The buffer is exactly as long as the data, so a sanitizer can catch a read even one byte
    // past it. One byte is allocated when there is no data.
    std::unique_ptr<BYTE[]> headerBytes(new BYTE[available ? available : 1]);
    if (available)
        memcpy(headerBytes.get(), data + headerStart, available);

    DibHeader header;
    int wasCore = 0;
    // Refusing a header is a valid outcome; the rules below apply only to one that was accepted
    // and completed.
    if (!ParseDibHeader(headerBytes.get(), available, &header, &wasCore) || !CompleteDibHeader(&header))
        return "";
    if (header.biSize != DIB_INFO_HEADER_BYTES)
        return "a completed header of another size";
    int colours = DibNumColors(&header);
    if (colours < 0 || colours > 256 || DibColorTableBytes(&header) > 4 * 256)
        return "a colour table larger than 256 entries";
    /* Worked out here in full, not with the reader's own arithmetic. */
    uint64_t rows = header.biHeight < 0 ? -(int64_t)header.biHeight : header.biHeight;
    // Rows are padded to whole 32-bit units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 =
    // 8 units, or 32 bytes. The cast comes first so that the product is computed in 64 bits.
    uint64_t rowBytes = ((uint64_t)header.biWidth * header.biBitCount + 31) / 32 * 4;
    if (rowBytes != DibStride(&header))
        return "a row of pixels is longer than its stride says";
    uint64_t required = rowBytes * rows;
    // The size of a compressed block does not follow from width and height, so only the upper
    // limit applies to it.
    bool compressed = header.biCompression == 1 || header.biCompression == 2;
    if (header.biSizeImage > DIB_MAX_IMAGE_BYTES || (!compressed && header.biSizeImage < required))
        return "a pixel block that does not hold the picture";
    // Completing must be stable: a second pass over a finished header may not change a single
    // byte.
    DibHeader again = header;
    if (!CompleteDibHeader(&again) || memcmp(&again, &header, sizeof header) != 0)
        return "a completed header changes when completed again";
    return "";
}
