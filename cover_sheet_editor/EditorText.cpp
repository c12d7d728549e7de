/*
 * These are pure text helpers that turn settings, command line arguments, paths and header notes
 * into checked values and back, with no window or file touched. ParseStartSize pulls its numbers
 * one after another through a shared cursor. ParseCommandLine sorts an argument into a kind and
 * leaves paths to NormalizePath, and both copy results out through the same length check. The
 * notes pair is symmetrical, so text cut to the field's limit survives a round trip. No state is
 * kept between calls.
 */
#include "EditorText.h"
#include "PicturePaths.h"

#include <stdlib.h>
#include <string.h>

// Unknown codes fall to 230, so a damaged setting still selects a valid menu entry.
// MenuIdToViewCode falls back to the matching code.
int ViewCodeToMenuId(int viewCode)
{
    switch (viewCode) {
    case VIEW_CODE_FULL:
        return 229;
    case VIEW_CODE_FIT_SIDES:
        return 231;
    default:
        return 230;
    }
}

int MenuIdToViewCode(int menuId)
{
    switch (menuId) {
    case 229:
        return VIEW_CODE_FULL;
    case 231:
        return VIEW_CODE_FIT_SIDES;
    default:
        return VIEW_CODE_FIT_WINDOW;
    }
}

namespace {

bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '\t'; }

/* The next number of the list; an unreadable or missing one is 0. */
int NextNumber(const char** cursor)
{
    // The cursor ends on the separator behind the field, or on the final NUL, so repeated calls
    // walk the list and yield 0 once it is used up. Runs of separators count as one: "10,,20"
    // gives 10 and then 20.
    const char* p = *cursor;
    while (*p && IsSeparator(*p))
        ++p;
    const char* start = p;
    while (*p && !IsSeparator(*p))
        ++p;
    *cursor = p;
    std::string field(start, p);
    char* end = nullptr;
    // strtol stops at the first character that is no digit, so "12ab" gives 12 and "ab" gives 0.
    // The range check keeps later sums such as left + width far from overflow.
    long value = strtol(field.c_str(), &end, 10);
    if (field.empty() || value < -100000 || value > 100000)
        return 0;
    return (int)value;
}

} // namespace

StartSize ParseStartSize(const char* value, int SW, int SH)
{
    // On a 1024 x 768 screen an empty value gives 0, 0, 1024, 688.
    StartSize size = {0, 0, SW, SH - 80};
    const char* p = value ? value : "";
    while (*p && IsSeparator(*p))
        ++p;
    if (*p == '\0')
        return size;
    size.left = NextNumber(&p);
    size.top = NextNumber(&p);
    size.width = NextNumber(&p);
    size.height = NextNumber(&p);
    // At least 30 pixels of the window stay on the screen at the right and bottom. The position
    // must be settled first, because the size limits below are counted from it.
    if (size.left < 0 || size.left > SW - 30)
        size.left = 0;
    if (size.top < 0 || size.top > SH - 30)
        size.top = 0;
    // On a screen 1024 wide, left 900 with width 300 would end at 1200, so the width becomes 124.
    // A missing width is 0 and also stretches to the edge.
    if (size.width <= 0 || size.left + size.width > SW)
        size.width = SW - size.left;
    if (size.height <= 0 || size.top + size.height > SH)
        size.height = SH - size.top;
    return size;
}

int PackFontStyle(int weight, int italic, int underline, int strikeout)
{
    // Weight 700 with italic packs to 0x02BC | 0x1000 = 0x12BC. Masking the weight keeps it from
    // spilling into the style bits.
    return (weight & STYLE_WEIGHT_MASK) | (italic ? STYLE_ITALIC : 0) |
           (underline ? STYLE_UNDERLINE : 0) | (strikeout ? STYLE_STRIKEOUT : 0);
}

void UnpackFontStyle(int style, int* weight, BYTE* italic, BYTE* underline, BYTE* strikeout)
{
    *weight = style & STYLE_WEIGHT_MASK;
    *italic = (style & STYLE_ITALIC) ? 1 : 0;
    *underline = (style & STYLE_UNDERLINE) ? 1 : 0;
    *strikeout = (style & STYLE_STRIKEOUT) ? 1 : 0;
}

UINT DefaultFaceStringId(int major, int minor)
{
    return major > 3 || (major == 3 && minor > 0) ? IDS_FACE_ARIAL : IDS_FACE_HELV;
}

void JoinPath(const char* folder, const char* name, char* out, size_t size)
{
    if (size == 0)
        return;
    // An empty folder gets no backslash, so the result stays a bare name instead of pointing at
    // the root.
    std::string joined = folder;
    if (!joined.empty() && joined.back() != '\\' && joined.back() != ':')
        joined += '\\';
    while (*name == '\\')
        ++name;
    joined += name;
    size_t length = joined.size() < size - 1 ? joined.size() : size - 1;
    memcpy(out, joined.data(), length);
    out[length] = '\0';
}

