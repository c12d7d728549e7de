// The address book file against books built byte by byte from the layout.
#include "AddrBookEntry.h"
#include "AddrBookFile.h"
#include "AddrBookFixture.h"
#include "Scrambler.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace fixture;

namespace {

// The record calls take their size as a WORD, hence the cast of the fixture's 1040.
const WORD kEntry = (WORD)kEntrySize;

// Gives an empty result when the read fails, so a comparison with real data fails too. The 0xEE
// filling shows bytes the read did not reach.
Bytes ReadBack(CAddrBookFile& book, DWORD pos, WORD size = kEntry)
{
    Bytes data(size, 0xEE);
    if (!book.ReadRecord(pos, data.data(), size))
        return Bytes();
    return data;
}

// Collects the positions in file order. The limit of 1000 ends the walk if a damaged length leads
// back to an earlier record, where the test would otherwise hang.
std::vector<DWORD> Walk(CAddrBookFile& book)
{
    std::vector<DWORD> positions;
    for (DWORD pos = book.FirstRecord(); pos != 0 && positions.size() < 1000; pos = book.NextRecord(pos))
        positions.push_back(pos);
    return positions;
}

// Fixed bytes tie down both the program's scrambler and the fixture's own. The other tests compare
// one with the other, so an error common to both would pass there. The input is the start of a
// header: 43 as four bytes, then the magic number.
TEST(AddrBookScrambler, KnownAnswerPinsTheStartingKey)
{
    const BYTE plain[8] = {0x2B, 0x00, 0x00, 0x00, 0xBA, 0xBA, 0xBA, 0xBA};
    const BYTE expected[8] = {0x71, 0xCB, 0x96, 0x2C, 0xE2, 0x80, 0x00, 0x00};
    BYTE out[8];
    ScrambleBytes(plain, out, 8);
    EXPECT_EQ(0, std::memcmp(expected, out, 8));
    EXPECT_EQ(Bytes(expected, expected + 8), Scramble(Bytes(plain, plain + 8)));
}

TEST(AddrBookFile, NewFileIsTheScrambledHeaderAndTheFirstAppendLandsAt43)
{
    TempPath path("new");
    CAddrBookFile book;
    ASSERT_TRUE(book.Create(path.c_str(), 1, 1, NULL));
    EXPECT_TRUE(book.IsOpen());
    EXPECT_FALSE(book.IsReadOnly());
    // A default fixture book is just a header, and the new file must equal it byte for byte.
    EXPECT_EQ(Book().bytes(), ReadFile(path.str()));
    // An empty book has no first record, which is told by position 0.
    EXPECT_EQ(0u, book.FirstRecord());
    EXPECT_EQ(43u, book.AppendRecord(EntryData("first").data(), kEntry));
    BYTE header[43];
    // The file holds the header scrambled; GetHeader must hand it out plain.
    ASSERT_TRUE(book.GetHeader(header));
    EXPECT_EQ(PlainHeader(Header()), Bytes(header, header + 43));
}

TEST(AddrBookFile, TitleIsCutTo31Characters)
{
    TempPath path("title");
    CAddrBookFile book;
    ASSERT_TRUE(book.Create(path.c_str(), 1, 1, "A title that is longer than thirty-one characters"));
    Header h;
    // The fixture is given the same long title, so equal files mean both cut it at the same place.
    h.title = "A title that is longer than thirty-one characters";
    EXPECT_EQ(Book(h).bytes(), ReadFile(path.str()));
}

// Builds the same book twice, through the class and through the fixture, and compares the files.
// With flag 0 the data must stay plain; with flag 1 they are scrambled.
TEST(AddrBookFile, AppendedRecordsAreTheBytesTheLayoutGives)
{
    for (BYTE flag : {1, 0}) {
        TempPath path("three");
        Header h;
        h.scramble = flag;
        Book expected(h);
        CAddrBookFile book;
        ASSERT_TRUE(book.Create(path.c_str(), flag, 1, NULL));
        std::vector<DWORD> appended;
        for (int i = 0; i < 3; ++i) {
            Bytes data = EntryData("host " + std::to_string(i), (uint8_t)(i + 1));
            expected.Record(data);
            appended.push_back(book.AppendRecord(data.data(), kEntry));
        }
        // Each record takes 5 + 1040 bytes: 43 + 1045 = 1088, and 1088 + 1045 = 2133.
        EXPECT_EQ((std::vector<DWORD>{43, 1088, 2133}), appended);
        EXPECT_EQ(appended, Walk(book));
        EXPECT_EQ(expected.bytes(), ReadFile(path.str())) << "flag " << (int)flag;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(EntryData("host " + std::to_string(i), (uint8_t)(i + 1)), ReadBack(book, appended[i]));
    }
}

TEST(AddrBookFile, ReadsAFixtureOfEitherFlag)
{
    for (BYTE flag : {1, 0}) {
        TempPath path("fixture");
        Header h;
        h.scramble = flag;
        Book fixtureBook(h);
        DWORD a = fixtureBook.Record(EntryData("alpha", 1));
        // Written with its in-use byte off, so the walk has to step over it by its length and
        // still find the third record.
        fixtureBook.Record(EntryData("deleted", 2), false);
        DWORD c = fixtureBook.Record(EntryData("gamma", 3));
        WriteFile(path.str(), fixtureBook.bytes());
        CAddrBookFile book;
        ASSERT_TRUE(book.Open(path.c_str()));
        EXPECT_EQ((std::vector<DWORD>{a, c}), Walk(book));
        EXPECT_EQ(EntryData("gamma", 3), ReadBack(book, c));
        // Only the first bytes of a longer record, correctly descrambled.
        Bytes alpha = EntryData("alpha", 1);
        // Scrambling starts anew at each record's data, so the first 100 bytes can be read without
        // the other 940.
        EXPECT_EQ(Bytes(alpha.begin(), alpha.begin() + 100), ReadBack(book, a, 100));
        if (flag == 0) {
            Bytes disk = ReadFile(path.str());
            // The data begin 5 bytes after the position, behind the length and the in-use byte.
            EXPECT_EQ(0, std::memcmp(disk.data() + a + 5, EntryData("alpha", 1).data(), kEntrySize));
        }
    }
}

// Deleting in the middle just marks the slot free, and the next append takes it; deleting at the
// end shortens the file. The order of deletions therefore decides what is left on disk.
TEST(AddrBookFile, DeletedSlotsAreReusedAndFreeTailsCut)
{
    TempPath path("delete");
    CAddrBookFile book;
    ASSERT_TRUE(book.Create(path.c_str(), 1, 1, NULL));
    DWORD a = book.AppendRecord(EntryData("a").data(), kEntry);
    DWORD b = book.AppendRecord(EntryData("b").data(), kEntry);
    DWORD c = book.AppendRecord(EntryData("c").data(), kEntry);
    size_t length = ReadFile(path.str()).size();

    ASSERT_TRUE(book.DeleteRecord(b));
    EXPECT_EQ(length, ReadFile(path.str()).size());
    EXPECT_EQ((std::vector<DWORD>{a, c}), Walk(book));
    // The free slot comes before the end of the file, so the new record gets the old position and
    // the file does not grow.
    EXPECT_EQ(b, book.AppendRecord(EntryData("b2").data(), kEntry));
    EXPECT_EQ(length, ReadFile(path.str()).size());
    EXPECT_EQ(EntryData("b2"), ReadBack(book, b));

    // The last record goes, file and all.
    ASSERT_TRUE(book.DeleteRecord(c));
    // The file now ends where the deleted record began.
    EXPECT_EQ((size_t)c, ReadFile(path.str()).size());
    // The earlier of the last two first: it stays as a free slot at the end.
    c = book.AppendRecord(EntryData("c").data(), kEntry);
    // With b freed first and c cut off after it, the cut does not go on to b: its slot stays with
    // flag 0 and length 1040.
    ASSERT_TRUE(book.DeleteRecord(b));
    ASSERT_TRUE(book.DeleteRecord(c));
    Bytes disk = ReadFile(path.str());
    ASSERT_EQ((size_t)c, disk.size());
    EXPECT_EQ(0, disk[b + 4]);
    EXPECT_EQ(1040u, GetU32(disk, b));
    EXPECT_EQ((std::vector<DWORD>{a}), Walk(book));
}

// The slot keeps its length of 1200 although the new data are 1040 bytes. The walk finds the next
// record by that length, at 43 + 5 + 1200 = 1248; writing 1040 there would send it into the slot's
// unused tail.
TEST(AddrBookFile, AFreeFirstRecordIsReusedWithItsLength)
{
    TempPath path("freefirst");
    Book fixtureBook;
    fixtureBook.Record(Bytes(1200, 0x33), false);
    DWORD second = fixtureBook.Record(EntryData("second"));
    WriteFile(path.str(), fixtureBook.bytes());
    CAddrBookFile book;
    ASSERT_TRUE(book.Open(path.c_str()));
    EXPECT_EQ(43u, book.AppendRecord(EntryData("new").data(), kEntry));
    Bytes disk = ReadFile(path.str());
    EXPECT_EQ(1200u, GetU32(disk, 43));
    EXPECT_EQ(1, disk[47]);
    EXPECT_EQ((std::vector<DWORD>{43, second}), Walk(book));
    EXPECT_EQ(EntryData("new"), ReadBack(book, 43));
}

// A slot of 100 bytes cannot take 1040, so the record goes to the end, at 148, and the slot is
// left as it was.
TEST(AddrBookFile, AFreeSlotTooShortForTheDataIsPassedOver)
{
    TempPath path("shortslot");
    Book fixtureBook;
    fixtureBook.Record(Bytes(100, 0x44), false);
    WriteFile(path.str(), fixtureBook.bytes());
    CAddrBookFile book;
    ASSERT_TRUE(book.Open(path.c_str()));
    DWORD pos = book.AppendRecord(EntryData("long").data(), kEntry);
    EXPECT_EQ(43u + 5 + 100, pos);
    Bytes disk = ReadFile(path.str());
    EXPECT_EQ(0, disk[47]) << "the short slot stays free";
    EXPECT_EQ((std::vector<DWORD>{pos}), Walk(book));
    EXPECT_EQ(EntryData("long"), ReadBack(book, pos));
}

TEST(AddrBookFile, RewriteRefusesDataLongerThanTheRecord)
{
    TempPath path("rewrite");
    CAddrBookFile book;
    ASSERT_TRUE(book.Create(path.c_str(), 1, 1, NULL));
    DWORD pos = book.AppendRecord(EntryData("old").data(), kEntry);
    Bytes before = ReadFile(path.str());
    Bytes longer(kEntrySize + 1, 0x55);
    // One byte more than the record holds would run into whatever follows, so nothing at all may
    // be written.
    EXPECT_FALSE(book.RewriteRecord(pos, longer.data(), (WORD)longer.size()));
    EXPECT_EQ(before, ReadFile(path.str()));

    Bytes replacement = EntryData("new", 9);
    ASSERT_TRUE(book.RewriteRecord(pos, replacement.data(), kEntry));
    EXPECT_EQ(replacement, ReadBack(book, pos));
    Bytes disk = ReadFile(path.str());
    // This is the book's only record, so its data run to the end of the file.
    EXPECT_EQ(Scramble(replacement), Bytes(disk.begin() + pos + 5, disk.end()));
    // Scrambling must work on a copy: the caller still needs the plain entry after the call.
    EXPECT_EQ(EntryData("new", 9), replacement) << "the caller's data stay plain";
}

// A record is known by its position alone. Rewriting and deleting the second "Office" must leave
// the first as it was.
TEST(AddrBookFile, DuplicateNamesAreTwoRecordsByPosition)
{
    TempPath path("dupes");
    Book fixtureBook;
    DWORD first = fixtureBook.Record(EntryData("Office", 1));
    DWORD second = fixtureBook.Record(EntryData("Office", 2));
    WriteFile(path.str(), fixtureBook.bytes());
    CAddrBookFile book;
    ASSERT_TRUE(book.Open(path.c_str()));
    ASSERT_TRUE(book.RewriteRecord(second, EntryData("Office", 7).data(), kEntry));
    ASSERT_TRUE(book.DeleteRecord(second));
    EXPECT_EQ((std::vector<DWORD>{first}), Walk(book));
    EXPECT_EQ(EntryData("Office", 1), ReadBack(book, first));
}

// Two expected results, because an open can fail without the header being called bad, as it does
// for a file that is too short.
struct HeaderCase {
    const char* what;
    Header header;
    bool opens;
    bool badHeader;
};

TEST(AddrBookFile, DamagedHeaders)
{
    Header badMagic;
    badMagic.magic = 0xBABABABB;
    Header version7;
    version7.version = 7;
    // One below the 43 bytes a header needs. Accepting this size, or 0, would start the walk
    // inside the header.
    Header below;
    below.size = 42;
    Header zero;
    zero.size = 0;
    // A strange version is no reason to refuse a book; a wrong magic number or a header size that
    // is too small is.
    const HeaderCase cases[] = {
        {"bad magic", badMagic, false, true},
        {"version 7", version7, true, false},
        {"header size 42", below, false, true},
        {"header size 0", zero, false, true},
    };
    for (const HeaderCase& c : cases) {
        TempPath path("header");
        Book fixtureBook(c.header);
        fixtureBook.Record(EntryData("x"));
        WriteFile(path.str(), fixtureBook.bytes());
        Bytes before = ReadFile(path.str());
        CAddrBookFile book;
        // The double negation turns a BOOL into a bool, so any non-zero value compares equal to
        // true.
        EXPECT_EQ(c.opens, !!book.Open(path.c_str())) << c.what;
        EXPECT_EQ(c.badHeader, !!book.HasBadHeader()) << c.what;
        if (!c.opens) {
            EXPECT_FALSE(book.IsOpen()) << c.what;
            EXPECT_EQ(0u, book.FirstRecord()) << c.what;
            EXPECT_EQ(0u, book.AppendRecord(EntryData("y").data(), kEntry)) << c.what;
            // A refused book must be left exactly as found, even after an append was tried on it.
            EXPECT_EQ(before, ReadFile(path.str())) << c.what;
        } else {
            EXPECT_EQ(43u, book.FirstRecord()) << c.what;
        }
        book.Close();
        // Close also clears the bad-header mark, so the object can be used for another book.
        EXPECT_FALSE(book.HasBadHeader());
    }
}

TEST(AddrBookFile, TooShortOrMissingFiles)
{
    TempPath path("short");
    CAddrBookFile book;
    EXPECT_FALSE(CAddrBookFile::Exists(path.c_str()));
    EXPECT_FALSE(book.Open(path.c_str()));
    EXPECT_FALSE(book.IsReadOnly()) << "a missing file is not tried read-only";
    Bytes header = Book().bytes();
    // One byte short of a header. The file is there, but it counts as unreadable and not as a bad
    // header.
    WriteFile(path.str(), Bytes(header.begin(), header.begin() + 42));
    EXPECT_TRUE(CAddrBookFile::Exists(path.c_str()));
    EXPECT_FALSE(book.Open(path.c_str()));
    EXPECT_FALSE(book.HasBadHeader());
    EXPECT_FALSE(book.IsOpen());
}

TEST(AddrBookFile, ALargerHeaderSizeStartsTheWalkThere)
{
    TempPath path("size60");
    Header h;
    h.size = 60;
    Book fixtureBook(h);
    // 43 header bytes and these 17 bring the first record to 60, the size the header claims.
    fixtureBook.Raw(Bytes(17, 0xAA));
    DWORD pos = fixtureBook.Record(EntryData("at sixty"));
    ASSERT_EQ(60u, pos);
    WriteFile(path.str(), fixtureBook.bytes());
    CAddrBookFile book;
    ASSERT_TRUE(book.Open(path.c_str()));
    EXPECT_EQ((std::vector<DWORD>{60}), Walk(book));
    EXPECT_EQ(EntryData("at sixty"), ReadBack(book, 60));
    // Positions below the header's stated size are refused, even 43, where records start in an
    // ordinary book.
    EXPECT_FALSE(book.ReadRecord(43, Bytes(kEntrySize).data(), kEntry)) << "inside the header";
    EXPECT_FALSE(book.ReadRecord(0, Bytes(kEntrySize).data(), kEntry));
}

// Puts a record with an impossible length behind a good one. The walk must end there, and an
// append must neither use the damaged slot nor guess at an end of the file.
TEST(AddrBookFile, DamagedLengthsEndTheWalkAndAreNotWrittenInto)
{
    struct Tail {
        const char* what;
        uint32_t length;
        uint8_t inUse;
        bool readable;   // the low 16 bits of the length fit what is there
    };
    // Added to the 5 bytes before the data, 0xFFFFFFFB wraps to 0 in 32 bits, and the walk would
    // stay on the same record for good. A read goes by the low 16 bits: 5000 and 65531 are more
    // than the 20 bytes there, while those of 0x80000000 are 0 and fit.
    const Tail tails[] = {
        {"free, length beyond the end", 5000, 0, false},
        {"free, length 0xFFFFFFFB", 0xFFFFFFFBu, 0, false},
        {"in use, length 0xFFFFFFFB", 0xFFFFFFFBu, 1, false},
        {"free, length 0x80000000", 0x80000000u, 0, true},
    };
    for (const Tail& t : tails) {
        TempPath path("tail");
        Book fixtureBook;
        DWORD first = fixtureBook.Record(EntryData("good"));
        Bytes raw;
        PutU32(raw, t.length);
        raw.push_back(t.inUse);
        raw.insert(raw.end(), 20, 0x11);
        DWORD damaged = (DWORD)fixtureBook.bytes().size();
        fixtureBook.Raw(raw);
        WriteFile(path.str(), fixtureBook.bytes());
        CAddrBookFile book;
        ASSERT_TRUE(book.Open(path.c_str())) << t.what;
        std::vector<DWORD> expected{first};
        // An in-use record is still reported at its own position; its length matters for the step
        // after it.
        if (t.inUse)
            expected.push_back(damaged);
        EXPECT_EQ(expected, Walk(book)) << t.what;
        EXPECT_EQ(t.readable, !!book.ReadRecord(damaged, Bytes(kEntrySize).data(), kEntry)) << t.what;
        // With no way past the damaged length, the append gives position 0 and the file stays the
        // same.
        EXPECT_EQ(0u, book.AppendRecord(EntryData("new").data(), kEntry)) << t.what;
        EXPECT_EQ(fixtureBook.bytes(), ReadFile(path.str())) << t.what;
    }
}

// Three bytes cannot hold the 5 bytes in front of a record, so the walk stops before them and the
// append writes over them. The record starts at 1088, and the file ends at 1088 + 1045 = 2133.
TEST(AddrBookFile, TrailingBytesShorterThanARecordHeaderAreWhereTheNextRecordGoes)
{
    TempPath path("trailing");
    Book fixtureBook;
    fixtureBook.Record(EntryData("good"));
    DWORD end = (DWORD)fixtureBook.bytes().size();
    fixtureBook.Raw(Bytes{1, 2, 3});
    WriteFile(path.str(), fixtureBook.bytes());
    CAddrBookFile book;
    ASSERT_TRUE(book.Open(path.c_str()));
    EXPECT_EQ((std::vector<DWORD>{43}), Walk(book));
    EXPECT_EQ(end, book.AppendRecord(EntryData("next").data(), kEntry));
    EXPECT_EQ(end + 5 + kEntrySize, ReadFile(path.str()).size());
}

// The Linux device /dev/full can be opened, but writes to it fail as on a full disk. The error
// thus arises in writing the header, and Create must then leave the book closed. Where there is no
// such device the test is skipped.
TEST(AddrBookFile, AFailedHeaderWriteFailsCreate)
{
#ifdef _WIN32
    const char* full = "Z:\\dev\\full";
#else
    const char* full = "/dev/full";
#endif
    if (!CAddrBookFile::Exists(full))
        GTEST_SKIP() << "no " << full << " to write into";
    CAddrBookFile book;
    EXPECT_FALSE(book.Create(full, 1, 1, NULL));
    EXPECT_FALSE(book.IsOpen());
}

// A record of nothing but "A" has no terminator anywhere. Each text must be ended in its own last
// byte, so 128 bytes give 127 characters, 16 give 15, 8 give 7 and 96 give 95.
TEST(AddrBookEntryText, UnterminatedFieldsEndInsideTheirFields)
{
    TempPath path("unterminated");
    Book fixtureBook;
    DWORD pos = fixtureBook.Record(Bytes(kEntrySize, 'A'));
    WriteFile(path.str(), fixtureBook.bytes());
    CAddrBookFile book;
    ASSERT_TRUE(book.Open(path.c_str()));
    AddrBookEntry entry;
    ASSERT_TRUE(ReadAddrBookEntry(book, pos, entry));
    EXPECT_EQ(127u, std::strlen(entry.name));
    EXPECT_EQ(15u, std::strlen(entry.password));
    EXPECT_EQ(7u, std::strlen(entry.areaCode));
    EXPECT_EQ(95u, std::strlen(entry.callbackPhone));
    EXPECT_EQ(127u, std::strlen(entry.callbackAddress));
    EXPECT_EQ('A', (char)entry.tapiDevConfig[127]) << "binary data are left alone";
    // Position 42 lies inside the header, so the read fails, and the entry filled before must not
    // keep its old texts.
    EXPECT_FALSE(ReadAddrBookEntry(book, pos - 1, entry));
    EXPECT_EQ(0, entry.name[0]) << "a record that cannot be read leaves a zeroed entry";
}

// Something keeps the book from being written: natively a file without
// write permission, on Windows a second handle that holds it for writing.
class CWriteBlocker
{
public:
    explicit CWriteBlocker(const std::string& path) : m_path(path)
    {
#ifdef _WIN32
        // Sharing for reading alone makes another open for writing fail. This handle itself has
        // write access, so a reader gets in only if it allows others to write.
        m_handle = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, NULL);
        m_blocks = m_handle != INVALID_HANDLE_VALUE;
#else
        namespace fs = std::filesystem;
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
        FILE* writable = std::fopen(path.c_str(), "r+b");
        // Tried out and not assumed: a user such as root can write in spite of the permissions,
        // and the test then has nothing to check.
        m_blocks = writable == nullptr;
        if (writable != nullptr)
            std::fclose(writable);
#endif
    }
    ~CWriteBlocker()
    {
#ifdef _WIN32
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
#else
        // Gives the owner full access again, so the file can be handled normally after the test.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all);
#endif
    }
    bool Blocks() const { return m_blocks; }

private:
    std::string m_path;
    bool m_blocks = false;
#ifdef _WIN32
    HANDLE m_handle;
#endif
};

