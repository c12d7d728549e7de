#include "HeaderChunkFilter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A memory file that counts the writes that reach it.
class CCountingMemFile : public CTestMemFile
{
public:
    using CTestMemFile::CTestMemFile;
    void Write(const void* lpBuf, UINT nCount) override
    {
        ++writes;
        CTestMemFile::Write(lpBuf, nCount);
    }
    int writes = 0;
};

const char* kHeader = "4b 57 46 49  10 00  01 00  00 00 00 00 00 00 00 00";   // "KWFI", 16, 1

}  // namespace

// Nested chunks written with size 0 get their sizes patched at ascent; the
// parent grows over its children.
TEST(ChunkFilter, GoldenNestedFile)
{
    CTestMemFile file;
    CHeaderChunkFilter chunks;
    ASSERT_TRUE(chunks.Attach(&file, CFile::modeCreate | CFile::modeReadWrite, FALSE));
    chunks.CreateChunk(0x11223344, 0);
    chunks.CreateChunk(0x00000001, 0);
    chunks.Write("abcdefghij", 10);
    EXPECT_EQ(10u, chunks.GetLength());
    EXPECT_TRUE(chunks.Ascend());
    EXPECT_EQ(18u, chunks.GetLength());   // the 8 header bytes and 10 data bytes
    chunks.CreateChunk(0x00000002, 3);      // size known beforehand
    chunks.Write("xyz", 3);
    chunks.Ascend();
    EXPECT_FALSE(chunks.Ascend());
    chunks.Detach();
    EXPECT_EQ(ToHex(Hex(kHeader) + Hex("44 33 22 11  1d 00 00 00"   // outer: 18 + 11 bytes
                                       "01 00 00 00  0a 00 00 00") +
                    "abcdefghij" + Hex("02 00 00 00  03 00 00 00") + "xyz"),
              ToHex(file.Bytes()));
}

TEST(ChunkFilter, ReadingEdgeCases)
{
    // header, chunk 7 of 100 bytes, then 3 bytes of a cut-short header
    std::string body = Hex("07 00 00 00  64 00 00 00") + std::string(100, 'd') + Hex("09 00 00");
    {
        CTestMemFile file(Hex(kHeader) + body);
        CHeaderChunkFilter chunks;
        ASSERT_TRUE(chunks.Attach(&file, CFile::modeRead, FALSE));
        DWORD id, size;
        ASSERT_TRUE(chunks.Descend(&id, &size));
        EXPECT_EQ(7u, id);
        EXPECT_EQ(100u, size);
        EXPECT_EQ(0, chunks.Seek(-5, CFile::begin));   // clamps to the first data byte
        char buffer[512];
        EXPECT_EQ(100u, chunks.Read(buffer, 512));
        EXPECT_EQ(0u, chunks.Read(buffer, 512));
        // Beyond the end after a seek there: still nothing, no wrap.
        EXPECT_EQ(150, chunks.Seek(150, CFile::begin));
        EXPECT_EQ(0u, chunks.Read(buffer, 512));
        EXPECT_FALSE(chunks.Ascend());
        EXPECT_FALSE(chunks.Descend(&id, &size));   // the cut-short header
        chunks.Detach();
    }
    // A header whose size says 24 skips 8 bytes; version 7 is accepted.
    {
        std::string header = Hex("4b 57 46 49 18 00 07 00") + std::string(16, '\0');
        CTestMemFile file(header + body);
        CHeaderChunkFilter chunks;
        ASSERT_TRUE(chunks.Attach(&file, CFile::modeRead, FALSE));
        EXPECT_EQ(24u, file.GetPosition());
        DWORD id;
        ASSERT_TRUE(chunks.Descend(&id));
        EXPECT_EQ(7u, id);
        chunks.Detach();
    }
}

TEST(ChunkFilter, RefusedHeadersLeaveTheFileWhereItWas)
{
    const char* cases[] = {
        "4b 57 46 49 10 00 01 00 00 00 00",                            // cut short
        "4b 57 46 4a 10 00 01 00 00 00 00 00 00 00 00 00",             // "KWFJ"
        "4b 57 46 49 04 00 01 00 00 00 00 00 00 00 00 00",             // header size 4
        "4b 57 46 49 00 00 01 00 00 00 00 00 00 00 00 00 07 00 00 00", // header size 0
    };
    for (const char* bytes : cases) {
        CTestMemFile file(std::string("xx") + Hex(bytes));
        file.Seek(2, CFile::begin);
        CHeaderChunkFilter chunks;
        EXPECT_FALSE(chunks.Attach(&file, CFile::modeRead, FALSE)) << bytes;
        EXPECT_FALSE(chunks.IsOpen());
        EXPECT_EQ(2u, file.GetPosition()) << bytes;
    }
}

