// Opening, searching and rewriting address books of 100 to 10,000 entries,
// each next to one plain sequential read of the same file (the I/O floor),
// measured in the same run. Not a test: run it by hand from a Release tree
// (see the README).
#include "AddrBookEntry.h"
#include "AddrBookFile.h"
#include "ClientUtilities.h"
#include "Scrambler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

typedef std::chrono::steady_clock Clock;

// Low byte first, whatever the machine's own order: 1040 is 0x410 and goes out as 10 04 00 00.
void PutU32(std::vector<BYTE>& out, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((BYTE)(v >> (8 * i)));
}

// A book written the way the layout gives it: scrambled header, then n
// scrambled 1040-byte entries.
void WriteBook(const std::string& path, int entries)
{
    std::vector<BYTE> bytes;
    BYTE header[CAddrBookFile::kHeaderSize] = {};
    // The size is a four-byte number, but 43 fits its low byte and the zeroed array supplies the
    // rest.
    header[0] = CAddrBookFile::kHeaderSize;
    header[4] = header[5] = header[6] = header[7] = 0xBA;
    header[8] = 1;
    header[10] = 1;
    // With no output buffer the bytes are scrambled in place. The header is one run and each entry
    // another, so an entry can be read without the ones before it.
    ScrambleBytes(header, NULL, sizeof header);
    bytes.insert(bytes.end(), header, header + sizeof header);
    AddrBookEntry entry;
    for (int i = 0; i < entries; ++i) {
        ClearEntry(entry);
        SET_ENTRY_TEXT(entry, name, ("Host number " + std::to_string(i)).c_str());
        SET_ENTRY_TEXT(entry, networkAddress, ("10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256)).c_str());
        entry.deviceType = kDeviceTcpIp;
        entry.tcpPort = kDefaultTcpPort;
        // Length and in-use byte stay plain; the 1040 bytes behind them are scrambled. One entry
        // thus takes 4 + 1 + 1040 = 1045 bytes.
        PutU32(bytes, sizeof entry);
        bytes.push_back(1);
        // An index, not a pointer, because the insert may move the vector's storage.
        size_t at = bytes.size();
        bytes.insert(bytes.end(), (BYTE*)&entry, (BYTE*)&entry + sizeof entry);
        ScrambleBytes(&bytes[at], NULL, sizeof entry);
    }
    FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

// Gives the shortest of the rounds in milliseconds, since interruptions by other work can lengthen
// a round but not shorten it.
template <class F>
double BestMs(int rounds, F&& f)
{
    double best = 1e30;
    for (int i = 0; i < rounds; ++i) {
        Clock::time_point start = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

// Volatile, so the compiler has to store the total and keep the work that leads to it.
volatile size_t g_sink;

// Reads in pieces of 64 KB until read gives 0 at the end, or a negative number on an error.
void PlainRead(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY);
    std::vector<char> buffer(1 << 16);
    size_t total = 0;
    for (;;) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n <= 0)
            break;
        total += (size_t)n;
    }
    ::close(fd);
    g_sink = total;
}

// What the address book view does when it starts: open and read every
// entry, its texts terminated.
int OpenAndReadAll(const std::string& path)
{
    CAddrBookFile book;
    book.Open(path.c_str());
    AddrBookEntry entry;
    int count = 0;
    // Position 0 ends the walk; it cannot be a record, as the header lies there.
    for (DWORD pos = book.FirstRecord(); pos != 0; pos = book.NextRecord(pos))
        if (ReadAddrBookEntry(book, pos, entry))
            ++count;
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string folder = argc > 1 ? argv[1] : "/tmp";
    std::printf("%8s %10s %9s %13s %8s %10s %10s %11s %14s\n", "entries", "bytes", "read ms", "descramble ms",
                "open ms", "open/read", "search ms", "rewrite ms", "open us/entry");
    for (int entries : {100, 1000, 3000, 10000}) {
        std::string path = folder + "/addrbook_bench_" + std::to_string(entries) + ".ddr";
        WriteBook(path, entries);
        PlainRead(path);   // warm the page cache
        // Larger books take longer per round, so fewer rounds keep the run short.
        const int rounds = entries >= 3000 ? 20 : 100;
        double readMs = BestMs(rounds, [&] { PlainRead(path); });
        // 43 header bytes and 1045 per entry: 104,543 for a book of 100.
        std::vector<BYTE> image(43 + 1045 * (size_t)entries);
        FILE* in = std::fopen(path.c_str(), "rb");
        size_t got = std::fread(image.data(), 1, image.size(), in);
        std::fclose(in);
        std::vector<BYTE> plain(image.size());
        // Descrambling alone, one run per entry as the book stores them.
        double descrambleMs = BestMs(rounds, [&] {
            // The first data start at 43 + 5 = 48. Bounding the loop by what was read keeps a
            // short read from being descrambled past its end.
            for (size_t at = 43 + 5; at + 1040 <= got; at += 1045)
                DescrambleBytes(&image[at], &plain[at], 1040);
        });
        int count = 0;
        double openMs = BestMs(rounds, [&] { count = OpenAndReadAll(path); });
        // Times of a book that was not read completely would mean nothing, so the run ends here.
        if (count != entries) {
            std::fprintf(stderr, "read %d of %d entries\n", count, entries);
            return 1;
        }
        CAddrBookFile book;
        book.Open(path.c_str());
        // IsDescriptionUsed takes no book, so the one to search is set here. It must be taken back
        // before the local book goes out of scope.
        SetMainAddressBook(&book);
        BOOL found = FALSE;
        // The highest name is number 9999, so nothing matches and the search cannot stop early at
        // a hit.
        double searchMs = BestMs(rounds, [&] { found = IsDescriptionUsed("host NUMBER 99999"); });
        SetMainAddressBook(nullptr);
        double rewriteMs = BestMs(3, [&] {
            AddrBookEntry entry;
            for (DWORD pos = book.FirstRecord(); pos != 0; pos = book.NextRecord(pos)) {
                book.ReadRecord(pos, &entry, sizeof entry);
                // Flips the lowest bit, 5414 to 5415 and back, so each round writes a changed
                // entry of the same size.
                entry.tcpPort ^= 1;
                book.RewriteRecord(pos, &entry, sizeof entry);
            }
        });
        book.Close();
        std::printf("%8d %10ld %9.3f %13.3f %8.3f %10.2f %10.3f %11.3f %14.3f%s\n", entries,
                    (long)(43 + 1045L * entries), readMs, descrambleMs, openMs, openMs / readMs, searchMs, rewriteMs,
                    1000.0 * openMs / entries,
                    found ? " (search hit?)" : "");
        std::remove(path.c_str());
    }
    return 0;
}
