// CRC-16 of the framed link: reflected polynomial 0xA001, initial value 0,
// no final XOR (check value over "123456789" is 0xBB3D).
#pragma once

#include "WinTypes.h"

WORD Crc16Update(const BYTE* data, int length, WORD crc);
