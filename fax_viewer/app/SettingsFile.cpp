/*
 * Moves the viewer's settings between the settings blocks in memory and the profile store, one
 * section at a time. A local helper ties a section name to the store and turns string ids into key
 * texts, while the load and save methods for each section pair the keys with fields and defaults.
 * Choices are stored as words from the string table but held in memory as ids or zero-based
 * indexes, so the order of those ids matters. Loading sets up the window placement before any
 * section is read, and the cleanup, OCR and annotation sections end by forcing their values into
 * range. Saving writes values as they stand and leaves a key alone when its choice is out of
 * range.
 */
#include "SettingsFile.h"

#include "SettingsText.h"
#include "resources/AppResources.h"

#include <cstring>

namespace
{
// One place in the LOGFONT array is kept for the terminator: LF_FACESIZE is 32, so a face name has
// at most 31 characters.
const int kMaxFaceName = LF_FACESIZE - 1;
// The buffers the choice words have always been read into, terminator included.
const int kFormatNameBuffer = 49;
const int kLanguageNameBuffer = 24;
const int kMinLineWidth = 1;
const int kMaxLineWidth = 99;    // the Line Width dialog's custom range

// One section of the file, named by a string id; every key is a string id too.
class Section
{
public:
    // The section name is loaded once here. When that fails the callers return before touching a
    // key, so no value is read or written under an empty section name.
    Section(CProfileStore& store, UINT nSectionId) : m_store(store) { m_bLoaded = m_name.LoadString(nSectionId); }

    BOOL IsLoaded() const { return m_bLoaded; }

    int Int(UINT nKeyId, int nDefault)
    {
        CString key;
        return key.LoadString(nKeyId) ? m_store.GetProfileInt(m_name, key, nDefault) : nDefault;
    }
    CString Text(UINT nKeyId, LPCTSTR lpszDefault)
    {
        CString key;
        return key.LoadString(nKeyId) ? m_store.GetProfileString(m_name, key, lpszDefault) : CString(lpszDefault);
    }
    void List(UINT nKeyId, int* pValues, int nCount, int nDefault)
    {
        // A missing key reads as empty text, which has no digits, so every entry becomes nDefault.
        // A short list fills only the front: "10,20" read for four entries with default -1 gives
        // 10, 20, -1, -1.
        ParseIntList(Text(nKeyId, ""), pValues, nCount, nDefault);
    }
    COLORREF Color(UINT nKeyId, COLORREF crDefault) { return ParseColor(Text(nKeyId, ""), crDefault); }
    // The id among nFirstId..nLastId whose text the value is (case matters);
    // nDefaultId when none is. nBuffer cuts the value as the old fixed
    // buffers did (0: no cut).
    UINT Choice(UINT nKeyId, UINT nFirstId, UINT nLastId, UINT nDefaultId, int nBuffer = 0)
    {
        // The default's own text stands in for a missing key, so an absent value goes through the
        // same search as a stored one.
        CString defaultText;
        defaultText.LoadString(nDefaultId);
        CString value = Text(nKeyId, defaultText);
        // With nBuffer 24 at most 23 characters remain. A choice word longer than that can no
        // longer match, and the default is returned.
        if (nBuffer > 0 && value.GetLength() > nBuffer - 1)
            value = value.Left(nBuffer - 1);
        // The ids from nFirstId to nLastId must be consecutive and hold nothing but the words of
        // this one choice. If two of them have the same text, the lower id wins.
        for (UINT id = nFirstId; id <= nLastId; ++id)
        {
            CString choice;
            // Empty table texts are passed over, so an empty value in the file gives the default
            // and not the id of a blank entry.
            if (choice.LoadString(id) && !choice.IsEmpty() && choice == value)
                return id;
        }
        return nDefaultId;
    }

