/*
 * Drives the generic data filter through a small test subclass whose lines are one byte long, so a
 * line number is also an offset into the data. The tests attach a format and a stream, call
 * BeginRead, pull lines, then call EndRead or Detach, and check where the stream stands, what the
 * last line held and how many reads and resets it took. The subclass supplies only the line
 * reading and the end mark; buffering and seeking stay in the base class. Other tests check which
 * formats Attach accepts and what BeginRead sets up.
 */
#include "DataFilter.h"
#include "Fax1DFormat.h"
#include "FaxFormat.h"
#include "HeaderChunkFilter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A data filter that reads bytes as lines of one byte each, counting how
// often it reads, so that the generic seek can be watched.
class CByteLineFilter : public CDataFilter
{
public:
    // A small fixed buffer puts the refill at a known offset, which the sizes 4095, 4096 and 4097
    // further down straddle.
    CByteLineFilter() { m_nBufSize = 4096; }
    BOOL IsFormatSupported(CFormat* pFormat, UINT) override
    {
        return pFormat->IsKindOf(RUNTIME_CLASS(CFaxFormat));
    }
    BOOL ReadLine() override
    {
        // Counted before the byte is fetched, so a read that fails at the end counts too. m_nLine
        // moves on only after a successful read.
        ++reads;
        int b = GetByte();
        if (b < 0) {
            end = true;
            return FALSE;
        }
        last = b;
        ++m_nLine;
        return TRUE;
    }
    BOOL IsEndOfPage() override { return end; }
    void Reset() override
    {
        // The end mark belongs to this class, so it must be cleared here; a seek backwards after
        // the end would otherwise still report the end of the page.
        ++resets;
        end = false;
        CDataFilter::Reset();
    }
    int reads = 0, resets = 0, last = -1;
    bool end = false;
};

// Byte i is i * 7 + 1 modulo 256. As 7 is odd, 256 neighbouring bytes all differ, so a position
// wrong by less than 256 shows up as a wrong value.
std::string Bytes(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += char(i * 7 + 1);
    return s;
}

}  // namespace

// EndRead leaves the stream right behind the last byte used, also across a
// buffer boundary and under a chunk filter.
TEST(DataFilter, EndReadPutsTheStreamBehindTheLastByteUsed)
{
    // The counts lie inside the first buffer, on both sides of its end, exactly at it, and well
    // into the second. With 9000 bytes in the file, a filter that fills its buffer has read
    // further than it used, which EndRead must give back.
    for (int used : {1, 100, 4095, 4096, 4097, 6000}) {
        CTestMemFile file(Bytes(9000));
        CFaxFormat format;
        CByteLineFilter filter;
        ASSERT_TRUE(filter.Attach(&format, &file, CFile::modeRead, FALSE));
        filter.BeginRead();
        for (int i = 0; i < used; ++i)
            ASSERT_TRUE(filter.ReadLine());
        filter.EndRead();
        EXPECT_EQ(DWORD(used), file.GetPosition()) << used;
        filter.Detach();
    }
    // 24 bytes stand before the data, so a position counted in the file would be 5024 where the
    // chunk filter has to report 5000.
    std::string chunked = Hex("4b 57 46 49 10 00 01 00 00 00 00 00 00 00 00 00"
                              "01 00 00 00 10 27 00 00") + Bytes(10000);
    CTestMemFile file(chunked);
    CHeaderChunkFilter chunks;
    ASSERT_TRUE(chunks.Attach(&file, CFile::modeRead, FALSE));
    ASSERT_TRUE(chunks.Descend());
    CFaxFormat format;
    CByteLineFilter filter;
    ASSERT_TRUE(filter.Attach(&format, &chunks, CFile::modeRead, FALSE));
    filter.BeginRead();
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(filter.ReadLine());
    filter.EndRead();
    EXPECT_EQ(5000u, chunks.GetPosition());
    // Reading resumes behind the 5000 bytes used: the next is 5000 * 7 + 1 = 35001, which is 185
    // modulo 256.
    filter.BeginRead();
    ASSERT_TRUE(filter.ReadLine());
    EXPECT_EQ(uint8_t(Bytes(5001)[5000]), filter.last);
    filter.Detach();
    chunks.Detach();
}

TEST(DataFilter, GetByteAtTheEndStaysAtMinusOne)
{
    CTestMemFile file("ab");
    CFaxFormat format;
    CByteLineFilter filter;
    ASSERT_TRUE(filter.Attach(&format, &file, CFile::modeRead, FALSE));
    filter.BeginRead();
    EXPECT_EQ('a', filter.GetByte());
    EXPECT_EQ('b', filter.GetByte());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(-1, filter.GetByte());
    filter.Detach();
}

