// The file dialog's text rules: patterns and extensions of the filter
// text, the rewrite of a typed name on a type change, the ".FAX" rule.
#include "FileDialogText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kFilter[] = "Fax Document (*.fax)\0*.fax\0Monochrome Bitmap (*.bmp)\0*.bmp\0All Files (*.*)\0*.*\0";

TEST(FileDialogText, PatternsAndExtensionsOfTheFilterText)
{
    EXPECT_STREQ("*.fax", FilterPatternAt(kFilter, 0));
    EXPECT_STREQ("*.bmp", FilterPatternAt(kFilter, 1));
    EXPECT_STREQ("*.*", FilterPatternAt(kFilter, 2));
    EXPECT_EQ(nullptr, FilterPatternAt(nullptr, 0));
    EXPECT_STREQ("fax", FilterPatternExtension("*.fax", "dflt"));
    EXPECT_STREQ("dflt", FilterPatternExtension("*.*", "dflt"));
    EXPECT_STREQ("dflt", FilterPatternExtension("*.b?p", "dflt"));
    EXPECT_STREQ("dflt", FilterPatternExtension("README", "dflt"));
    EXPECT_EQ(nullptr, FilterPatternExtension("*.*", nullptr));
}

TEST(FileDialogText, ATypeChangeRewritesTheTypedExtension)
{
    struct Case { const char* typed; const char* expected; } cases[] = {
        {"SCAN.fax", "SCAN.bmp"},
        {"NOEXT", "NOEXT.bmp"},
        {".fax", "*.bmp"},
        {"", ""},
        {"C:\\dir.x\\name.fax", "C:\\dir.x\\name.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, (LPCTSTR)RewriteTypedName(c.typed, "bmp")) << c.typed;
    // A rewrite that would pass the dialog's 260 characters keeps the name.
    CString longName(std::string(259, 'a').c_str());
    EXPECT_STREQ((LPCTSTR)longName, (LPCTSTR)RewriteTypedName(longName, "bmp"));
}

TEST(FileDialogText, AFaxDocumentIsSavedOnlyUnderFax)
{
    struct Case { BOOL open; const char* typed; const char* type; BOOL refused; } cases[] = {
        {FALSE, "TXT", "fax", TRUE},
        {FALSE, "", "fax", FALSE},      // REPORT: the default extension follows
        {FALSE, "Fax", "fax", FALSE},
        {FALSE, "txt", "bmp", FALSE},
        {TRUE, "txt", "fax", FALSE},
        {FALSE, "doc", nullptr, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.refused, IsRefusedFaxName(c.open, c.typed, c.type)) << c.typed;
}

} // namespace
