// One display order of the host's screen stream, decoded. The host sends
// its screen as orders back to back in the payload of screen-data records:
// the first byte's low nibble is the order class (0-11), its high nibble a
// subtype code (classes 0, 1, 8, 9) or flag bits (the others). Coordinates
// are host screen pixels. Variable parts (bits, characters, points) point
// into the buffer being decoded or into the decoder's own storage and stay
// valid until the next order is decoded.
#pragma once

#include "WinTypes.h"

#include <cstddef>

enum class OrderType {
    DefineCursor,     // 0x00
    DefineBrush,      // 0x10
    DefineGlyphCache, // 0x20
    DefineFont,       // 0x30
    LoadGlyph,        // 0x40, 0xA0
    SetPalette,       // 0x50
    LoadColorTable,   // 0x60
    SetTableValue,    // 0x70
    DefinePen,        // 0x80
    SetBrushOrigin,   // 0x90
    HostScreen,       // class 1
    RopBlt,           // 2
    Frame,            // 3
    Text,             // 4
    Pointer,          // 5
    Primitive,        // 6
    Pixel,            // 7
    SaveBits,         // 0x08
    RestoreBits,      // 0x18
    DiscardBits,      // 0x28
    OtherBits,        // other class-8 codes: one byte, nothing done
    SelectCursor,     // 0x09
    SelectBrush,      // 0x19
    Dib,              // 10
    OpaqueRect,       // 11
};

// Why a buffer of orders stopped before its end.
enum class OrderFault {
    None,
    Truncated,          // the buffer ends inside an order
    UnknownOrder,       // class 12-15, or a subtype with no meaning
    SlotOutOfRange,     // pen, font, glyph cache or attribute set number
    NoGlyphCache,       // a glyph for a cache slot never defined
    BadLength,          // a font definition length outside 18-50
    BadStyle,           // a brush style or pattern format with no meaning
    BadColourRun,       // palette or colour table words past their table
    ObjectTooLarge,     // a cursor past its buffers
    BadGeometry,        // a host screen of zero width or height
    BadKind,            // a primitive kind outside the table
    TooManyPoints,      // a primitive of more than 512 points
    BadBitmap,          // bits that the cache, the work buffer or their width refuse
    FontIndex,          // a local font index past the client's font table
    NoSurface,          // a bitmap of the host's size could not be made
    GlyphBlockFull,     // a glyph that its cache block cannot take
};
const char* OrderFaultText(OrderFault fault);

struct OrderPoint {
    int x, y;
};
struct OrderRect {
    int left, top, right, bottom;
};
struct OrderSegment {
    int x1, x2;   // x2 excluded
};
// Segments drawn on `repeat` consecutive rows from `row`.
struct SegmentGroup {
    int row;
    int repeat;
    int firstSegment;
    int segmentCount;
};

struct CursorOrder {
    int slot;           // 1-64 (others arrive as 1)
    int hotX, hotY, width, height;
    int maskRowBytes, planes, bitsPerPixel;
    int imageRowBytes;  // (planes x width x min(bits, 8) + 7) / 8
    const BYTE* mask;   // height x maskRowBytes
    const BYTE* image;  // height x imageRowBytes
};

enum BrushStyle { kBrushSolid = 0, kBrushHollow = 1, kBrushHatched = 2, kBrushPattern = 3 };

struct BrushOrder {
    int slot;           // 0-63 (others arrive as 0)
    int style;
    BYTE colour, hatchStyle, hatchBackground;
    BYTE format;        // pattern's pixel format code
    const BYTE* pattern;
    int patternBytes;
};

struct GlyphCacheOrder {
    int slot;
    WORD flags, kept;
    int cellHeight, ascent;
    BYTE breakChar, defaultChar;
};

struct FontOrder {
    int slot;
    LOGFONT font;       // face name always terminated
};

struct GlyphOrder {
    int slot;
    BYTE ch;
    short advance;
    short xOffset, y;
    int width, height;
    const BYTE* bits;
    int bitsSize;
};

struct PaletteOrder {
    int first, count;
    const BYTE* rgb;    // count x (red, green, blue)
};

struct ColorTableOrder {
    int first, count;
    const BYTE* words;  // count little-endian words
};

struct TableValueOrder {
    int set;
    BYTE mix, bkMode, bkIndex, textIndex;
};

