// Zoom percentages as text, both ways, with either decimal separator.
#include "ZoomText.h"

#include <gtest/gtest.h>

namespace
{
struct FormatCase
{
    int num, den;
    const char* separator;
    const char* expected;
};

// The ratio is expected as whole hundredths of a percent: 121/2000 is 605 and prints as "6.05%".
// From 1000 on it is rounded to tenths, so 2/3 is 6666, then 667, then "66.7%". Closing zeros are
// dropped, and a value of no hundredths gives empty text.
TEST(ZoomTextTest, FormatsHundredthsBelowTenPercentAndTenthsAbove)
{
    const FormatCase cases[] = {
        { 1, 1, ".", "100%" },
        { 1, 8, ".", "12.5%" },
        { 1, 16, ".", "6.25%" },
        { 121, 2000, ".", "6.05%" },
        { 0, 1, ".", "" },
        { 1, 100000, ".", "" },     // below a hundredth of a percent
        { 1, 16, ",", "6,25%" },
        { 2000, 1000, ".", "200%" },
        { 1, 100, ".", "1%" },
        { 1, 3, ".", "33.3%" },     // 3333 hundredths: tenths rounded, (3333 + 5) / 10
        { 2, 3, ".", "66.7%" },
        { 1, 1000, ".", "0.1%" },   // 10 hundredths: a whole tenth
        { 1, 400, ".", "0.25%" },
        { 1001, 1000, ".", "100.1%" },
        { 100000, 1, ".", "10000000%" },
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(CString(c.expected), FormatZoomText(CZoomRatio(c.num, c.den), c.separator, "%"))
            << c.num << "/" << c.den;
}

TEST(ZoomTextTest, ALongTextIsCutToSixteenCharacters)
{
    // The full text would have 23 characters; the cut may fall inside the sign.
    CString text = FormatZoomText(CZoomRatio(1, 3), ".", "percent of the page");
    EXPECT_EQ(16, text.GetLength());
    EXPECT_EQ(CString("33.3percent of t"), text);
}

// The ratio is checked for refused texts too, since it holds what was read before the parse
// failed.
struct ParseCase
{
    const char* text;
    const char* separator;
    BOOL ok;
    int num, den;
};

TEST(ZoomTextTest, ParsesDigitsSeparatorAndSign)
{
    // The denominator starts at 100 and grows tenfold with each decimal, so "12,5" is 125/1000.
    // Reading stops once the number passes 1000 or after two decimals: "123.45" stops at 1234 and
    // skips the 5. Left-over decimals are skipped, but a left-over whole digit, as in "100000",
    // makes the text invalid.
    const ParseCase cases[] = {
        { "12,5 %", ",", TRUE, 125, 1000 },
        { "50", ".", TRUE, 50, 100 },
        { "123.45", ".", TRUE, 1234, 1000 },
        { "50% ", ".", FALSE, 50, 100 },        // a blank after the sign
        { "  75 %", ".", TRUE, 75, 100 },
        { "6.25", ".", TRUE, 625, 10000 },
        { "0.5", ".", TRUE, 5, 1000 },
        { "12.5", ",", FALSE, 12, 100 },        // the other separator
        { "", ".", TRUE, 0, 100 },
        { "abc", ".", FALSE, 0, 100 },
        { "50%%", ".", FALSE, 50, 100 },
        { "1.23456", ".", TRUE, 123, 10000 },   // further digits are skipped
        { "100000", ".", FALSE, 10000, 100 },   // digits stop past 1000
    };
    for (const ParseCase& c : cases)
    {
        // No row expects 7/7, so a parse that does not set the ratio is noticed.
        CZoomRatio zoom(7, 7);
        EXPECT_EQ(c.ok, ParseZoomText(c.text, c.separator, "%", zoom)) << '"' << c.text << '"';
        EXPECT_EQ(c.num, zoom.m_nNum) << '"' << c.text << '"';
        EXPECT_EQ(c.den, zoom.m_nDen) << '"' << c.text << '"';
    }
}

TEST(ZoomTextTest, TheDialogAcceptsOneToTwoHundredPercent)
{
    struct Case
    {
        const char* text;
        bool accepted;
    };
    // "200.01" passes because reading stops at 2000/1000, exactly 200%, before the last digit;
    // "200.1" is read as 2001/1000 and is refused.
    for (Case c : { Case{ "1", true }, Case{ "200", true }, Case{ "0.5", false }, Case{ "250", false },
                    Case{ "200.01", true }, Case{ "200.1", false }, Case{ "0.99", false }, Case{ "1.0", true } })
    {
        CZoomRatio zoom(1, 1);
        // The range is tested only after a successful parse, as a failed one also leaves a ratio
        // behind.
        bool accepted = ParseZoomText(c.text, ".", "%", zoom) && IsZoomInDialogRange(zoom);
        EXPECT_EQ(c.accepted, accepted) << c.text;
    }
}
}
