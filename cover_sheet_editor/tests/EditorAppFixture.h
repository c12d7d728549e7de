// Runs the editor in the test process under Wine: the real windows, driven
// by real mouse and key input and by messages, with message boxes, help,
// the font dialog and the file dialogs answered by the test.
#pragma once
#include "EditorApp.h"
#include "EditorServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct ShownMessage {
    std::string text;
    std::string caption;
    UINT flags;
};

struct RecordedHelp {
    std::string path;
    UINT command;
    ULONG_PTR data;
};

class EditorAppTest : public testing::Test {
public:
    // Dispatches messages for about `ms` milliseconds.
    static void Pump(int ms = 50);
    // Pumps until `done` holds or `ms` milliseconds passed; returns `done`.
    static bool PumpUntil(const std::function<bool()>& done, int ms = 3000);

protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the editor with the argument string (after settings are written).
    void Start(const char* commandLine = "");
    void Setting(const char* key, const char* value);
    std::string Folder() const { return folder_; }
    std::string FileIn(const char* name) const { return folder_ + "\\" + name; }
    void WriteSheet(const char* name, const CoverSheetDoc& doc);

    // Picture files: a 4 x 2 24-bit BMP and an enhanced metafile.
    static void WriteBitmapFile(const std::string& path);
    static void WriteMetafileFile(const std::string& path);
    // A hidden top-level window of this process with its own procedure.
    static HWND TopLevelWindow(const char* className, WNDPROC procedure);

    // Real input: the mouse at a point of the page window's client area, keys.
    void ClickPage(POINT device);
    void DragPage(POINT from, POINT to);
    void DragScreen(POINT from, POINT to);
    void PressKey(WORD key, bool shift = false);
    // A left button press or release at a screen point.
    static void MouseButton(POINT screen, bool down);
    POINT PageToScreen(POINT device) const;
    // A point in the middle of an object's display rectangle, page window coordinates.
    POINT CentreOf(int kind, int index) const;

    // Places an object of the placement kind by a command and a click.
    void PlaceWithCommand(int command, POINT device);

    // Runs `script` on the dialog with this caption once it is visible.
    void WhenDialogShows(const char* caption, std::function<void(HWND)> script);

    std::vector<ShownMessage> messages;
    std::vector<int> answers;             // message box answers, first first (else IDOK)
    std::vector<RecordedHelp> helps;
    std::vector<std::string> chosenFiles; // what the file dialogs answer, first first
    std::function<BOOL(CHOOSEFONTA*)> fontAnswer;

private:
    std::string folder_;
};