    void WriteInt(UINT nKeyId, int nValue)
    {
        CString key;
        if (key.LoadString(nKeyId))
            m_store.WriteProfileInt(m_name, key, nValue);
    }
    void WriteText(UINT nKeyId, LPCTSTR lpszValue)
    {
        CString key;
        if (key.LoadString(nKeyId))
            m_store.WriteProfileString(m_name, key, lpszValue);
    }
    void WriteList(UINT nKeyId, const int* pValues, int nCount) { WriteText(nKeyId, FormatIntList(pValues, nCount)); }
    void WriteColor(UINT nKeyId, COLORREF cr) { WriteText(nKeyId, FormatColor(cr)); }
    // A value outside the known choices writes nothing.
    void WriteChoice(UINT nKeyId, UINT nId, UINT nFirstId, UINT nLastId)
    {
        CString text;
        // The range is checked before the text is loaded, since an id outside it could name an
        // unrelated string, which would then be stored as a choice. A refused id leaves the key
        // with whatever the store already holds.
        if (nId >= nFirstId && nId <= nLastId && text.LoadString(nId))
            WriteText(nKeyId, text);
    }

private:
    // Held by reference and not owned: the store must outlive the section object, which lives for
    // one load or save method.
    CProfileStore& m_store;
    CString m_name;
    BOOL m_bLoaded;
};

// An outside value is replaced by nOutside, not moved to the nearest end: for the range 0 to 2
// with nOutside 1, a value of 7 gives 1.
int ClampInt(int nValue, int nMin, int nMax, int nOutside)
{
    return nValue >= nMin && nValue <= nMax ? nValue : nOutside;
}

// The four corners of a rectangle as a list and back.
void ReadRect(Section& section, UINT nKeyId, RECT& rc, int nDefault)
{
    // The order left, top, right, bottom must match WriteRect: "10,20,800,600" gives left 10, top
    // 20, right 800 and bottom 600. These are corners, not a width and height.
    int v[4];
    section.List(nKeyId, v, 4, nDefault);
    rc.left = v[0];
    rc.top = v[1];
    rc.right = v[2];
    rc.bottom = v[3];
}

void WriteRect(Section& section, UINT nKeyId, const RECT& rc)
{
    int v[4] = { (int)rc.left, (int)rc.top, (int)rc.right, (int)rc.bottom };
    section.WriteList(nKeyId, v, 4);
}
}

BOOL CSettingsFile::ResolveLargeButtons(int nValue, int nScreenWidth)
{
    // Only -1 asks the screen width. A stored 0 stays 0 even on a wide screen, and other values
    // pass through unchanged.
    if (nValue == -1)
        return nScreenWidth >= 800 ? 1 : 0;
    return nValue;
}

// Covers the cleanup, OCR and annotation blocks. Zoom, placement and scanner resolution are not
// limited here.
void CSettingsFile::Clamp(ViewerSettings& settings)
{
    ClampCleanup(settings.cleanup);
    ClampOcr(settings.ocr);
    ClampAnnotation(settings.annotation);
}

void CSettingsFile::ClampCleanup(CleanupOptions& cleanup)
{
    // An unknown type falls back to medium, the same result a missing key has in LoadCleanup.
    cleanup.nCleanupType = ClampInt(cleanup.nCleanupType, CLEANUP_LIGHT, CLEANUP_HEAVY, CLEANUP_MEDIUM);
}

void CSettingsFile::ClampOcr(OcrOptions& ocr)
{
    // Both fields hold string ids themselves, not indexes, so the limits are the id ranges that
    // Choice and WriteChoice use.
    ocr.nFileFormat = ClampInt(ocr.nFileFormat, IDS_OCR_FORMAT_FIRST, IDS_OCR_FORMAT_LAST, IDS_OCR_FORMAT_FIRST);
    ocr.nLanguage = ClampInt(ocr.nLanguage, IDS_OCR_LANGUAGE_FIRST, IDS_OCR_LANGUAGE_LAST, IDS_OCR_LANGUAGE_US);
}

void CSettingsFile::ClampAnnotation(AnnotationDefaults& annotation)
{
    // An unknown sizing falls back to the default, but the line width below goes to the nearest
    // end: 0 becomes 1 and 150 becomes 99.
    annotation.nBitmapSizing =
        ClampInt(annotation.nBitmapSizing, BITMAP_SIZING_DEFAULT, BITMAP_SIZING_FIT, BITMAP_SIZING_DEFAULT);
    if (annotation.nLineWidth < kMinLineWidth)
        annotation.nLineWidth = kMinLineWidth;
    if (annotation.nLineWidth > kMaxLineWidth)
        annotation.nLineWidth = kMaxLineWidth;
}

