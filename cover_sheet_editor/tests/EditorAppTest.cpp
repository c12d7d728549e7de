/*
 * Tests the whole editor from the outside: start-up, mouse and key editing, files, option dialogs,
 * settings, the button bar and shutdown. A test prepares settings, sheets and scripted answers,
 * calls Start, acts through menu commands or real input, and then inspects g_CoverSheet, g_Editor,
 * g_App and the recorded messages. Modal dialogs are scripted before the call that opens them.
 * Tests that compare positions mostly switch to the full size view first, where one page dot is
 * one pixel. Clicks that must not merge into a double click are kept apart by a pause or by
 * distance.
 */
#include "EditorAppFixture.h"
#include "CoverSheetFile.h"

#include <shlobj.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

std::string MenuText(int command)
{
    // The text stays empty when the menu has no such command, which is how a test recognises a
    // removed item.
    char text[128] = "";
    GetMenuStringA(GetMenu(g_App.mainWindow), command, text, sizeof text, MF_BYCOMMAND);
    return text;
}

std::string Title()
{
    char text[256] = "";
    GetWindowTextA(g_App.mainWindow, text, sizeof text);
    return text;
}

CoverSheetDoc OneBoxSheet()
{
    static CoverSheetDoc doc;
    // The document is static, so it is reset here to keep one caller's changes from reaching the
    // next. Callers get a copy and may alter it.
    doc = CoverSheetDoc();
    doc.pageWidth = 1728;
    doc.pageHeight = 2156;
    doc.pageWidthThousandths = 8500;
    doc.pageMenuId = 226;
    doc.boxCount = 1;
    // A box 300 wide and 200 high at (100, 200). The move and resize tests count from these
    // numbers.
    doc.boxes[0].pageRect = RECT{100, 200, 400, 400};
    doc.boxes[0].lineWidth = 3;
    doc.boxes[0].corners = 0;
    return doc;
}

// Returns a copy, so a rectangle taken earlier keeps its values when the object moves.
RECT PageRectOf(int kind, int index) { return *ObjectPageRect(&g_CoverSheet, kind, index); }

int HandleCount()
{
    int n = 0;
    // Null entries are passed over. A selected object is expected to show HANDLE_COUNT handles,
    // and an empty selection none.
    for (HWND h : g_App.handles)
        n += h && IsWindowVisible(h);
    return n;
}

// --- start-up and the command line ---

TEST_F(EditorAppTest, StartsUntitledWithBarAndStatusLine)
{
    Start();
    EXPECT_EQ("Dorvane Plus Fax Cover Sheet Editor - untitled", Title());
    // Without the /~ switch the Default Path item is not in the menu at all.
    EXPECT_EQ("", MenuText(IDM_FILE_DEFPATH));
    EXPECT_EQ("E&xit", MenuText(IDM_FILE_EXIT));
    ASSERT_NE(nullptr, g_App.bar);
    EXPECT_TRUE(IsWindow(g_App.bar->barWindows[0]));
    EXPECT_TRUE(IsWindow(g_App.bar->statusWindow));
    EXPECT_EQ(g_App.mainWindow, g_App.bar->owner);
    EXPECT_EQ(1, g_App.bar->started);
    EXPECT_EQ(IDM_VIEWMODE_FIT_WINDOW, g_App.viewMode);
    // The bar's buttons are those of the description, labelled from it.
    char label[64] = "";
    GetWindowTextA(GetDlgItem(g_App.bar->barWindows[0], IDM_FILE_SAVE), label, sizeof label);
    EXPECT_STREQ("Save Cover Sheet", label);
    // This command has no button on the editor's bar, so the lookup must find nothing.
    EXPECT_EQ(nullptr, GetDlgItem(g_App.bar->barWindows[0], IDM_QUICK_DIAL));
}

TEST_F(EditorAppTest, TildeSwitchKeepsTheDefaultPathItem)
{
    // The trailing backslash is given on purpose: the stored path must come out without it.
    Setting("Objects Default Path", "C:\\pictures\\");
    Start("/~");
    EXPECT_EQ("&Default Path...", MenuText(IDM_FILE_DEFPATH));
    EXPECT_STREQ("C:\\pictures", g_App.objectsDefaultPath);
}

TEST_F(EditorAppTest, ABareNameOpensFromTheCoverSheetDirectory)
{
    // Written with a capital L; the title is expected to show the name in lower case.
    WriteSheet("Logo.cvr", OneBoxSheet());
    Start("Logo.cvr");
    ASSERT_TRUE(PumpUntil([] { return g_CoverSheet.boxCount == 1; }));
    EXPECT_EQ("Dorvane Plus Fax Cover Sheet Editor - logo.cvr", Title());
    EXPECT_TRUE(g_Editor.hasName);
    EXPECT_TRUE(g_Editor.clean);
    EXPECT_TRUE(messages.empty());
}

// The window procedure below has no access to the fixture, so its results are kept here. A test
// resets the ones it looks at before it starts.
std::string received;
int notified = 0;
UINT dirChanges = 0;
UINT dirChangeMessage = 0;

LRESULT CALLBACK CallerProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_COVERSHEET_SAVED) {
        char name[300] = "";
        // The saved name arrives as a global atom in lParam. It has to be read during this call,
        // because the sender deletes the atom afterwards.
        GlobalGetAtomNameA((ATOM)lp, name, sizeof name);
        received = name;
        ++notified;
        return 0;
    }
    // Until the message is registered its number is 0, which is WM_NULL. The second test keeps
    // such messages from being counted.
    if (m == dirChangeMessage && dirChangeMessage)
        ++dirChanges;
    return DefWindowProcA(w, m, wp, lp);
}

TEST_F(EditorAppTest, ACallerWindowIsToldOfASave)
{
    dirChangeMessage = RegisterWindowMessageA("DV_RWMS_COVERSHEET_DIR_CHANGE");
    received.clear();
    dirChanges = 0;
    HWND caller = TopLevelWindow("PembrakeCallerWindow", CallerProc);
    char argument[32];
    // The handle is passed in decimal after /@. Window handles have 32 significant bits, so the
    // cast loses nothing.
    snprintf(argument, sizeof argument, "/@%u", (unsigned)(UINT_PTR)caller);
    Start(argument);
    EXPECT_EQ(caller, g_App.caller);
    chosenFiles.push_back(FileIn("logo.cvr"));
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_FILE_SAVEAS, 0);
    // Checked without pumping, so the caller must have been told before the save command returned.
    // The directory message is waited for, as it may arrive later.
    EXPECT_EQ("logo.cvr", received);
    // The atom must be gone again once the caller has been told, or each save would leave one in
    // the global table.
    EXPECT_EQ(0, GlobalFindAtomA("logo.cvr"));
    ASSERT_TRUE(PumpUntil([] { return dirChanges > 0; }));
    DestroyWindow(caller);
}

