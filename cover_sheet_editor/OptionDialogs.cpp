/* The options dialogs of the five object kinds and the Default Path dialog.
   Every dialog edits a copy and stores it only when all of it is valid, so
   Cancel leaves the object as it was; a confirmed change marks the sheet
   changed. */
#include "EditorApp.h"
#include "EditorServices.h"
#include "EditorText.h"

#include <string.h>

#include <string>

// Runs the modal options dialogs and moves values between the selected object and the controls.
// OpenObjectOptions picks the template and dialog procedure by kind. Picture and box procedures
// write to the object when OK is pressed, while the text kinds pass through the file-level
// textDialog state: it is filled before the dialog opens, updated by the handlers and copied back
// after the dialog returns 1. The procedures find their object through g_Editor.selectionIndex, so
// the selection must stay put while a dialog is open. The default path dialog works on g_App
// instead and touches no object.
ChooseFontHook g_ChooseFontHook = NULL;

namespace {

void HelpFor(WPARAM wParam, UINT context)
{
    // The low word of wParam holds the control ID, so other controls' notifications fall through
    // here without effect.
    if (LOWORD(wParam) == IDC_HELP_BUTTON)
        ShowHelp(HELP_CONTEXT, context);
}

/* Repaints the object where it stands and marks the sheet changed. */
void ObjectChanged(const RECT& display, int grow)
{
    g_Editor.clean = FALSE;
    InvalidateDisplayRect(display, grow);
}

// Width callback for ShortenPathToFit. The context is the device context, and the result depends
// on the font selected into it at that moment.
int MeasureInDialog(const char* text, void* context)
{
    HDC dc = (HDC)context;
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    return size.cx;
}

/* --- bitmap and metafile --- */

INT_PTR PictureOptions(HWND dialog, UINT message, WPARAM wParam, const char* path, BYTE* sizing,
                       int firstSizing, int choices, UINT context, const RECT& display, int grow)
{
    // Shared by bitmaps and metafiles. The radio buttons need consecutive IDs from
    // IDC_OPTION_FIRST, and button i stands for the sizing value firstSizing + i.
    switch (message) {
    case WM_INITDIALOG: {
        CenterDialog(dialog);
        ShortenPathToFit(dialog, IDC_FILENAME, path);
        int chosen = *sizing - firstSizing;
        // A stored sizing outside the offered range preselects the last choice. With three
        // choices, an offset of 5 becomes 2, and OK then stores that value as a change.
        if (chosen < 0 || chosen >= choices)
            chosen = choices - 1;
        CheckRadioButton(dialog, IDC_OPTION_FIRST, IDC_OPTION_FIRST + choices - 1, IDC_OPTION_FIRST + chosen);
        SendMessageA(dialog, DM_SETDEFID, IDOK, 0);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            // Starting from the stored value keeps it when no button is checked.
            BYTE chosen = *sizing;
            for (int i = 0; i < choices; ++i)
                if (IsDlgButtonChecked(dialog, IDC_OPTION_FIRST + i) == BST_CHECKED)
                    chosen = (BYTE)(firstSizing + i);
            if (chosen != *sizing) {
                *sizing = chosen;
                ObjectChanged(display, grow);
            }
            EndDialog(dialog, 1);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        }
        HelpFor(wParam, context);
        return TRUE;
    }
    return FALSE;
}

/* --- texts and variable texts --- */

/* What the text dialogs edit: the fields shared by both kinds. */
struct TextFields {
    BYTE border;        /* for variable texts the whole byte, label bit included */
    BYTE borderWidth;
    WORD flags;
    char faceName[FACE_NAME_SIZE];
    LONG weight;
    BYTE charSet, italic, underline, strikeout;
    short pointSize;
    COLORREF colour;
};

// A template because the two text kinds are separate types with equally named fields. A field
// added to TextFields must also be added here, in StoreFields and in SameFields, or edits to it
// are lost or go unnoticed.
template <typename Object>
TextFields FieldsOf(const Object& o)
{
    TextFields f = {};
    f.border = o.border;
    f.borderWidth = o.borderWidth;
    f.flags = o.flags;
    memcpy(f.faceName, o.faceName, FACE_NAME_SIZE);
    f.weight = o.weight;
    f.charSet = o.charSet;
    f.italic = o.italic;
    f.underline = o.underline;
    f.strikeout = o.strikeout;
    f.pointSize = o.pointSize;
    f.colour = o.colour;
    return f;
}

// Writes back the shared fields and leaves the rest of the object, such as its rectangle and text,
// alone. The cast on the weight adapts the LONG to whatever type the object declares.
template <typename Object>
void StoreFields(const TextFields& f, Object* o)
{
    o->border = f.border;
    o->borderWidth = f.borderWidth;
    o->flags = f.flags;
    memcpy(o->faceName, f.faceName, FACE_NAME_SIZE);
    o->weight = (decltype(o->weight))f.weight;
    o->charSet = f.charSet;
    o->italic = f.italic;
    o->underline = f.underline;
    o->strikeout = f.strikeout;
    o->pointSize = f.pointSize;
    o->colour = f.colour;
}

// Compares member by member because a memcmp would also see padding and the bytes behind the end
// of the face name, and could report a change where there is none.
bool SameFields(const TextFields& a, const TextFields& b)
{
    return a.border == b.border && a.borderWidth == b.borderWidth && a.flags == b.flags &&
           strcmp(a.faceName, b.faceName) == 0 && a.weight == b.weight && a.charSet == b.charSet &&
           a.italic == b.italic && a.underline == b.underline && a.strikeout == b.strikeout &&
           a.pointSize == b.pointSize && a.colour == b.colour;
}

struct TextDialogState {
    bool variable;
    TextFields fields;          /* the object's values, then the font dialog's */
    // Used for plain texts; a variable text leaves it zeroed.
    char text[TEXT_BLOCK_SIZE];
    // Tells which of the two edit controls holds the text, so it must change together with their
    // contents and visibility.
    bool wrap;
};
// Dialog procedures receive no pointer to their data, so the state lives here. There is one
// instance, hence one text dialog at a time. It outlives the window, which lets OpenObjectOptions
// read the result after the dialog has closed.
TextDialogState textDialog;

// Wrapped text is aligned to the top. The top button is checked before the others are disabled, so
// ReadTextDialog cannot pick up a disabled choice. Unticking wrap enables the buttons again but
// does not bring back the earlier selection.
void EnableVertical(HWND dialog, bool wrap)
{
    if (wrap)
        CheckRadioButton(dialog, IDC_VALIGN_TOP, IDC_VALIGN_BOTTOM, IDC_VALIGN_TOP);
    EnableWindow(GetDlgItem(dialog, IDC_VALIGN_CENTER), !wrap);
    EnableWindow(GetDlgItem(dialog, IDC_VALIGN_BOTTOM), !wrap);
}

// Follows textDialog.wrap and not the check box, so the result changes the moment that field is
// assigned.
int ShownTextEdit() { return textDialog.wrap ? IDC_EDIT_MULTI : IDC_EDIT; }

void ShowTextEdit(HWND dialog)
{
    ShowWindow(GetDlgItem(dialog, IDC_EDIT), textDialog.wrap ? SW_HIDE : SW_SHOW);
    ShowWindow(GetDlgItem(dialog, IDC_EDIT_MULTI), textDialog.wrap ? SW_SHOW : SW_HIDE);
}

void InitTextDialog(HWND dialog)
{
    CenterDialog(dialog);
    const TextFields& f = textDialog.fields;
    // Set before the controls are filled, because ShownTextEdit and ShowTextEdit depend on it.
    textDialog.wrap = (f.flags & CTF_WRAP_MASK) != 0;
    SetDlgItemInt(dialog, IDC_BORDER_WIDTH, f.borderWidth, FALSE);
    // Both alignments are numbers from 0 to 2 packed into the flags, the vertical one two bits
    // higher. A value above 2 has no button and falls back to the first.
    int horizontal = f.flags & CTF_HALIGN_MASK, vertical = (f.flags & CTF_VALIGN_MASK) >> 2;
    CheckRadioButton(dialog, IDC_HALIGN_LEFT, IDC_HALIGN_RIGHT, IDC_HALIGN_LEFT + (horizontal > 2 ? 0 : horizontal));
    CheckRadioButton(dialog, IDC_VALIGN_TOP, IDC_VALIGN_BOTTOM, IDC_VALIGN_TOP + (vertical > 2 ? 0 : vertical));
    // The mask removes the label bit, which would otherwise push the border number out of the
    // button range.
    int border = f.border & VARTEXT_BORDER_STYLE;
    CheckRadioButton(dialog, IDC_BORDER_NONE, IDC_BORDER_SQUARE, IDC_BORDER_NONE + (border > 2 ? 0 : border));
    CheckDlgButton(dialog, IDC_WORD_WRAP, textDialog.wrap ? BST_CHECKED : BST_UNCHECKED);
    EnableVertical(dialog, textDialog.wrap);
    if (textDialog.variable) {
        SetDlgItemTextA(dialog, IDC_EDIT, "");
        CheckDlgButton(dialog, IDC_SHOW_LABEL, (f.border & VARTEXT_LABEL_HIDDEN) ? BST_UNCHECKED : BST_CHECKED);
    } else {
        // The limit leaves room for the terminator in textDialog.text. Both edits get it because
        // word wrap can move the text from one to the other.
        SendDlgItemMessageA(dialog, IDC_EDIT, EM_LIMITTEXT, TEXT_BLOCK_SIZE - 1, 0);
        SendDlgItemMessageA(dialog, IDC_EDIT_MULTI, EM_LIMITTEXT, TEXT_BLOCK_SIZE - 1, 0);
        ShowTextEdit(dialog);
        SetDlgItemTextA(dialog, ShownTextEdit(), textDialog.text);
    }
}

void ToggleWordWrap(HWND dialog)
{
    bool wrap = IsDlgButtonChecked(dialog, IDC_WORD_WRAP) == BST_CHECKED;
    // Only plain texts swap edit controls. The order matters: the text is read from the old
    // control, then wrap changes, and from there ShownTextEdit names the new control that receives
    // it.
    if (!textDialog.variable && wrap != textDialog.wrap) {
        char text[TEXT_BLOCK_SIZE];
        GetDlgItemTextA(dialog, ShownTextEdit(), text, sizeof text);
        textDialog.wrap = wrap;
        SetDlgItemTextA(dialog, ShownTextEdit(), text);
        ShowTextEdit(dialog);
    }
    textDialog.wrap = wrap;
    EnableVertical(dialog, wrap);
}

// Changes textDialog.fields and not the object, so a font confirmed here is still dropped when the
// options dialog is cancelled.
void ChooseTextFont(HWND dialog)
{
    TextFields& f = textDialog.fields;
    LOGFONTA font = {};
    int ppiY = GetDeviceCaps(g_App.pageDC, LOGPIXELSY);
    // A negative height asks for character height without internal leading. At 300 pixels per
    // inch, 12 points give 12 * 300 / 72 = 50, hence -50.
    font.lfHeight = -(int)(f.pointSize * ppiY / 72.0 + 0.5);
    font.lfWeight = f.weight;
    font.lfItalic = f.italic;
    font.lfUnderline = f.underline;
    font.lfStrikeOut = f.strikeout;
    font.lfCharSet = f.charSet;
    lstrcpynA(font.lfFaceName, f.faceName, LF_FACESIZE);
    CHOOSEFONTA choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = dialog;
    choose.lpLogFont = &font;
    choose.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST;
    choose.rgbColors = f.colour;
    // An installed hook stands in for the system dialog. It must return its result in the same
    // structure and LOGFONT, since both are read below.
    BOOL chosen = g_ChooseFontHook ? g_ChooseFontHook(&choose) : ChooseFontA(&choose);
    if (!chosen)
        return;
    f.charSet = font.lfCharSet;
    // The dialog reports tenths of a point and the division drops fractions: 120 becomes 12, and
    // 105 becomes 10.
    f.pointSize = (short)(choose.iPointSize / 10);
    f.weight = font.lfWeight;
    // Reduced to 0 or 1 because SameFields compares the bytes themselves, so two different nonzero
    // values would count as a change.
    f.italic = font.lfItalic ? 1 : 0;
    f.underline = font.lfUnderline ? 1 : 0;
    f.strikeout = font.lfStrikeOut ? 1 : 0;
    f.colour = choose.rgbColors;
    lstrcpynA(f.faceName, font.lfFaceName, FACE_NAME_SIZE);
}

// Returns the zero-based position of the checked button. With none checked it returns 0, which
// selects the first choice.
int CheckedRadio(HWND dialog, int first, int count)
{
    for (int i = 0; i < count; ++i)
        if (IsDlgButtonChecked(dialog, first + i) == BST_CHECKED)
            return i;
    return 0;
}

/* Reads the dialog into textDialog; false (with message 1581) when the
   border width is out of range, and then nothing is stored anywhere. */
bool ReadTextDialog(HWND dialog)
{
    BOOL translated = FALSE;
    UINT width = GetDlgItemInt(dialog, IDC_BORDER_WIDTH, &translated, FALSE);
    // Checked before the first assignment to textDialog. An empty or non-numeric entry fails
    // through translated.
    if (!translated || width < 1 || width > 10) {
        MessageBoxById(dialog, IDS_WIDTH_RANGE, NULL);
        SetFocus(GetDlgItem(dialog, IDC_BORDER_WIDTH));
        return false;
    }
    TextFields& f = textDialog.fields;
    f.borderWidth = (BYTE)width;
    // The inverse of the unpacking in InitTextDialog: the third vertical and second horizontal
    // button give 2 * 4 | 1 = 9. The word is built from the controls alone, so a new flag must be
    // added here to survive OK.
    f.flags = (WORD)((textDialog.wrap ? CTF_WORDWRAP : 0) | CheckedRadio(dialog, IDC_VALIGN_TOP, 3) * 4 |
                     CheckedRadio(dialog, IDC_HALIGN_LEFT, 3));
    BYTE border = (BYTE)CheckedRadio(dialog, IDC_BORDER_NONE, 3);
    if (textDialog.variable) {
        bool shown = IsDlgButtonChecked(dialog, IDC_SHOW_LABEL) == BST_CHECKED;
        // The stored bit means hidden, the opposite of the check box.
        f.border = (BYTE)(border | (shown ? 0 : VARTEXT_LABEL_HIDDEN));
    } else {
        f.border = border;
        GetDlgItemTextA(dialog, ShownTextEdit(), textDialog.text, TEXT_BLOCK_SIZE);
    }
    return true;
}

INT_PTR TextDialogMessage(HWND dialog, UINT message, WPARAM wParam, UINT context)
{
    switch (message) {
    case WM_INITDIALOG:
        InitTextDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // A failed read leaves the dialog open with the user's entries intact.
            if (ReadTextDialog(dialog))
                EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_WORD_WRAP:
            ToggleWordWrap(dialog);
            return TRUE;
        case IDC_SET_FONT:
            ChooseTextFont(dialog);
            return TRUE;
        }
        HelpFor(wParam, context);
        return TRUE;
    }
    return FALSE;
}

} // namespace

