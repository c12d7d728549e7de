/* The cover sheet in memory: one global document with five dense arrays of
   objects, the templates for new text objects and the editor's state. */
#pragma once
#include "WinTypes.h"

/* Graphics handles as the document keeps them. The native tree has no
   graphics interface; there they are opaque pointers that nothing draws. */
#ifdef _WIN32
typedef HBITMAP DocBitmap;
typedef HPALETTE DocPalette;
typedef HENHMETAFILE DocMetafile;
typedef HWND DocWindow;
#else
typedef void* DocBitmap;
typedef void* DocPalette;
typedef void* DocMetafile;
typedef void* DocWindow;
#endif

#define MAX_COVER_OBJECTS 32
#define COVER_PATH_SIZE 260
#define TEXT_BLOCK_SIZE 1024
#define FACE_NAME_SIZE 32
#define LABEL_SIZE 50
#define SAMPLE_SIZE 100

#define PAGE_WIDTH_DOTS 1728
#define PAGE_WIDTH_THOUSANDTHS 8500
#define PAGE_HEIGHT_LETTER 2156
#define PAGE_HEIGHT_LEGAL 2744
#define PAGE_HEIGHT_A4 2292

/* Page size menu commands and the codes files and settings store. */
#define IDM_NEW 200
#define IDM_PAGE_LETTER 226
#define IDM_PAGE_LEGAL 227
#define IDM_PAGE_A4 228
#define IDM_VARTEXT_FIRST 215
#define PAGE_CODE_LETTER 250
#define PAGE_CODE_LEGAL 251
#define PAGE_CODE_A4 252

/* Strings the document and the file code show or store. */
#define IDS_CAPTION 1516
#define IDS_UNTITLED 1517
#define IDS_OBJECT_LIMIT 1551
#define IDS_CANT_CREATE 1558
#define IDS_WRITE_ERROR 1559
#define IDS_DEFAULT_NOTES 1579
#define IDS_SIGNATURE 1580
#define IDS_VARTEXT_LABEL 1600
#define IDS_VARTEXT_SAMPLE 1620
#define IDS_VARTEXT_NAME 1650

enum ObjectKind {
    OBJECT_NONE = 0,
    OBJECT_BITMAP = 1,
    OBJECT_TEXT = 2,
    OBJECT_METAFILE = 3,
    OBJECT_VARTEXT = 4,
    OBJECT_BOX = 5
};

enum VarTextType {
    VTT_RECIPIENT_NAME = 0,
    VTT_RECIPIENT_COMPANY = 1,
    VTT_RECIPIENT_FAX = 2,
    VTT_SENDER_NAME = 3,
    VTT_SENDER_COMPANY = 4,
    VTT_SENDER_FAX = 5,
    VTT_SENDER_VOICE = 6,
    VTT_TIME = 7,
    VTT_DATE = 8,
    VTT_NOTES = 9,
    VTT_TOTAL_PAGES = 10,
    VTT_TYPE_COUNT = 11
};

/* Layout flags of texts and variable texts. */
enum CvrTextFlags {
    CTF_HALIGN_MASK = 0x0003,
    CTF_LEFT = 0x0000,
    CTF_CENTER = 0x0001,
    CTF_RIGHT = 0x0002,
    CTF_VALIGN_MASK = 0x000C,
    CTF_TOP = 0x0000,
    CTF_VCENTER = 0x0004,
    CTF_BOTTOM = 0x0008,
    CTF_WORDWRAP = 0x0100,
    CTF_WRAP_MASK = 0xFF00   /* any bit of the high byte asks for word wrap */
};

#define BORDER_NONE 0
#define BORDER_ROUND 1
#define BORDER_SQUARE 2
#define VARTEXT_BORDER_STYLE 0x0F
#define VARTEXT_LABEL_HIDDEN 0x10

#define SIZING_NATURAL 0
#define SIZING_PROPORTIONAL 1
#define SIZING_STRETCH 2

struct BitmapObject {
    DocBitmap bitmap;
    DocPalette palette;
    RECT displayRect;
    RECT pageRect;
    char path[COVER_PATH_SIZE];
    BYTE loaded;
    BYTE sizing;
};

struct MetafileObject {
    DocMetafile metafile;
    RECT displayRect;
    RECT pageRect;
    RECT frameRect;
    char path[COVER_PATH_SIZE];
    BYTE loaded;
    BYTE sizing;
};

struct BoxObject {
    RECT displayRect;
    RECT pageRect;
    BYTE lineWidth;
    BYTE corners;
};

struct TextObject {
    char* text;          /* locked view of textBlock, TEXT_BLOCK_SIZE bytes */
    HGLOBAL textBlock;
    RECT displayRect;
    RECT pageRect;
    BYTE border;
    BYTE borderWidth;
    char faceName[FACE_NAME_SIZE];
    LONG weight;
    BYTE charSet;
    BYTE italic;
    BYTE strikeout;
    BYTE underline;
    short pointSize;
    WORD flags;
    COLORREF colour;
};