TEST_F(EditorAppTest, ANameTooLongForAnAtomIsRefusedNotCut)
{
    notified = 0;
    HWND caller = TopLevelWindow("PembrakeCallerWindow", CallerProc);
    Start();
    g_App.caller = caller;
    // An atom holds at most 255 characters. A name of 256 must cause no notification, instead of
    // one with a shortened name, while 255 still goes through.
    std::string name(256, 'n');
    NotifyCoverSheetSaved(name.c_str());
    EXPECT_EQ(0, notified);
    NotifyCoverSheetSaved(std::string(255, 'n').c_str());
    EXPECT_EQ(1, notified);
    DestroyWindow(caller);
}

// One row of the table: the file's name, its contents and the message that opening it must
// produce.
struct OpenFailure {
    const char* name;
    std::vector<BYTE> bytes;
    const char* message;
};

TEST_F(EditorAppTest, FilesThatCannotBeReadAreReportedThenUntitled)
{
    std::vector<BYTE> damaged;
    {
        CvrHeader header = {};
        ResetCoverSheetHeader(&header);
        CoverSheetDoc doc = OneBoxSheet();
        BuildCoverSheetBytes(&doc, &header, damaged);
        // Just one count is spoilt in an otherwise proper file, so the refusal has to come from
        // checking the contents and not from the length.
        damaged[66 + 10] = 99;   // 99 texts: more than a sheet holds
    }
    const OpenFailure cases[] = {
        {"empty.cvr", {}, "Can't open file - empty.cvr"},
        {"short.cvr", std::vector<BYTE>(30, 0), "Error reading file - short.cvr"},
        {"damaged.cvr", damaged, "Error reading file - damaged.cvr"},
    };
    Start();
    for (const OpenFailure& c : cases) {
        FILE* f = fopen(FileIn(c.name).c_str(), "wb");
        // The file is created even when there is nothing to write, which makes the empty case.
        if (!c.bytes.empty())
            fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        fclose(f);
        // Cleared for each case, so the count of 1 below refers to this file alone.
        messages.clear();
        chosenFiles.push_back(FileIn(c.name));
        SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_FILE_OPEN, 0);
        Pump(100);
        ASSERT_EQ(1u, messages.size()) << c.name;
        EXPECT_EQ(c.message, messages[0].text);
        EXPECT_EQ((UINT)(MB_OK | MB_ICONQUESTION), messages[0].flags);
        EXPECT_EQ("Dorvane Plus Fax Cover Sheet Editor - untitled", Title());
        // A failed open must leave an empty, untitled sheet and nothing of the bad file behind.
        EXPECT_EQ(0, g_CoverSheet.boxCount);
        EXPECT_FALSE(g_Editor.hasName);
    }
}

// --- placing, selecting, moving and resizing with the mouse and keys ---

TEST_F(EditorAppTest, EachKindIsPlacedByAClick)
{
    WriteBitmapFile(FileIn("picture.bmp"));
    WriteMetafileFile(FileIn("drawing.emf"));
    SendMessageA(GetDesktopWindow(), WM_NULL, 0, 0);
    Start();
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_VIEWMODE_FULL, 0);
    // A row gives the command, the kind it must create, the click point, the picture to answer
    // with, if there is one, and the expected size in dots. Each point lies outside the objects
    // placed before it.
    struct Placement {
        int command, kind;
        POINT at;
        const char* file;
        SIZE dots;
    } placements[] = {
        {IDM_OBJ_BOX, OBJECT_BOX, {20, 20}, nullptr, {300, 200}},
        {IDM_OBJ_TEXT, OBJECT_TEXT, {20, 300}, nullptr, {180, 45}},
        {IDM_OBJ_VARTEXT_FIRST + 3, OBJECT_VARTEXT, {20, 400}, nullptr, {600, 45}},
        {IDM_OBJ_BITMAP, OBJECT_BITMAP, {400, 20}, "picture.bmp", {300, 200}},
        {IDM_OBJ_METAFILE, OBJECT_METAFILE, {400, 300}, "drawing.emf", {300, 200}},
    };
    for (const Placement& p : placements) {
        // Queued before the command, because the file dialog takes its answer from this list as
        // soon as it opens.
        if (p.file)
            chosenFiles.push_back(FileIn(p.file));
        // Reset each time, so the later check proves that this very placement marked the sheet as
        // changed.
        g_Editor.clean = TRUE;
        PlaceWithCommand(p.command, p.at);
        ASSERT_EQ(1, ObjectCount(&g_CoverSheet, p.kind)) << p.kind;
        RECT r = PageRectOf(p.kind, 0);
        EXPECT_EQ(p.at.x, r.left) << p.kind;   // full size: one dot a pixel
        EXPECT_EQ(p.at.y, r.top) << p.kind;
        EXPECT_EQ(p.dots.cx, r.right - r.left) << p.kind;
        EXPECT_EQ(p.dots.cy, r.bottom - r.top) << p.kind;
        EXPECT_TRUE(g_Editor.selected);
        EXPECT_EQ(p.kind, g_Editor.selectionKind);
        EXPECT_EQ(HANDLE_COUNT, HandleCount());
        EXPECT_FALSE(g_Editor.clean);
        // One placement ends the mode, so a further click would select instead of placing another
        // object.
        EXPECT_EQ(0, g_Editor.placementMode);
    }
    // The command used was IDM_OBJ_VARTEXT_FIRST + 3. The offset picks the variable text, and 3 is
    // the one labelled "From: ".
    EXPECT_STREQ("From: ", g_CoverSheet.varTexts[0].label);
    EXPECT_STREQ("Text", g_CoverSheet.texts[0].text);
    EXPECT_TRUE(messages.empty());
    char status[64];
    lstrcpynA(status, g_App.statusTexts[0], sizeof status);
    // The status line names the kind selected last, with a space in front. The metafile is the
    // last row of the table.
    EXPECT_STREQ(" Metafile", status);
}

TEST_F(EditorAppTest, APlacedBoxNearTheRightEdgeEndsAtThePageEdge)
{
    Start();
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_VIEWMODE_FULL, 0);
    SendMessageA(g_App.pageWindow, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1000), 0);
    RECT client;
    GetClientRect(g_App.pageWindow, &client);
    // The click lands too close to the right edge for a box of 300 dots. The box must be shifted
    // and not narrowed, so it runs from 1728 - 300 = 1428 to 1728.
    PlaceWithCommand(IDM_OBJ_BOX, POINT{client.right - 20, 40});
    ASSERT_EQ(1, g_CoverSheet.boxCount);
    EXPECT_EQ(1728, g_CoverSheet.boxes[0].pageRect.right);
    EXPECT_EQ(1428, g_CoverSheet.boxes[0].pageRect.left);
}

