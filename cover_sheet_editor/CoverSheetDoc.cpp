/*
 * Holds the open cover sheet, its editing state and the operations that keep them consistent.
 * Objects live in one fixed array per kind with a count beside it; live objects fill the front and
 * deletion closes the gap. Each object has a page rectangle in dots, from which its display
 * rectangle in pixels can be recomputed. Bitmaps, metafiles and texts own handles, so slots are
 * released before they are cleared or overwritten. Starting the editor and beginning a new sheet
 * both free the objects first and then reset the state.
 */
#include "CoverSheetDoc.h"
#include "EditorServices.h"
#include "CoverSheetFile.h"

#include <stdint.h>
#include <string.h>

// Static storage starts zeroed, which InitCoverSheetEditor relies on when it frees the objects
// before any have been added.
CoverSheetDoc g_CoverSheet;
EditorState g_Editor;
TextObject TextTemplate;
VarTextObject VarTextTemplate;

void FreeCoverSheetObjects(CoverSheetDoc* doc)
{
    // Walks every slot and not just the counted ones, so unused slots must stay zeroed; a stale
    // handle left in one would be released here.
    for (int i = 0; i < MAX_COVER_OBJECTS; ++i) {
        ReleaseBitmapHandles(&doc->bitmaps[i]);
        ReleaseMetafileHandle(&doc->metafiles[i]);
        if (doc->texts[i].textBlock)
            FreeTextBlock(doc->texts[i].textBlock);
    }
    // Clearing the slots after the release keeps a second call from freeing the same handles
    // again.
    memset(doc->bitmaps, 0, sizeof doc->bitmaps);
    memset(doc->metafiles, 0, sizeof doc->metafiles);
    memset(doc->boxes, 0, sizeof doc->boxes);
    memset(doc->texts, 0, sizeof doc->texts);
    memset(doc->varTexts, 0, sizeof doc->varTexts);
    doc->boxCount = doc->bitmapCount = doc->metafileCount = 0;
    doc->textCount = doc->varTextCount = 0;
}

int InitTextObject(const TextObject* textTemplate, TextObject* slot, const char* text)
{
    char* locked = nullptr;
    // Allocation comes first, so a failure leaves the slot untouched.
    HGLOBAL block = AllocTextBlock(&locked);
    if (!block)
        return 0;
    *slot = *textTemplate;
    // These replace the pointers just copied from the template; otherwise two objects would share
    // one block and both would free it.
    slot->textBlock = block;
    slot->text = locked;
    if (text) {
        // Text is cut at TEXT_BLOCK_SIZE - 1 bytes to leave room for the NUL. With a null text
        // nothing is written to the block.
        size_t length = strnlen(text, TEXT_BLOCK_SIZE - 1);
        memcpy(locked, text, length);
        locked[length] = '\0';
    }
    return 1;
}

void CopyVarTextObject(const VarTextObject* source, VarTextObject* slot)
{
    *slot = *source;
}

/* Page dots per 1000 display pixels. An empty or absurdly wide display would
   make it 0 and every conversion divide by zero: it never goes below 1. */
static int64_t DotsPerThousandPixels(const CoverSheetDoc* doc)
{
    int displayWidth = doc->displayWidth > 0 ? doc->displayWidth : 1;
    // A page 1700 dots wide shown 850 pixels wide gives 2000, that is two dots per pixel. The
    // 64-bit product keeps wide pages from overflowing.
    int64_t factor = (int64_t)doc->pageWidth * 1000 / displayWidth;
    return factor > 0 ? factor : 1;
}

// Pasted rectangles can hold any 32-bit value, and scaling one may leave the range of LONG; it
// stops at the limit here instead of changing sign.
static LONG ClampToLong(int64_t value)
{
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return (LONG)value;
}

// Both axes use the factor taken from the width, so shapes keep their proportions. With a factor
// of 2000, pixel 10 becomes dot 20.
void DisplayToDots(POINT* points, int count, const CoverSheetDoc* doc)
{
    int64_t factor = DotsPerThousandPixels(doc);
    for (int i = 0; i < count; ++i) {
        points[i].x = ClampToLong(points[i].x * factor / 1000);
        points[i].y = ClampToLong(points[i].y * factor / 1000);
    }
}

// Division drops the remainder, so a round trip can lose dots: with a factor of 2000, dot 21
// becomes pixel 10 and comes back as dot 20. Recompute from the page rectangle instead of
// converting back and forth.
void DotsToDisplay(POINT* points, int count, const CoverSheetDoc* doc)
{
    int64_t factor = DotsPerThousandPixels(doc);
    for (int i = 0; i < count; ++i) {
        points[i].x = ClampToLong((int64_t)points[i].x * 1000 / factor);
        points[i].y = ClampToLong((int64_t)points[i].y * 1000 / factor);
    }
}

static void PageToDisplay(const RECT* page, RECT* display, const CoverSheetDoc* doc)
{
    *display = *page;
    DotsToDisplay((POINT*)display, 2, doc);
}

