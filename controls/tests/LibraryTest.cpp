/*
 * Looks at the library as a host program meets it: its exports, the window classes it registers,
 * its resources, its locale defaults, and what happens when it is unloaded and loaded again.
 * QuilletModule supplies the loaded module, and GetProcAddress, GetClassInfoA and the resource
 * functions then answer for it. The dialog test builds a template in memory with DialogTemplate
 * and lets ProbeDialog count the controls that came to life. The module is shared by the whole
 * process, so the test that unloads it also loads it again before it ends.
 */
#include "TestHost.h"

#include "FaceTable.h"

#include <string.h>

namespace {

// The order matters: DialogTemplate gives the entry at index 2 a window text of its own.
const char* const kClasses[] = {QUILLET_CALENDAR_CLASS, QUILLET_CLOCK_CLASS, QUILLET_MICROSCROLL_CLASS,
                                QUILLET_LISTHEADER_CLASS};

TEST(Library, ExportsByOrdinalAreTheNamedOnesAndTheClassProcedures)
{
    HMODULE m = QuilletModule();
    ASSERT_NE(nullptr, m);
    const struct {
        int ordinal;
        const char* name;
        // Null for an export that is not compared with a registered class.
        const char* className;
    } exports[] = {
        {100, "RegisterDVControls", nullptr},
        {101, "MicroScrollWndProc", QUILLET_MICROSCROLL_CLASS},
        {102, "ClockWndProc", QUILLET_CLOCK_CLASS},
        {103, "CalWndProc", QUILLET_CALENDAR_CLASS},
        {104, "NewLBProc", nullptr},
        {105, "LBHdrWndProc", QUILLET_LISTHEADER_CLASS},
    };
    for (const auto& e : exports) {
        FARPROC byName = GetProcAddress(m, e.name);
        // Stops here on null, because two failed lookups would compare equal on the next line.
        ASSERT_NE(nullptr, byName) << e.name;
        // MAKEINTRESOURCEA puts the number where a name pointer is expected, with the high bits
        // zero, which is how GetProcAddress knows an ordinal.
        EXPECT_EQ(byName, GetProcAddress(m, MAKEINTRESOURCEA(e.ordinal))) << e.name;
        if (e.className) {
            WNDCLASSA wc;
            ASSERT_TRUE(GetClassInfoA(NULL, e.className, &wc)) << e.className;
            EXPECT_EQ((void*)byName, (void*)wc.lpfnWndProc) << e.className;
        }
    }
    ((void(WINAPI*)(void))(void*)GetProcAddress(m, "RegisterDVControls"))();   // does nothing
}

TEST(Library, ClassesAreGlobalWithTheirStylesAndExtraBytes)
{
    QuilletModule();
    const struct {
        const char* name;
        UINT style;
        int extra;
    } classes[] = {
        {QUILLET_CALENDAR_CLASS, CS_GLOBALCLASS | CS_DBLCLKS, 0},
        {QUILLET_CLOCK_CLASS, CS_GLOBALCLASS | CS_DBLCLKS, 0},
        {QUILLET_MICROSCROLL_CLASS, CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, 4},
        {QUILLET_LISTHEADER_CLASS, CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, 0},
    };
    for (const auto& c : classes) {
        WNDCLASSA wc;
        // Asked with the test program's instance, not the library's: CS_GLOBALCLASS is what makes
        // the class visible from there.
        ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(NULL), c.name, &wc)) << c.name;
        EXPECT_EQ(c.style, wc.style) << c.name;
        EXPECT_EQ(c.extra, wc.cbWndExtra) << c.name;
        // A class names a system colour by its index plus one, so that index 0 is not taken for no
        // brush.
        EXPECT_EQ((HBRUSH)(COLOR_BTNFACE + 1), wc.hbrBackground) << c.name;
        EXPECT_EQ(nullptr, wc.hIcon);
    }
}

