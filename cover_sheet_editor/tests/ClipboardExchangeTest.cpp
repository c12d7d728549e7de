/*
 * Drives the started editor through its menu commands and checks what reaches the system clipboard
 * and what comes back from it. One helper places raw records on the clipboard, the other reads a
 * record back, so copy and paste can each be tested against known bytes. Results are read from the
 * editor's global document, selection and clean flag, and from the list of messages shown. Start
 * has to run before a command is sent, and picture files that should load must exist before the
 * paste.
 */
#include "EditorAppFixture.h"
#include "ClipRecords.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

class ClipboardTest : public EditorAppTest {};

// Puts the blocks on the clipboard in the order given, after emptying it. A failed open ends only
// this helper: the assertion returns from here and the calling test goes on.
void PutOnClipboard(const std::vector<std::pair<const char*, std::vector<BYTE>>>& blocks)
{
    ASSERT_TRUE(OpenClipboard(NULL));
    EmptyClipboard();
    for (const auto& block : blocks) {
        // A moveable block of size 0 would be created as discarded and couldn't be locked, so at
        // least one byte is asked for.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, block.second.size() ? block.second.size() : 1);
        memcpy(GlobalLock(memory), block.second.data(), block.second.size());
        GlobalUnlock(memory);
        // Registering the same name again gives the same format number, which is how the test and
        // the editor agree on it.
        SetClipboardData(RegisterClipboardFormatA(block.first), memory);
    }
    CloseClipboard();
}

// Returns an empty vector both when the clipboard can't be opened and when the format is absent.
// The handle belongs to the clipboard, so the bytes are copied out before it is closed and the
// handle isn't freed.
std::vector<BYTE> ClipboardBlock(const char* format)
{
    std::vector<BYTE> bytes;
    if (!OpenClipboard(NULL))
        return bytes;
    HANDLE data = GetClipboardData(RegisterClipboardFormatA(format));
    if (data) {
        const BYTE* p = (const BYTE*)GlobalLock(data);
        bytes.assign(p, p + GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
}

// Each kind is placed, copied, checked as a raw record and pasted, so its count goes from 1 to 2.
TEST_F(ClipboardTest, CopyAndPasteEachKind)
{
    WriteBitmapFile(FileIn("dot.bmp"));
    WriteMetafileFile(FileIn("ring.emf"));
    Start();
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_VIEWMODE_FULL, 0);
    struct Kind {
        int command, kind;
        const char* format;
        size_t bytes;
        const char* file;
    } kinds[] = {
        {IDM_OBJ_BOX, OBJECT_BOX, "dvcvrbox", 36, nullptr},
        {IDM_OBJ_TEXT, OBJECT_TEXT, "dvcvrtxt", 1104, nullptr},
        {IDM_OBJ_VARTEXT_FIRST + 8, OBJECT_VARTEXT, "dvcvrtxtv", 236, nullptr},
        {IDM_OBJ_BITMAP, OBJECT_BITMAP, "dvcvrbmp", 304, "dot.bmp"},
        {IDM_OBJ_METAFILE, OBJECT_METAFILE, "dvcvrmeta", 316, "ring.emf"},
    };
    int y = 20;
    for (const Kind& k : kinds) {
        // The file name is queued before the command that needs it.
        if (k.file)
            chosenFiles.push_back(FileIn(k.file));
        PlaceWithCommand(k.command, POINT{40, y});
        y += 120;
        ASSERT_EQ(1, ObjectCount(&g_CoverSheet, k.kind)) << k.format;
        RECT placed = *ObjectPageRect(&g_CoverSheet, k.kind, 0);
        SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_EDIT_COPY, 0);
        std::vector<BYTE> block = ClipboardBlock(k.format);
        ASSERT_EQ(k.bytes, block.size()) << k.format;
        // The page rectangle, as four 32-bit numbers where the record keeps it.
        size_t at = k.kind == OBJECT_BOX ? 16 : k.kind == OBJECT_TEXT ? 1040 : k.kind == OBJECT_VARTEXT ? 168
                  : k.kind == OBJECT_BITMAP ? 24 : 20;
        LONG left;
        // Copied out with memcpy because the record is a plain byte array, not an aligned LONG.
        memcpy(&left, &block[at], 4);
        EXPECT_EQ(placed.left, left) << k.format;
        // Set by hand, so that the FALSE checked below can only come from the paste.
        g_Editor.clean = TRUE;
        SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_EDIT_PASTE, 0);
        ASSERT_EQ(2, ObjectCount(&g_CoverSheet, k.kind)) << k.format;
        RECT pasted = *ObjectPageRect(&g_CoverSheet, k.kind, 1);
        EXPECT_EQ(placed.left, pasted.left) << k.format;
        EXPECT_EQ(placed.top, pasted.top) << k.format;
        EXPECT_EQ(placed.right, pasted.right) << k.format;
        EXPECT_TRUE(g_Editor.selected);
        EXPECT_EQ(k.kind, g_Editor.selectionKind);
        // The pasted object is added behind the first and becomes the selection.
        EXPECT_EQ(1, g_Editor.selectionIndex);
        EXPECT_FALSE(g_Editor.clean);
    }
    EXPECT_STREQ("Date: ", g_CoverSheet.varTexts[1].label);
    EXPECT_STREQ(g_CoverSheet.bitmaps[0].path, g_CoverSheet.bitmaps[1].path);
    EXPECT_TRUE(messages.empty());

    // Cut copies, then deletes.
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_EDIT_CUT, 0);
    EXPECT_EQ(1, g_CoverSheet.metafileCount);
    EXPECT_EQ(316u, ClipboardBlock("dvcvrmeta").size());
}