INT_PTR CALLBACK BitmapOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Looked up again for each message, including those that arrive before WM_INITDIALOG, so the
    // index must already be valid when the dialog is created.
    BitmapObject* o = &g_CoverSheet.bitmaps[g_Editor.selectionIndex];
    return PictureOptions(dialog, message, wParam, o->path, &o->sizing, SIZING_NATURAL, 3,
                          HELP_CONTEXT_BITMAP, o->displayRect, 0);
}

INT_PTR CALLBACK MetafileOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    MetafileObject* o = &g_CoverSheet.metafiles[g_Editor.selectionIndex];
    // Metafiles offer two sizings, starting at SIZING_PROPORTIONAL, and pass a grow of 2 for the
    // repaint where bitmaps pass 0.
    return PictureOptions(dialog, message, wParam, o->path, &o->sizing, SIZING_PROPORTIONAL, 2,
                          HELP_CONTEXT_METAFILE, o->displayRect, 2);
}

INT_PTR CALLBACK BoxOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    BoxObject* o = &g_CoverSheet.boxes[g_Editor.selectionIndex];
    switch (message) {
    case WM_INITDIALOG:
        CenterDialog(dialog);
        SetDlgItemInt(dialog, IDC_EDIT, o->lineWidth, FALSE);
        CheckRadioButton(dialog, IDC_OPTION_FIRST, IDC_OPTION_SECOND, o->corners ? IDC_OPTION_SECOND : IDC_OPTION_FIRST);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            BOOL translated = FALSE;
            UINT width = GetDlgItemInt(dialog, IDC_EDIT, &translated, FALSE);
            // The range test comes before the cast to BYTE below, which would turn 257 into 1.
            if (!translated || width < 1 || width > 10) {
                MessageBoxById(dialog, IDS_WIDTH_RANGE, NULL);
                return TRUE;
            }
            BYTE corners = IsDlgButtonChecked(dialog, IDC_OPTION_SECOND) == BST_CHECKED ? 1 : 0;
            if (corners != o->corners || width != o->lineWidth) {
                o->corners = corners;
                o->lineWidth = (BYTE)width;
                ObjectChanged(o->displayRect, 0);
            }
            EndDialog(dialog, 1);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        }
        HelpFor(wParam, HELP_CONTEXT_BOX);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK TextOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return TextDialogMessage(dialog, message, wParam, HELP_CONTEXT_TEXT);
}