TEST(DataFilter, GenericSeekLine)
{
    CTestMemFile file("xx" + Bytes(50));
    file.Seek(2, CFile::begin);
    CFaxFormat format;
    CByteLineFilter filter;
    ASSERT_TRUE(filter.Attach(&format, &file, CFile::modeRead, FALSE));
    EXPECT_EQ(2, filter.m_lDataStart);
    filter.BeginRead();
    ASSERT_TRUE(filter.SeekLine(10));
    EXPECT_EQ(10, filter.reads);
    ASSERT_TRUE(filter.ReadLine());
    EXPECT_EQ(uint8_t(Bytes(11)[10]), filter.last);
    int reads = filter.reads, resets = filter.resets;
    EXPECT_TRUE(filter.SeekLine(11));   // where it stands: no read
    EXPECT_EQ(reads, filter.reads);
    ASSERT_TRUE(filter.SeekLine(3));    // backwards: from the data start
    EXPECT_EQ(resets + 1, filter.resets);
    EXPECT_EQ(reads + 3, filter.reads);
    ASSERT_TRUE(filter.ReadLine());
    EXPECT_EQ(uint8_t(Bytes(4)[3]), filter.last);
    EXPECT_FALSE(filter.SeekLine(60));
    filter.Detach();
}

// The vertical factor comes from untrusted resolutions: only 1 to 4 can be
// scaled; anything else is refused like an unsupported format, and the
// filter stays detached.
TEST(DataFilter, ResolutionsAndRefusals)
{
    // The expected factors match x / y cut to a whole number: 204 / 98 gives 2, while 204 / 392
    // gives 0 and 204 / 40 gives 5, both outside the range. The widths 0 and 70000 are refused
    // although their resolution is good.
    struct Case { int x, y, width; bool accepted; int factor; };
    const Case cases[] = {
        {204, 196, 1728, true, 1}, {204, 98, 1728, true, 2}, {200, 200, 1728, true, 1},
        {204, 0, 1728, false, 0}, {204, 392, 1728, false, 0}, {0, 0, 1728, false, 0},
        {-204, 98, 1728, false, 0}, {204, 40, 1728, false, 0}, {204, 196, 0, false, 0},
        {204, 196, 70000, false, 0}, {204, 196, 1, true, 1},
    };
    for (const Case& c : cases) {
        CTestMemFile file;
        CFaxFormat format;
        format.SetResolution(c.x, c.y);
        format.SetPageSize(c.width, 0);
        CByteLineFilter filter;
        EXPECT_EQ(c.accepted, !!filter.Attach(&format, &file, CFile::modeRead, FALSE))
            << c.x << "x" << c.y << " " << c.width;
        EXPECT_EQ(c.accepted, !!filter.IsOpen());
        if (c.accepted) {
            EXPECT_EQ(c.factor, filter.m_nVertFactor);
            EXPECT_EQ(c.width, filter.m_nWidth);
        }
        filter.Detach();
    }
    CByteLineFilter filter;
    CFormat plain;   // not a fax format: refused by this filter
    CTestMemFile file;
    EXPECT_FALSE(filter.Attach(&plain, &file, CFile::modeRead, FALSE));
    EXPECT_FALSE(filter.IsOpen());
}

TEST(DataFilter, ReadPhaseLine)
{
    CTestMemFile file;
    CFax1DFormat format;
    format.SetPageSize(100, 0);
    CByteLineFilter filter;
    ASSERT_TRUE(filter.Attach(&format, &file, CFile::modeRead, FALSE));
    filter.BeginRead();
    // Two entries more than the 100 pixels of the width. Even entries hold 0, which is white, and
    // odd ones 1, which is black.
    EXPECT_EQ(102, filter.m_nCapacity);
    for (int i = 0; i < 102; ++i)
        ASSERT_EQ(i & 1, filter.m_pColor[i]);
    EXPECT_EQ(0xFFFFFFu, filter.GetColor(0));
    EXPECT_EQ(0x000000u, filter.GetColor(1));
    EXPECT_EQ(2, filter.GetColorCount());
    filter.EndRead();
    EXPECT_EQ(nullptr, filter.m_pPos);
    EXPECT_EQ(0, filter.m_nCapacity);
    filter.Detach();
}