TEST(Library, ClockFaceResourceHoldsTheTable)
{
    HMODULE m = QuilletModule();
    HRSRC found = FindResourceA(m, "dvclock", "data");   // the names ignore case
    ASSERT_NE(nullptr, found);
    // 60 points of two 2-byte coordinates: 60 * 2 * 2 = 240 bytes.
    ASSERT_EQ(240u, SizeofResource(m, found));
    // Points into the loaded module, so it needs no freeing and is good only while the module
    // stays loaded.
    const short* points = (const short*)LockResource(LoadResource(m, found));
    for (int i = 0; i < 60; ++i) {
        if (IsAmbiguousFacePoint(i))
            continue;
        // x and y alternate: point 15 is at shorts 30 and 31.
        ExpectedFacePoint e = ExpectedFace(i);
        EXPECT_EQ(e.x, points[2 * i]) << i;
        EXPECT_EQ(e.y, points[2 * i + 1]) << i;
    }
    EXPECT_NE(nullptr, LoadCursorA(m, MAKEINTRESOURCEA(1)));
    EXPECT_NE(nullptr, LoadCursorA(m, MAKEINTRESOURCEA(2)));
    char text[64];
    // LoadStringA returns the number of characters copied, and 0 when there is no such string.
    EXPECT_GT(LoadStringA(m, 1011, text, sizeof text), 0);
    EXPECT_STREQ("Specified position is out of the range.", text);
}

// Reports through the int whose address arrives as lParam, then closes itself, so the modal call
// in the test returns without a user.
INT_PTR CALLBACK ProbeDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        int* found = (int*)lParam;
        // The ids 1 to 4 are the ones DialogTemplate writes as i + 1.
        for (int id = 1; id <= 4; ++id)
            if (GetDlgItem(dialog, id))
                ++*found;
        // Posted, not sent, so the dialog ends from its message loop after the set-up is complete.
        PostMessage(dialog, WM_APP, 0, 0);
        return TRUE;
    }
    if (message == WM_APP) {
        // A result of 1 cannot be confused with the 0 or -1 of a dialog that was not created.
        EndDialog(dialog, 1);
        return TRUE;
    }
    return FALSE;
}

// An in-memory dialog template with one control of each class.
std::vector<WORD> DialogTemplate()
{
    std::vector<WORD> t;
    // Low word first, the order in which a DWORD lies in memory.
    auto dword = [&](DWORD v) { t.push_back(LOWORD(v)); t.push_back(HIWORD(v)); };
    // The test comes after the push, so the closing zero is written too, and an empty text still
    // gives one zero word.
    auto text = [&](const char* s) { do t.push_back((WORD)(unsigned char)*s); while (*s++); };
    // Each control's entry must start on a DWORD boundary; an odd number of words so far means one
    // word of padding.
    auto align = [&]() { if (t.size() % 2) t.push_back(0); };
    // DS_SETFONT promises a point size and a face name after the title. Leaving them out would
    // make the system read the first control at the wrong place.
    dword(WS_POPUP | WS_VISIBLE | DS_SETFONT);
    dword(0);
    // The number of controls that follow; it must agree with the loop below.
    t.push_back(4);
    t.push_back(0); t.push_back(0); t.push_back(300); t.push_back(200);
    // One zero word each for no menu and the standard dialog class.
    t.push_back(0); t.push_back(0);
    text("probe");
    t.push_back(8);
    text("MS Shell Dlg");
    for (int i = 0; i < 4; ++i) {
        align();
        dword(WS_CHILD | WS_VISIBLE);
        dword(0);
        // Steps of 70 units with a width of 60 keep the controls apart; the last one spans 210 to
        // 270 of the 300.
        t.push_back((WORD)(i * 70)); t.push_back(0); t.push_back(60); t.push_back(60);
        t.push_back((WORD)(i + 1));
        text(kClasses[i]);
        text(i == 2 ? "1,5,3" : "");
        // No creation data follows.
        t.push_back(0);
    }
    return t;
}

