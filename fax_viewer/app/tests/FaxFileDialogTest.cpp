// The document file dialog as the system shows it under Wine: the name
// typed into the dialog, the type changed through the type box, OK pressed.
// The ".FAX" rule keeps the dialog open with message 134; a type change
// rewrites the typed extension; the dialog's own default extension follows
// the type.
#include "FaxFileDialog.h"
#include "TestViewerApp.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char kFilter[] = "Fax Document (*.fax)|*.fax|Monochrome Bitmap (*.bmp)|*.bmp||";

// Steps run one by one from a timer while the dialog's own loop runs.
std::vector<std::function<bool()>> g_steps;
size_t g_step = 0;
HWND g_hDialog = NULL;

BOOL CALLBACK FindDialog(HWND hWnd, LPARAM)
{
    char name[16];
    if (::GetClassName(hWnd, name, sizeof name) && std::string(name) == "#32770" && ::IsWindowVisible(hWnd)) {
        g_hDialog = hWnd;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK Drive(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_hDialog == NULL || !::IsWindow(g_hDialog)) {
        g_hDialog = NULL;
        ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, 0);
        if (g_hDialog == NULL)
            return;
    }
    if (g_step < g_steps.size() && g_steps[g_step]())
        ++g_step;
}

HWND NameField()
{
    HWND h = ::GetDlgItem(g_hDialog, edt1);
    return h != NULL ? h : ::GetDlgItem(g_hDialog, cmb13);
}

std::string NameText()
{
    char text[MAX_PATH] = {};
    ::GetWindowText(NameField(), text, MAX_PATH);
    return text;
}

void Type(const char* text)
{
    ::SetFocus(NameField());
    ::SendMessage(NameField(), WM_SETTEXT, 0, (LPARAM)text);
}

void PressOK()
{
    ::PostMessage(g_hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(g_hDialog, IDOK));
}

// As the user picking another entry of the type box.
void ChooseType(int index)
{
    HWND hBox = ::GetDlgItem(g_hDialog, cmb1);
    ::SendMessage(hBox, CB_SETCURSEL, index, 0);
    ::SendMessage(g_hDialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), (LPARAM)hBox);
    ::SendMessage(g_hDialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), (LPARAM)hBox);
}

TEST(FaxFileDialog, FaxRuleTypeChangeAndDefaultExtensionInTheSystemDialog)
{
    char folder[MAX_PATH];
    ::GetTempPath(MAX_PATH, folder);
    ::SetCurrentDirectory(folder);
    // As the document's prompt makes it: the default type's extension given.
    CFaxFileDialog dialog(FALSE, "fax", NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    TestApp().boxes.clear();
    std::string afterTypeChange;
    size_t boxesAtRefusal = 0;
    g_steps = {
        [] { Type("REPORT.TXT"); PressOK(); return true; },
        [&] {   // refused with message 134, the dialog stays
            if (TestApp().boxes.empty())
                return false;
            boxesAtRefusal = TestApp().boxes.size();
            return true;
        },
        [&] {
            ChooseType(1);
            afterTypeChange = NameText();
            return true;
        },
        [] { Type("SCAN"); PressOK(); return true; },
    };
    g_step = 0;
    g_hDialog = NULL;
    UINT_PTR timer = ::SetTimer(NULL, 0, 100, Drive);
    INT_PTR result = dialog.DoModal();
    ::KillTimer(NULL, timer);
    ASSERT_EQ(IDOK, result);
    ASSERT_EQ(1u, boxesAtRefusal);
    EXPECT_EQ("Fax documents must have a .FAX filename extension.", TestApp().boxes[0]);
    EXPECT_EQ("REPORT.bmp", afterTypeChange);
    // The bitmap type gives its extension to a name typed without one.
    EXPECT_EQ("SCAN.bmp", std::string((LPCTSTR)dialog.GetFileName()));
}

} // namespace