// A child may end exactly where its parent ends, not one byte later; and a
// read after a seek past a chunk's end gives nothing, not the bytes of the
// chunk that follows.
TEST(ChunkFilter, ReadsStayInsideTheirChunk)
{
    std::string parent = Hex("01 00 00 00 0c 00 00 00");   // 12 bytes: the child's header and 4
    std::string next = Hex("03 00 00 00 04 00 00 00") + "bbbb";
    for (DWORD childSize : {4u, 5u}) {
        SCOPED_TRACE(childSize);
        std::string child = Hex("02 00 00 00") + std::string{char(childSize), 0, 0, 0} + "aaaa";
        CTestMemFile file(Hex(kHeader) + parent + child + next);
        CHeaderChunkFilter chunks;
        ASSERT_TRUE(chunks.Attach(&file, CFile::modeRead, FALSE));
        ASSERT_TRUE(chunks.Descend());
        if (childSize == 5) {
            EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] { chunks.Descend(); }));
            chunks.Detach();
            continue;
        }
        ASSERT_TRUE(chunks.Descend());
        char buffer[16];
        EXPECT_EQ(6, chunks.Seek(6, CFile::begin));
        EXPECT_EQ(0u, chunks.Read(buffer, sizeof buffer));
        chunks.Ascend();
        EXPECT_EQ(20, chunks.Seek(20, CFile::begin));
        EXPECT_EQ(0u, chunks.Read(buffer, sizeof buffer));
        chunks.Ascend();
        DWORD id;
        ASSERT_TRUE(chunks.Descend(&id));
        EXPECT_EQ(3u, id);
        EXPECT_EQ(4u, chunks.Read(buffer, sizeof buffer));
        chunks.Detach();
    }
}

// A child that claims to reach beyond its parent stops reading with
// endOfFile, and nothing is ever written into the file being read.
TEST(ChunkFilter, OverrunningChildIsNeverWrittenBack)
{
    std::string data = Hex(kHeader) + Hex("01 00 00 00 0c 00 00 00") +   // parent of 12 bytes
                       Hex("02 00 00 00 f0 ff ff ff") +                   // child of 4 GB
                       Hex("aa bb cc dd");
    CCountingMemFile file(data);
    {
        CHeaderChunkFilter chunks;
        ASSERT_TRUE(chunks.Attach(&file, CFile::modeRead, FALSE));
        ASSERT_TRUE(chunks.Descend());
        EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] { chunks.Descend(); }));
        chunks.Detach();
    }
    EXPECT_EQ(0, file.writes);
    EXPECT_EQ(ToHex(data), ToHex(file.Bytes()));

    // A top-level chunk larger than the file is damage too.
    CTestMemFile cut(Hex(kHeader) + Hex("01 00 00 00 00 01 00 00") + "abc");
    CHeaderChunkFilter chunks;
    ASSERT_TRUE(chunks.Attach(&cut, CFile::modeRead, FALSE));
    EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] { chunks.Descend(); }));
    chunks.Detach();
}

// A relative seek below the chunk start lands on its first byte; at the
// top level the lower bound is the first byte after the header.
TEST(ChunkFilter, SeekLowerBounds)
{
    CTestMemFile file(Hex(kHeader) + Hex("05 00 00 00 04 00 00 00") + "abcd");
    CHeaderChunkFilter chunks;
    ASSERT_TRUE(chunks.Attach(&file, CFile::modeRead, FALSE));
    EXPECT_EQ(16, chunks.Seek(-40, CFile::current));
    EXPECT_EQ(16, chunks.Seek(0, CFile::begin));
    ASSERT_TRUE(chunks.Descend());
    EXPECT_EQ(2, chunks.Seek(-2, CFile::end));
    char two[2];
    EXPECT_EQ(2u, chunks.Read(two, 2));
    EXPECT_EQ('c', two[0]);
    EXPECT_EQ(0, chunks.Seek(-9, CFile::current));
    chunks.Detach();
}