TEST_F(ClipboardTest, PasteTakesTheFirstFormatInItsOrder)
{
    WriteBitmapFile(FileIn("dot.bmp"));
    BitmapObject bitmap = {};
    lstrcpyA(bitmap.path, FileIn("dot.bmp").c_str());
    bitmap.pageRect = RECT{10, 10, 110, 110};
    bitmap.sizing = SIZING_STRETCH;
    BoxObject box = {};
    box.pageRect = RECT{10, 10, 110, 110};
    box.lineWidth = 2;
    std::vector<BYTE> bitmapRecord, boxRecord;
    BitmapToClipRecord(bitmap, bitmapRecord);
    BoxToClipRecord(box, boxRecord);
    Start();
    // The box is put on the clipboard first, yet the bitmap is pasted. The editor goes by its own
    // format order, in which dvcvrbmp is first and dvcvrbox last.
    PutOnClipboard({{"dvcvrbox", boxRecord}, {"dvcvrbmp", bitmapRecord}});
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_EDIT_PASTE, 0);
    EXPECT_EQ(1, g_CoverSheet.bitmapCount);
    EXPECT_EQ(0, g_CoverSheet.boxCount);
    EXPECT_EQ(SIZING_STRETCH, g_CoverSheet.bitmaps[0].sizing);
}

TEST_F(ClipboardTest, HostileBlocksAreRefusedWithoutChange)
{
    Start();
    std::vector<BYTE> unterminated(1104, 'x');
    const std::vector<BYTE> blocks[] = {std::vector<BYTE>(10, 'x'), unterminated};
    for (const std::vector<BYTE>& block : blocks) {
        // Cleared for each block, so that the count of one message belongs to this block alone.
        messages.clear();
        PutOnClipboard({{"dvcvrtxt", block}});
        SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_EDIT_PASTE, 0);
        EXPECT_EQ(0, g_CoverSheet.textCount) << block.size();
        ASSERT_EQ(1u, messages.size()) << block.size();
        EXPECT_TRUE(g_Editor.clean);
    }
}

TEST_F(ClipboardTest, ThirtyThreeTextsAreRefused)
{
    Start();
    PlaceWithCommand(IDM_OBJ_TEXT, POINT{30, 30});
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_EDIT_COPY, 0);
    // One placed text and 31 pastes make 32. A single copy serves them all, since pasting leaves
    // the clipboard as it was.
    for (int i = 1; i < 32; ++i)
        SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_EDIT_PASTE, 0);
    ASSERT_EQ(32, g_CoverSheet.textCount);
    ASSERT_TRUE(messages.empty());
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_EDIT_PASTE, 0);
    EXPECT_EQ(32, g_CoverSheet.textCount);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("The maximum number of objects of this type\nhas been placed!", messages[0].text);
}

// The box lies at (1000,2000), outside the view. At full size with the page scrolled down by 300,
// the visible top left is (0,300), so the box moves there and keeps its width: 1300 - 1000 gives a
// right edge of 300.
TEST_F(ClipboardTest, APastedObjectOutOfViewMovesToTheVisibleTopLeft)
{
    BoxObject box = {};
    box.pageRect = RECT{1000, 2000, 1300, 2100};
    box.lineWidth = 2;
    std::vector<BYTE> record;
    BoxToClipRecord(box, record);
    Start();
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_VIEWMODE_FULL, 0);
    SendMessageA(g_App.pageWindow, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 300), 0);
    ASSERT_EQ(300, g_App.scrollY);
    PutOnClipboard({{"dvcvrbox", record}});
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_EDIT_PASTE, 0);
    ASSERT_EQ(1, g_CoverSheet.boxCount);
    EXPECT_EQ(0, g_CoverSheet.boxes[0].pageRect.left);
    EXPECT_EQ(300, g_CoverSheet.boxes[0].pageRect.top);
    EXPECT_EQ(300, g_CoverSheet.boxes[0].pageRect.right);
}

// The record itself is valid, but gone.bmp was never written. The paste must add nothing, name the
// full path in its message and leave the sheet clean.
TEST_F(ClipboardTest, APastedPictureWhoseFileIsGoneIsReported)
{
    BitmapObject bitmap = {};
    lstrcpyA(bitmap.path, FileIn("gone.bmp").c_str());
    bitmap.pageRect = RECT{10, 10, 110, 110};
    std::vector<BYTE> record;
    BitmapToClipRecord(bitmap, record);
    Start();
    PutOnClipboard({{"dvcvrbmp", record}});
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_EDIT_PASTE, 0);
    EXPECT_EQ(0, g_CoverSheet.bitmapCount);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("Can't open file - " + FileIn("gone.bmp"), messages[0].text);
    EXPECT_TRUE(g_Editor.clean);
}

} // namespace
