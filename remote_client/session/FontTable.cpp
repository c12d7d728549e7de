#include "FontTable.h"

#include <cstring>

int CALLBACK FontTableFamilyProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM context)
{
    return reinterpret_cast<FontTableBuilder*>(context)->AddFamily(*font) ? 1 : 0;
}

int CALLBACK FontTableFontProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD fontType, LPARAM context)
{
    return reinterpret_cast<FontTableBuilder*>(context)->AddFont(*font, fontType) ? 1 : 0;
}

WORD BuildFontTable(ClientFontEntry* table, int capacity)
{
    if (capacity <= 0)
        return 0;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return 0;
    FontTableBuilder builder(table, capacity);
    EnumFontFamiliesA(dc, nullptr, (FONTENUMPROCA)FontTableFamilyProc, (LPARAM)&builder);
    for (int family = builder.families - 1; family >= 0; --family) {
        // The family's record may be overwritten by its own fonts while the
        // enumeration runs: hand it a copy of the face name.
        char face[LF_FACESIZE + 1] = {};
        std::memcpy(face, table[family].font.lfFaceName, LF_FACESIZE);
        builder.StartFamily(family);
        EnumFontFamiliesA(dc, face, (FONTENUMPROCA)FontTableFontProc, (LPARAM)&builder);
    }
    DeleteDC(dc);
    return builder.Finish();
}