TEST_F(EditorAppTest, SelectMoveAndResizeWithTheMouse)
{
    WriteSheet("box.cvr", OneBoxSheet());
    Start("box.cvr");
    ASSERT_TRUE(PumpUntil([] { return g_CoverSheet.boxCount == 1; }));
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_VIEWMODE_FULL, 0);
    POINT centre = CentreOf(OBJECT_BOX, 0);
    ClickPage(centre);
    ASSERT_TRUE(g_Editor.selected);
    EXPECT_EQ(OBJECT_BOX, g_Editor.selectionKind);
    EXPECT_EQ(HANDLE_COUNT, HandleCount());
    EXPECT_STREQ(" (x,y):(100,200)", g_App.statusTexts[1]);

    // Dragging the selected box carries it by the mouse's travel (after the
    // double-click time, or the press would open the options dialog).
    Pump(GetDoubleClickTime() + 100);
    // The travel of (50, 30) takes the corner from (100, 200) to (150, 230), and the width stays
    // 300.
    DragPage(centre, POINT{centre.x + 50, centre.y + 30});
    RECT moved = PageRectOf(OBJECT_BOX, 0);
    EXPECT_EQ(150, moved.left);
    EXPECT_EQ(230, moved.top);
    EXPECT_EQ(300, moved.right - moved.left);
    EXPECT_FALSE(g_Editor.clean);
    EXPECT_EQ(HANDLE_COUNT, HandleCount());

    // The right-hand handle widens it.
    RECT handle;
    GetWindowRect(g_App.handles[1], &handle);
    // The middle of the handle's own window, in screen coordinates, which is why DragScreen is
    // used and not DragPage.
    POINT grip = {(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2};
    DragScreen(grip, POINT{grip.x + 40, grip.y});
    RECT wider = PageRectOf(OBJECT_BOX, 0);
    EXPECT_EQ(150, wider.left);
    // Any width from 341 to 345 passes, which leaves room for where exactly the handle was
    // gripped.
    EXPECT_NEAR(300 + 40 + 3, wider.right - wider.left, 2);   // the grip sat 4 pixels right of the edge

    // A move cannot carry it past the page's top left.
    centre = CentreOf(OBJECT_BOX, 0);
    ClickPage(centre);
    Pump(GetDoubleClickTime() + 100);
    // Taken literally, the move would put the left edge at 150 - 600 = -450. It has to stop at 0,
    // and the top likewise.
    DragPage(centre, POINT{centre.x - 600, centre.y - 600});
    RECT held = PageRectOf(OBJECT_BOX, 0);
    EXPECT_EQ(0, held.left);
    EXPECT_EQ(0, held.top);

    // A click on empty paper removes the selection.
    ClickPage(POINT{600, 450});
    EXPECT_FALSE(g_Editor.selected);
    EXPECT_EQ(0, HandleCount());
    EXPECT_STREQ("", g_App.statusTexts[1]);
}

TEST_F(EditorAppTest, ArrowKeysMoveAndShiftArrowsResizeByOneDot)
{
    WriteSheet("box.cvr", OneBoxSheet());
    Start("box.cvr");
    ASSERT_TRUE(PumpUntil([] { return g_CoverSheet.boxCount == 1; }));
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_VIEWMODE_FULL, 0);
    ClickPage(CentreOf(OBJECT_BOX, 0));
    ASSERT_TRUE(g_Editor.selected);
    // Keys go to the window with the focus, and the arrow keys are meant for the main window.
    SetFocus(g_App.mainWindow);
    PressKey(VK_RIGHT);
    PressKey(VK_DOWN);
    RECT r = PageRectOf(OBJECT_BOX, 0);
    EXPECT_EQ(101, r.left);
    EXPECT_EQ(201, r.top);
    EXPECT_EQ(300, r.right - r.left);
    // With Shift the right and bottom edges move and the top left corner stays: the width goes
    // from 300 to 299 and the height from 200 to 199.
    PressKey(VK_LEFT, true);
    PressKey(VK_UP, true);
    r = PageRectOf(OBJECT_BOX, 0);
    EXPECT_EQ(101, r.left);
    EXPECT_EQ(299, r.right - r.left);
    EXPECT_EQ(199, r.bottom - r.top);
    EXPECT_FALSE(g_Editor.clean);
    EXPECT_TRUE(g_Editor.selected);

    // Del removes the selected object; without a selection it does nothing.
    PressKey(VK_DELETE);
    EXPECT_EQ(0, g_CoverSheet.boxCount);
    EXPECT_EQ(0, HandleCount());
    // The second press finds nothing selected and must leave the count at 0 rather than take it
    // below.
    PressKey(VK_DELETE);
    EXPECT_EQ(0, g_CoverSheet.boxCount);
}

TEST_F(EditorAppTest, ATextAboveABoxIsHitFirst)
{
    Start();
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_VIEWMODE_FULL, 0);
    PlaceWithCommand(IDM_OBJ_BOX, POINT{50, 50});
    PlaceWithCommand(IDM_OBJ_TEXT, POINT{80, 80});
    // Clears the selection. Being far away, this click also keeps the next one from pairing with
    // the placing click as a double click.
    ClickPage(POINT{500, 500});
    // The box covers (50, 50) to (350, 250) and the text (80, 80) to (260, 125), so this point
    // lies in both and the text must win. The later point (60, 200) lies in the box alone.
    ClickPage(POINT{90, 90});
    EXPECT_EQ(OBJECT_TEXT, g_Editor.selectionKind);
    ClickPage(POINT{60, 200});
    EXPECT_EQ(OBJECT_BOX, g_Editor.selectionKind);
}