void CSettingsFile::Load(ViewerSettings& settings, const Environment& env)
{
    WINDOWPLACEMENT& wp = settings.placement;
    // The placement is filled before LoadViewer runs because that method returns early when its
    // section name does not load. The block then still has a valid length, which Windows checks,
    // and a show command.
    memset(&wp, 0, sizeof wp);
    wp.length = sizeof wp;
    wp.showCmd = (UINT)env.nShowCmd;
    // The same -1 that LoadViewer uses for missing corners, so the position looks alike whether
    // the section or only the key is absent.
    wp.rcNormalPosition.left = wp.rcNormalPosition.top = -1;
    wp.rcNormalPosition.right = wp.rcNormalPosition.bottom = -1;

    LoadViewer(settings, env);
    LoadCleanup(settings.cleanup);
    LoadOcr(settings.ocr, env);
    LoadAnnotation(settings.annotation);
}

void CSettingsFile::LoadViewer(ViewerSettings& settings, const Environment& env)
{
    Section section(m_store, IDS_SECTION_VIEWER);
    if (!section.IsLoaded())
        return;
    // Zero or a missing key leaves the show command from the environment in place; only a nonzero
    // value overrides it.
    if (section.Int(IDS_KEY_MAXIMIZED, 0) != 0)
        settings.placement.showCmd = SW_SHOWMAXIMIZED;
    ReadRect(section, IDS_KEY_POSITION, settings.placement.rcNormalPosition, -1);
    settings.bars.bAnnotationBar = section.Int(IDS_KEY_ANNOTATION_BAR, 1);
    settings.bars.bToolTips = section.Int(IDS_KEY_TOOL_TIPS, 1);
    // The default -1 passes the decision to the screen width: at 1024 pixels a missing key turns
    // large buttons on, at 640 it leaves them off.
    settings.bars.bLargeButtons = ResolveLargeButtons(section.Int(IDS_KEY_LARGE_BARS, -1), env.nScreenWidth);
    int zoom[2];
    section.List(IDS_KEY_SCALE_FACTOR, zoom, 2, 0);
    // The denominator is kept from being 0. A missing key gives 0/1, and a lone "2" gives 2/1.
    settings.zoom = CZoomRatio(zoom[0], zoom[1] == 0 ? 1 : zoom[1]);
    settings.bAntiAlias = section.Int(IDS_KEY_ANTI_ALIASING, 0);
    settings.bFastScreenUpdate = section.Int(IDS_KEY_FAST_SCREEN_UPDATE, 1);
    settings.bThumbnails = section.Int(IDS_KEY_THUMBNAILS, 0);
    settings.strScanner = section.Text(IDS_KEY_SCANNER, "");
    int resolution[2];
    // Each direction has its own default, so a lone "300" gives 300 by 200.
    section.List(IDS_KEY_SCANNER_RESOLUTION, resolution, 2, 200);
    settings.nScannerResX = resolution[0];
    settings.nScannerResY = resolution[1];
}

void CSettingsFile::LoadCleanup(CleanupOptions& cleanup)
{
    Section section(m_store, IDS_SECTION_CLEANUP);
    if (!section.IsLoaded())
        return;
    cleanup.bEraseColumns = section.Int(IDS_KEY_ERASE_COLUMNS, 1);
    cleanup.bCleanup = section.Int(IDS_KEY_CLEANUP, 1);
    cleanup.bCarefulCleanup = section.Int(IDS_KEY_CAREFUL_CLEANUP, 1);
    // Choice returns a string id, and subtracting the first id makes it an index. The CLEANUP_
    // constants must therefore follow the order of the string ids; SaveCleanup adds the same base
    // back.
    cleanup.nCleanupType =
        (int)(section.Choice(IDS_KEY_CLEANUP_TYPE, IDS_CLEANUP_LIGHT, IDS_CLEANUP_HEAVY, IDS_CLEANUP_MEDIUM) -
              IDS_CLEANUP_LIGHT);
    ClampCleanup(cleanup);
}

