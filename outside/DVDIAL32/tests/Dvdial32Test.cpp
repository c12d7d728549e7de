// The open dialog's calls from its hook, through the import library (by
// ordinal, as the cover sheet editor links it) and by ordinal through
// GetProcAddress, on real windows.
#include "dvdial32.h"

#include <gtest/gtest.h>

namespace {

typedef void(WINAPI* HookEntry)(HWND);

HWND Popup(HWND owner, int x, int y, int width, int height)
{
    return CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, x, y, width, height, owner, NULL, NULL,
                           NULL);
}

RECT WindowRect(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

struct CentreCase {
    const char* what;
    bool hasOwner;
    RECT owner;         // left, top, right, bottom
    bool childHook;     // an Explorer-style child hook, else the dialog's own hook
    POINT expected;     // the dialog's (300 x 100) top left afterwards
};

TEST(Dvdial32, ShownDialogIsCentredOverItsOwner)
{
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    HMODULE library = LoadLibraryA("DVDIAL32.DLL");
    ASSERT_TRUE(library != NULL);
    HookEntry byOrdinal = (HookEntry)(void*)GetProcAddress(library, MAKEINTRESOURCEA(9));
    ASSERT_TRUE(byOrdinal != NULL);

    const CentreCase cases[] = {
        {"child hook", true, {100, 100, 700, 500}, true, {250, 250}},
        {"old-style hook", true, {100, 100, 700, 500}, false, {250, 250}},
        {"owner at the right edge", true, {work.right - 100, 200, work.right, 300}, true,
         {work.right - 300, 200}},
        {"no owner", false, {}, true,
         {work.left + (work.right - work.left - 300) / 2, work.top + (work.bottom - work.top - 100) / 2}},
    };
    for (HookEntry entry : {(HookEntry)dvDialogShown, byOrdinal}) {
        for (const CentreCase& c : cases) {
            SCOPED_TRACE(c.what);
            HWND owner = c.hasOwner ? Popup(NULL, c.owner.left, c.owner.top, c.owner.right - c.owner.left,
                                            c.owner.bottom - c.owner.top)
                                    : NULL;
            HWND dialog = Popup(owner, 5, 5, 300, 100);
            HWND hook = c.childHook ? CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, dialog, NULL,
                                                      NULL, NULL)
                                    : dialog;
            ASSERT_TRUE(dialog != NULL && hook != NULL);
            entry(hook);
            RECT moved = WindowRect(dialog);
            EXPECT_EQ(c.expected.x, moved.left);
            EXPECT_EQ(c.expected.y, moved.top);
            EXPECT_EQ(300, moved.right - moved.left);

            // A changed selection in the old-style list moves nothing.
            HookEntry listChanged = (HookEntry)(void*)GetProcAddress(library, MAKEINTRESOURCEA(8));
            ASSERT_TRUE(listChanged != NULL);
            listChanged(hook);
            dvDialogListChanged(hook);
            EXPECT_EQ(moved.left, WindowRect(dialog).left);
            DestroyWindow(dialog);
            if (owner != NULL)
                DestroyWindow(owner);
        }
    }
    FreeLibrary(library);
}

}  // namespace