TEST_F(EditorAppTest, TheRightButtonTogglesFitToWindow)
{
    // 302 is the stored form of Fit to Sides, as the first check shows. The toggle must return to
    // this mode and not to a fixed default.
    Setting("View Mode", "302");
    Start();
    EXPECT_EQ(IDM_VIEWMODE_FIT_SIDES, g_App.viewMode);
    SendMessageA(g_App.pageWindow, WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    Pump(100);
    EXPECT_EQ(IDM_VIEWMODE_FIT_WINDOW, g_App.viewMode);
    SendMessageA(g_App.pageWindow, WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    Pump(100);
    EXPECT_EQ(IDM_VIEWMODE_FIT_SIDES, g_App.viewMode);
}

TEST_F(EditorAppTest, AZeroSizedWindowLaysOutWithoutFault)
{
    Start();
    MoveWindow(g_App.mainWindow, 0, 0, 0, 0, TRUE);
    Pump(50);
    // The display width must not fall below 1, whether the window has no area or has been
    // minimised and restored.
    EXPECT_GE(g_CoverSheet.displayWidth, 1);
    ShowWindow(g_App.mainWindow, SW_MINIMIZE);
    Pump(50);
    ShowWindow(g_App.mainWindow, SW_RESTORE);
    Pump(50);
    EXPECT_GE(g_CoverSheet.displayWidth, 1);
}

// --- saving, opening and the save prompt ---

TEST_F(EditorAppTest, SaveIsGreyedUntilTheSheetHasANameAndSaveAsWritesIt)
{
    Start();
    // The message is sent by hand because the menu states are brought up to date when a popup
    // opens, and no popup is opened here. Submenu 0 is the File menu.
    SendMessageA(g_App.mainWindow, WM_INITMENUPOPUP, (WPARAM)GetSubMenu(GetMenu(g_App.mainWindow), 0), 0);
    EXPECT_TRUE(GetMenuState(GetMenu(g_App.mainWindow), IDM_FILE_SAVE, MF_BYCOMMAND) & MF_GRAYED);
    PlaceWithCommand(IDM_OBJ_BOX, POINT{30, 30});
    chosenFiles.push_back(FileIn("Saved.cvr"));
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_FILE_SAVE, 0);   // no name yet: Save As
    Pump(100);
    EXPECT_TRUE(g_Editor.clean);
    EXPECT_TRUE(g_Editor.hasName);
    EXPECT_EQ("Dorvane Plus Fax Cover Sheet Editor - saved.cvr", Title());
    SendMessageA(g_App.mainWindow, WM_INITMENUPOPUP, (WPARAM)GetSubMenu(GetMenu(g_App.mainWindow), 0), 0);
    EXPECT_FALSE(GetMenuState(GetMenu(g_App.mainWindow), IDM_FILE_SAVE, MF_BYCOMMAND) & MF_GRAYED);

    // What was written reads back with the box where it was placed.
    CoverSheetDoc doc = {};
    CvrHeader header;
    int result = 0;
    // The file is read into a separate document, so the check does not depend on what the editor
    // still has in memory.
    ASSERT_EQ(1, ReadCoverSheet(FileIn("Saved.cvr").c_str(), NULL, &doc, &header, &result));
    EXPECT_EQ(1, doc.boxCount);
    EXPECT_EQ(g_CoverSheet.boxes[0].pageRect.left, doc.boxes[0].pageRect.left);
    // Reading may have allocated objects for this document, and the test owns them.
    FreeCoverSheetObjects(&doc);

    // Open it again through the menu.
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_FILE_NEW, 0);
    Pump(100);
    EXPECT_EQ(0, g_CoverSheet.boxCount);
    // Spelled in lower case, unlike the name it was saved under. Windows file names ignore case,
    // so the same file is found.
    chosenFiles.push_back(FileIn("saved.cvr"));
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_FILE_OPEN, 0);
    Pump(100);
    EXPECT_EQ(1, g_CoverSheet.boxCount);
}

TEST_F(EditorAppTest, NewOnAChangedSheetAsksFirst)
{
    Start();
    PlaceWithCommand(IDM_OBJ_BOX, POINT{30, 30});
    ASSERT_FALSE(g_Editor.clean);
    // The first prompt is cancelled, which must keep the sheet and its box. The second is answered
    // No, which discards the change and gives an empty, unchanged sheet.
    answers = {IDCANCEL};
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_FILE_NEW, 0);
    Pump(100);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("Save changes to file - untitled", messages[0].text);
    EXPECT_EQ(1, g_CoverSheet.boxCount);
    answers = {IDNO};
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_FILE_NEW, 0);
    Pump(100);
    EXPECT_EQ(0, g_CoverSheet.boxCount);
    EXPECT_TRUE(g_Editor.clean);
}

// --- the option dialogs, driven by messages ---

void SetEditAndOk(HWND dialog, int edit, const char* text)
{
    // SendMessage returns after the dialog has dealt with OK, so a script can check right
    // afterwards whether the input was accepted.
    SetDlgItemTextA(dialog, edit, text);
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
}

TEST_F(EditorAppTest, BoxWidthMustBeOneToTen)
{
    Start();
    PlaceWithCommand(IDM_OBJ_BOX, POINT{30, 30});
    const struct {
        const char* width;
        bool stored;
    } cases[] = {{"0", false}, {"11", false}, {"1", true}, {"10", true}};
    for (const auto& c : cases) {
        messages.clear();
        g_Editor.clean = TRUE;
        // Static, so the script can set it without capturing it. It records that the dialog was
        // still open after OK, and it is reset for each width.
        static HWND stillOpen;
        stillOpen = NULL;
        // Held as a string and captured by value, because the script is stored and runs later,
        // from the timer.
        std::string width = c.width;
        WhenDialogShows("Box Object Options", [width](HWND dialog) {
            CheckRadioButton(dialog, IDC_OPTION_FIRST, IDC_OPTION_SECOND, IDC_OPTION_FIRST);
            SetEditAndOk(dialog, IDC_EDIT, width.c_str());
            if (IsWindowVisible(dialog)) {   // a confirmed dialog is hidden at once
                stillOpen = dialog;
                // A refused OK leaves the dialog open. Without this cancel OpenObjectOptions would
                // not return, and the test would hang.
                SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            }
        });
        int ok = OpenObjectOptions(OBJECT_BOX);
        if (c.stored) {
            EXPECT_EQ(1, ok) << c.width;
            EXPECT_EQ(atoi(c.width), g_CoverSheet.boxes[0].lineWidth);
            EXPECT_EQ(0, g_CoverSheet.boxes[0].corners);
            EXPECT_FALSE(g_Editor.clean) << "a confirmed change marks the sheet changed";
            EXPECT_TRUE(messages.empty());
        } else {
            EXPECT_EQ(0, ok) << c.width;
            ASSERT_EQ(1u, messages.size()) << c.width;
            EXPECT_EQ("Width must be between 1 and 10!", messages[0].text);
            EXPECT_NE(nullptr, stillOpen);
            // Neither the refused width nor the cancel may mark the sheet as changed.
            EXPECT_TRUE(g_Editor.clean);
        }
    }
}

