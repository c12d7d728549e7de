// The stored forms of values: counts, strings and numbers at the edges of
// their encodings.
#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

// Pins down the exact bytes a CArchive stores for counts, strings, numbers, geometry and time, and
// checks that loading those bytes gives the values back. The tests of stored forms take the bytes
// from StoreBytes and feed them to LoadCause, where -1 means that no archive exception was thrown.
// The later tests cover data that runs out, the wrong direction, buffering and flushing; where the
// file itself matters they build the CMemFile and the archive by hand. There the archive is closed
// or destroyed before the file is looked at, because until then bytes may still sit in the
// archive's buffer.
struct CountCase { DWORD count; Bytes stored; };

class ArchiveCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(ArchiveCountTest, StoresAndLoadsTheCountRule)
{
    const CountCase& c = GetParam();
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteCount(c.count); });
    EXPECT_EQ(c.stored, bytes);
    DWORD loaded = 0;
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) { loaded = ar.ReadCount(); }));
    EXPECT_EQ(c.count, loaded);
}

// 0xFFFF needs the long form although it fits a WORD: stored in two bytes it could not be told
// from the escape.
INSTANTIATE_TEST_SUITE_P(Boundaries, ArchiveCountTest, testing::Values(
    CountCase{0, {0x00, 0x00}},
    CountCase{0xFFFE, {0xFE, 0xFF}},                              // the largest WORD count
    CountCase{0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},      // escape, then a DWORD
    CountCase{0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}}));

// The prefix holds just the length bytes. The characters follow from the length, so a case of
// 65535 characters needs no table of them.
struct StringCase { int length; Bytes prefix; };

class ArchiveStringTest : public testing::TestWithParam<StringCase> {};

TEST_P(ArchiveStringTest, StoresTheLengthRuleThenTheCharacters)
{
    const StringCase& c = GetParam();
    CString s;
    // The letters cycle, so a lost or shifted character shows up in the memcmp, which a string of
    // one repeated letter would hide.
    for (int i = 0; i < c.length; ++i)
        s += (char)('a' + i % 26);
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << s; });
    ASSERT_EQ(c.prefix.size() + c.length, bytes.size());
    EXPECT_EQ(c.prefix, Bytes(bytes.begin(), bytes.begin() + c.prefix.size()));
    EXPECT_EQ(0, memcmp((LPCTSTR)s, bytes.data() + c.prefix.size(), c.length));

    // Starts with content so that the case of length 0 proves that loading empties the string
    // instead of leaving it alone.
    CString loaded("left over");
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) { ar >> loaded; }));
    EXPECT_TRUE(loaded == s);
}

// The WORD form ends one value earlier than for counts: 65534 is 0xFFFE, which WriteCount still
// stores as a WORD, but as a string length it already takes the DWORD form.
INSTANTIATE_TEST_SUITE_P(Boundaries, ArchiveStringTest, testing::Values(
    StringCase{0, {0x00}},
    StringCase{254, {0xFE}},                                        // the largest BYTE length
    StringCase{255, {0xFF, 0xFF, 0x00}},                            // BYTE 0xFF, WORD length
    StringCase{65533, {0xFF, 0xFD, 0xFF}},                          // the largest WORD length
    StringCase{65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},  // BYTE, WORD 0xFFFF, DWORD
    StringCase{65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}}));

TEST(ArchiveValues, NumbersAreLittleEndian)
{
    Bytes bytes = StoreBytes([](CArchive& ar) {
        ar << (BYTE)0x12 << (WORD)0x3456 << (DWORD)0x789ABCDE << (LONG)-2 << 1.5f << -2.0;
    });
    // -2 as a LONG is 0xFFFFFFFE and 1.5f is 0x3FC00000. The double -2.0 is 0xC000000000000000 and
    // goes out low half first, hence the zero DWORD before 0xC0000000.
    Bytes expected = Concat({{0x12}, Le16(0x3456), Le32(0x789ABCDE), Le32(0xFFFFFFFE),
                             Le32(0x3FC00000), Le32(0), Le32(0xC0000000)});
    EXPECT_EQ(expected, bytes);

    BYTE by; WORD w; DWORD dw; LONG l; float f; double d;
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) { ar >> by >> w >> dw >> l >> f >> d; }));
    EXPECT_EQ(0x12, by);
    EXPECT_EQ(0x3456, w);
    EXPECT_EQ(0x789ABCDEu, dw);
    EXPECT_EQ(-2, l);
    EXPECT_EQ(1.5f, f);
    EXPECT_EQ(-2.0, d);
}

TEST(ArchiveValues, GeometryAndTimeAsLongsAndDwords)
{
    Bytes bytes = StoreBytes([](CArchive& ar) {
        ar << CPoint(-1, 2) << CSize(3, 4) << CRect(5, 6, 7, 8) << CTime(0x01020304) << CTimeSpan(60);
    });
    // Ten values of four bytes each, 40 in all, with no tag between the objects. The rectangle
    // goes out as left, top, right, bottom.
    EXPECT_EQ(Concat({Le32(0xFFFFFFFF), Le32(2), Le32(3), Le32(4), Le32(5), Le32(6), Le32(7), Le32(8),
                      Le32(0x01020304), Le32(60)}),
              bytes);
    CPoint p; CSize s; CRect r; CTime t; CTimeSpan span;
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) { ar >> p >> s >> r >> t >> span; }));
    EXPECT_EQ(CPoint(-1, 2), p);
    EXPECT_EQ(CSize(3, 4), s);
    EXPECT_EQ(CRect(5, 6, 7, 8), r);
    EXPECT_EQ(0x01020304, (long)t.GetTime());
    EXPECT_EQ(60, span.GetTotalSeconds());
}

