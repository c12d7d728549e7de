// The viewer's sections of DV4.INI read into the blocks and written back:
// defaults, the edge values the file may hold, damaged values, the key
// order of both directions and the round trip.
#include "MemoryProfileStore.h"
#include "SettingsFile.h"
#include "resources/AppResources.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Settings travel from a CMemoryProfileStore through CSettingsFile::Load into a ViewerSettings,
// and through Save into a second, empty store, so that written text can be told from text a test
// put in. The checks look at the loaded blocks, at the text under a section and key, and at the
// store's list of writes. Screen width and show command come in through Environment, which keeps
// the results independent of the machine. One list of keys, kWriteOrder, serves the write order,
// the read order and the round trip.
const char kViewer[] = "Fax Viewer";
const char kCleanup[] = "Fax Cleanup";
const char kOcr[] = "Fax OCR";
const char kAnnotation[] = "Fax Annotation";

// The two widths lie on either side of 800, where the default for large buttons changes.
const CSettingsFile::Environment kWideScreen = { 1024, SW_SHOWNORMAL };
const CSettingsFile::Environment kNarrowScreen = { 640, SW_SHOWNORMAL };

// Every call fills a newly constructed ViewerSettings, so nothing in the result can be left over
// from an earlier load. Calls that name no environment get the wide screen, and with it large
// buttons wherever the store has no key for them.
ViewerSettings Load(CMemoryProfileStore& store, const CSettingsFile::Environment& env = kWideScreen)
{
    ViewerSettings settings;
    CSettingsFile(store).Load(settings, env);
    return settings;
}

// The face name is a fixed array of LF_FACESIZE characters. strnlen bounds the read, so a name
// without a terminator cannot run past the array.
std::string Face(const ViewerSettings& s)
{
    return std::string(s.annotation.lfFont.lfFaceName, strnlen(s.annotation.lfFont.lfFaceName, LF_FACESIZE));
}

// memcmp compares whole blocks, including padding and the bytes after the terminator in
// lfFaceName, so two loads must fill those bytes alike to count as equal. The scanner name needs
// ==, because equal strings need not have equal object bytes. A setting added outside the five
// blocks must be added here too, or the round trip will not notice its loss.
bool SameBlocks(const ViewerSettings& a, const ViewerSettings& b)
{
    return memcmp(&a.bars, &b.bars, sizeof a.bars) == 0 &&
           memcmp(&a.annotation, &b.annotation, sizeof a.annotation) == 0 &&
           memcmp(&a.cleanup, &b.cleanup, sizeof a.cleanup) == 0 && memcmp(&a.ocr, &b.ocr, sizeof a.ocr) == 0 &&
           memcmp(&a.placement, &b.placement, sizeof a.placement) == 0 && a.bAntiAlias == b.bAntiAlias &&
           a.strScanner == b.strScanner && a.nScannerResX == b.nScannerResX && a.nScannerResY == b.nScannerResY &&
           a.bFastScreenUpdate == b.bFastScreenUpdate && a.zoom.m_nNum == b.zoom.m_nNum &&
           a.zoom.m_nDen == b.zoom.m_nDen && a.bThumbnails == b.bThumbnails;
}

TEST(SettingsFileTest, ConstructionValuesAreThoseOfARunWithoutSettings)
{
    ViewerSettings s;
    EXPECT_EQ(0, s.zoom.m_nNum);
    EXPECT_EQ(1, s.zoom.m_nDen);
    EXPECT_EQ(200, s.nScannerResX);
    EXPECT_EQ(200, s.nScannerResY);
    EXPECT_TRUE(s.bFastScreenUpdate);
    EXPECT_FALSE(s.bAntiAlias);
    // The line width and the placement length tell a fresh object from a loaded one: both are 0
    // here, while loading an empty file gives 1 and 44.
    EXPECT_EQ(0, s.annotation.nLineWidth);
    EXPECT_EQ(0u, s.placement.length);
}

