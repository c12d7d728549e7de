#include "FontTableBuilder.h"

#include "FontTable.h"

#include <cstring>

FontTableBuilder::FontTableBuilder(ClientFontEntry* table, int capacity)
    : table(table), capacity(capacity), families(0), front(0), back(capacity), count(0)
{
}

bool FontTableBuilder::AddFamily(const LOGFONT& font)
{
    if (front >= capacity)
        return false;
    std::memset(&table[front], 0, sizeof table[front]);
    table[front].font = font;
    ++front;
    ++families;
    return front < capacity;
}

// Stops exactly when the back end meets the family's record: the first font
// may take that record's place, never one below it.
bool FontTableBuilder::AddFont(const LOGFONT& font, DWORD fontType)
{
    if (back <= front)
        return false;
    --back;
    ++count;
    ClientFontEntry& entry = table[back];
    entry.font = font;
    entry.fontType = fontType;
    entry.id = FontIdentifier(font);
    return back > front;
}

WORD FontTableBuilder::Finish()
{
    if (count >= 1 && count <= capacity - 1)
        std::memmove(table, table + back, count * sizeof(ClientFontEntry));
    return (WORD)count;
}