TEST(ArchiveValues, ShortDataIsEndOfFileForEveryValue)
{
    struct Reader { const char* what; Bytes data; std::function<void(CArchive&)> read; };
    CString s;
    BYTE by; WORD w; DWORD dw;
    // The data of each case breaks off at a different stage. In "string word length", for
    // instance, 0xFF promises a WORD but one byte follows, so the load fails before any character
    // is read.
    Reader readers[] = {
        {"byte", {}, [&](CArchive& ar) { ar >> by; }},
        {"word", {0x01}, [&](CArchive& ar) { ar >> w; }},
        {"dword", {0x01, 0x02, 0x03}, [&](CArchive& ar) { ar >> dw; }},
        {"count escape", {0xFF, 0xFF, 0x01}, [&](CArchive& ar) { ar.ReadCount(); }},
        {"string body", {0x03, 'a', 'b'}, [&](CArchive& ar) { ar >> s; }},
        {"string word length", {0xFF, 0x01}, [&](CArchive& ar) { ar >> s; }},
        // A length of 2 GB with 2 bytes behind it: refused without
        // allocating what the length claims.
        {"huge string", {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F, 'a', 'b'}, [&](CArchive& ar) { ar >> s; }},
    };
    for (const Reader& r : readers)
        EXPECT_EQ(CArchiveException::endOfFile, LoadCause(r.data, r.read)) << r.what;
}

TEST(ArchiveValues, ReadGivesWhatThereIsAndEnsureReadRefusesLess)
{
    Bytes data{1, 2, 3};
    BYTE buffer[8] = {};
    // Read reports a short result through its return value, 3 of 8, and throws nothing. EnsureRead
    // treats the same shortage, 3 of 4, as an exception.
    EXPECT_EQ(-1, LoadCause(data, [&](CArchive& ar) { EXPECT_EQ(3u, ar.Read(buffer, 8)); }));
    EXPECT_EQ(3, buffer[2]);
    EXPECT_EQ(CArchiveException::endOfFile, LoadCause(data, [&](CArchive& ar) { ar.EnsureRead(buffer, 4); }));
}

TEST(ArchiveValues, DirectionIsChecked)
{
    CMemFile file;
    CArchive store(&file, CArchive::store);
    BYTE b = 0;
    try {
        store >> b;
        FAIL() << "read from a storing archive";
    } catch (CArchiveException* e) {
        // The cause names what the archive can do, not what was tried: reading from a storing
        // archive gives writeOnly, writing to a loading one gives readOnly.
        EXPECT_EQ(CArchiveException::writeOnly, e->m_cause);
        e->Delete();
    }
    store.Abort();
    EXPECT_EQ(CArchiveException::readOnly, LoadCause({0}, [](CArchive& ar) { ar << (BYTE)1; }));
}

TEST(ArchiveValues, LargeWritesAndSmallBuffersKeepTheOrder)
{
    // Far larger than the 128-byte buffers below. The pattern repeats only after 256 bytes, so two
    // neighbouring 128-byte blocks differ and a swap would be noticed.
    Bytes big(10000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = (BYTE)(i * 7);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, 128);
        ar << (BYTE)0xAA;
        ar.Write(big.data(), (UINT)big.size());
        ar << (WORD)0xBBCC;
    }   // the destructor writes what the buffer holds
    // 1 + 10000 + 2 bytes. The single byte still waiting in the buffer has to reach the file ahead
    // of the big block.
    ASSERT_EQ(10003u, file.GetLength());
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, 128);
    BYTE first;
    Bytes back(big.size());
    WORD last;
    ar >> first;
    ar.EnsureRead(back.data(), (UINT)back.size());
    ar >> last;
    EXPECT_EQ(0xAA, first);
    EXPECT_EQ(big, back);
    EXPECT_EQ(0xBBCC, last);
}

TEST(ArchiveValues, FlushOnLoadGivesReadAheadBackToTheFile)
{
    CMemFile file;
    BYTE data[100];
    for (int i = 0; i < 100; ++i)
        data[i] = (BYTE)i;
    file.Write(data, 100);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        WORD w;
        ar >> w;
        // The archive has read further than the WORD it was asked for. Close moves the file back
        // over the unread part, so the position is 2 and the next byte, whose value is its index,
        // is 2.
        ar.Close();
    }
    EXPECT_EQ(2u, file.GetPosition());
    BYTE next = 0;
    file.Read(&next, 1);
    EXPECT_EQ(2, next);
}

TEST(ArchiveValues, NoFlushOnDeleteWritesNothing)
{
    CMemFile file;
    {
        // With this flag the destructor drops the four buffered bytes. Without it they would be
        // written, as in the test above that relies on the destructor.
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar << (DWORD)1;
    }
    EXPECT_EQ(0u, file.GetLength());
}