INT_PTR CALLBACK VarTextOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const VarTextObject& o = g_CoverSheet.varTexts[g_Editor.selectionIndex];
        INT_PTR result = TextDialogMessage(dialog, message, wParam, HELP_CONTEXT_VARTEXT);
        // Must follow the shared initialisation, which writes to the same control. The name
        // strings need consecutive IDs in the order of the type numbers.
        SetDlgItemTextA(dialog, IDC_EDIT, EditorString(IDS_VARTEXT_NAME + o.type));
        return result;
    }
    return TextDialogMessage(dialog, message, wParam, HELP_CONTEXT_VARTEXT);
}

INT_PTR CALLBACK DefaultPathDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterDialog(dialog);
        SendDlgItemMessageA(dialog, IDC_EDIT, EM_LIMITTEXT, COVER_PATH_SIZE - 1, 0);
        SetDlgItemTextA(dialog, IDC_EDIT, g_App.objectsDefaultPath);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // OK changes the path in memory for the running program; the settings file is written
            // by the save button alone.
            GetDlgItemTextA(dialog, IDC_EDIT, g_App.objectsDefaultPath, COVER_PATH_SIZE);
            EndDialog(dialog, 1);
            return TRUE;
        case IDC_SAVE_PATH:
            // Saving updates the path in memory as well and keeps the dialog open. A later Cancel
            // does not take it back, nor does a failed write to the settings file.
            GetDlgItemTextA(dialog, IDC_EDIT, g_App.objectsDefaultPath, COVER_PATH_SIZE);
            if (!WritePrivateProfileStringA("Cover Sheet Editor", "Objects Default Path",
                                            g_App.objectsDefaultPath, g_SettingsFile))
                MessageBoxById(dialog, IDS_CANT_OPEN_INI, NULL);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        }
        HelpFor(wParam, HELP_CONTEXT_DEFPATH);
        return TRUE;
    }
    return FALSE;
}

