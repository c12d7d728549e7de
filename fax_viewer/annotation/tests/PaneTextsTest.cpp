// The status panes' texts from their templates, and what a pick means.
#include "PaneTexts.h"

#include <gtest/gtest.h>

namespace
{
// Page numbers come in counted from 0, so 2 is shown as 3 and -1, no page, as 0. A line width of 0
// is shown as 1. CutTemplateAfter keeps the given number of characters from the mark on, the mark
// included; a template without the mark, or one too short, stays whole.
TEST(PaneTextsTest, TextsFromTheTemplates)
{
    struct Case
    {
        CString got;
        const char* want;
    } cases[] = {
        { PanePageText("Page %d of %d", 2, 7), "Page 3 of 7" },
        { PanePageText("Page %d of %d", -1, 0), "Page 0 of 0" },
        { PaneZoomText("View:  100.0%", "12.5%"), "View:  12.5%" },
        { PaneLineWidthText("Line Width = 55", TRUE, 0), "Line Width = 1" },
        { PaneLineWidthText("Line Width = 55", TRUE, 12), "Line Width = 12" },
        { PaneLineWidthText("Line Width = 55", FALSE, 12), "Line Width = " },
        { PaneColorText("Line Color = None", TRUE), "Line Color = None" },
        { PaneColorText("Fill Color = None", FALSE), "Fill Color =" },
        { PaneFontText(TRUE, 12, "pt.  ", TRUE, "Arial"), "12 pt.  Arial" },
        { PaneFontText(FALSE, 12, "pt.  ", TRUE, "Arial"), "Arial" },
        { PaneFontText(TRUE, 9, "pt.  ", FALSE, "Arial"), "9 pt.  " },
        { CutTemplateAfter("no marks", '=', 1), "no marks" },
        { CutTemplateAfter("end=", '=', 5), "end=" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.want), c.got);
}

// Entries 5 to 8 are ratios in thousandths, so 250 is 25 %, and an index outside the list does
// nothing. LineWidthPick returns FALSE both for the dialog and for no selection; the ignore flag
// tells them apart.
TEST(PaneTextsTest, PicksMapToTheirActions)
{
    int perMille = -1;
    EXPECT_EQ(zoomPickFitWidth, ZoomPickAction(0, perMille));
    EXPECT_EQ(zoomPickThumbnails, ZoomPickAction(4, perMille));
    EXPECT_EQ(zoomPickRatio, ZoomPickAction(5, perMille));
    EXPECT_EQ(250, perMille);
    EXPECT_EQ(zoomPickRatio, ZoomPickAction(8, perMille));
    EXPECT_EQ(1000, perMille);
    EXPECT_EQ(zoomPickDialog, ZoomPickAction(9, perMille));
    EXPECT_EQ(zoomPickNothing, ZoomPickAction(-1, perMille));
    EXPECT_EQ(zoomPickNothing, ZoomPickAction(10, perMille));

    int width = 0;
    BOOL ignore = FALSE;
    EXPECT_TRUE(LineWidthPick(0, width, ignore));
    EXPECT_EQ(1, width);
    EXPECT_FALSE(LineWidthPick(10, width, ignore));     // "-Custom-": the dialog
    EXPECT_FALSE(ignore);
    // A value that no pick has set, so the check below shows that the width is left alone.
    width = 5;
    EXPECT_FALSE(LineWidthPick(-1, width, ignore));     // no selection: nothing, never width 0
    EXPECT_TRUE(ignore);
    EXPECT_EQ(5, width);
}
}
