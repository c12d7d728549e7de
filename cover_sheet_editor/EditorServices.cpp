/*
 * Supplies the editor's core with its texts, its message boxes and the cover sheet folder.
 * Messages and the folder go through a hook when one is set and through the platform functions
 * otherwise, so the core can run without showing a window. EditorMessage takes its wording and
 * caption from the same table that EditorString searches. The settings file name and the table of
 * file operations are shared globals defined at the end.
 */
#include "EditorServices.h"
#include "EditorIds.h"

#include <string.h>

#include <string>

namespace {

struct EditorStringEntry {
    // Ids of the variable text entries are a base plus an index from 0 to 10, so labels, samples
    // and names must stay in the same order.
    UINT id;
    const char* text;
};

/* The texts the core shows or stores; the program's string table carries the same. */
const EditorStringEntry kEditorStrings[] = {
    {IDS_CAPTION, "Dorvane Plus Fax Cover Sheet Editor "},
    {IDS_UNTITLED, "untitled"},
    {IDS_OBJECT_LIMIT, "The maximum number of objects of this type^has been placed!"},
    {IDS_CANT_CREATE, "Can't create file - "},
    {IDS_WRITE_ERROR, "Error writing file - "},
    {IDS_DEFAULT_NOTES, ";Dorvane Plus Fax Cover Sheet"},
    {IDS_SIGNATURE, "DV401970212   "},
    {IDS_VARTEXT_LABEL + 0, "To: "},
    {IDS_VARTEXT_LABEL + 1, "Company: "},
    {IDS_VARTEXT_LABEL + 2, "At: "},
    {IDS_VARTEXT_LABEL + 3, "From: "},
    {IDS_VARTEXT_LABEL + 4, "Company: "},
    {IDS_VARTEXT_LABEL + 5, "Fax: "},
    {IDS_VARTEXT_LABEL + 6, "Voice: "},
    {IDS_VARTEXT_LABEL + 7, "Time: "},
    {IDS_VARTEXT_LABEL + 8, "Date: "},
    {IDS_VARTEXT_LABEL + 9, "Notes: "},
    {IDS_VARTEXT_LABEL + 10, "Pages Including Cover: "},
    {IDS_VARTEXT_SAMPLE + 0, "Recipient Name"},
    {IDS_VARTEXT_SAMPLE + 1, "Recipient Company"},
    {IDS_VARTEXT_SAMPLE + 2, "Recipient Fax Number"},
    {IDS_VARTEXT_SAMPLE + 3, "Sender Name"},
    {IDS_VARTEXT_SAMPLE + 4, "Sender Company"},
    {IDS_VARTEXT_SAMPLE + 5, "Sender Fax Number"},
    {IDS_VARTEXT_SAMPLE + 6, "Sender Voice Number"},
    {IDS_VARTEXT_SAMPLE + 7, "12:00AM"},
    {IDS_VARTEXT_SAMPLE + 8, "12/12/93"},
    {IDS_VARTEXT_SAMPLE + 9, "Sample Notes Text.."},
    {IDS_VARTEXT_SAMPLE + 10, "10"},
    {IDS_VARTEXT_NAME + 0, "Recipient Name"},
    {IDS_VARTEXT_NAME + 1, "Recipient Company Name"},
    {IDS_VARTEXT_NAME + 2, "Recipient Fax Number"},
    {IDS_VARTEXT_NAME + 3, "Sender Name"},
    {IDS_VARTEXT_NAME + 4, "Sender Company Name"},
    {IDS_VARTEXT_NAME + 5, "Sender Fax Number"},
    {IDS_VARTEXT_NAME + 6, "Sender Voice Number"},
    {IDS_VARTEXT_NAME + 7, "Time"},
    {IDS_VARTEXT_NAME + 8, "Date"},
    {IDS_VARTEXT_NAME + 9, "Notes"},
    {IDS_VARTEXT_NAME + 10, "Total Pages"},
    {IDS_FILTER_COVERSHEET, "Cover Sheet (*.CVR)%*.CVR%All Files (*.*)%*.*%"},
    {IDS_FILTER_BITMAP, "Bitmap (*.BMP)%*.BMP%Bitmap (*.RLE)%*.RLE%All Files (*.*)%*.*%"},
    {IDS_TITLE_OPEN, "Cover Sheet Editor Open File"},
    {IDS_TITLE_BITMAP, "Bitmap Object Open File"},
    {IDS_TITLE_METAFILE, "Metafile Object Open File"},
    {IDS_CVR_PATTERN, "*.cvr"},
    {IDS_TEXT, "Text"},
    {IDS_KIND_BITMAP, "Bitmap"},
    {IDS_KIND_TEXT, "Text"},
    {IDS_KIND_METAFILE, "Metafile"},
    {IDS_KIND_VARTEXT, "Variable Text"},
    {IDS_KIND_BOX, "Box"},
    {IDS_TITLE_SAVEAS, "Cover Sheet Editor Save As"},
    {IDS_CANT_OPEN, "Can't open file - "},
    {IDS_NO_MEMORY, "Cannot allocate enough memory for source write!"},
    {IDS_CLIPBOARD_BUSY, "The Clipboard has been opened by another application!"},
    {IDS_CANT_OPEN_INI, "Can't open file - DV4.ini"},
    {IDS_FILTER_METAFILE, "Metafiles (*.WMF,*.EMF)%*.WMF;*.EMF%All Files (*.*)%*.*%"},
    {IDS_POSITION_WIDTH, " (x,y):(0000,0000)"},
    {IDS_SIZE_WIDTH, " (dx,dy):(0000,0000)"},
    {1577, "Arial"},
    {1578, "Helv"},
    {IDS_WIDTH_RANGE, "Width must be between 1 and 10!"},
    {IDS_READ_ERROR, "Error reading file - "},
    {IDS_BAD_VERSION, "Incorrect version or file type - "},
    {IDS_SAVE_CHANGES, "Save changes to file - "},
    {IDS_HELP_FILE, "DV4.hlp"},
    {IDS_BAD_BITMAP, "This is not a valid bitmap file!"},
    {IDS_BAD_METAFILE, "Unable to load this metafile!"},
    {IDS_OLDER_VERSION, "This Cover Sheet is an older file version.  If you^save it, it can't be reloaded into an older editor."},
};

// Null in either hook means that the platform function is used.
EditorMessageHook messageHook = nullptr;
CoverSheetDirectoryHook directoryHook = nullptr;

} // namespace

