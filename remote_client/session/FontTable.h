// The fonts and standard cursors this computer has, told to the host at
// logon so that it can name them instead of sending their images.
#pragma once

#include "WinTypes.h"

#pragma pack(push, 1)
struct ClientFontEntry {
    LOGFONT font;      // as the system enumerated it
    DWORD fontType;    // bit 4: TrueType
    DWORD id;          // CRC-32 of the normalised description; never 0
};
#pragma pack(pop)
static_assert(sizeof(ClientFontEntry) == 68, "font entries are 68 bytes");

constexpr int kFontTableCapacity = 176;
constexpr int kStandardCursorCount = 15;
constexpr int kCursorListCapacity = 64;

// The identifier of a font: CRC-32 over the 18-byte normalised description
// (precisions and quality fixed) and the face name up to its zero, at most 32.
DWORD FontIdentifier(const LOGFONT& font);

// The signature of a standard cursor from the system's description of its
// image: the 12-byte header, then the AND mask and colour image cut to 1152
// bytes together.
WORD CursorSignature(const BYTE header[12], const BYTE* bits, int bitsLength);

// The table is filled from both ends: family records from the front, their
// fonts from the back, then moved to the start. The enumeration calls these.
struct FontTableBuilder {
    ClientFontEntry* table;
    int capacity;
    int families;
    int front;
    int back;
    int count;

    FontTableBuilder(ClientFontEntry* table, int capacity);
    bool AddFamily(const LOGFONT& font);               // false: stop enumerating
    bool AddFont(const LOGFONT& font, DWORD fontType); // false: stop enumerating
    void StartFamily(int family) { front = family; }
    WORD Finish();
};

#ifdef _WIN32
WORD BuildFontTable(ClientFontEntry* table, int capacity);
int CALLBACK FontTableFamilyProc(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD fontType,
                                 LPARAM context);
int CALLBACK FontTableFontProc(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD fontType,
                               LPARAM context);
WORD BuildCursorSignatures(HCURSOR* handles, WORD* signatures, int capacity);
// The same, with the platform given: on NT the list is empty.
WORD BuildCursorSignaturesFor(bool windowsNt, HCURSOR* handles, WORD* signatures, int capacity);
#endif