TEST_F(EditorAppTest, CancelAfterABadTextBorderWidthChangesNothing)
{
    Start();
    PlaceWithCommand(IDM_OBJ_TEXT, POINT{30, 30});
    TextObject before = g_CoverSheet.texts[0];
    g_Editor.clean = TRUE;
    WhenDialogShows("Text Object Options", [](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_EDIT, "Changed");
        CheckRadioButton(dialog, IDC_HALIGN_LEFT, IDC_HALIGN_RIGHT, IDC_HALIGN_RIGHT);
        CheckRadioButton(dialog, IDC_BORDER_NONE, IDC_BORDER_SQUARE, IDC_BORDER_SQUARE);
        // The other fields are changed before the bad width is entered. If the dialog stored them
        // one by one, some would survive the cancel.
        SetEditAndOk(dialog, IDC_BORDER_WIDTH, "0");
        SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(0, OpenObjectOptions(OBJECT_TEXT));
    ASSERT_EQ(1u, messages.size());
    const TextObject& after = g_CoverSheet.texts[0];
    // Compared with the literal and not with before.text: text is a pointer, so the copied object
    // refers to the same characters and would show the same change.
    EXPECT_STREQ("Text", after.text);
    EXPECT_EQ(before.flags, after.flags);
    EXPECT_EQ(before.border, after.border);
    EXPECT_EQ(before.borderWidth, after.borderWidth);
    EXPECT_TRUE(g_Editor.clean);
}

TEST_F(EditorAppTest, AConfirmedFontBecomesTheNextTextsFont)
{
    Start();
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_VIEWMODE_FULL, 0);
    PlaceWithCommand(IDM_OBJ_TEXT, POINT{30, 30});
    // Called when the script presses the font button, while the options dialog is still open.
    fontAnswer = [](CHOOSEFONTA* choose) {
        lstrcpyA(choose->lpLogFont->lfFaceName, "Arial");
        choose->lpLogFont->lfWeight = 700;
        // The font dialog counts in tenths of a point, so 140 has to be stored as 14.
        choose->iPointSize = 140;
        choose->rgbColors = RGB(0, 0, 255);
        return TRUE;
    };
    WhenDialogShows("Text Object Options", [](HWND dialog) {
        SendMessageA(dialog, WM_COMMAND, IDC_SET_FONT, 0);
        SetDlgItemTextA(dialog, IDC_EDIT, "Bold text");
        CheckRadioButton(dialog, IDC_HALIGN_LEFT, IDC_HALIGN_RIGHT, IDC_HALIGN_CENTER);
        SetEditAndOk(dialog, IDC_BORDER_WIDTH, "2");
    });
    EXPECT_EQ(1, OpenObjectOptions(OBJECT_TEXT));
    EXPECT_STREQ("Bold text", g_CoverSheet.texts[0].text);
    EXPECT_EQ(700, g_CoverSheet.texts[0].weight);
    EXPECT_EQ(14, g_CoverSheet.texts[0].pointSize);
    EXPECT_EQ(CTF_CENTER, g_CoverSheet.texts[0].flags);
    // A new object starts from the settings confirmed last. It must take over the font, colour and
    // border width but not the wording, which stays "Text".
    PlaceWithCommand(IDM_OBJ_TEXT, POINT{30, 300});
    ASSERT_EQ(2, g_CoverSheet.textCount);
    const TextObject& next = g_CoverSheet.texts[1];
    EXPECT_STREQ("Arial", next.faceName);
    EXPECT_EQ(700, next.weight);
    EXPECT_EQ(14, next.pointSize);
    EXPECT_EQ(RGB(0, 0, 255), next.colour);
    EXPECT_EQ(2, next.borderWidth);
    EXPECT_STREQ("Text", next.text);
}

TEST_F(EditorAppTest, AHiddenLabelSurvivesABorderChoice)
{
    Start();
    PlaceWithCommand(IDM_OBJ_VARTEXT_FIRST, POINT{30, 30});
    WhenDialogShows("Variable Text Object Options", [](HWND dialog) {
        char type[64];
        GetDlgItemTextA(dialog, IDC_EDIT, type, sizeof type);
        EXPECT_STREQ("Recipient Name", type);
        // The hidden label and the border shape share one field. Choosing a square border must add
        // to the hidden bit and not overwrite it, in the object as well as in the template for the
        // next one.
        CheckDlgButton(dialog, IDC_SHOW_LABEL, BST_UNCHECKED);
        CheckRadioButton(dialog, IDC_BORDER_NONE, IDC_BORDER_SQUARE, IDC_BORDER_SQUARE);
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(1, OpenObjectOptions(OBJECT_VARTEXT));
    EXPECT_EQ(VARTEXT_LABEL_HIDDEN | BORDER_SQUARE, g_CoverSheet.varTexts[0].border);
    EXPECT_EQ(VARTEXT_LABEL_HIDDEN | BORDER_SQUARE, VarTextTemplate.border);
}

TEST_F(EditorAppTest, PictureDialogsShowTheFileNameAndSizing)
{
    // Long enough not to fit the dialog's field, so the dialog has to shorten it.
    std::string longName = FileIn("a_picture_with_a_very_long_name_indeed_for_the_field.bmp");
    WriteBitmapFile(longName);
    WriteMetafileFile(FileIn("drawing.emf"));
    Start();
    chosenFiles.push_back(longName);
    PlaceWithCommand(IDM_OBJ_BITMAP, POINT{30, 30});
    ASSERT_EQ(1, g_CoverSheet.bitmapCount);
    static std::string shown;
    static int fieldWidth, textWidth;
    WhenDialogShows("Bitmap Object Options", [](HWND dialog) {
        char text[300];
        GetDlgItemTextA(dialog, IDC_FILENAME, text, sizeof text);
        shown = text;
        RECT r;
        GetClientRect(GetDlgItem(dialog, IDC_FILENAME), &r);
        fieldWidth = r.right;
        HDC dc = GetDC(dialog);
        // The width must be measured in the dialog's own font. A context from GetDC starts with
        // the system font and would give a different width.
        HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(dialog, WM_GETFONT, 0, 0));
        SIZE size;
        GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
        textWidth = size.cx;
        SelectObject(dc, old);
        ReleaseDC(dialog, dc);
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, IDC_OPTION_SECOND));   // placed proportional
        CheckRadioButton(dialog, IDC_OPTION_FIRST, IDC_OPTION_THIRD, IDC_OPTION_THIRD);
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(1, OpenObjectOptions(OBJECT_BITMAP));
    EXPECT_EQ(SIZING_STRETCH, g_CoverSheet.bitmaps[0].sizing);
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ("...", shown.substr(shown.size() - 3));
    // The shown text must begin like the bare file name. If the folder were shown first, find
    // would not return 0.
    EXPECT_EQ(0u, std::string("a_picture_with").find(shown.substr(0, 5)));
    // The shortened text, dots included, has to fit the field.
    EXPECT_LE(textWidth, fieldWidth);

    chosenFiles.push_back(FileIn("drawing.emf"));
    PlaceWithCommand(IDM_OBJ_METAFILE, POINT{30, 300});
    ASSERT_EQ(1, g_CoverSheet.metafileCount);
    WhenDialogShows("Metafile Object Options", [](HWND dialog) {
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, IDC_OPTION_SECOND));   // placed stretched
        CheckRadioButton(dialog, IDC_OPTION_FIRST, IDC_OPTION_SECOND, IDC_OPTION_FIRST);
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(1, OpenObjectOptions(OBJECT_METAFILE));
    EXPECT_EQ(SIZING_PROPORTIONAL, g_CoverSheet.metafiles[0].sizing);
}

void CALLBACK CancelLater(HWND dialog, UINT, UINT_PTR id, DWORD)
{
    // The timer is stopped first, so it fires once and not again while the dialog is closing.
    KillTimer(dialog, id);
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(EditorAppTest, F1InTheBoxDialogAsksForItsHelp)
{
    Start();
    PlaceWithCommand(IDM_OBJ_BOX, POINT{30, 30});
    WhenDialogShows("Box Object Options", [](HWND dialog) {
        // The focus is on a control inside the dialog, so F1 has to be picked up from there as
        // well.
        SetFocus(GetDlgItem(dialog, IDC_EDIT));
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = VK_F1;
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof keys[0]);
        // The injected key is dispatched only after this script has returned to the dialog's
        // message loop. Cancelling at once would close the dialog before F1 arrived, so the cancel
        // is put off by 300 ms.
        SetTimer(dialog, 77, 300, CancelLater);
    });
    OpenObjectOptions(OBJECT_BOX);
    ASSERT_EQ(1u, helps.size());
    EXPECT_EQ((UINT)HELP_CONTEXT, helps[0].command);
    EXPECT_EQ((ULONG_PTR)HELP_CONTEXT_BOX, helps[0].data);
    EXPECT_NE(std::string::npos, helps[0].path.find("DV4.hlp"));
}

TEST_F(EditorAppTest, DefaultPathSaveWritesTheSetting)
{
    Start("/~");
    WhenDialogShows("Default Path", [](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_EDIT, "C:\\objects");
        // Save is pressed before OK closes the dialog. Afterwards both the path in memory and the
        // one in the settings file are checked.
        SendMessageA(dialog, WM_COMMAND, IDC_SAVE_PATH, 0);
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_FILE_DEFPATH, 0);
    EXPECT_STREQ("C:\\objects", g_App.objectsDefaultPath);
    char value[64];
    GetPrivateProfileStringA("Cover Sheet Editor", "Objects Default Path", "", value, sizeof value, g_SettingsFile);
    EXPECT_STREQ("C:\\objects", value);
}

// --- settings ---

TEST_F(EditorAppTest, SettingsAreReadAtStartAndWrittenAtExit)
{
    // The checks below show how this value is read: weight 400 with italic and underline on and
    // strikeout off. The same number must be written back at exit.
    Setting("Text Style", "12688");
    Setting("Text Facename", "Courier New");
    Setting("Text Pointsize", "12");
    Setting("Size Mode", "252");
    // Separated by commas here and by spaces in SetUp; both forms must be accepted. The values are
    // left, top, width and height.
    Setting("Start Size", "50,60,640,480");
    Setting("Show Action", "0");
    Start();
    EXPECT_EQ(400, TextTemplate.weight);
    EXPECT_EQ(1, TextTemplate.italic);
    EXPECT_EQ(1, TextTemplate.underline);
    EXPECT_EQ(0, TextTemplate.strikeout);
    EXPECT_STREQ("Courier New", TextTemplate.faceName);
    // The text settings apply to plain texts alone; the variable text template keeps its own font.
    EXPECT_STREQ("Arial", VarTextTemplate.faceName);
    EXPECT_EQ(IDM_SIZE_A4, g_CoverSheet.pageMenuId);
    // With "Show Action" at 0 the bar is not created. The command further down brings it back, and
    // so the value written at exit is 1.
    EXPECT_EQ(nullptr, g_App.bar->barWindows[0]);
    RECT r;
    GetWindowRect(g_App.mainWindow, &r);
    EXPECT_EQ(50, r.left);
    EXPECT_EQ(60, r.top);
    EXPECT_EQ(640, r.right - r.left);
    EXPECT_EQ(480, r.bottom - r.top);
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_VIEW_BAR, 0);
    EXPECT_TRUE(IsWindow(g_App.bar->barWindows[0]));
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_VIEWMODE_FIT_SIDES, 0);
    // The sheet is unchanged, so closing raises no save prompt. The settings are read after the
    // window has gone, as they are written on the way out.
    SendMessageA(g_App.mainWindow, WM_CLOSE, 0, 0);
    Pump(50);
    EXPECT_EQ(nullptr, g_App.mainWindow);
    char value[64];
    GetPrivateProfileStringA("Cover Sheet Editor", "Text Style", "", value, sizeof value, g_SettingsFile);
    EXPECT_STREQ("12688", value);
    GetPrivateProfileStringA("Cover Sheet Editor", "View Mode", "", value, sizeof value, g_SettingsFile);
    EXPECT_STREQ("302", value);
    GetPrivateProfileStringA("Cover Sheet Editor", "Show Action", "", value, sizeof value, g_SettingsFile);
    EXPECT_STREQ("1", value);
    GetPrivateProfileStringA("Cover Sheet Editor", "Size Mode", "", value, sizeof value, g_SettingsFile);
    EXPECT_STREQ("252", value);
}