TEST(Library, DialogTemplateCreatesAllFourControls)
{
    FixedClock clock(1998, 3, 10, 9, 30, 0);
    std::vector<WORD> t = DialogTemplate();
    int found = 0;
    INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(NULL), (LPCDLGTEMPLATEA)t.data(), NULL,
                                             ProbeDialog, (LPARAM)&found);
    EXPECT_EQ(1, result);
    EXPECT_EQ(4, found);
}

TEST(Library, LocaleComesFromTheProfileOrTheLibraryDefaults)
{
    const QuilletTestHooks* hooks = Hooks();
    int timeMode, zero;
    char dateSep, timeSep, morning[9], afternoon[9], shortDate[11], order[3];
    hooks->getLocale(&timeMode, &zero, &dateSep, &timeSep, morning, afternoon, shortDate, order);
    // This system's own values.
    char expected[16];
    GetProfileStringA("intl", "sShortDate", "", expected, sizeof expected);
    EXPECT_STREQ(expected, shortDate);
    GetProfileStringA("intl", "s1159", "", expected, sizeof expected);
    EXPECT_STREQ(expected, morning);
    EXPECT_EQ((int)GetProfileIntA("intl", "iTime", 7), timeMode);

    // Answers as a profile without entries would, by handing back the caller's fallback, so the
    // second getLocale shows the library's own defaults.
    struct Empty {
        static DWORD WINAPI String(LPCSTR, LPCSTR, LPCSTR fallback, LPSTR out, DWORD size)
        {
            lstrcpynA(out, fallback, (int)size);
            return (DWORD)lstrlenA(out);
        }
        static UINT WINAPI Int(LPCSTR, LPCSTR, INT fallback) { return (UINT)fallback; }
    };
    QuilletProfileReader empty = {Empty::String, Empty::Int};
    hooks->setProfileReader(&empty);
    hooks->getLocale(&timeMode, &zero, &dateSep, &timeSep, morning, afternoon, shortDate, order);
    // Taken out before `empty` goes out of scope, and before another test asks for the locale.
    hooks->setProfileReader(NULL);
    EXPECT_EQ(0, timeMode);
    EXPECT_EQ(1, zero);
    EXPECT_EQ('/', dateSep);
    EXPECT_EQ(':', timeSep);
    EXPECT_STREQ("AM", morning);
    EXPECT_STREQ("PM", afternoon);
    EXPECT_STREQ("MM/dd/yy", shortDate);
    // The order is three characters without a closing zero, so it cannot be compared as a string.
    EXPECT_EQ(0, memcmp("Mdy", order, 3));
}

// Runs last in this file: later tests load the library again.
TEST(Library, UnloadingUnregistersTheClassesAndAReloadRegistersThemAgain)
{
    // Makes sure there is something to unload when this test runs alone.
    QuilletModule();
    UnloadQuillet();
    // The handle is null only once the last reference is gone; with one left, the class checks
    // below would prove nothing.
    ASSERT_EQ(nullptr, GetModuleHandleA("Quillet.dll"));
    for (const char* name : kClasses) {
        WNDCLASSA wc;
        EXPECT_FALSE(GetClassInfoA(NULL, name, &wc)) << name;
        HWND w = CreateWindowA(name, "", WS_POPUP, 0, 0, 50, 50, NULL, NULL, GetModuleHandleA(NULL), NULL);
        EXPECT_EQ(nullptr, w) << name;   // and no jump into freed code
    }
    ASSERT_NE(nullptr, QuilletModule());
    for (const char* name : kClasses) {
        FixedClock clock(1998, 3, 10, 9, 30, 0);
        HWND w = CreateWindowA(name, "", WS_POPUP, 0, 0, 50, 50, NULL, NULL, GetModuleHandleA(NULL), NULL);
        EXPECT_NE(nullptr, w) << name;
        DestroyWindow(w);
    }
}

}  // namespace