void CSettingsFile::LoadOcr(OcrOptions& ocr, const Environment& env)
{
    Section section(m_store, IDS_SECTION_OCR);
    if (!section.IsLoaded())
        return;
    // The ids are stored unshifted, unlike the cleanup type. The buffer sizes cut the file's text
    // to 48 characters here and to 23 for the language before it is compared.
    ocr.nFileFormat = (int)section.Choice(IDS_KEY_FILE_FORMAT, IDS_OCR_FORMAT_FIRST, IDS_OCR_FORMAT_LAST,
                                          IDS_OCR_FORMAT_FIRST, kFormatNameBuffer);
    ocr.nLanguage = (int)section.Choice(IDS_KEY_LANGUAGE, IDS_OCR_LANGUAGE_FIRST, IDS_OCR_LANGUAGE_LAST,
                                        IDS_OCR_LANGUAGE_US, kLanguageNameBuffer);
    ocr.bAutoDeskew = section.Int(IDS_KEY_AUTO_DESKEW, 1);
    ocr.bAutoImageFlip = section.Int(IDS_KEY_AUTO_IMAGE_FLIP, 1);
    ocr.bRetainTextAttributes = section.Int(IDS_KEY_RETAIN_ATTRIBUTES, 1);
    ocr.nColumnHandling = section.Int(IDS_KEY_COLUMN_HANDLING, 1);
    ocr.bUseOcrEditor = section.Int(IDS_KEY_USE_OCR_EDITOR, 1);
    // Missing corners of the editor window read as 0, not as -1 like those of the main window.
    ReadRect(section, IDS_KEY_OCR_EDITOR_POSITION, ocr.rcEditor, 0);
    ocr.bEditorBar = section.Int(IDS_KEY_OCR_BAR, 1);
    ocr.bEditorToolTips = section.Int(IDS_KEY_OCR_TOOL_TIPS, 1);
    ocr.bEditorLargeBar = ResolveLargeButtons(section.Int(IDS_KEY_OCR_LARGE_BAR, -1), env.nScreenWidth);
    ocr.bEditorStatusLine = section.Int(IDS_KEY_OCR_STATUS_LINE, 1);
    ocr.bDisplayFullPath = section.Int(IDS_KEY_DISPLAY_FULL_PATH, 0);
    ClampOcr(ocr);
}

void CSettingsFile::LoadAnnotation(AnnotationDefaults& annotation)
{
    Section section(m_store, IDS_SECTION_ANNOTATION);
    if (!section.IsLoaded())
        return;
    annotation.nLineWidth = section.Int(IDS_KEY_LINE_WIDTH, 1);
    annotation.crLine = section.Color(IDS_KEY_LINE_COLOR, RGB(0, 0, 0));
    annotation.crFill = section.Color(IDS_KEY_FILL_COLOR, RGB(255, 255, 255));
    // The file says whether to fill and draw lines, while the block says whether not to, so both
    // are turned round. With the keys missing, bNoFill is TRUE and bNoLine is FALSE.
    annotation.bNoFill = section.Int(IDS_KEY_FILL_OBJECTS, 0) == 0;
    annotation.bNoLine = section.Int(IDS_KEY_NULL_LINE, 1) == 0;

    LOGFONT& lf = annotation.lfFont;
    // Clearing the whole structure also terminates the face name, since the copy below brings no
    // terminator and fills at most 31 of the 32 places. lfHeight stays 0; the size is kept in
    // nPointSize.
    memset(&lf, 0, sizeof lf);
    CString face = section.Text(IDS_KEY_FONT, "Arial").Left(kMaxFaceName);
    memcpy(lf.lfFaceName, (LPCTSTR)face, face.GetLength() * sizeof(TCHAR));
    annotation.nPointSize = section.Int(IDS_KEY_FONT_SIZE, 12);
    // Any nonzero value gives weight 700 and zero gives 400, the usual bold and normal weights.
    // SaveAnnotation recognises bold by exactly 700.
    lf.lfWeight = section.Int(IDS_KEY_BOLD, 0) != 0 ? 700 : 400;
    lf.lfItalic = (BYTE)section.Int(IDS_KEY_ITALIC, 0);
    lf.lfUnderline = (BYTE)section.Int(IDS_KEY_UNDERLINE, 0);
    lf.lfStrikeOut = (BYTE)section.Int(IDS_KEY_STRIKEOUT, 0);

    annotation.crText = section.Color(IDS_KEY_TEXT_COLOR, RGB(0, 0, 0));
    // An index made from the string id, as for the cleanup type, so the BITMAP_SIZING_ constants
    // must keep the order of the ids.
    annotation.nBitmapSizing =
        (int)(section.Choice(IDS_KEY_BITMAP_SIZING, IDS_BITMAP_SIZING_DEFAULT, IDS_BITMAP_SIZING_FIT,
                             IDS_BITMAP_SIZING_DEFAULT) -
              IDS_BITMAP_SIZING_DEFAULT);
    annotation.crTransparent = section.Color(IDS_KEY_TRANSPARENT_COLOR, RGB(255, 255, 255));
    annotation.bTransparentBitmap = section.Int(IDS_KEY_TRANSPARENT_BITMAP, 0);
    // "NotFound" stands for a missing key, which gives yellow.
    CString highlight = section.Text(IDS_KEY_HIGHLIGHT_COLOR, "NotFound");
    // Components missing from a stored value also come from yellow: "0" gives 0,255,0.
    annotation.crHighlight =
        highlight == "NotFound" ? RGB(255, 255, 0) : ParseColor(highlight, RGB(255, 255, 0));
    annotation.bReverseHighlight = section.Int(IDS_KEY_REVERSE_HIGHLIGHT, 0);
    // Runs last because the line width was taken from the file unchecked.
    ClampAnnotation(annotation);
}