TEST_F(EditorAppTest, TheClipboardPollGreysMenuItemsAndBarButtons)
{
    Start();
    OpenClipboard(NULL);
    // Whatever was on the clipboard before could enable Paste, so the test starts with an empty
    // one.
    EmptyClipboard();
    CloseClipboard();
    // The states follow the clipboard through a periodic check and not at once. The wait gives it
    // time to run, here and again after the copy.
    Pump(700);
    HMENU menu = GetMenu(g_App.mainWindow);
    EXPECT_TRUE(GetMenuState(menu, IDM_EDIT_PASTE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(menu, IDM_EDIT_COPY, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(g_App.bar->barWindows[0], IDM_EDIT_PASTE)));
    PlaceWithCommand(IDM_OBJ_BOX, POINT{30, 30});
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_EDIT_COPY, 0);
    Pump(700);
    EXPECT_FALSE(GetMenuState(menu, IDM_EDIT_PASTE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(menu, IDM_EDIT_CUT, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(g_App.bar->barWindows[0], IDM_EDIT_PASTE)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(g_App.bar->barWindows[0], IDM_EDIT_DELETE)));
}

TEST_F(EditorAppTest, AKeyReleasesAnEngagedBarButton)
{
    Start();
    HWND help = GetDlgItem(g_App.bar->barWindows[0], IDM_HELP_CONTENTS);
    RECT r;
    GetWindowRect(help, &r);
    POINT on = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The button is pressed and held. It is engaged now, but its command is not sent until the
    // release.
    MouseButton(on, true);
    Pump(150);
    EXPECT_EQ(IDM_HELP_CONTENTS, g_App.bar->engagedCommand);
    EXPECT_TRUE(SendMessageA(help, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // Sent straight to the main window, so any key reaching it will do; Shift has no command of
    // its own. It must let go of the button, shown by -1.
    SendMessageA(g_App.mainWindow, WM_KEYDOWN, VK_SHIFT, 0);
    EXPECT_EQ(-1, g_App.bar->engagedCommand);
    EXPECT_FALSE(SendMessageA(help, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // Ends the real press, so the mouse button is not left down for the next test. The release
    // must no longer count as a click.
    MouseButton(on, false);
    Pump(150);
    EXPECT_TRUE(helps.empty());   // released by the key, the button never clicked
}

TEST_F(EditorAppTest, ABarButtonSendsItsCommand)
{
    Start();
    PlaceWithCommand(IDM_OBJ_BOX, POINT{30, 30});
    // The Delete button is enabled by the periodic check, so the test waits before it relies on
    // the button.
    Pump(600);
    HWND del = GetDlgItem(g_App.bar->barWindows[0], IDM_EDIT_DELETE);
    ASSERT_TRUE(IsWindowEnabled(del));
    RECT r;
    GetWindowRect(del, &r);
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // With equal end points this is a press, a short hold and a release in one place: a slow click
    // at a screen position.
    DragScreen(p, p);
    Pump(100);
    EXPECT_EQ(0, g_CoverSheet.boxCount);
    EXPECT_EQ(-1, g_App.bar->engagedCommand);
}

} // namespace

namespace {

// The screen as a PNG in the test's folder, through the X tools when they are there.
void Screenshot(const std::string& windowsPath)
{
    char unixPath[MAX_PATH * 2] = "";
    typedef char* (CDECL * ToUnix)(LPCWSTR);
    // This function exists in Wine's kernel32 and not in that of Windows. Without it, or without
    // the import tool, no picture is taken and the test goes on.
    ToUnix toUnix = (ToUnix)GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name");
    if (!toUnix || GetFileAttributesA("Z:\\usr\\bin\\import") == INVALID_FILE_ATTRIBUTES)
        return;
    WCHAR wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH);
    char* converted = toUnix(wide);
    if (!converted)
        return;
    lstrcpynA(unixPath, converted, sizeof unixPath);
    // The converted name was allocated on the process heap for the caller, so it is copied and
    // then freed here.
    HeapFree(GetProcessHeap(), 0, converted);
    std::string marker = windowsPath + ".done";
    // A marker left by an earlier run would end the wait below before the new picture is written.
    DeleteFileA(marker.c_str());
    // The marker is created after the picture, and the semicolon makes that happen even if the
    // capture fails, so the wait does not run to its limit.
    std::string command = std::string("Z:\\bin\\sh -c \"import -window root '") + unixPath + "'; touch '" +
                          unixPath + ".done'\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(NULL, &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return;
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    // Pumping keeps the editor's windows painting while the other process takes the picture. The
    // result is not checked: a missing picture does not fail the test.
    EditorAppTest::PumpUntil([&] { return GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES; });
}

} // namespace

namespace {

TEST_F(EditorAppTest, ThePageInEachViewMode)
{
    WriteBitmapFile(FileIn("picture.bmp"));
    CoverSheetDoc doc = OneBoxSheet();
    char text[TEXT_BLOCK_SIZE] = "Cover sheet";
    doc.textCount = 1;
    // The document refers to this buffer and does not hold its own copy, so the buffer has to live
    // until WriteSheet has been called.
    doc.texts[0].text = text;
    doc.texts[0].pageRect = RECT{500, 200, 1200, 300};
    doc.texts[0].borderWidth = 2;
    doc.texts[0].border = BORDER_ROUND;
    lstrcpyA(doc.texts[0].faceName, "Arial");
    doc.texts[0].weight = 700;
    doc.texts[0].pointSize = 20;
    doc.varTextCount = 1;
    VarTextObject& v = doc.varTexts[0];
    lstrcpyA(v.label, "To: ");
    lstrcpyA(v.sample, "Recipient Name");
    v.pageRect = RECT{100, 600, 900, 660};
    v.border = BORDER_SQUARE;
    v.borderWidth = 2;
    lstrcpyA(v.faceName, "Arial");
    v.weight = 400;
    v.pointSize = 12;
    doc.boxCount = 2;
    doc.boxes[1].pageRect = RECT{100, 1900, 1628, 2100};   // near the foot of the page
    doc.boxes[1].lineWidth = 8;
    doc.boxes[1].corners = 1;
    WriteSheet("views.cvr", doc);
    Start("views.cvr");
    ASSERT_TRUE(PumpUntil([] { return g_CoverSheet.boxCount == 2; }));
    RECT client;
    GetClientRect(g_App.pageWindow, &client);
    for (int mode : {IDM_VIEWMODE_FULL, IDM_VIEWMODE_FIT_WINDOW, IDM_VIEWMODE_FIT_SIDES}) {
        SendMessageA(g_App.mainWindow, WM_COMMAND, mode, 0);
        // Forces pending painting to happen now, so the pixels read below belong to the new mode.
        UpdateWindow(g_App.pageWindow);
        Pump(200);
        // The first box's left line is black where the zoom puts it.
        const RECT& box = g_CoverSheet.boxes[0].displayRect;
        // Half way up the left line, away from the corners. The pixel next to it is taken from the
        // middle of the box, which must be empty.
        COLORREF line = GetPixel(g_App.pageDC, box.left, (box.top + box.bottom) / 2);
        COLORREF inside = GetPixel(g_App.pageDC, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
        EXPECT_EQ(RGB(0, 0, 0), line) << mode;
        EXPECT_EQ(RGB(255, 255, 255), inside) << mode;
        // The page position 100 is scaled by the zoom in thousandths: a zoom of 500 would put the
        // line at 50.
        EXPECT_EQ(100 * g_CoverSheet.zoom / 1000, box.left) << mode;
        char name[32];
        snprintf(name, sizeof name, "view-%d.png", mode);
        Screenshot(FileIn(name));
    }
    // Fit to Sides is the last mode in the list, so this is the zoom it left behind.
    EXPECT_LT(g_CoverSheet.zoom, 1000);   // Fit to Sides: the 1728 dots across a narrower window
}

} // namespace

namespace {

TEST_F(EditorAppTest, HelpAndAboutCommands)
{
    Start();
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_HELP_CONTENTS, 0);
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_HELP_SEARCH, 0);
    // The two commands must arrive in this order: contents as a numbered topic, search as a
    // partial key.
    ASSERT_EQ(2u, helps.size());
    EXPECT_EQ((UINT)HELP_CONTEXT, helps[0].command);
    EXPECT_EQ((ULONG_PTR)HELP_CONTEXT_CONTENTS, helps[0].data);
    EXPECT_EQ((UINT)HELP_PARTIALKEY, helps[1].command);
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_HELP_ABOUT, 0);
    // SetUp names this file in the DV_ABOUT_LOG environment variable. The About command is
    // recognised by the line it leaves there.
    FILE* f = fopen(FileIn("about.log").c_str(), "r");
    ASSERT_NE(nullptr, f);
    char line[64] = "";
    fgets(line, sizeof line, f);
    fclose(f);
    EXPECT_EQ(0, strncmp(line, "about", 5));
}

TEST_F(EditorAppTest, EscLeavesThePlacementModeAndEnterOpensTheOptions)
{
    Start();
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_OBJ_BOX, 0);
    EXPECT_EQ(OBJECT_BOX, g_Editor.placementMode);
    // After Esc the click must land as an ordinary one and leave the sheet without a box.
    PressKey(VK_ESCAPE);
    EXPECT_EQ(0, g_Editor.placementMode);
    ClickPage(POINT{30, 30});
    EXPECT_EQ(0, g_CoverSheet.boxCount);

    Pump(GetDoubleClickTime() + 100);   // a second click at once would be a double click
    PlaceWithCommand(IDM_OBJ_BOX, POINT{30, 30});
    // Static, so the script and the wait condition can use it without capturing it.
    static bool shown;
    shown = false;
    WhenDialogShows("Box Object Options", [](HWND dialog) {
        shown = true;
        SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ASSERT_TRUE(g_Editor.selected);
    // Placing by a click must leave the focus on the main window, otherwise Enter would not reach
    // it.
    EXPECT_EQ(g_App.mainWindow, GetFocus());
    PressKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([] { return shown; }));
}

TEST_F(EditorAppTest, PageSizeCommandsChangeTheLayoutButKeepTheSheetClean)
{
    Start();
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_VIEWMODE_FULL, 0);
    const struct {
        int command, height;
    } sizes[] = {{IDM_SIZE_LEGAL, 2744}, {IDM_SIZE_A4, 2292}, {IDM_SIZE_LETTER, 2156}};
    for (const auto& s : sizes) {
        SendMessageA(g_App.mainWindow, WM_COMMAND, s.command, 0);
        EXPECT_EQ(s.height, g_CoverSheet.pageHeight);
        EXPECT_EQ(s.command, g_CoverSheet.pageMenuId);
        EXPECT_TRUE(GetMenuState(GetMenu(g_App.mainWindow), s.command, MF_BYCOMMAND) & MF_CHECKED);
        // Both divisions drop the fraction, so the result can be a little less than the page
        // height. For 2744 on a page 1728 dots wide the zoom is 1587, and 1728 * 1587 / 1000 gives
        // 2742.
        EXPECT_EQ(PAGE_WIDTH_DOTS * (s.height * 1000 / PAGE_WIDTH_DOTS) / 1000, g_CoverSheet.displayHeight);
        // Choosing a page size is not counted as a change, so it must not lead to a save prompt.
        EXPECT_TRUE(g_Editor.clean);
    }
}

TEST_F(EditorAppTest, TheBarCanBeHiddenAndMadeLarge)
{
    Start();
    RECT small;
    GetWindowRect(g_App.bar->barWindows[0], &small);
    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_VIEW_LARGE_BAR, 0);
    Pump(100);
    // The window handle is read again from the bar after the change, as the earlier one need not
    // be valid any more.
    ASSERT_TRUE(IsWindow(g_App.bar->barWindows[0]));
    RECT large;
    GetWindowRect(g_App.bar->barWindows[0], &large);
    EXPECT_GT(large.bottom - large.top, small.bottom - small.top);
    EXPECT_TRUE(GetMenuState(GetMenu(g_App.mainWindow), IDM_VIEW_LARGE_BAR, MF_BYCOMMAND) & MF_CHECKED);
    RECT page;
    GetWindowRect(g_App.pageWindow, &page);
    // The page must start exactly where the bar ends, with neither a gap nor an overlap.
    EXPECT_EQ(large.bottom, page.top);

    SendMessageA(g_App.mainWindow, WM_COMMAND, IDM_VIEW_BAR, 0);
    Pump(100);
    EXPECT_EQ(nullptr, g_App.bar->barWindows[0]);
    // Brings the menu states up to date. A hidden bar cannot be large, so that item must be
    // greyed.
    SendMessageA(g_App.mainWindow, WM_INITMENUPOPUP, 0, 0);
    EXPECT_TRUE(GetMenuState(GetMenu(g_App.mainWindow), IDM_VIEW_LARGE_BAR, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(GetMenu(g_App.mainWindow), IDM_VIEW_BAR, MF_BYCOMMAND) & MF_CHECKED);
    RECT client;
    GetClientRect(g_App.mainWindow, &client);
    POINT corner = {0, 0};
    ClientToScreen(g_App.mainWindow, &corner);
    GetWindowRect(g_App.pageWindow, &page);
    // With no bar the page moves up to the top of the client area, compared here in screen
    // coordinates.
    EXPECT_EQ(corner.y, page.top);
}

TEST_F(EditorAppTest, ShutdownAsksLikeClosing)
{
    Start();
    PlaceWithCommand(IDM_OBJ_BOX, POINT{30, 30});
    answers = {IDCANCEL};
    // 0 refuses the shutdown: cancelling the save prompt must hold it up just as it holds up
    // closing.
    EXPECT_EQ(0, SendMessageA(g_App.mainWindow, WM_QUERYENDSESSION, 0, 0));
    answers = {IDYES};
    // The sheet has no name yet, so answering Yes leads to the Save As dialog, which takes its
    // name from here.
    chosenFiles.push_back(FileIn("kept.cvr"));
    EXPECT_EQ(1, SendMessageA(g_App.mainWindow, WM_QUERYENDSESSION, 0, 0));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(FileIn("kept.cvr").c_str()));
    // The query alone does not close the editor. This second message does, and the settings must
    // be written before it ends.
    SendMessageA(g_App.mainWindow, WM_ENDSESSION, TRUE, 0);
    Pump(50);
    EXPECT_EQ(nullptr, g_App.mainWindow);
    char value[64] = "";
    GetPrivateProfileStringA("Cover Sheet Editor", "Start Size", "", value, sizeof value, g_SettingsFile);
    EXPECT_STREQ("0 0 900 700", value);
}

