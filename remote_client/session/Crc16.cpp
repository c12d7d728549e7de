/*
 * Computes a CRC-16 one byte per step from a 256-entry table, filled once by a static object's
 * constructor.
 */
#include "Crc16.h"

namespace {

struct Crc16Table {
    WORD entry[256];
    Crc16Table()
    {
        for (int i = 0; i < 256; ++i) {
            WORD value = (WORD)i;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 1) ? (WORD)((value >> 1) ^ 0xA001) : (WORD)(value >> 1);
            entry[i] = value;
        }
    }
};

const Crc16Table kCrc16Table;

} // namespace

// Pass the previous result as crc to continue over the next piece of data.
WORD Crc16Update(const BYTE* data, int length, WORD crc)
{
    for (int i = 0; i < length; ++i)
        crc = (WORD)((crc >> 8) ^ kCrc16Table.entry[(crc ^ data[i]) & 0xFF]);
    return crc;
}
