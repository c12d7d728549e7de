// CRC-32 used for font ids and cursor signatures: reflected polynomial
// 0xEDB88320, initial value 0 and no final XOR (so "123456789" gives
// 0x2DFD2D88, not the familiar 0xCBF43926).
#pragma once

#include "WinTypes.h"

DWORD Crc32Update(const BYTE* data, int length, DWORD crc);

// An id of 0 means "no id" on the wire; a CRC of 0 is sent as 0xFFFFFFFF.
inline DWORD NonZeroId(DWORD crc) { return crc ? crc : 0xFFFFFFFFu; }
