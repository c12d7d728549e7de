/*
 * Writes the input to a scratch file, opens it as an address book and checks what the reader
 * promises. Exercise walks the positions first, then reads the records, then appends, rewrites and
 * deletes one of its own, and last compares the file with its earlier bytes. The first broken
 * promise ends the run with its text. The seed maker uses the same scratch path to build valid
 * books.
 */
#include "AddrBookFuzzEntries.h"

#include "AddrBookEntry.h"
#include "AddrBookFile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// The process id keeps fuzzers running side by side from sharing a file.
std::string ScratchPath()
{
#ifdef _WIN32
    long process = (long)::GetCurrentProcessId();
#else
    long process = (long)::getpid();
#endif
    return (std::filesystem::temp_directory_path() / ("addrbook_fuzz_" + std::to_string(process) + ".ddr")).string();
}

std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An input that cannot be opened is a normal outcome and gives "", provided the book also reports
// itself closed.
std::string Exercise(const std::string& path, size_t size)
{
    CAddrBookFile book;
    if (!book.Open(path.c_str()))
        return book.IsOpen() ? "closed book says it is open" : "";
    // Every step of a walk moves forward by a record header at least.
    const size_t maxRecords = size / CAddrBookFile::kRecordHeaderSize + 1;
    std::vector<DWORD> positions;
    for (DWORD pos = book.FirstRecord(); pos != 0; pos = book.NextRecord(pos)) {
        // Positions must rise strictly, so a link back to itself or to an earlier record is caught
        // at once.
        if (!positions.empty() && pos <= positions.back())
            return "the walk went backwards";
        if (pos < CAddrBookFile::kHeaderSize || pos >= size)
            return "a position outside the records";
        positions.push_back(pos);
        if (positions.size() > maxRecords)
            return "the walk did not end";
    }
    AddrBookEntry entry;
    // Reading starts only after the walk has been shown to end.
    for (DWORD pos : positions) {
        std::memset(&entry, 0, sizeof entry);
        if (book.ReadRecord(pos, &entry, sizeof entry)) {
            // Bytes from the file may lack a terminating zero, so this must come before strlen.
            TerminateEntryTexts(entry);
            // Volatile keeps the compiler from dropping the length reads, which a sanitizer needs
            // to see happen.
            volatile size_t n = std::strlen(entry.name) + std::strlen(entry.password) + std::strlen(entry.callbackAddress);
            (void)n;
        }
    }
    BYTE header[CAddrBookFile::kHeaderSize];
    std::vector<uint8_t> before = FileBytes(path);
    std::memcpy(header, before.data(), sizeof header);

    AddrBookEntry added;
    ClearEntry(added);
    SET_ENTRY_TEXT(added, name, "fuzz entry");
    DWORD pos = book.AppendRecord(&added, sizeof added);
    // Position 0 means the append was refused; that is allowed, but the file must then be
    // unchanged, as checked at the end.
    if (pos != 0) {
        if (pos < CAddrBookFile::kHeaderSize)
            return "appended inside the header";
        std::memset(&entry, 0, sizeof entry);
        if (!book.ReadRecord(pos, &entry, sizeof entry) || std::memcmp(&entry, &added, sizeof entry) != 0)
            return "the appended record does not read back";
        if (!book.RewriteRecord(pos, &added, sizeof added))
            return "the appended record cannot be rewritten";
        if (!book.DeleteRecord(pos))
            return "the appended record cannot be deleted";
    }
    // Closed before the file is read again, so the comparison sees the finished bytes.
    book.Close();
    std::vector<uint8_t> after = FileBytes(path);
    if (after.size() < sizeof header || std::memcmp(after.data(), header, sizeof header) != 0)
        return "the header changed";
    if (pos == 0 && after != before)
        return "a refused append wrote";
    return "";
}

}

std::string RunAddrBookFuzzInput(const uint8_t* data, size_t size)
{
    std::string path = ScratchPath();
    {
        // The inner scope closes the stream, so the whole input is in the file before the book
        // opens it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write((const char*)data, (std::streamsize)size);
    }
    std::string result = Exercise(path, size);
    // The book was local to Exercise and is gone by now, on its early returns too.
    std::remove(path.c_str());
    return result;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> AddrBookFuzzSeeds()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    std::string path = ScratchPath();
    for (BYTE flag : {1, 0}) {
        CAddrBookFile book;
        book.Create(path.c_str(), flag, 1, flag ? NULL : "plain book");
        AddrBookEntry entry;
        for (int i = 0; i < 3; ++i) {
            ClearEntry(entry);
            SET_ENTRY_TEXT(entry, name, ("Host " + std::to_string(i)).c_str());
            entry.deviceType = kDeviceTcpIp;
            entry.tcpPort = kDefaultTcpPort;
            book.AppendRecord(&entry, sizeof entry);
        }
        // Frees the second of the three records, so the seed also holds a deleted slot for the
        // walk to pass over.
        book.DeleteRecord(book.NextRecord(book.FirstRecord()));
        book.Close();
        seeds.push_back({flag ? "scrambled-3-one-free" : "plain-3-one-free", FileBytes(path)});
    }
    std::remove(path.c_str());
    return seeds;
}
