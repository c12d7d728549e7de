/* The file dialogs: open and save a cover sheet (with its notes), choose a
   bitmap or a metafile. */
#include "EditorApp.h"
#include "EditorServices.h"
#include "EditorText.h"
#include "PicturePaths.h"
#include "dvdial32.h"
#include "dvutlu32.h"

#include <dlgs.h>
#include <string.h>

#include <string>

// When set, this takes the place of both common dialogs in RunDialog. It gets the filled record
// and the save flag, and its result counts as the dialog's.
FileDialogHook g_FileDialogHook = NULL;

namespace {

// `ofn` holds pointers into the other members, so a filled setup must stay where it is: a copy
// would still point into the original. It also has to outlive the dialog call.
struct FileDialogSetup {
    std::string filter;
    char path[COVER_PATH_SIZE];
    char title[COVER_PATH_SIZE];
    char folder[COVER_PATH_SIZE];
    OPENFILENAMEA ofn;
};

// The starting values suit a cover sheet and the two picture kinds replace them. Pictures start in
// the objects' default folder, cover sheets in the CoverSheet directory.
void SetupFileDialog(int kind, FileDialogSetup* s)
{
    UINT filter = IDS_FILTER_COVERSHEET, title = IDS_TITLE_OPEN;
    const char* start = "*.cvr";
    const char* extension = "cvr";
    const char* folder = g_App.objectsDefaultPath;
    if (kind == FILE_DIALOG_BITMAP) {
        filter = IDS_FILTER_BITMAP;
        title = IDS_TITLE_BITMAP;
        start = "*.bmp";
        extension = "bmp";
    } else if (kind == FILE_DIALOG_METAFILE) {
        filter = IDS_FILTER_METAFILE;
        title = IDS_TITLE_METAFILE;
        start = "";
        extension = "wmf";
    } else {
        folder = g_App.coverSheetDirectory;
    }
    s->filter = ExpandFilterString(EditorString(filter));
    lstrcpynA(s->path, start, COVER_PATH_SIZE);
    lstrcpynA(s->title, EditorString(title), COVER_PATH_SIZE);
    lstrcpynA(s->folder, folder, COVER_PATH_SIZE);
    OPENFILENAMEA& ofn = s->ofn;
    memset(&ofn, 0, sizeof ofn);
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = g_App.mainWindow;
    ofn.hInstance = g_App.instance;
    ofn.lpstrFilter = s->filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = s->path;
    ofn.nMaxFile = COVER_PATH_SIZE;
    // With NULL the dialog picks the starting folder itself.
    ofn.lpstrInitialDir = s->folder[0] ? s->folder : NULL;
    ofn.lpstrTitle = s->title;
    ofn.lpstrDefExt = extension;
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY;
    // Only the cover sheet dialog has the extra notes pane, so the picture dialogs run without a
    // hook or template.
    if (kind == FILE_DIALOG_OPEN) {
        ofn.Flags |= OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
        ofn.lpfnHook = OpenNotesHookProc;
        ofn.lpTemplateName = "NOTESOPENFILE";
    }
}

BOOL RunDialog(OPENFILENAMEA* ofn, BOOL save)
{
    if (g_FileDialogHook)
        return g_FileDialogHook(ofn, save);
    return save ? GetSaveFileNameA(ofn) : GetOpenFileNameA(ofn);
}

// `name` may be NULL, as when a picture is chosen and only the path matters.
int Chosen(const FileDialogSetup& s, char* path, char* name)
{
    lstrcpynA(path, s.path, COVER_PATH_SIZE);
    if (name)
        lstrcpynA(name, GetFileNamePart(s.path), COVER_PATH_SIZE);
    return 1;
}

/* The dialog's own file name field, for the focus. */
HWND FileNameField(HWND hook)
{
    // In an Explorer-style dialog the hook gets a child window made from the template, so the
    // standard controls belong to its parent. The name field is the combo box cmb13 or, where that
    // is absent, the edit field edt1.
    HWND dialog = GetParent(hook);
    HWND field = GetDlgItem(dialog, cmb13);
    return field ? field : GetDlgItem(dialog, edt1);
}

} // namespace

// Returns 0 when the dialog is cancelled or fails, and then `path` and `name` are untouched.
int ChooseFile(int kind, char* path, char* name)
{
    FileDialogSetup s;
    SetupFileDialog(kind, &s);
    if (!RunDialog(&s.ofn, FALSE))
        return 0;
    return Chosen(s, path, name);
}

// `path` goes in as the suggested name and comes out as the chosen file. The open setup is reused
// with the title, hook and template swapped, so filter, extension and folder are the same for
// both.
int ChooseSaveFile(char* path, char* name)
{
    FileDialogSetup s;
    SetupFileDialog(FILE_DIALOG_OPEN, &s);
    // Written into the setup's own buffer, because `ofn` already points there.
    lstrcpynA(s.path, path, COVER_PATH_SIZE);
    lstrcpynA(s.title, EditorString(IDS_TITLE_SAVEAS), COVER_PATH_SIZE);
    s.ofn.Flags |= OFN_OVERWRITEPROMPT;
    s.ofn.lpfnHook = SaveNotesHookProc;
    s.ofn.lpTemplateName = "NOTESSAVEFILE";
    if (!RunDialog(&s.ofn, TRUE))
        return 0;
    return Chosen(s, path, name);
}

UINT_PTR CALLBACK OpenNotesHookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // Returning 0 from WM_INITDIALOG tells the dialog manager to keep the focus set here.
        SetFocus(FileNameField(hook));
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == lst1 && HIWORD(wParam) == LBN_SELCHANGE)
            dvDialogListChanged(hook);
        return 0;
    case WM_NOTIFY: {
        const OFNOTIFYA* notify = (const OFNOTIFYA*)lParam;
        if (notify->hdr.code == CDN_INITDONE) {
            dvDialogShown(hook);
        } else if (notify->hdr.code == CDN_SELCHANGE) {
            char path[COVER_PATH_SIZE] = "";
            char notes[64] = "";   /* more than the library ever writes */
            // The message returns a negative value when there is no path to give; `notes` then
            // stays empty.
            if (SendMessageA(GetParent(hook), CDM_GETFILEPATH, sizeof path, (LPARAM)path) > 0)
                dvGetCoverSheetNotes(path, notes);
            // A blank replaces the notes of the file selected before when the new selection has
            // none.
            SetDlgItemTextA(hook, IDC_NOTES, notes[0] ? notes : " ");
        }
        return 0;
    }
    }
    return 0;
}

UINT_PTR CALLBACK SaveNotesHookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // The limit matches what NotesFromField keeps, so nothing typed is cut later.
        SendDlgItemMessageA(hook, IDC_NOTES, EM_LIMITTEXT, NOTES_FIELD_CHARS, 0);
        SetDlgItemTextA(hook, IDC_NOTES, NotesFieldText(g_Editor.header.notes).c_str());
        SetFocus(FileNameField(hook));
        return 0;
    case WM_NOTIFY: {
        const OFNOTIFYA* notify = (const OFNOTIFYA*)lParam;
        // The header takes the notes only once the choice is accepted, so cancelling leaves them
        // alone. This happens before ChooseSaveFile returns, and thus before SaveAs writes the
        // file. Returning 0 lets the dialog close.
        if (notify->hdr.code == CDN_FILEOK) {
            char field[NOTES_FIELD_CHARS + 1] = "";
            GetDlgItemTextA(hook, IDC_NOTES, field, sizeof field);
            NotesFromField(field, g_Editor.header.notes);
        }
        return 0;
    }
    }
    return 0;
}