TEST(SettingsFileTest, AnEmptyFileGivesTheDefaults)
{
    CMemoryProfileStore store;
    // A minimized start differs from the SW_SHOWNORMAL of the shared environments, so the check on
    // showCmd shows that the value really comes from the argument.
    ViewerSettings s = Load(store, { 1024, SW_SHOWMINIMIZED });

    // 44 is the size of a WINDOWPLACEMENT: three UINTs, two POINTs and a RECT, or 12 + 16 + 16
    // bytes.
    EXPECT_EQ(44u, s.placement.length);
    EXPECT_EQ(0u, s.placement.flags);
    EXPECT_EQ((UINT)SW_SHOWMINIMIZED, s.placement.showCmd);     // the start's show command
    // A missing position reads as -1 in its entries. Left and bottom are the first and last
    // numbers of the list, so checking them covers both ends.
    EXPECT_EQ(-1, s.placement.rcNormalPosition.left);
    EXPECT_EQ(-1, s.placement.rcNormalPosition.bottom);
    EXPECT_TRUE(s.bars.bAnnotationBar);
    EXPECT_TRUE(s.bars.bToolTips);
    EXPECT_TRUE(s.bars.bLargeButtons);
    EXPECT_EQ(0, s.zoom.m_nNum);
    EXPECT_EQ(1, s.zoom.m_nDen);
    EXPECT_FALSE(s.bAntiAlias);
    EXPECT_TRUE(s.bFastScreenUpdate);
    EXPECT_FALSE(s.bThumbnails);
    EXPECT_EQ(CString(""), s.strScanner);
    EXPECT_EQ(200, s.nScannerResX);
    EXPECT_EQ(200, s.nScannerResY);

    EXPECT_TRUE(s.cleanup.bEraseColumns);
    EXPECT_TRUE(s.cleanup.bCleanup);
    EXPECT_TRUE(s.cleanup.bCarefulCleanup);
    EXPECT_EQ(CLEANUP_MEDIUM, s.cleanup.nCleanupType);

    EXPECT_EQ(IDS_OCR_FORMAT_FIRST, s.ocr.nFileFormat);
    EXPECT_EQ(IDS_OCR_LANGUAGE_US, s.ocr.nLanguage);
    EXPECT_TRUE(s.ocr.bAutoDeskew);
    EXPECT_TRUE(s.ocr.bAutoImageFlip);
    EXPECT_TRUE(s.ocr.bRetainTextAttributes);
    EXPECT_EQ(1, s.ocr.nColumnHandling);
    EXPECT_TRUE(s.ocr.bUseOcrEditor);
    EXPECT_EQ(0, s.ocr.rcEditor.left);
    EXPECT_EQ(0, s.ocr.rcEditor.bottom);
    EXPECT_TRUE(s.ocr.bEditorBar);
    EXPECT_TRUE(s.ocr.bEditorToolTips);
    EXPECT_TRUE(s.ocr.bEditorLargeBar);
    EXPECT_TRUE(s.ocr.bEditorStatusLine);
    EXPECT_FALSE(s.ocr.bDisplayFullPath);

    const AnnotationDefaults& a = s.annotation;
    EXPECT_EQ(1, a.nLineWidth);
    EXPECT_EQ(RGB(0, 0, 0), a.crLine);
    EXPECT_EQ(RGB(255, 255, 255), a.crFill);
    // Both flags are the reverse of their stored values. bNoFill is true when "Fill Objects" is 0,
    // and bNoLine is true when "Null Line" is 0, whatever that key's name suggests.
    EXPECT_TRUE(a.bNoFill);     // "Fill Objects" 0
    EXPECT_FALSE(a.bNoLine);    // "Null Line" 1
    EXPECT_EQ("Arial", Face(s));
    EXPECT_EQ(400, a.lfFont.lfWeight);
    // The size is carried in nPointSize, and lfHeight stays 0 after a load. Code that creates a
    // font from this LOGFONT has to work out the height itself.
    EXPECT_EQ(0, a.lfFont.lfHeight);
    EXPECT_EQ(0, a.lfFont.lfItalic);
    EXPECT_EQ(12, a.nPointSize);
    EXPECT_EQ(RGB(0, 0, 0), a.crText);
    EXPECT_EQ(BITMAP_SIZING_DEFAULT, a.nBitmapSizing);
    EXPECT_EQ(RGB(255, 255, 255), a.crTransparent);
    EXPECT_FALSE(a.bTransparentBitmap);
    EXPECT_EQ(RGB(255, 255, 0), a.crHighlight);
    EXPECT_FALSE(a.bReverseHighlight);
}

