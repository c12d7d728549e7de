// Library entry: keeps the module, registers the four window classes and
// reads the locale when a process loads the library.
#include "QuilletInternal.h"

#include "ListCells.h"

#include <string.h>

// Set on attach, and again by ReadIntlSettings. The string loads in this file take their resources
// from this module, so it must be set before the first of them.
HINSTANCE g_module;
char g_listHeaderProp[30];
char g_clockProp[30];
char g_calendarProp[30];
bool g_mondayFirst;
bool g_faceLoaded;
FacePoint g_faceTable[kFacePoints];
ScreenRatio g_screenRatio = {1, 1};
int g_screenWidth;
IntlSettings g_intl;

namespace {

// Profile reads go through this table, so a hook that swaps the two functions changes the source
// for the controls and for the locale settings alike.
QuilletProfileReader g_profile = {GetProfileStringA, GetProfileIntA};
void (WINAPI* g_localTime)(LPSYSTEMTIME) = GetLocalTime;

// Names of the classes this process registered, for the unload.
struct RegisteredClass {
    // Fifty characters and the NUL, the same size as the name buffer in RegisterControlClass,
    // which is copied here whole.
    char name[51];
    // Points at the registering control's own flag. It is cleared after a successful
    // unregistration, so that the next registration is not skipped.
    bool* flag;
};
RegisteredClass g_registered[4];
int g_registeredCount;

int LoadStringThunk(void*, unsigned id, char* out, int size)
{
    return LoadStringA(g_module, id, out, size);
}

int ProfileStringThunk(void*, const char* section, const char* key, const char* fallback,
                       char* out, int size)
{
    return (int)g_profile.getString(section, key, fallback, out, (DWORD)size);
}

int ProfileIntThunk(void*, const char* section, const char* key, int fallback)
{
    return (int)g_profile.getInt(section, key, fallback);
}

// The context is null because the three thunks ignore their first argument and use the globals
// instead.
const IntlSources kSources = {nullptr, LoadStringThunk, ProfileStringThunk, ProfileIntThunk};

void LoadPropertyNames()
{
    memset(g_listHeaderProp, 0, sizeof g_listHeaderProp);
    memset(g_clockProp, 0, sizeof g_clockProp);
    memset(g_calendarProp, 0, sizeof g_calendarProp);
    LoadStringA(g_module, 4007, g_listHeaderProp, 30);
    LoadStringA(g_module, 3012, g_clockProp, 30);
    LoadStringA(g_module, 2014, g_calendarProp, 30);
}

// Draws nested one-pixel frames, each pass one pixel further in. The right and bottom edges are
// filled last, so the top right and bottom left corners take the second colour. For a rectangle
// 0,0,10,10 and k = 1 the left edge is 1,1,2,9 and the right edge 8,1,9,9.
void FrameLines(HDC dc, const RECT& r, int lines, COLORREF leftTop, COLORREF rightBottom)
{
    HBRUSH first = CreateSolidBrush(leftTop);
    HBRUSH second = CreateSolidBrush(rightBottom);
    for (int k = 0; k < lines; ++k) {
        RECT left = {r.left + k, r.top + k, r.left + k + 1, r.bottom - k};
        RECT top = {r.left + k, r.top + k, r.right - k, r.top + k + 1};
        RECT right = {r.right - 1 - k, r.top + k, r.right - k, r.bottom - k};
        RECT bottom = {r.left + k, r.bottom - 1 - k, r.right - k, r.bottom - k};
        FillRect(dc, &left, first);
        FillRect(dc, &top, first);
        FillRect(dc, &right, second);
        FillRect(dc, &bottom, second);
    }
    DeleteObject(first);
    DeleteObject(second);
}

void SetProfileReaderHook(const QuilletProfileReader* reader)
{
    static const QuilletProfileReader kSystem = {GetProfileStringA, GetProfileIntA};
    g_profile = reader ? *reader : kSystem;
    // The settings in g_intl came from the previous reader, so they are read again through the new
    // one.
    ReadIntlSettings(g_module);
}

void SetLocalTimeHook(void (WINAPI* source)(LPSYSTEMTIME))
{
    g_localTime = source ? source : GetLocalTime;
}

void SetMondayFirstHook(BOOL mondayFirst)
{
    g_mondayFirst = mondayFirst != FALSE;
}

// Copies the fixed field sizes whatever the length of the text, so the caller's buffers must hold
// 9, 9, 11 and 3 bytes.
void GetLocaleHook(int* timeMode, int* leadingZero, char* dateSep, char* timeSep,
                   char* morning9, char* afternoon9, char* shortDate11, char* order3)
{
    *timeMode = g_intl.timeMode;
    *leadingZero = g_intl.hourLeadingZero;
    *dateSep = g_intl.dateSeparator;
    *timeSep = g_intl.timeSeparator;
    memcpy(morning9, g_intl.morning, 9);
    memcpy(afternoon9, g_intl.afternoon, 9);
    memcpy(shortDate11, g_intl.shortDate, 11);
    memcpy(order3, g_intl.order, 3);
}

const QuilletTestHooks kTestHooks = {SetProfileReaderHook, SetLocalTimeHook, SetMondayFirstHook,
                                     LiveItemRecords, GetLocaleHook};

}  // namespace