// Needed after the display width or page width changes, since the stored pixel rectangles do not
// follow by themselves. Only slots below each count are touched.
void RecomputeDisplayRects(CoverSheetDoc* doc)
{
    for (int i = 0; i < doc->bitmapCount; ++i)
        PageToDisplay(&doc->bitmaps[i].pageRect, &doc->bitmaps[i].displayRect, doc);
    for (int i = 0; i < doc->metafileCount; ++i)
        PageToDisplay(&doc->metafiles[i].pageRect, &doc->metafiles[i].displayRect, doc);
    for (int i = 0; i < doc->boxCount; ++i)
        PageToDisplay(&doc->boxes[i].pageRect, &doc->boxes[i].displayRect, doc);
    for (int i = 0; i < doc->textCount; ++i)
        PageToDisplay(&doc->texts[i].pageRect, &doc->texts[i].displayRect, doc);
    for (int i = 0; i < doc->varTextCount; ++i)
        PageToDisplay(&doc->varTexts[i].pageRect, &doc->varTexts[i].displayRect, doc);
}

// An unknown code is treated as letter size, as in the two lookups that follow.
int PageCodeToMenuId(int pageCode)
{
    switch (pageCode) {
    case PAGE_CODE_LEGAL: return IDM_PAGE_LEGAL;
    case PAGE_CODE_A4: return IDM_PAGE_A4;
    default: return IDM_PAGE_LETTER;
    }
}

int MenuIdToPageCode(int menuId)
{
    switch (menuId) {
    case IDM_PAGE_LEGAL: return PAGE_CODE_LEGAL;
    case IDM_PAGE_A4: return PAGE_CODE_A4;
    default: return PAGE_CODE_LETTER;
    }
}

int PageHeightForMenuId(int menuId)
{
    switch (menuId) {
    case IDM_PAGE_LEGAL: return PAGE_HEIGHT_LEGAL;
    case IDM_PAGE_A4: return PAGE_HEIGHT_A4;
    default: return PAGE_HEIGHT_LETTER;
    }
}

// Compares the page with 8.5 inches of screen: at 96 pixels per inch that is 816 pixels, so a page
// of 1632 dots gives 2.0. A resolution of zero gives 1.0 instead of a division by zero.
double FontScale(int pageWidthDots, int screenPixelsPerInchX)
{
    int screenPageWidth = (int)(screenPixelsPerInchX * 8.5);
    if (screenPageWidth <= 0)
        return 1.0;
    return (double)pageWidthDots / screenPageWidth;
}

// The one place that ties a kind to its counter. An unknown kind gives null, which ObjectCount
// reports as -1 and deletion as 0.
static int* CountOf(CoverSheetDoc* doc, int kind)
{
    switch (kind) {
    case OBJECT_BITMAP: return &doc->bitmapCount;
    case OBJECT_TEXT: return &doc->textCount;
    case OBJECT_METAFILE: return &doc->metafileCount;
    case OBJECT_VARTEXT: return &doc->varTextCount;
    case OBJECT_BOX: return &doc->boxCount;
    default: return nullptr;
    }
}

int ObjectCount(const CoverSheetDoc* doc, int kind)
{
    // The const_cast only lets CountOf be shared; the count is read and never changed through it.
    const int* count = CountOf(const_cast<CoverSheetDoc*>(doc), kind);
    return count ? *count : -1;
}