struct VarTextObject {
    char label[LABEL_SIZE];
    char sample[SAMPLE_SIZE];
    RECT displayRect;
    RECT pageRect;
    BYTE border;
    BYTE borderWidth;
    short type;
    char faceName[FACE_NAME_SIZE];
    WORD weight;
    BYTE charSet;
    BYTE italic;
    BYTE underline;
    BYTE strikeout;
    short pointSize;
    WORD flags;
    COLORREF colour;
};

struct CoverSheetDoc {
    BitmapObject bitmaps[MAX_COVER_OBJECTS];
    MetafileObject metafiles[MAX_COVER_OBJECTS];
    BoxObject boxes[MAX_COVER_OBJECTS];
    TextObject texts[MAX_COVER_OBJECTS];
    VarTextObject varTexts[MAX_COVER_OBJECTS];
    int pageWidth;
    int pageHeight;
    int displayWidth;
    int displayHeight;
    int pageWidthThousandths;
    int zoom;             /* display pixels per 1000 page dots */
    double fontScale;
    int pageMenuId;
    int boxCount;
    int bitmapCount;
    int metafileCount;
    int textCount;
    int varTextCount;
};

/* The first 66 bytes of a cover sheet file, kept while the document is open. */
#define CVR_NOTES_SIZE 50
#define CVR_SIGNATURE_SIZE 14
struct CvrHeader {
    char notes[CVR_NOTES_SIZE];
    char signature[CVR_SIGNATURE_SIZE];
    WORD flag;
};
static_assert(sizeof(CvrHeader) == 66, "the header is stored as 66 bytes");

struct EditorState {
    BOOL selected;
    int selectionKind;          /* ObjectKind */
    int selectionIndex;
    int placementMode;          /* 0 or the ObjectKind the next click places */
    int placementVarTextType;
    BOOL clean;
    BOOL hasName;
    BOOL olderFile;
    char filePath[COVER_PATH_SIZE];
    char fileName[COVER_PATH_SIZE];
    char savedPath[COVER_PATH_SIZE];
    char savedName[COVER_PATH_SIZE];
    CvrHeader header;
};

extern CoverSheetDoc g_CoverSheet;
extern EditorState g_Editor;
extern TextObject TextTemplate;
extern VarTextObject VarTextTemplate;

/* Releases every handle and text block and zeroes all slots and counts. */
void FreeCoverSheetObjects(CoverSheetDoc* doc);
/* Copies the template into the slot with a fresh text block holding `text`;
   0 when the block cannot be had (the slot is then left empty). */
int InitTextObject(const TextObject* textTemplate, TextObject* slot, const char* text);
void CopyVarTextObject(const VarTextObject* source, VarTextObject* slot);

/* Page dots <-> display pixels for `count` points (a RECT is two points). */
void DisplayToDots(POINT* points, int count, const CoverSheetDoc* doc);
void DotsToDisplay(POINT* points, int count, const CoverSheetDoc* doc);
void RecomputeDisplayRects(CoverSheetDoc* doc);

int PageCodeToMenuId(int pageCode);
int MenuIdToPageCode(int menuId);
int PageHeightForMenuId(int menuId);
/* Dots across the page over the whole pixels of 8.5 screen inches. */
double FontScale(int pageWidthDots, int screenPixelsPerInchX);

/* Count of objects in use of a kind, or -1 for an unknown kind. */
int ObjectCount(const CoverSheetDoc* doc, int kind);
/* 1 when one more object of the kind fits; else shows message 1551, 0. */
int CheckObjectLimit(const CoverSheetDoc* doc, int kind);
/* Removes the object, closing the gap; clears the selection and the clean
   flag. 0 when kind or index does not name an object in use. */
int DeleteCoverSheetObject(CoverSheetDoc* doc, EditorState* state, int kind, int index);
/* Deletes the editor's selected object of the global document. */
int DeleteSelectedObject(void);

/* Start-up: an empty document of the given page size named "untitled",
   clean, with empty notes and the current signature; the templates get
   their fixed seeds. */
void InitCoverSheetEditor(int pageMenuId);
/* New: an empty document with the default notes and current signature,
   no name and no saved path (the save prompt comes first, from the caller). */
void NewCoverSheet(void);
/* Changes the page size; the document stays clean if it was. */
void SetCoverSheetPageSize(CoverSheetDoc* doc, int pageMenuId);
/* Seeds of the templates that the settings do not give: borders, border
   widths, layout and colour. */
void SeedTemplates(TextObject* text, VarTextObject* varText);
/* The label, sample and type of variable text `type` (0 to 10). */
void SetVarTextType(VarTextObject* object, int type);