namespace {

// A text that does not fit is refused whole and `out` is left as it was, unlike JoinPath, which
// cuts. `size` counts the final NUL.
bool CopyIfFits(const std::string& text, char* out, size_t size)
{
    if (text.size() >= size)
        return false;
    memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

std::string Unquoted(const char* text)
{
    std::string s = text;
    // Quotes go only as a pair; a single one at either end stays.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        s = s.substr(1, s.size() - 2);
    return s;
}

} // namespace

int NormalizePath(const char* path, char* out, size_t size)
{
    std::string s = Unquoted(path);
    size_t colon = s.find(':');
    if (colon != std::string::npos && colon + 1 < s.size() && s[colon + 1] != '\\')
        s.insert(colon + 1, "\\");
    return CopyIfFits(s, out, size);
}

int ParseCommandLine(const char* argument, const char* coverSheetDirectory, CommandLine* out)
{
    // Clearing the record also sets the kind to CMDLINE_NONE, so the kind can be read even when 0
    // is returned.
    memset(out, 0, sizeof(*out));
    std::string arg = argument ? argument : "";
    while (!arg.empty() && (arg.back() == ' ' || arg.back() == '\t'))
        arg.pop_back();
    size_t first = arg.find_first_not_of(" \t");
    arg = first == std::string::npos ? std::string() : arg.substr(first);
    if (arg.empty()) {
        out->kind = CMDLINE_NONE;
        return 1;
    }
    if (arg == "/~") {
        out->kind = CMDLINE_DEFAULT_PATH;
        return 1;
    }
    // "/@1234" gives caller 1234. With anything but digits behind the number, as in "/@12x", the
    // argument falls through and is taken as a file name.
    if (arg.size() > 2 && arg[0] == '/' && arg[1] == '@') {
        char* end = nullptr;
        unsigned long handle = strtoul(arg.c_str() + 2, &end, 10);
        if (end && *end == '\0') {
            out->kind = CMDLINE_CALLER;
            out->caller = handle;
            return 1;
        }
    }
    out->kind = CMDLINE_FILE;
    // Without a backslash or colon the argument is a bare name, placed in the cover sheet
    // directory once its quotes are gone.
    if (arg.find_first_of("\\:") == std::string::npos) {
        std::string name = Unquoted(arg.c_str());
        std::string path = std::string(coverSheetDirectory) + "\\" + name;
        return CopyIfFits(path, out->path, sizeof(out->path)) &&
               CopyIfFits(name, out->name, sizeof(out->name));
    }
    if (!NormalizePath(arg.c_str(), out->path, sizeof(out->path)))
        return 0;
    return CopyIfFits(GetFileNamePart(out->path), out->name, sizeof(out->name));
}

std::string NotesFieldText(const char* headerNotes)
{
    if (headerNotes[0] != ';')
        return std::string();
    // The length is bounded by the field size because the notes may fill the array without a final
    // NUL.
    std::string text(headerNotes + 1, strnlen(headerNotes + 1, CVR_NOTES_SIZE - 1));
    size_t lineEnd = text.find_first_of("\r\n");
    if (lineEnd != std::string::npos)
        text.resize(lineEnd);
    if (text.size() > NOTES_FIELD_CHARS)
        text.resize(NOTES_FIELD_CHARS);
    return text;
}

void NotesFromField(const char* field, char out[CVR_NOTES_SIZE])
{
    std::string text = field;
    size_t lineEnd = text.find_first_of("\r\n");
    if (lineEnd != std::string::npos)
        text.resize(lineEnd);
    if (text.size() > NOTES_FIELD_CHARS)
        text.resize(NOTES_FIELD_CHARS);
    // Clearing the whole array first leaves no remains of longer, earlier notes behind the new
    // text.
    memset(out, 0, CVR_NOTES_SIZE);
    out[0] = ';';
    memcpy(out + 1, text.data(), text.size());
}

std::string ExpandFilterString(const char* filter)
{
    std::string s = filter;
    for (char& c : s)
        if (c == '%')
            c = '\0';
    // The second NUL is the one c_str() supplies, so the list must be passed on through c_str()
    // while the string is alive.
    s.push_back('\0');   /* the list ends with two NULs even without a final '%' */
    return s;
}

std::string ShortenPathToFit(const char* path, int width, TextWidthFunction measure, void* context)
{
    const char* name = strrchr(path, '\\');
    std::string text = name ? name + 1 : path;
    if (measure(text.c_str(), context) <= width)
        return text;
    // Characters are dropped from the end and the text is measured anew with the dots each time.
    // If even the dots are too wide, "..." alone is returned.
    while (!text.empty() && measure((text + "...").c_str(), context) > width)
        text.pop_back();
    return text + "...";
}
