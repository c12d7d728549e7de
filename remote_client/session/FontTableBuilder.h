// Fills the local font table from both ends: family records from the front,
// their fonts from the back, then moved to the start. The enumeration calls it.
#pragma once

#include "ClientFontEntry.h"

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
