// A second program that opens an address book while another one holds it:
// what it could do comes back as its exit code (bit 0 open, bit 1 read-only,
// bit 2 an append was refused, bits 4 and up the number of entries read).
#include "AddrBookEntry.h"
#include "AddrBookFile.h"

#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 0x100;
    CAddrBookFile book;
    int result = 0;
    if (book.Open(argv[1]))
        result |= 1;
    if (book.IsReadOnly())
        result |= 2;
    AddrBookEntry entry;
    ClearEntry(entry);
    SET_ENTRY_TEXT(entry, name, "from the second program");
    if (book.AppendRecord(&entry, sizeof entry) == 0)
        result |= 4;
    int entries = 0;
    for (DWORD pos = book.FirstRecord(); pos != 0; pos = book.NextRecord(pos))
        if (book.ReadRecord(pos, &entry, sizeof entry))
            ++entries;
    return result | entries << 4;
}