int CheckObjectLimit(const CoverSheetDoc* doc, int kind)
{
    int count = ObjectCount(doc, kind);
    // An unknown kind counts as -1 and is refused with the same message as a full array.
    if (count >= 0 && count < MAX_COVER_OBJECTS)
        return 1;
    EditorMessage(IDS_OBJECT_LIMIT, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

/* Moves the objects after `index` down one place and zeroes the last slot. */
template <typename Object>
static void CloseGap(Object* objects, int index, int count)
{
    // The objects are copied with any handles they hold, so the last slot then duplicates the one
    // before it. Zeroing it keeps FreeCoverSheetObjects from releasing that handle twice. The
    // count must be at least 1.
    for (int i = index; i < count - 1; ++i)
        objects[i] = objects[i + 1];
    memset(&objects[count - 1], 0, sizeof(Object));
}

static void GrowRect(RECT* rect, int by)
{
    rect->left -= by;
    rect->top -= by;
    rect->right += by;
    rect->bottom += by;
}

int DeleteCoverSheetObject(CoverSheetDoc* doc, EditorState* state, int kind, int index)
{
    int* count = CountOf(doc, kind);
    if (!count || index < 0 || index >= *count)
        return 0;
    RECT dirty;
    switch (kind) {
    case OBJECT_BITMAP:
        // The rectangle is saved and the handles are released before CloseGap, which overwrites
        // this slot with the next object.
        dirty = doc->bitmaps[index].displayRect;
        ReleaseBitmapHandles(&doc->bitmaps[index]);
        CloseGap(doc->bitmaps, index, *count);
        break;
    case OBJECT_METAFILE:
        dirty = doc->metafiles[index].displayRect;
        GrowRect(&dirty, 2);
        ReleaseMetafileHandle(&doc->metafiles[index]);
        CloseGap(doc->metafiles, index, *count);
        break;
    case OBJECT_TEXT:
        dirty = doc->texts[index].displayRect;
        if (doc->texts[index].textBlock)
            FreeTextBlock(doc->texts[index].textBlock);
        CloseGap(doc->texts, index, *count);
        break;
    case OBJECT_VARTEXT:
        dirty = doc->varTexts[index].displayRect;
        CloseGap(doc->varTexts, index, *count);
        break;
    // CountOf has already turned away unknown kinds, so only boxes get here.
    default:
        dirty = doc->boxes[index].displayRect;
        CloseGap(doc->boxes, index, *count);
        break;
    }
    --*count;
    InvalidatePageRect(&dirty);
    // Later objects of this kind have moved down one index, so a kept selection could point at the
    // wrong one. Index 0 means nothing while selected is FALSE.
    state->selected = FALSE;
    state->selectionIndex = 0;
    state->clean = FALSE;
    return 1;
}

int DeleteSelectedObject(void)
{
    if (!g_Editor.selected)
        return 0;
    return DeleteCoverSheetObject(&g_CoverSheet, &g_Editor, g_Editor.selectionKind,
                                  g_Editor.selectionIndex);
}

static void CopyString(char* out, size_t size, const char* text)
{
    strncpy(out, text, size - 1);
    // strncpy writes no NUL when the text fills the space, so the last byte is always set here.
    out[size - 1] = '\0';
}

static void NameUntitled(EditorState* state)
{
    CopyString(state->filePath, sizeof state->filePath, EditorString(IDS_UNTITLED));
    CopyString(state->fileName, sizeof state->fileName, EditorString(IDS_UNTITLED));
}

void SetCoverSheetPageSize(CoverSheetDoc* doc, int pageMenuId)
{
    // Going to a page code and back turns any unknown menu id into the letter one, so the stored
    // id and height always agree.
    doc->pageMenuId = PageCodeToMenuId(MenuIdToPageCode(pageMenuId));
    doc->pageWidth = PAGE_WIDTH_DOTS;
    doc->pageHeight = PageHeightForMenuId(doc->pageMenuId);
    doc->pageWidthThousandths = PAGE_WIDTH_THOUSANDTHS;
}

// Sets only border, width, flags and colour; the font fields keep what they held.
void SeedTemplates(TextObject* text, VarTextObject* varText)
{
    text->border = BORDER_NONE;
    text->borderWidth = 4;
    text->flags = 0;
    text->colour = RGB(0, 0, 0);
    varText->border = BORDER_ROUND;   /* label shown */
    varText->borderWidth = 4;
    varText->flags = 0;
    varText->colour = RGB(0, 0, 0);
}

void SetVarTextType(VarTextObject* object, int type)
{
    if (type < 0 || type >= VTT_TYPE_COUNT)
        type = VTT_RECIPIENT_NAME;
    object->type = (short)type;
    // The label and sample strings are numbered in type order from their base ids, so type 2 uses
    // IDS_VARTEXT_LABEL + 2. That is why the type is brought into range first.
    CopyString(object->label, sizeof object->label, EditorString(IDS_VARTEXT_LABEL + type));
    CopyString(object->sample, sizeof object->sample, EditorString(IDS_VARTEXT_SAMPLE + type));
}

void InitCoverSheetEditor(int pageMenuId)
{
    FreeCoverSheetObjects(&g_CoverSheet);
    SetCoverSheetPageSize(&g_CoverSheet, pageMenuId);
    // This wipes the whole state, so the clean flag, names and header have to be set after it.
    g_Editor = EditorState();
    g_Editor.clean = TRUE;
    NameUntitled(&g_Editor);
    /* The notes start empty, but the signature is the current one: a sheet
       saved before any New or Open must read back. */
    ResetCoverSheetHeader(&g_Editor.header);
    memset(g_Editor.header.notes, 0, sizeof g_Editor.header.notes);
    SeedTemplates(&TextTemplate, &VarTextTemplate);
}

// Discards the current objects without asking, so a caller that wants to offer saving must do so
// first. The page size and the templates are kept, unlike in InitCoverSheetEditor.
void NewCoverSheet(void)
{
    FreeCoverSheetObjects(&g_CoverSheet);
    ResetCoverSheetHeader(&g_Editor.header);
    g_Editor.selected = FALSE;
    g_Editor.selectionIndex = 0;
    g_Editor.hasName = FALSE;
    g_Editor.olderFile = FALSE;
    g_Editor.clean = TRUE;
    NameUntitled(&g_Editor);
    g_Editor.savedPath[0] = '\0';
    g_Editor.savedName[0] = '\0';
}