TEST_F(EditorAppTest, ADroppedFileOpens)
{
    WriteSheet("dropped.cvr", OneBoxSheet());
    Start();
    std::string path = FileIn("dropped.cvr");
    // The path list follows the structure and ends with two zero bytes. They come from the 2 extra
    // bytes of zeroed memory, which also leaves the wide flag off, so the path is read as ANSI.
    HGLOBAL drop = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + path.size() + 2);
    DROPFILES* files = (DROPFILES*)GlobalLock(drop);
    files->pFiles = sizeof(DROPFILES);
    memcpy((char*)files + sizeof(DROPFILES), path.c_str(), path.size());
    GlobalUnlock(drop);
    // The receiver of WM_DROPFILES is responsible for the memory, so the test does not free it.
    SendMessageA(g_App.pageWindow, WM_DROPFILES, (WPARAM)drop, 0);
    ASSERT_TRUE(PumpUntil([] { return g_CoverSheet.boxCount == 1; }));
    EXPECT_EQ("Dorvane Plus Fax Cover Sheet Editor - dropped.cvr", Title());
}

TEST_F(EditorAppTest, AnOlderSheetAndAMissingPictureAreTold)
{
    CoverSheetDoc doc = OneBoxSheet();
    doc.bitmapCount = 1;
    // The file is never created, so loading this picture has to fail while the rest of the sheet
    // loads.
    lstrcpyA(doc.bitmaps[0].path, FileIn("missing.bmp").c_str());
    doc.bitmaps[0].pageRect = RECT{0, 0, 100, 100};
    doc.bitmaps[0].sizing = 1;
    CvrHeader header = {};
    ResetCoverSheetHeader(&header);
    header.signature[CVR_SIGNATURE_TYPE] = 'V';   // the older kind
    std::vector<BYTE> bytes;
    BuildCoverSheetBytes(&doc, &header, bytes);
    // An older file keeps its texts in 164-byte records; this one has none.
    FILE* f = fopen(FileIn("old.cvr").c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    Start("old.cvr");
    ASSERT_TRUE(PumpUntil([] { return g_Editor.hasName; }));
    // Exactly two messages, in this order: first the missing picture, then the note about the
    // older version. Of the long second text just the beginning is compared.
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ("Can't open file - missing.bmp", messages[0].text);   // kept by its bare name in its own folder
    EXPECT_EQ(0u, messages[1].text.find("This Cover Sheet is an older file version.  If you\nsave it"));
    EXPECT_TRUE(g_Editor.olderFile);
    EXPECT_EQ(1, g_CoverSheet.boxCount);
    // The bitmap that could not be loaded is left out of the sheet, and the box is kept.
    EXPECT_EQ(0, g_CoverSheet.bitmapCount);
}

} // namespace
