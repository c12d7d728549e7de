// The settings blocks of the fax viewer: what DV4.INI holds for the viewer,
// kept by the application object and handed out as copies to the view, the
// frame, the document and the dialogs. Fields are in the order the blocks
// have always had; int and BOOL are 32 bits, colours are 0x00bbggrr.
#pragma once

#include "Framework.h"
#include "ZoomRatio.h"

// The frame's bars.
struct BarFlags
{
    BOOL bAnnotationBar;    // the Annotation Toolbar is shown
    BOOL bToolTips;
    BOOL bLargeButtons;
};

// The defaults that new annotation objects get.
struct AnnotationDefaults
{
    int nReserved;          // never read
    int nLineWidth;
    COLORREF crLine;
    COLORREF crFill;
    BOOL bNoFill;
    BOOL bNoLine;
    LOGFONT lfFont;         // face name, weight, italic, underline, strike-out; the rest 0
    int nPointSize;
    COLORREF crText;
    int nBitmapSizing;      // BITMAP_SIZING_*
    BOOL bTransparentBitmap;
    COLORREF crTransparent;
    COLORREF crHighlight;
    BOOL bReverseHighlight; // highlighter drawn over the text rather than the background
};

enum
{
    BITMAP_SIZING_DEFAULT = 0,
    BITMAP_SIZING_PROPORTIONAL = 1,
    BITMAP_SIZING_FIT = 2,
};

// The Fax Cleanup dialog's options.
struct CleanupOptions
{
    BOOL bEraseColumns;
    BOOL bCleanup;
    int nCleanupType;       // CLEANUP_*
    BOOL bCarefulCleanup;
};

enum
{
    CLEANUP_LIGHT = 0,
    CLEANUP_MEDIUM = 1,
    CLEANUP_HEAVY = 2,
};

// The recognition options.
struct OcrOptions
{
    int nFileFormat;        // string id of the output format's name, 10662-10688
    int nLanguage;          // string id of the language's name, 10800-10812
    BOOL bAutoDeskew;
    BOOL bAutoImageFlip;
    BOOL bRetainTextAttributes;
    int nColumnHandling;    // 1 automatic, 2 single column, 3 multiple columns
    BOOL bUseOcrEditor;
    RECT rcEditor;          // the OCR editor's position
    BOOL bEditorBar;
    BOOL bEditorLargeBar;
    BOOL bEditorToolTips;
    BOOL bEditorStatusLine;
    BOOL bDisplayFullPath;
};

static_assert(sizeof(BarFlags) == 12, "three flags");
static_assert(sizeof(AnnotationDefaults) == 112, "fourteen fields with a 60-byte LOGFONT");
static_assert(sizeof(CleanupOptions) == 16, "four fields");
static_assert(sizeof(OcrOptions) == 64, "sixteen ints");

// Everything LoadSettings reads and SaveSettings writes. Construction gives
// the application's values before any settings are read (blocks zeroed,
// zoom 0/1), which is also what a run without a frame keeps.
struct ViewerSettings
{
    ViewerSettings();

    BOOL bAntiAlias;
    CString strScanner;
    int nScannerResX;       // dots per inch
    int nScannerResY;
    BOOL bFastScreenUpdate;
    BarFlags bars;
    AnnotationDefaults annotation;
    CleanupOptions cleanup;
    OcrOptions ocr;
    CZoomRatio zoom;        // 0/1: fit the first page's width
    WINDOWPLACEMENT placement;
    BOOL bThumbnails;
};