void CSettingsFile::Save(const ViewerSettings& settings)
{
    SaveViewer(settings);
    SaveOcr(settings.ocr);
    SaveCleanup(settings.cleanup);
    SaveAnnotation(settings.annotation);
}

void CSettingsFile::SaveViewer(const ViewerSettings& settings)
{
    Section section(m_store, IDS_SECTION_VIEWER);
    if (!section.IsLoaded())
        return;
    // Only the maximized state is kept. A minimized window is written as 0, together with its
    // normal rectangle.
    section.WriteInt(IDS_KEY_MAXIMIZED, settings.placement.showCmd == SW_SHOWMAXIMIZED ? 1 : 0);
    WriteRect(section, IDS_KEY_POSITION, settings.placement.rcNormalPosition);
    section.WriteInt(IDS_KEY_ANNOTATION_BAR, settings.bars.bAnnotationBar);
    section.WriteInt(IDS_KEY_TOOL_TIPS, settings.bars.bToolTips);
    // The resolved value is written, not -1, so after the first save the screen width no longer
    // decides.
    section.WriteInt(IDS_KEY_LARGE_BARS, settings.bars.bLargeButtons);
    // Numerator first, as LoadViewer expects: a zoom of 3/2 is written as "3,2".
    int zoom[2] = { settings.zoom.m_nNum, settings.zoom.m_nDen };
    section.WriteList(IDS_KEY_SCALE_FACTOR, zoom, 2);
    section.WriteInt(IDS_KEY_ANTI_ALIASING, settings.bAntiAlias);
    section.WriteInt(IDS_KEY_FAST_SCREEN_UPDATE, settings.bFastScreenUpdate);
    section.WriteInt(IDS_KEY_THUMBNAILS, settings.bThumbnails);
    section.WriteText(IDS_KEY_SCANNER, settings.strScanner);
    int resolution[2] = { settings.nScannerResX, settings.nScannerResY };
    section.WriteList(IDS_KEY_SCANNER_RESOLUTION, resolution, 2);
}

void CSettingsFile::SaveCleanup(const CleanupOptions& cleanup)
{
    Section section(m_store, IDS_SECTION_CLEANUP);
    if (!section.IsLoaded())
        return;
    section.WriteInt(IDS_KEY_ERASE_COLUMNS, cleanup.bEraseColumns);
    section.WriteInt(IDS_KEY_CLEANUP, cleanup.bCleanup);
    section.WriteInt(IDS_KEY_CAREFUL_CLEANUP, cleanup.bCarefulCleanup);
    // Turns the index back into a string id. An index of -1 lands just below the first id and is
    // refused by WriteChoice.
    section.WriteChoice(IDS_KEY_CLEANUP_TYPE, IDS_CLEANUP_LIGHT + cleanup.nCleanupType, IDS_CLEANUP_LIGHT,
                        IDS_CLEANUP_HEAVY);
}

