// The Windows base types. On Windows they are simply windows.h; the native
// build gets the same names with the same sizes, so that the portable code
// (codecs, containers, file formats, protocol) compiles unchanged in both.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
// DWORD and LONG are fixed at 32 bits because long has 64 on common 64-bit Unix systems, and the
// stored records below depend on the Windows size.
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int INT;
typedef short SHORT;
typedef unsigned short USHORT;
typedef char CHAR;
typedef char TCHAR;
typedef BYTE* LPBYTE;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* LPTSTR;
typedef const char* LPCTSTR;
typedef DWORD COLORREF;
// The pointer-sized types, and WPARAM, LPARAM and LRESULT built on them, can hold a pointer
// through a cast.
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef void* HANDLE;
typedef HANDLE HGLOBAL;
typedef HANDLE HINSTANCE;
typedef size_t SIZE_T;
typedef LONG SCODE;
typedef LONG HRESULT;
typedef UINT* PUINT;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef float FLOAT;

#define MAX_PATH 260

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#define _T(x) x
#define TEXT(x) x

// Both parts are masked before they are joined, so stray high bits in one cannot spill into the
// other: MAKEWORD(0x34, 0x12) is 0x1234.
#define MAKEWORD(lo, hi) ((WORD)(((BYTE)((lo) & 0xff)) | ((WORD)((BYTE)((hi) & 0xff))) << 8))
#define MAKELONG(lo, hi) ((LONG)(((WORD)((lo) & 0xffff)) | ((DWORD)((WORD)((hi) & 0xffff))) << 16))
#define LOWORD(l) ((WORD)((DWORD)(l) & 0xffff))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)((w) & 0xff))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xff))
// Red is the low byte and blue the third, so RGB(255, 128, 0) is 0x000080FF.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

struct POINT { LONG x; LONG y; };
struct SIZE { LONG cx; LONG cy; };
struct RECT { LONG left; LONG top; LONG right; LONG bottom; };
typedef POINT* LPPOINT;
typedef SIZE* LPSIZE;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

#define LF_FACESIZE 32
// Order and widths are a storage format: five LONGs take 20 bytes, eight BYTEs 8 and the face name
// 32, which makes 60 without padding.
struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTA LOGFONT;
static_assert(sizeof(LOGFONT) == 60, "LOGFONT is stored as 60 bytes");

// The stored structures of device-independent bitmaps.
#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
#define DIB_RGB_COLORS 0

// The two WORDs fill one 4-byte slot between 32-bit fields, so the 40 bytes hold no padding.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

// bmiColors is the first entry of a color table that runs on past the struct, so sizeof covers
// just one color.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;
typedef BITMAPINFO* LPBITMAPINFO;

// number * numerator / denominator with a 64-bit product, rounded half away
// from zero; -1 when the denominator is 0, as on Windows.
inline int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    int64_t product = (int64_t)number * numerator;
    // The sign is kept apart and the division done on magnitudes, so that adding half the divisor
    // rounds away from zero both ways: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 * 1 / 2 gives -4.
    bool negative = (product < 0) != (denominator < 0);
    uint64_t magnitude = product < 0 ? (uint64_t)(-product) : (uint64_t)product;
    uint64_t divisor = denominator < 0 ? (uint64_t)(-(int64_t)denominator) : (uint64_t)denominator;
    uint64_t quotient = (magnitude + divisor / 2) / divisor;
    // A negative result may reach 2147483648 in magnitude, a positive one 2147483647. Beyond that
    // the answer is -1, which a caller cannot tell from a true quotient of -1.
    if (quotient > 0x7fffffffu + (negative ? 1u : 0u))
        return -1;
    return negative ? (int)(-(int64_t)quotient) : (int)quotient;
}

inline BOOL PtInRect(const RECT* rect, POINT pt)
{
    // Left and top edges are inside, right and bottom outside, so rectangles that share an edge
    // have no point in common and one of zero width or height contains none.
    return pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top && pt.y < rect->bottom;
}

// A window's show state and positions, as the settings keep them.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
// Three UINTs, two POINTs and a RECT give 12 + 16 + 16 = 44 bytes.
struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

#endif

// These checks stand outside the platform branch, so they hold windows.h to the same sizes as the
// native types.
static_assert(sizeof(BITMAPINFOHEADER) == 40 && sizeof(RGBQUAD) == 4,
              "bitmaps are stored with these layouts");
static_assert(sizeof(WINDOWPLACEMENT) == 44, "the settings keep the 44-byte placement record");
static_assert(sizeof(BYTE) == 1 && sizeof(WORD) == 2 && sizeof(DWORD) == 4 && sizeof(LONG) == 4,
              "stored formats rely on these sizes");
