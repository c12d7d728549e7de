// One font of the local font table, 68 bytes as the host is told them.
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