void CSettingsFile::SaveOcr(const OcrOptions& ocr)
{
    Section section(m_store, IDS_SECTION_OCR);
    if (!section.IsLoaded())
        return;
    // No base is added, since these fields already hold string ids. A negative value becomes a
    // very large unsigned one and fails the range check.
    section.WriteChoice(IDS_KEY_FILE_FORMAT, ocr.nFileFormat, IDS_OCR_FORMAT_FIRST, IDS_OCR_FORMAT_LAST);
    section.WriteChoice(IDS_KEY_LANGUAGE, ocr.nLanguage, IDS_OCR_LANGUAGE_FIRST, IDS_OCR_LANGUAGE_LAST);
    section.WriteInt(IDS_KEY_AUTO_DESKEW, ocr.bAutoDeskew);
    section.WriteInt(IDS_KEY_AUTO_IMAGE_FLIP, ocr.bAutoImageFlip);
    section.WriteInt(IDS_KEY_RETAIN_ATTRIBUTES, ocr.bRetainTextAttributes);
    section.WriteInt(IDS_KEY_COLUMN_HANDLING, ocr.nColumnHandling);
    section.WriteInt(IDS_KEY_USE_OCR_EDITOR, ocr.bUseOcrEditor);
    WriteRect(section, IDS_KEY_OCR_EDITOR_POSITION, ocr.rcEditor);
    section.WriteInt(IDS_KEY_OCR_BAR, ocr.bEditorBar);
    section.WriteInt(IDS_KEY_OCR_TOOL_TIPS, ocr.bEditorToolTips);
    section.WriteInt(IDS_KEY_OCR_LARGE_BAR, ocr.bEditorLargeBar);
    section.WriteInt(IDS_KEY_OCR_STATUS_LINE, ocr.bEditorStatusLine);
    section.WriteInt(IDS_KEY_DISPLAY_FULL_PATH, ocr.bDisplayFullPath);
}

void CSettingsFile::SaveAnnotation(const AnnotationDefaults& annotation)
{
    Section section(m_store, IDS_SECTION_ANNOTATION);
    if (!section.IsLoaded())
        return;
    section.WriteInt(IDS_KEY_LINE_WIDTH, annotation.nLineWidth);
    section.WriteColor(IDS_KEY_LINE_COLOR, annotation.crLine);
    section.WriteColor(IDS_KEY_FILL_COLOR, annotation.crFill);
    // Turned round again to match LoadAnnotation: bNoFill is written as 0 and a filled object as
    // 1.
    section.WriteInt(IDS_KEY_FILL_OBJECTS, annotation.bNoFill ? 0 : 1);
    section.WriteInt(IDS_KEY_NULL_LINE, annotation.bNoLine ? 0 : 1);
    const LOGFONT& lf = annotation.lfFont;
    // The face name need not be terminated in a block handed back by a caller.
    CString face(lf.lfFaceName, (int)strnlen(lf.lfFaceName, LF_FACESIZE));
    section.WriteText(IDS_KEY_FONT, face);
    section.WriteInt(IDS_KEY_FONT_SIZE, annotation.nPointSize);
    // Other weights count as not bold: 600 is written as 0 and comes back as 400.
    section.WriteInt(IDS_KEY_BOLD, lf.lfWeight == 700 ? 1 : 0);
    section.WriteInt(IDS_KEY_ITALIC, lf.lfItalic);
    section.WriteInt(IDS_KEY_UNDERLINE, lf.lfUnderline);
    section.WriteInt(IDS_KEY_STRIKEOUT, lf.lfStrikeOut);
    section.WriteColor(IDS_KEY_TEXT_COLOR, annotation.crText);
    section.WriteChoice(IDS_KEY_BITMAP_SIZING, IDS_BITMAP_SIZING_DEFAULT + annotation.nBitmapSizing,
                        IDS_BITMAP_SIZING_DEFAULT, IDS_BITMAP_SIZING_FIT);
    section.WriteColor(IDS_KEY_TRANSPARENT_COLOR, annotation.crTransparent);
    section.WriteInt(IDS_KEY_TRANSPARENT_BITMAP, annotation.bTransparentBitmap);
    // Written as three numbers, so once saved the key no longer takes the "NotFound" path in
    // LoadAnnotation.
    section.WriteColor(IDS_KEY_HIGHLIGHT_COLOR, annotation.crHighlight);
    section.WriteInt(IDS_KEY_REVERSE_HIGHLIGHT, annotation.bReverseHighlight);
}
