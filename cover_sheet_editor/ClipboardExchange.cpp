/* Cut, Copy and Paste of one object through the editor's private formats. */
#include "EditorApp.h"
#include "EditorServices.h"
#include "PictureObjects.h"

#include <string.h>

#include <vector>

namespace {

// Serves Copy by choosing the writer for the kind. An index for which ObjectDisplayRect gives no
// rectangle is refused before any array is touched.
bool BuildRecord(int kind, int index, std::vector<BYTE>& record)
{
    CoverSheetDoc& doc = g_CoverSheet;
    if (!ObjectDisplayRect(&doc, kind, index))
        return false;
    switch (kind) {
    case OBJECT_BITMAP:
        BitmapToClipRecord(doc.bitmaps[index], record);
        return true;
    case OBJECT_TEXT:
        TextObjectToClipRecord(doc.texts[index], record);
        return true;
    case OBJECT_METAFILE:
        MetafileToClipRecord(doc.metafiles[index], record);
        return true;
    case OBJECT_VARTEXT:
        VarTextToClipRecord(doc.varTexts[index], record);
        return true;
    case OBJECT_BOX:
        BoxToClipRecord(doc.boxes[index], record);
        return true;
    }
    return false;
}

/* The clipboard's block of a format, copied out whole. */
bool TakeClipboardBlock(UINT format, std::vector<BYTE>& block)
{
    if (!OpenClipboard(g_App.mainWindow))
        return false;
    // The clipboard keeps ownership of this handle, so it is not freed here, and its bytes must be
    // copied before CloseClipboard.
    HANDLE data = GetClipboardData(format);
    const BYTE* bytes = data ? (const BYTE*)GlobalLock(data) : NULL;
    if (bytes) {
        block.assign(bytes, bytes + GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes != NULL;
}

/* Adds the pasted object of a valid record; 0 when it cannot be had. */
int AddPasted(int formatIndex, const std::vector<BYTE>& block, int* kindOut)
{
    CoverSheetDoc& doc = g_CoverSheet;
    int kind = ClipFormatKind(formatIndex);
    *kindOut = kind;
    const BYTE* data = block.data();
    size_t size = block.size();
    // The count is also the index of the next free slot. It may equal MAX_COVER_OBJECTS, so each
    // case checks the limit before it writes to that slot. The result is 1 for added, 0 for a
    // valid record that could not be added, and -1 for bytes that are no record of this format.
    int index = ObjectCount(&doc, kind);
    switch (kind) {
    case OBJECT_BITMAP: {
        BitmapObject o;
        if (!ClipRecordToBitmap(data, size, &o))
            return -1;
        NudgeIntoView(&o.pageRect);
        if (!CheckObjectLimit(&doc, kind))
            return 0;
        // The record carries a path and no usable handle, so the picture is loaded again from its
        // file. Pasting therefore fails if the file cannot be opened from here.
        if (!LoadBitmapObject(&o.pageRect, o.sizing, o.path, &doc.bitmaps[index])) {
            MessageBoxById(g_App.mainWindow, IDS_CANT_OPEN, o.path);
            return 0;
        }
        // The count rises only after the slot is filled, so a failed load leaves the document with
        // the objects it had.
        ++doc.bitmapCount;
        return 1;
    }
    case OBJECT_METAFILE: {
        MetafileObject o;
        if (!ClipRecordToMetafile(data, size, &o))
            return -1;
        NudgeIntoView(&o.pageRect);
        if (!CheckObjectLimit(&doc, kind))
            return 0;
        if (!LoadMetafileObject(g_App.pageWindow, &o.pageRect, o.sizing, o.path, &doc.metafiles[index])) {
            MessageBoxById(g_App.mainWindow, IDS_CANT_OPEN, o.path);
            return 0;
        }
        ++doc.metafileCount;
        return 1;
    }
    case OBJECT_TEXT: {
        TextObject o;
        std::vector<char> text(TEXT_BLOCK_SIZE);
        if (!ClipRecordToTextObject(data, size, &o, text.data()))
            return -1;
        NudgeIntoView(&o.pageRect);
        if (!CheckObjectLimit(&doc, kind))
            return 0;
        // The record gives no text block of its own; InitTextObject allocates one for the slot and
        // copies the text in.
        if (!InitTextObject(&o, &doc.texts[index], text.data()))
            return 0;
        ++doc.textCount;
        return 1;
    }
    case OBJECT_VARTEXT: {
        VarTextObject o;
        if (!ClipRecordToVarText(data, size, &o))
            return -1;
        NudgeIntoView(&o.pageRect);
        if (!CheckObjectLimit(&doc, kind))
            return 0;
        CopyVarTextObject(&o, &doc.varTexts[index]);
        ++doc.varTextCount;
        return 1;
    }
    case OBJECT_BOX: {
        BoxObject o;
        if (!ClipRecordToBox(data, size, &o))
            return -1;
        NudgeIntoView(&o.pageRect);
        if (!CheckObjectLimit(&doc, kind))
            return 0;
        doc.boxes[index] = o;
        ++doc.boxCount;
        return 1;
    }
    }
    return -1;
}

} // namespace

// Windows returns the same number for the same name in every process, which lets two running
// editors exchange objects. This has to run before copying or pasting, as both use the stored
// numbers.
void RegisterCoverSheetClipFormats(void)
{
    for (int i = 0; i < CLIP_FORMAT_COUNT; ++i)
        g_App.clipFormats[i] = RegisterClipboardFormatA(ClipFormatName(i));
}

int FirstAvailableClipFormat(void)
{
    // A format whose registration failed is stored as 0 and is passed over. The first match wins,
    // so table order decides when several formats are present.
    for (int i = 0; i < CLIP_FORMAT_COUNT; ++i)
        if (g_App.clipFormats[i] && IsClipboardFormatAvailable(g_App.clipFormats[i]))
            return i;
    return -1;
}

int CopyObjectToClipboard(int kind)
{
    std::vector<BYTE> record;
    int format = ClipFormatOfKind(kind);
    if (format < 0 || !BuildRecord(kind, g_Editor.selectionIndex, record))
        return 0;
    // The block is filled completely before the clipboard is opened, so running out of memory
    // leaves the earlier clipboard contents in place. SetClipboardData needs memory allocated as
    // moveable.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, record.size());
    BYTE* bytes = block ? (BYTE*)GlobalLock(block) : NULL;
    if (!bytes) {
        if (block)
            GlobalFree(block);
        MessageBoxById(g_App.mainWindow, IDS_NO_MEMORY, NULL);
        return 0;
    }
    memcpy(bytes, record.data(), record.size());
    GlobalUnlock(block);
    if (!OpenClipboard(g_App.mainWindow)) {
        GlobalFree(block);
        MessageBoxById(g_App.mainWindow, IDS_CLIPBOARD_BUSY, NULL);
        return 0;
    }
    EmptyClipboard();
    // Once the call succeeds the system owns the block and it must not be freed here; it is still
    // ours only on failure.
    if (!SetClipboardData(g_App.clipFormats[format], block))
        GlobalFree(block);
    CloseClipboard();
    return 1;
}

int PasteObjectFromClipboard(UINT format, int formatIndex)
{
    std::vector<BYTE> block;
    if (!TakeClipboardBlock(format, block)) {
        MessageBoxById(g_App.mainWindow, IDS_CLIPBOARD_BUSY, NULL);
        return 0;
    }
    int kind;
    int added = AddPasted(formatIndex, block, &kind);
    if (added < 0) {
        /* Bytes under our name that are no record of ours. */
        MessageBoxById(g_App.mainWindow, IDS_CLIPBOARD_BUSY, NULL);
        return 0;
    }
    // The limit check and a failed picture load have already shown their own messages.
    if (added == 0)
        return 0;
    // AddPasted appends, so the new object is the last of its kind.
    int index = ObjectCount(&g_CoverSheet, kind) - 1;
    RECT* display = ObjectDisplayRect(&g_CoverSheet, kind, index);
    *display = *ObjectPageRect(&g_CoverSheet, kind, index);
    // The display rectangle is derived from the page rectangle, which NudgeIntoView may have
    // moved, and not taken from the record, whose pixels belong to the copying window. The RECT is
    // treated as two points, left/top and right/bottom.
    DotsToDisplay((POINT*)display, 2, &g_CoverSheet);
    // The old selection is dropped while g_Editor still names it; only then are the kind and index
    // replaced.
    DeselectPageObject(0);
    g_Editor.selectionKind = kind;
    g_Editor.selectionIndex = index;
    SelectPageObject();
    InvalidateDisplayRect(*display, 2);
    return 1;
}

// Leaves the object where it is if any part of it shows. Otherwise its top left corner moves to
// that of the visible area and its size is kept: with the view starting at dots (500, 300), an
// object at (100, 50) is shifted by 400 and 250.
void NudgeIntoView(RECT* pageRect)
{
    RECT visible = {0, 0, 0, 0};
    if (g_App.pageWindow)
        GetClientRect(g_App.pageWindow, &visible);
    // The client area starts at 0,0, so adding the scroll offset gives its place on the whole
    // display before the change to page dots. Without a page window the area is empty, nothing
    // overlaps, and the object goes to the scroll position.
    OffsetRect(&visible, g_App.scrollX, g_App.scrollY);
    DisplayToDots((POINT*)&visible, 2, &g_CoverSheet);
    RECT overlap;
    if (IntersectRect(&overlap, pageRect, &visible))
        return;
    OffsetRect(pageRect, visible.left - pageRect->left, visible.top - pageRect->top);
}
