/* The editor's small text rules: settings values, the command line, paths,
   the notes field and the file dialog filters. Pure, tested natively. */
#pragma once
#include "CoverSheetDoc.h"

#include <stddef.h>

#include <string>

/* "View Mode" values and the view menu commands. */
#define VIEW_CODE_FULL 300
#define VIEW_CODE_FIT_WINDOW 301
#define VIEW_CODE_FIT_SIDES 302
int ViewCodeToMenuId(int viewCode);
int MenuIdToViewCode(int menuId);

/* "Start Size": four numbers split at blanks and commas (missing ones are
   0), held on a screen of SW x SH; an empty value gives the whole screen
   less 80 pixels of height. The result is left, top, width and height. */
struct StartSize {
    int left, top, width, height;
};
StartSize ParseStartSize(const char* value, int SW, int SH);

/* "Text Style": the weight in the low 12 bits, then italic, underline and
   strikeout. */
#define STYLE_WEIGHT_MASK 0x0FFF
#define STYLE_ITALIC 0x1000
#define STYLE_UNDERLINE 0x2000
#define STYLE_STRIKEOUT 0x4000
int PackFontStyle(int weight, int italic, int underline, int strikeout);
void UnpackFontStyle(int style, int* weight, BYTE* italic, BYTE* underline, BYTE* strikeout);

/* The default face's string id for a system version: "Arial" from 3.1 on,
   "Helv" before. */
#define IDS_FACE_ARIAL 1577
#define IDS_FACE_HELV 1578
UINT DefaultFaceStringId(int major, int minor);

/* `folder` and `name` with one backslash between them (none added after a
   backslash or colon, leading backslashes of the name dropped), cut at
   `size` - 1 characters. */
void JoinPath(const char* folder, const char* name, char* out, size_t size);

/* What the argument string asks for. */
enum CommandLineKind { CMDLINE_NONE, CMDLINE_DEFAULT_PATH, CMDLINE_CALLER, CMDLINE_FILE };
struct CommandLine {
    CommandLineKind kind;
    unsigned long caller;             /* the caller window's handle value */
    char path[COVER_PATH_SIZE];       /* the file to open */
    char name[COVER_PATH_SIZE];       /* its name without folder */
};
/* `coverSheetDirectory` is used for a bare name. Returns 0 when the path
   would not fit (nothing is then opened). */
int ParseCommandLine(const char* argument, const char* coverSheetDirectory, CommandLine* out);
/* Surrounding quotes removed and a backslash added after a drive colon
   that lacks one ("C:x" -> "C:\x"). 0 when the result does not fit. */
int NormalizePath(const char* path, char* out, size_t size);

/* The notes field of a save: the header's notes after their ';', up to the
   first line break and at most 48 characters (empty when the notes do not
   begin with ';'). */
#define NOTES_FIELD_CHARS 48
std::string NotesFieldText(const char* headerNotes);
/* The header's notes from what the field holds: ';' and at most 48
   characters of its first line. */
void NotesFromField(const char* field, char out[CVR_NOTES_SIZE]);

/* A filter string with every '%' turned into a NUL (the result holds the
   double NUL that ends the list). */
std::string ExpandFilterString(const char* filter);

/* The file name part of `path`, shortened with "..." until it fits
   `width` as measured by `measure`. */
typedef int (*TextWidthFunction)(const char* text, void* context);
std::string ShortenPathToFit(const char* path, int width, TextWidthFunction measure, void* context);