struct PenOrder {
    int slot;
    BYTE style, colour;
    int width;
};

struct RopBltOrder {
    DWORD rop;
    int attributeSet;
    int x, y, width, height;
    bool hatchBackground;
    bool hasSource;     // source rectangle (the shadow, unless bits follow)
    int sx, sy;
    bool hasBits;       // source is a bitmap carried by the order or cached
    BYTE format;
    int rowBytes;
    LONG cacheOffset;
    const BYTE* bits;   // present when cacheOffset >= 0
    int bitsSize;
};

struct FrameOrder {
    DWORD rop;
    int attributeSet;
    int bandHeight, bandWidth;
    OrderRect rect;
    bool hasClip;
    OrderRect clip;
    bool clipToOwn;
};

enum OpaqueRectSource { kOpaqueNone, kOpaqueGiven, kOpaqueClip, kOpaqueLast };

struct TextOrder {
    BYTE options;
    bool opaqueBackground;
    int x, y, count;
    int fontIndex;      // -1 when the order names none
    int bkIndex;        // -1 when none follows
    int textIndex;      // -1 when none follows
    int charExtra, breakCount, breakExtra;
    bool hasClip;
    OrderRect clip;
    int opaqueSource;
    OrderRect opaqueRect;
    const BYTE* chars;
    const int* advances;   // null unless options & 0x40
};

enum PrimitiveKind {
    kPrimArc = 3, kPrimRowSegments = 4, kPrimSegmentGroups = 5, kPrimRectangle = 6,
    kPrimEllipse = 7, kPrimPolyline = 18, kPrimPolygonWinding = 20, kPrimPolygonAlternate = 22,
    kPrimPie = 23, kPrimChord = 39, kPrimEllipse2 = 55, kPrimRoundRect = 72,
};

struct PrimitiveOrder {
    BYTE flags;
    int kind;
    bool variant;
    int attributeSet;
    int count;
    int penSlot;        // -1 when none follows
    bool hatchBackground;
    bool hasClip;
    OrderRect clip;
    bool drawClipped;
    bool drawsNothing;  // a count too small for the kind
    // kind 4
    int row;
    // kinds 4 and 5
    const OrderSegment* segments;
    int segmentCount;
    const SegmentGroup* groups;
    int groupCount;
    // other kinds
    const OrderPoint* points;
    int pointCount;
};

struct PixelOrder {
    int mix;            // 1 black .. 16 white
    int x, y;
    BYTE colour;
};

struct SaveBitsOrder {
    int x, y, width, height;
};

struct DibOrder {
    int x, y, width, height, sx, sy;
    int bitsPerPixel;
    BYTE compression;
    int rowBytes;
    LONG cacheOffset;
    const BYTE* bits;   // height x rowBytes, present when cacheOffset >= 0
    int bitsSize;
};

struct OpaqueRectOrder {
    int colour;         // -1 when none follows
    OrderRect rect;
};

struct DisplayOrder {
    OrderType type;
    BYTE code;
    size_t offset;      // of the code byte in the buffer
    size_t length;
    union {
        CursorOrder cursor;
        BrushOrder brush;
        GlyphCacheOrder glyphCache;
        FontOrder font;
        GlyphOrder glyph;
        PaletteOrder palette;
        ColorTableOrder colorTable;
        TableValueOrder tableValue;
        PenOrder pen;
        struct { int x, y; } brushOrigin;
        WORD hostScreen[6];
        RopBltOrder ropBlt;
        FrameOrder frame;
        TextOrder text;
        OrderPoint pointer;
        PrimitiveOrder primitive;
        PixelOrder pixel;
        SaveBitsOrder saveBits;
        int slot;       // select cursor, select brush
        DibOrder dib;
        OpaqueRectOrder opaqueRect;
    };
};

// Pixel format codes: bits per pixel x 2 + (planes & 1).
enum PixelFormat : BYTE {
    kFormatPlanar4 = 2, kFormatMono = 3, kFormat4 = 9, kFormat8 = 17,
    kFormat16 = 33, kFormat24 = 49, kFormat32 = 65,
};

// The ternary raster operation of index r (0-255).
DWORD TernaryRop(int index);
// The pattern operation of mix modes 1-16 (0 gives 0).
DWORD MixPatternRop(int mix);