const char* EditorString(UINT id)
{
    // A plain search from the top, so the first entry with an id wins. An unknown id gives an
    // empty string, never null, and callers can use the result unchecked.
    for (const EditorStringEntry& entry : kEditorStrings)
        if (entry.id == id)
            return entry.text;
    return "";
}

EditorMessageHook SetEditorMessageHook(EditorMessageHook hook)
{
    // The previous hook is returned so that a caller can put it back later; passing null returns
    // to the platform message box.
    EditorMessageHook old = messageHook;
    messageHook = hook;
    return old;
}

int EditorMessage(UINT id, const char* suffix, UINT flags)
{
    // Works on a copy, because the table is constant. Each caret in it becomes a line break, which
    // splits the object limit message after "type".
    std::string text = EditorString(id);
    for (char& c : text)
        if (c == '^')
            c = '\n';
    // Added after the carets are replaced, so a caret in a file name stays as it is.
    if (suffix)
        text += suffix;
    const char* caption = EditorString(IDS_CAPTION);
    if (messageHook)
        return messageHook(text.c_str(), caption, flags);
    return PlatformMessageBox(text.c_str(), caption, flags);
}

CoverSheetDirectoryHook SetCoverSheetDirectoryHook(CoverSheetDirectoryHook hook)
{
    // Works like SetEditorMessageHook: the old hook is handed back for restoring.
    CoverSheetDirectoryHook old = directoryHook;
    directoryHook = hook;
    return old;
}

void GetCoverSheetDirectory(char* out, size_t size)
{
    // With no room even for an ending zero, nothing may be written.
    if (size == 0)
        return;
    // A source that writes nothing then leaves an empty folder name instead of old contents.
    out[0] = '\0';
    if (directoryHook)
        directoryHook(out, size);
    else
        PlatformCoverSheetDirectory(out, size);
    // Ends the string even if the source filled the whole buffer, which strlen below depends on.
    out[size - 1] = '\0';
    size_t length = strlen(out);
    // One trailing backslash is dropped, the same form in which ReadFolder keeps folders. A lone
    // backslash becomes an empty string.
    if (length > 0 && out[length - 1] == '\\')
        out[length - 1] = '\0';
}

// A name without a path is looked for by the Windows profile functions in the Windows directory.
// The array has room for a full path to be put here instead.
char g_SettingsFile[COVER_PATH_SIZE] = "dv4.ini";
// Held as a pointer so that another set of operations can take the place of the platform's.
const CvrFileOps* g_CvrFileOps = &PlatformFileOps;