const IntlSources& LibrarySources()
{
    return kSources;
}

DWORD ReadProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR out, DWORD size)
{
    return g_profile.getString(section, key, fallback, out, size);
}

// Gives an empty string when the resource is missing. The first byte is written before the load,
// so out must have room for at least one character.
void LoadLibraryString(UINT id, char* out, int size)
{
    out[0] = '\0';
    if (LoadStringA(g_module, id, out, size) <= 0)
        out[0] = '\0';
}

void GetNowLocal(SYSTEMTIME* now)
{
    g_localTime(now);
}

void ReadIntlSettings(HINSTANCE module)
{
    // Must come before the read, because LoadStringThunk loads from g_module.
    g_module = module;
    ReadIntlSettingsFrom(&g_intl, kSources);
}

uint32_t CurrentSeconds()
{
    SYSTEMTIME now;
    GetNowLocal(&now);
    return DateTimeToSeconds(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

// The shadow colour at the top left and white at the bottom right make the area look pressed in;
// DrawRaisedFrame swaps the two.
void DrawSunkenFrame(HDC dc, const RECT& r, int lines)
{
    FrameLines(dc, r, lines, GetSysColor(COLOR_BTNSHADOW), RGB(255, 255, 255));
}

void DrawRaisedFrame(HDC dc, const RECT& r, int lines)
{
    FrameLines(dc, r, lines, RGB(255, 255, 255), GetSysColor(COLOR_BTNSHADOW));
}

void DrawFocusAroundClient(HWND hwnd)
{
    RECT client;
    GetClientRect(hwnd, &client);
    HDC dc = GetDC(hwnd);
    // DrawFocusRect inverts pixels, so a second call with the same client size takes the rectangle
    // away again.
    DrawFocusRect(dc, &client);
    ReleaseDC(hwnd, dc);
}

// Registers a class once per load; a set flag makes later calls succeed at once. nameLength counts
// characters without the NUL and may be at most 50.
bool RegisterControlClass(HINSTANCE module, UINT nameId, int nameLength, UINT style,
                          WNDPROC procedure, int extraBytes, bool* registered)
{
    if (*registered)
        return true;
    char name[51] = "";
    LoadStringA(module, nameId, name, nameLength + 1);
    WNDCLASSA wc = {};
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.cbWndExtra = extraBytes;
    wc.hInstance = module;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    // A system colour in place of a brush handle is given as its index plus one.
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    if (!RegisterClassA(&wc))
        return false;
    *registered = true;
    // Remembers the class for the unload. The table has one place for each of the four classes
    // that DllMain registers.
    if (g_registeredCount < 4) {
        RegisteredClass& r = g_registered[g_registeredCount++];
        memcpy(r.name, name, sizeof r.name);
        r.flag = registered;
    }
    return true;
}

void UnregisterControlClasses(HINSTANCE module)
{
    for (int i = 0; i < g_registeredCount; ++i) {
        // Windows refuses this while a window of the class still exists; the flag then stays set.
        if (UnregisterClassA(g_registered[i].name, module))
            *g_registered[i].flag = false;
    }
    g_registeredCount = 0;
}

// Has nothing to do, because DllMain registers the classes on attach.
extern "C" void WINAPI RegisterDVControls(void)
{
}

extern "C" const QuilletTestHooks* WINAPI QuilletGetTestHooks(void)
{
    return &kTestHooks;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        // The names must be there before the classes are registered, because a control stores and
        // finds its state under its property name.
        LoadPropertyNames();
        RegisterCalendarClass(module);
        RegisterClockClass(module);
        RegisterMicroScrollClass(module);
        RegisterListHeaderClass(module);
        ReadIntlSettings(module);
    } else if (reason == DLL_PROCESS_DETACH && reserved == NULL) {
        // An explicit unload: a class left registered would point into
        // code that is gone, and a reload could not register it anew.
        UnregisterControlClasses(module);
    }
    return TRUE;
}