TEST(SettingsFileTest, LargeButtonsFollowTheScreenWidthWhenMissing)
{
    CMemoryProfileStore store;
    EXPECT_FALSE(Load(store, kNarrowScreen).bars.bLargeButtons);
    EXPECT_FALSE(Load(store, kNarrowScreen).ocr.bEditorLargeBar);
    // 799 and 800 pin the boundary: the default turns on at exactly 800.
    EXPECT_FALSE(Load(store, { 799, SW_SHOWNORMAL }).bars.bLargeButtons);
    EXPECT_TRUE(Load(store, { 800, SW_SHOWNORMAL }).bars.bLargeButtons);

    // A stored choice wins over the screen, and the resolved value is written.
    store.Set(kViewer, "Large Vimble Bars", "0");
    EXPECT_FALSE(Load(store, kWideScreen).bars.bLargeButtons);
    CMemoryProfileStore fresh;
    ViewerSettings wide = Load(fresh, kWideScreen);
    CMemoryProfileStore written;
    // Save is given no screen width. It writes the value that Load resolved, so a default taken
    // from the screen becomes a stored choice for later loads.
    CSettingsFile(written).Save(wide);
    EXPECT_EQ("1", written.Get(kViewer, "Large Vimble Bars"));
    EXPECT_EQ("1", written.Get(kOcr, "OCR Large Vimble Bar"));
}

// One key and the text it holds before a load. The rows of a table go into one store and are
// loaded together, so each row should name a different key. The last member describes the value
// for the reader.
struct EdgeCase
{
    const char* section;
    const char* key;
    const char* value;
    const char* what;
};