// Returns 1 after OK and 0 after Cancel or for an object that cannot be edited. For pictures and
// boxes the dialog's result is passed through, so a dialog that could not be created gives -1; the
// text kinds turn that into 0.
int OpenObjectOptions(int kind)
{
    int index = g_Editor.selectionIndex;
    // Stops before any array is indexed with a selection that has no display rectangle.
    if (!ObjectDisplayRect(&g_CoverSheet, kind, index))
        return 0;
    HWND owner = g_App.mainWindow;
    switch (kind) {
    case OBJECT_BITMAP:
        return (int)DialogBoxParamA(g_App.instance, "BMPSEL", owner, BitmapOptionsDlgProc, 0);
    case OBJECT_METAFILE:
        return (int)DialogBoxParamA(g_App.instance, "METASEL", owner, MetafileOptionsDlgProc, 0);
    case OBJECT_BOX:
        return (int)DialogBoxParamA(g_App.instance, "BOXSEL", owner, BoxOptionsDlgProc, 0);
    case OBJECT_TEXT: {
        TextObject& o = g_CoverSheet.texts[index];
        textDialog = TextDialogState();
        textDialog.fields = FieldsOf(o);
        lstrcpynA(textDialog.text, o.text, TEXT_BLOCK_SIZE);
        if (DialogBoxParamA(g_App.instance, "TEXTSEL", owner, TextOptionsDlgProc, 0) != 1)
            return 0;
        // Must be computed before StoreFields, after which both sides would be equal.
        bool changed = !SameFields(textDialog.fields, FieldsOf(o)) || strcmp(textDialog.text, o.text) != 0;
        StoreFields(textDialog.fields, &o);
        // Clears the whole block so that no tail of a longer old text stays behind the new
        // terminator. The object's text must therefore point to at least TEXT_BLOCK_SIZE bytes.
        memset(o.text, 0, TEXT_BLOCK_SIZE);
        lstrcpynA(o.text, textDialog.text, TEXT_BLOCK_SIZE);
        TextTemplate = o;
        // The template keeps the confirmed formatting, even when nothing changed, but must not
        // share the object's text memory.
        TextTemplate.text = NULL;
        TextTemplate.textBlock = NULL;
        if (changed)
            ObjectChanged(o.displayRect, 0);
        return 1;
    }
    case OBJECT_VARTEXT: {
        VarTextObject& o = g_CoverSheet.varTexts[index];
        textDialog = TextDialogState();
        textDialog.variable = true;
        textDialog.fields = FieldsOf(o);
        if (DialogBoxParamA(g_App.instance, "TEXTSELVAR", owner, VarTextOptionsDlgProc, 0) != 1)
            return 0;
        bool changed = !SameFields(textDialog.fields, FieldsOf(o));
        StoreFields(textDialog.fields, &o);
        VarTextTemplate = o;
        if (changed)
            ObjectChanged(o.displayRect, 0);
        return 1;
    }
    }
    return 0;
}

// Centres horizontally over the main window and keeps the vertical position. With an owner from
// 100 to 900 and a dialog 300 wide, left is 100 + 500 / 2 = 350. A dialog wider than the owner
// stays where it is.
void CenterDialog(HWND dialog)
{
    RECT owner, box;
    if (!g_App.mainWindow)
        return;
    GetWindowRect(g_App.mainWindow, &owner);
    GetWindowRect(dialog, &box);
    int width = box.right - box.left;
    if (owner.right - owner.left < width)
        return;
    int left = owner.left + (owner.right - owner.left - width) / 2;
    SetWindowPos(dialog, NULL, left, box.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShortenPathToFit(HWND dialog, int control, const char* path)
{
    HWND item = GetDlgItem(dialog, control);
    RECT r;
    GetClientRect(item, &r);
    HDC dc = GetDC(dialog);
    // A fresh device context does not carry the dialog's font, so without this the path would be
    // measured in the wrong one. The old font goes back before the context is released.
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(dialog, WM_GETFONT, 0, 0));
    // A client rectangle starts at 0, so r.right is the width available.
    std::string shown = ShortenPathToFit(path, r.right, MeasureInDialog, dc);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    SetWindowTextA(item, shown.c_str());
}
