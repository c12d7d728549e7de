/*
 * Computes a CRC-32 one byte per step from a table that a static object's constructor fills.
 */
#include "Crc32.h"

namespace {

struct Crc32Table {
    DWORD entry[256];
    Crc32Table()
    {
        for (DWORD i = 0; i < 256; ++i) {
            DWORD value = i;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
            entry[i] = value;
        }
    }
};

const Crc32Table kCrc32Table;

} // namespace

// A length of 0 returns crc unchanged, so empty pieces do no harm.
DWORD Crc32Update(const BYTE* data, int length, DWORD crc)
{
    for (int i = 0; i < length; ++i)
        crc = (crc >> 8) ^ kCrc32Table.entry[(crc ^ data[i]) & 0xFF];
    return crc;
}