TEST(SettingsFileTest, EdgeValuesReadAsTheFileHasAlwaysBeenRead)
{
    CMemoryProfileStore store;
    const EdgeCase fixture[] = {
        { kViewer, "Maximized", "7", "any non-zero value maximises" },
        { kViewer, "Position", "10,20", "two numbers of four" },
        { kViewer, "Scale Factor", "25,0", "denominator 0" },
        { kViewer, "Scanner Resolution", "300", "one number of two" },
        { kViewer, "Scanner", "Flatbed 2000", "" },
        { kCleanup, "Cleanup Type", "heavy", "case matters" },
        { kOcr, "File Format", "Bogus", "not a format" },
        { kOcr, "Language", "German", "" },
        { kOcr, "OCR Editor Position", "-4,-4,800,600", "minus signs separate" },
        { kAnnotation, "Font", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd", "40 characters" },
        { kAnnotation, "Bold", "1", "" },
        { kAnnotation, "Italic", "257", "the low byte" },
        { kAnnotation, "Fill Objects", "1", "" },
        { kAnnotation, "Null Line", "0", "" },
        { kAnnotation, "Line Color", "99999999999999999999,1,2", "20 digits" },
        { kAnnotation, "Highlight Color", "0,0,255", "" },
        { kAnnotation, "Bitmap Sizing", "Size To Fit", "" },
    };
    for (const EdgeCase& c : fixture)
        store.Set(c.section, c.key, c.value);
    ViewerSettings s = Load(store);

    // A stored "Maximized" overrides the environment, which asks for SW_SHOWNORMAL. The 7 is not
    // kept as a number: it only selects the show command and is written back as 1.
    EXPECT_EQ((UINT)SW_SHOWMAXIMIZED, s.placement.showCmd);
    EXPECT_EQ(10, s.placement.rcNormalPosition.left);
    EXPECT_EQ(20, s.placement.rcNormalPosition.top);
    // Numbers the text does not supply take the fallback of their list. "10,20" becomes 10, 20,
    // -1, -1, and the resolution "300" becomes 300 by 200.
    EXPECT_EQ(-1, s.placement.rcNormalPosition.right);
    EXPECT_EQ(-1, s.placement.rcNormalPosition.bottom);
    EXPECT_EQ(25, s.zoom.m_nNum);
    // A denominator of 0 would make the ratio undefined, so it is replaced by 1. The numerator is
    // kept as read, which turns "25,0" into 25/1.
    EXPECT_EQ(1, s.zoom.m_nDen);
    EXPECT_EQ(300, s.nScannerResX);
    EXPECT_EQ(200, s.nScannerResY);
    EXPECT_EQ(CString("Flatbed 2000"), s.strScanner);
    EXPECT_EQ(CLEANUP_MEDIUM, s.cleanup.nCleanupType);
    EXPECT_EQ(IDS_OCR_FORMAT_FIRST, s.ocr.nFileFormat);
    EXPECT_EQ(10807, s.ocr.nLanguage);
    EXPECT_EQ(4, s.ocr.rcEditor.left);
    EXPECT_EQ(4, s.ocr.rcEditor.top);
    EXPECT_EQ(800, s.ocr.rcEditor.right);
    EXPECT_EQ(600, s.ocr.rcEditor.bottom);
    // The array holds 32 characters including the terminator. Of the 40 in the file the first 31
    // stay, A to Z and 0 to 4, and index 31 holds the zero.
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", Face(s));
    EXPECT_EQ('\0', s.annotation.lfFont.lfFaceName[31]);
    // Bold is stored as a flag but held as a weight: 1 gives 700, and without the key the weight
    // is 400.
    EXPECT_EQ(700, s.annotation.lfFont.lfWeight);
    // lfItalic is a single byte. 257 is 0x101, so 1 remains.
    EXPECT_EQ(1, s.annotation.lfFont.lfItalic);
    EXPECT_FALSE(s.annotation.bNoFill);
    EXPECT_TRUE(s.annotation.bNoLine);
    // The twenty digits exceed an int and stop at INT_MAX. Its low byte is 0xFF, so red becomes
    // 255, and the overflow does not disturb the 1 and 2 after it.
    EXPECT_EQ(RGB(INT_MAX & 0xFF, 1, 2), s.annotation.crLine);
    EXPECT_EQ(RGB(0, 0, 255), s.annotation.crHighlight);
    EXPECT_EQ(BITMAP_SIZING_FIT, s.annotation.nBitmapSizing);

    CMemoryProfileStore written;
    // Save writes what Load made of the text, not the text itself. "heavy" comes back as "Medium",
    // "Bogus" as "ASCII Standard", and the long font name in its cut form, so one load and save
    // replaces such entries in the file.
    CSettingsFile(written).Save(s);
    EXPECT_EQ("1", written.Get(kViewer, "Maximized"));
    EXPECT_EQ("10,20,-1,-1", written.Get(kViewer, "Position"));
    EXPECT_EQ("25,1", written.Get(kViewer, "Scale Factor"));
    EXPECT_EQ("300,200", written.Get(kViewer, "Scanner Resolution"));
    EXPECT_EQ("Medium", written.Get(kCleanup, "Cleanup Type"));
    EXPECT_EQ("ASCII Standard", written.Get(kOcr, "File Format"));
    EXPECT_EQ("German", written.Get(kOcr, "Language"));
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", written.Get(kAnnotation, "Font"));
    EXPECT_EQ("1", written.Get(kAnnotation, "Fill Objects"));
    EXPECT_EQ("0", written.Get(kAnnotation, "Null Line"));
    EXPECT_EQ("0,0,255", written.Get(kAnnotation, "Highlight Color"));
    EXPECT_EQ("Size To Fit", written.Get(kAnnotation, "Bitmap Sizing"));
}

TEST(SettingsFileTest, AMissingHighlightColourIsYellowAndWrittenAsThreeNumbers)
{
    CMemoryProfileStore store;
    ViewerSettings s = Load(store);
    EXPECT_EQ(RGB(255, 255, 0), s.annotation.crHighlight);
    CMemoryProfileStore written;
    CSettingsFile(written).Save(s);
    // As a single COLORREF number this yellow would be 65535. The file holds red, green and blue
    // apart, in that order.
    EXPECT_EQ("255,255,0", written.Get(kAnnotation, "Highlight Color"));
}

TEST(SettingsFileTest, ChoiceWordsMatchExactly)
{
    struct Choice
    {
        const char* value;
        int expected;
    };
    // Medium is a word of its own and also the fallback. Wrong case, a trailing blank and empty
    // text all end there, so matching neither trims nor folds case.
    for (Choice c : { Choice{ "Light", CLEANUP_LIGHT }, Choice{ "Medium", CLEANUP_MEDIUM },
                      Choice{ "Heavy", CLEANUP_HEAVY }, Choice{ "HEAVY", CLEANUP_MEDIUM },
                      Choice{ "Heavy ", CLEANUP_MEDIUM }, Choice{ "", CLEANUP_MEDIUM } })
    {
        CMemoryProfileStore store;
        store.Set(kCleanup, "Cleanup Type", c.value);
        EXPECT_EQ(c.expected, Load(store).cleanup.nCleanupType) << '"' << c.value << '"';
    }
    // "ASCII Standard" has the same id as the fallback, 10662, so that row alone could not tell a
    // match from a miss. The two WordStar rows do: the exact spelling gives 10688, the lower-case
    // one 10662.
    for (Choice c : { Choice{ "ASCII Standard", 10662 }, Choice{ "WordStar 7.0", 10688 },
                      Choice{ "Lotus 1-2-3 (LICS)", 10672 }, Choice{ "wordstar 7.0", 10662 } })
    {
        CMemoryProfileStore store;
        store.Set(kOcr, "File Format", c.value);
        EXPECT_EQ(c.expected, Load(store).ocr.nFileFormat) << '"' << c.value << '"';
    }
    // Czech and Swedish are the ends of the accepted ids, 10800 to 10812. The fallback for an
    // unknown word is 10804, inside the range, not its first id as with the file formats.
    for (Choice c : { Choice{ "Czech", 10800 }, Choice{ "Swedish", 10812 }, Choice{ "Klingon", 10804 } })
    {
        CMemoryProfileStore store;
        store.Set(kOcr, "Language", c.value);
        EXPECT_EQ(c.expected, Load(store).ocr.nLanguage) << '"' << c.value << '"';
    }
}

TEST(SettingsFileTest, ADamagedFileGivesDefaultsAndInRangeValues)
{
    CMemoryProfileStore store;
    // Each row breaks its value in a different way: separators without numbers, letters, control
    // and non-ASCII bytes, too many or too few numbers, a negative count, blanks, and empty text.
    // No row may make the load fail or leave a block partly filled.
    const EdgeCase damage[] = {
        { kViewer, "Position", ",,,", "" },
        { kViewer, "Scale Factor", "abc", "" },
        { kViewer, "Annotation Bar", "x", "" },
        { kViewer, "Scanner Resolution", "\x01\x02\xff", "" },
        { kOcr, "OCR Editor Position", "1,2,3,4,5,6,7,8,9", "" },
        { kAnnotation, "Line Width", "-5", "" },
        { kAnnotation, "Font Size", "  ", "" },
        { kAnnotation, "Text Color", "12", "" },
        { kAnnotation, "Highlight Color", "", "" },
        { kAnnotation, "Bitmap Sizing", "\xc3\xa9", "" },
    };
    for (const EdgeCase& c : damage)
        store.Set(c.section, c.key, c.value);
    ViewerSettings s = Load(store);
    EXPECT_EQ(-1, s.placement.rcNormalPosition.left);
    EXPECT_EQ(-1, s.placement.rcNormalPosition.bottom);
    // "abc" holds no digits, so both numbers take their fallbacks and the ratio is 0/1, the same
    // as with no key at all.
    EXPECT_EQ(0, s.zoom.m_nNum);
    EXPECT_EQ(1, s.zoom.m_nDen);
    EXPECT_EQ(0, s.bars.bAnnotationBar);    // the system reads "x" as 0
    EXPECT_EQ(200, s.nScannerResX);
    EXPECT_EQ(200, s.nScannerResY);
    // Nine numbers are offered for a rectangle of four. The first four fill it and the rest are
    // dropped, so bottom is 4 and not 9.
    EXPECT_EQ(1, s.ocr.rcEditor.left);
    EXPECT_EQ(4, s.ocr.rcEditor.bottom);
    // -5 lies below the range of 1 to 99 and is raised to its lower end.
    EXPECT_EQ(1, s.annotation.nLineWidth);
    // The key is present but blank, so the default of 12 does not apply and the text reads as 0.
    // Code that uses the point size must be ready for that value.
    EXPECT_EQ(0, s.annotation.nPointSize);
    // Only red is in the file. Green and blue come from the default colour, black.
    EXPECT_EQ(RGB(12, 0, 0), s.annotation.crText);
    // Empty text supplies no component, so all three come from the default yellow.
    EXPECT_EQ(RGB(255, 255, 0), s.annotation.crHighlight);
    EXPECT_EQ(BITMAP_SIZING_DEFAULT, s.annotation.nBitmapSizing);
}

TEST(SettingsFileTest, ValuesThatSelectOrCountAreKeptInRange)
{
    struct Case
    {
        int lineWidth, cleanupType, bitmapSizing, fileFormat, language;
        int expectLineWidth, expectCleanupType, expectBitmapSizing, expectFileFormat, expectLanguage;
    };
    // The first row is in range and passes unchanged. The others use the values just outside each
    // range, such as 10661 and 10689 for the format, and the extremes of int. A line width moves
    // to the nearer end, so 100 becomes 99 and 0 becomes 1. A choice has no nearer end that would
    // make sense, so it falls back to its default: 1, 0, 10662 or 10804.
    const Case cases[] = {
        { 5, 2, 1, 10670, 10801, 5, 2, 1, 10670, 10801 },
        { 0, -1, 3, 10661, 10813, 1, 1, 0, 10662, 10804 },
        { INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MIN, 99, 1, 0, 10662, 10804 },
        { 100, 3, -1, 10689, 10799, 99, 1, 0, 10662, 10804 },
    };
    for (const Case& c : cases)
    {
        ViewerSettings s;
        s.annotation.nLineWidth = c.lineWidth;
        s.cleanup.nCleanupType = c.cleanupType;
        s.annotation.nBitmapSizing = c.bitmapSizing;
        s.ocr.nFileFormat = c.fileFormat;
        s.ocr.nLanguage = c.language;
        // Clamp changes the settings in place and needs no store, so the ranges can be tested
        // apart from the parsing.
        CSettingsFile::Clamp(s);
        EXPECT_EQ(c.expectLineWidth, s.annotation.nLineWidth) << c.lineWidth;
        EXPECT_EQ(c.expectCleanupType, s.cleanup.nCleanupType) << c.cleanupType;
        EXPECT_EQ(c.expectBitmapSizing, s.annotation.nBitmapSizing) << c.bitmapSizing;
        EXPECT_EQ(c.expectFileFormat, s.ocr.nFileFormat) << c.fileFormat;
        EXPECT_EQ(c.expectLanguage, s.ocr.nLanguage) << c.language;
    }

    // From the file: a width no dialog can set is held to the dialog's range.
    CMemoryProfileStore store;
    store.Set(kAnnotation, "Line Width", "2000000000");
    EXPECT_EQ(99, Load(store).annotation.nLineWidth);
}

TEST(SettingsFileTest, AChoiceOutsideTheKnownOnesWritesNothing)
{
    CMemoryProfileStore store;
    ViewerSettings s = Load(store);
    s.cleanup.nCleanupType = 3;
    s.annotation.nBitmapSizing = -1;
    s.ocr.nFileFormat = 10700;
    s.ocr.nLanguage = 0;
    CMemoryProfileStore written;
    // Save does not clamp. The four values were changed after the load and reach it as they are,
    // and a choice without a word of its own is left out. The next load finds no key and takes the
    // default.
    CSettingsFile(written).Save(s);
    EXPECT_FALSE(written.Has(kCleanup, "Cleanup Type"));
    EXPECT_FALSE(written.Has(kAnnotation, "Bitmap Sizing"));
    EXPECT_FALSE(written.Has(kOcr, "File Format"));
    EXPECT_FALSE(written.Has(kOcr, "Language"));
    // Only the unknown choice is skipped. The other keys of its section are still written.
    EXPECT_TRUE(written.Has(kCleanup, "Cleanup"));
}

// Every key in the order it is written: "Fax Viewer", "Fax OCR",
// "Fax Cleanup", "Fax Annotation".
const char* const kWriteOrder[] = {
    "Fax Viewer/Maximized", "Fax Viewer/Position", "Fax Viewer/Annotation Bar", "Fax Viewer/Tool Tips",
    "Fax Viewer/Large Vimble Bars", "Fax Viewer/Scale Factor", "Fax Viewer/Anti-Aliasing",
    "Fax Viewer/Fast Screen Update", "Fax Viewer/Thumbnails", "Fax Viewer/Scanner", "Fax Viewer/Scanner Resolution",
    "Fax OCR/File Format", "Fax OCR/Language", "Fax OCR/Auto Deskew", "Fax OCR/Auto Image Flip",
    "Fax OCR/Retain Text Attributes", "Fax OCR/Column Handling", "Fax OCR/Use OCR Editor",
    "Fax OCR/OCR Editor Position", "Fax OCR/OCR Vimble Bar", "Fax OCR/OCR Tool Tips", "Fax OCR/OCR Large Vimble Bar",
    "Fax OCR/OCR Status Line", "Fax OCR/Display Full Path", "Fax Cleanup/Erase Columns", "Fax Cleanup/Cleanup",
    "Fax Cleanup/Careful Cleanup", "Fax Cleanup/Cleanup Type", "Fax Annotation/Line Width",
    "Fax Annotation/Line Color", "Fax Annotation/Fill Color", "Fax Annotation/Fill Objects",
    "Fax Annotation/Null Line", "Fax Annotation/Font", "Fax Annotation/Font Size", "Fax Annotation/Bold",
    "Fax Annotation/Italic", "Fax Annotation/Underline", "Fax Annotation/Strikeout", "Fax Annotation/Text Color",
    "Fax Annotation/Bitmap Sizing", "Fax Annotation/Bitmap Transparent Color", "Fax Annotation/Transparent Bitmap",
    "Fax Annotation/Highlight Color", "Fax Annotation/Reverse Highlight",
};

TEST(SettingsFileTest, KeysAreWrittenInTheirFixedOrder)
{
    CMemoryProfileStore store;
    ViewerSettings s = Load(store);
    CMemoryProfileStore written;
    CSettingsFile(written).Save(s);
    std::vector<std::string> expected(std::begin(kWriteOrder), std::end(kWriteOrder));
    // Comparing whole lists also catches a key that is missing, extra or written twice. A new key
    // therefore needs its entry in kWriteOrder, at the place where Save writes it.
    EXPECT_EQ(expected, written.writes);
}

// A store that remembers the keys asked for, in order.
class CRecordingStore : public CMemoryProfileStore
{
public:
    // Integer and string reads go into the same list, so their order relative to each other is
    // kept. The base class then supplies the value, and the load runs as it would on a plain
    // store.
    int GetProfileInt(LPCTSTR s, LPCTSTR k, int d) override
    {
        reads.push_back(std::string(s) + "/" + k);
        return CMemoryProfileStore::GetProfileInt(s, k, d);
    }
    CString GetProfileString(LPCTSTR s, LPCTSTR k, LPCTSTR d) override
    {
        reads.push_back(std::string(s) + "/" + k);
        return CMemoryProfileStore::GetProfileString(s, k, d);
    }
    std::vector<std::string> reads;
};

TEST(SettingsFileTest, KeysAreReadSectionBySectionInTheirOrder)
{
    CRecordingStore store;
    Load(store);
    // Reading takes "Fax Cleanup" before "Fax OCR"; within a section the
    // keys come in the same order as they are written.
    std::vector<std::string> expected;
    // The expected order is built from kWriteOrder, one section at a time. rfind with position 0
    // can match only at the start, which makes it a prefix test, and the slash in the prefix makes
    // the whole section name count.
    for (const char* section : { "Fax Viewer/", "Fax Cleanup/", "Fax OCR/", "Fax Annotation/" })
        for (const char* key : kWriteOrder)
            if (std::string(key).rfind(section, 0) == 0)
                expected.push_back(key);
    EXPECT_EQ(expected, store.reads);
}

TEST(SettingsFileTest, ARoundTripKeepsEveryBlock)
{
    CMemoryProfileStore store;
    // A row that differs from its default, such as "Thumbnails" 1 or "Column Handling" 3, exposes
    // a key lost on the way, because the second load would fill in the default instead.
    const EdgeCase fixture[] = {
        { kViewer, "Maximized", "1", "" },
        { kViewer, "Position", "-4,-4,800,600", "" },
        { kViewer, "Annotation Bar", "0", "" },
        { kViewer, "Large Vimble Bars", "0", "" },
        { kViewer, "Scale Factor", "125,1000", "" },
        { kViewer, "Anti-Aliasing", "1", "" },
        { kViewer, "Thumbnails", "1", "" },
        { kViewer, "Scanner", "Scanner, model 7", "" },
        { kViewer, "Scanner Resolution", "400,100", "" },
        { kCleanup, "Cleanup Type", "Light", "" },
        { kCleanup, "Erase Columns", "0", "" },
        { kOcr, "File Format", "MS RTF", "" },
        { kOcr, "Language", "Czech", "" },
        { kOcr, "Column Handling", "3", "" },
        { kOcr, "OCR Editor Position", "10,20,630,470", "" },
        { kOcr, "Display Full Path", "1", "" },
        { kAnnotation, "Line Width", "7", "" },
        { kAnnotation, "Line Color", "1,2,3", "" },
        { kAnnotation, "Font", "Courier New", "" },
        { kAnnotation, "Italic", "1", "" },
        { kAnnotation, "Strikeout", "1", "" },
        { kAnnotation, "Bitmap Sizing", "Proportional", "" },
        { kAnnotation, "Transparent Bitmap", "1", "" },
        { kAnnotation, "Reverse Highlight", "1", "" },
    };
    for (const EdgeCase& c : fixture)
        store.Set(c.section, c.key, c.value);
    ViewerSettings first = Load(store);

    CMemoryProfileStore written;
    CSettingsFile(written).Save(first);
    // The environment is the same as for the first load, so a difference between the two results
    // can only come from what Save wrote.
    ViewerSettings second = Load(written);
    EXPECT_TRUE(SameBlocks(first, second));
    // The first load already read "-4,-4" as 4, 4. For this reason the test compares the two
    // loaded states and not the written text with the fixture.
    EXPECT_EQ("4,4,800,600", written.Get(kViewer, "Position"));
    // The scanner name is taken whole, so its comma does not split it as it would a list of
    // numbers.
    EXPECT_EQ("Scanner, model 7", written.Get(kViewer, "Scanner"));
    EXPECT_EQ("MS RTF", written.Get(kOcr, "File Format"));
    EXPECT_EQ("Courier New", written.Get(kAnnotation, "Font"));

    // Writing what was read again changes nothing.
    CMemoryProfileStore again;
    CSettingsFile(again).Save(second);
    // The list of writes holds only names in order. The values need the comparison below, key by
    // key.
    EXPECT_EQ(written.writes, again.writes);
    for (const char* key : kWriteOrder)
    {
        std::string k(key);
        // Neither section names nor keys contain a slash of their own, so the first one parts the
        // two.
        size_t slash = k.find('/');
        EXPECT_EQ(written.Get(k.substr(0, slash), k.substr(slash + 1)),
                  again.Get(k.substr(0, slash), k.substr(slash + 1)))
            << key;
    }
}
}
