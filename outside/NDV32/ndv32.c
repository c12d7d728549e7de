/*
 * Keeps the icons of a bar set in one growing global memory block, addressed by offset, and
 * answers the other two entries with fixed values whatever their arguments.
 */
#define NDV32_BUILD
#include "ndv32.h"

#include <string.h>

HICON WINAPI NdvDefaultIcon(void* barSet, int secondCommand)
{
    return LoadIconA(NULL, (LPCSTR)IDI_APPLICATION);
}

WORD WINAPI NdvStoreIcon(const BYTE* icon, WORD length, HGLOBAL* buffer, BYTE** bytes)
{
    /* The block's size serves as the offset of the new icon; GlobalSize may report more than was
       asked for, so gaps between icons are possible. */
    SIZE_T used = *buffer ? GlobalSize(*buffer) : 0;
    HGLOBAL grown;
    BYTE* locked;

    if (used > 0xFFFF)
        return NDV_NO_ICON_OFFSET;
    if (length == 0)
        return (WORD)used;
    if (*buffer) {
        /* Unlocked so that the block can move while growing; pointers into it from before are then
           stale. */
        GlobalUnlock(*buffer);
        grown = GlobalReAlloc(*buffer, used + length, GMEM_MOVEABLE | GMEM_ZEROINIT);
    } else {
        grown = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length);
    }
    if (grown == NULL) {
        if (*buffer)
            *bytes = (BYTE*)GlobalLock(*buffer);
        return NDV_NO_ICON_OFFSET;
    }
    locked = (BYTE*)GlobalLock(grown);
    memcpy(locked + used, icon, length);
    *buffer = grown;
    *bytes = locked;
    return (WORD)used;
}

DWORD WINAPI NdvButtonValue(void* barSet, void* buttonRecord)
{
    return 0;
}