TEST(AddrBookFile, ABookThatCannotBeWrittenOpensForReadingOnly)
{
    TempPath path("readonly");
    Book fixtureBook;
    fixtureBook.Record(EntryData("kept"));
    WriteFile(path.str(), fixtureBook.bytes());
    // Declared after path and so destroyed before it: the block is gone by the time the path
    // object ends.
    CWriteBlocker blocker(path.str());
    if (!blocker.Blocks())
        GTEST_SKIP() << "this user can write a file without write permission";
    CAddrBookFile book;
    ASSERT_TRUE(book.Open(path.c_str()));
    EXPECT_TRUE(book.IsReadOnly());
    EXPECT_EQ((std::vector<DWORD>{43}), Walk(book));
    EXPECT_EQ(EntryData("kept"), ReadBack(book, 43));
    // Each call that would change the file has to refuse, while walking and reading work as usual.
    // The comparison at the end shows that nothing was written.
    EXPECT_EQ(0u, book.AppendRecord(EntryData("new").data(), kEntry));
    EXPECT_FALSE(book.DeleteRecord(43));
    EXPECT_FALSE(book.RewriteRecord(43, EntryData("x").data(), kEntry));
    EXPECT_FALSE(book.WriteHeader(1, "x", 1));
    EXPECT_EQ(fixtureBook.bytes(), ReadFile(path.str()));
}

}  // namespace
