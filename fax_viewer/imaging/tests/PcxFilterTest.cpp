// The PCX container and run-length codec: the coding of rows, the header
// we write, what the probe refuses and how lines are found.
#include "BitmapTestSupport.h"

#include "ByteOrder.h"
#include "PcxDataFilter.h"
#include "PcxFileFilter.h"

#include <gtest/gtest.h>

namespace {

// Coded bytes of one row given as stored bytes.
std::string EncodeRow(const std::string& row)
{
    CTestMemFile file;
    CPcxFormat format;
    format.SetPageSize(int(row.size()) * 8, 1);
    CPcxDataFilter codec;
    EXPECT_TRUE(codec.Attach(&format, &file, CFile::modeCreate | CFile::modeReadWrite, FALSE));
    codec.BeginWrite(2);
    codec.WriteData(reinterpret_cast<const BYTE*>(row.data()), UINT(row.size()));
    codec.EndWrite();
    codec.Detach();
    return file.Bytes();
}

// Decoded bytes of a coded stream, asked for `n` at a time.
std::string DecodeBytes(const std::string& coded, UINT n, UINT total)
{
    CTestMemFile file(coded);
    CPcxFormat format;
    format.SetPageSize(8, 1);
    CPcxDataFilter codec;
    EXPECT_TRUE(codec.Attach(&format, &file, CFile::modeRead, FALSE));
    codec.BeginRead();
    std::string out;
    std::vector<BYTE> buffer(n);
    while (out.size() < total) {
        UINT got = codec.ReadData(buffer.data(), n);
        out.append(reinterpret_cast<const char*>(buffer.data()), got);
        if (got < n)
            break;
    }
    codec.EndRead();
    codec.Detach();
    return out;
}

TEST(PcxDataFilter, CodesRuns)
{
    struct { std::string row, coded; } cases[] = {
        {std::string(216, '\xff'), Hex("ff ff | ff ff | ff ff | db ff")},
        {Hex("c5"), Hex("c1 c5")},
        {Hex("12"), Hex("12")},
        {Hex("bf bf"), Hex("c2 bf")},
        {Hex("00 01 02"), Hex("00 01 02")},
        {std::string(64, '\0'), Hex("ff 00 | 00")},
        {Hex("c0 c0 c0 01"), Hex("c3 c0 01")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToHex(c.row.substr(0, 8)));
        EXPECT_EQ(ToHex(c.coded), ToHex(EncodeRow(c.row)));
        EXPECT_EQ(ToHex(c.row), ToHex(DecodeBytes(c.coded, UINT(c.row.size()), UINT(c.row.size()))));
    }
}

TEST(PcxDataFilter, DecodesRunsAcrossReadsAndCountZero)
{
    // A run of 5 read 2 bytes at a time; count 0 still gives its value once.
    EXPECT_EQ(ToHex(Hex("aa aa aa aa aa 07 33")), ToHex(DecodeBytes(Hex("c5 aa 07 c0 33"), 2, 7)));
    // The data ends inside a run's pair: the bytes given so far.
    EXPECT_EQ(ToHex(Hex("01")), ToHex(DecodeBytes(Hex("01 c4"), 4, 4)));
}

TEST(PcxFileFilter, WritesAHeaderOtherReadersAgreeWith)
{
    PageImage page = MakePage(PageKind::Text, 1000, 3);
    std::string file = WriteImage(Container::Pcx, page);
    ASSERT_GE(file.size(), 128u);
    const BYTE* p = reinterpret_cast<const BYTE*>(file.data());
    EXPECT_EQ(0x0A, p[0]);
    EXPECT_EQ(2, p[1]);
    EXPECT_EQ(1, p[2]);
    EXPECT_EQ(1, p[3]);
    EXPECT_EQ(0, ReadLE16(p + 4));
    EXPECT_EQ(0, ReadLE16(p + 6));
    EXPECT_EQ(999, ReadLE16(p + 8));
    EXPECT_EQ(2, ReadLE16(p + 10));
    EXPECT_EQ(204, ReadLE16(p + 12));
    EXPECT_EQ(196, ReadLE16(p + 14));
    EXPECT_EQ(ToHex(Hex("00 00 00 ff ff ff")), ToHex(file.substr(16, 6)));   // black, white
    EXPECT_EQ(std::string(42, '\0'), file.substr(22, 42));
    EXPECT_EQ(0, p[64]);
    EXPECT_EQ(1, p[65]);
    EXPECT_EQ(126, ReadLE16(p + 66));   // 1000 pixels brought up to 1008
    EXPECT_EQ(0, ReadLE16(p + 68));
    EXPECT_EQ(std::string(58, '\0'), file.substr(70, 58));
    // Every row is coded with the 126 bytes the header states.
    std::string rows = DecodeBytes(file.substr(128), 126, 3 * 126);
    EXPECT_EQ(3u * 126u, rows.size());
    ReadResult back = ReadImage(Container::Pcx, file);
    ASSERT_TRUE(back.ok);
    EXPECT_TRUE(back.page == page);
}

std::string PcxHeader(int version, int bits, int planes, int xMin, int yMin, int xMax, int yMax,
                      int bytesPerLine, int manufacturer = 0x0A, int encoding = 1)
{
    std::string h(128, '\0');
    h[0] = char(manufacturer);
    h[1] = char(version);
    h[2] = char(encoding);
    h[3] = char(bits);
    WriteLE16(reinterpret_cast<BYTE*>(&h[4]), WORD(xMin));
    WriteLE16(reinterpret_cast<BYTE*>(&h[6]), WORD(yMin));
    WriteLE16(reinterpret_cast<BYTE*>(&h[8]), WORD(xMax));
    WriteLE16(reinterpret_cast<BYTE*>(&h[10]), WORD(yMax));
    h[65] = char(planes);
    WriteLE16(reinterpret_cast<BYTE*>(&h[66]), WORD(bytesPerLine));
    return h;
}

TEST(PcxFileFilter, ProbeRefusesQuietly)
{
    struct { const char* name; std::string bytes; } cases[] = {
        {"128 zero bytes", std::string(128, '\0') + std::string(16, '\0')},
        {"short header", PcxHeader(5, 1, 1, 0, 0, 7, 0, 2).substr(0, 127)},
        {"version 9", PcxHeader(9, 1, 1, 0, 0, 7, 0, 2)},
        {"Xmin above Xmax", PcxHeader(5, 1, 1, 8, 0, 7, 0, 2)},
        {"Ymin above Ymax", PcxHeader(5, 1, 1, 0, 1, 7, 0, 2)},
        {"1 bit in 4 planes", PcxHeader(5, 1, 4, 0, 0, 7, 0, 2)},
        {"8 bits", PcxHeader(5, 8, 1, 0, 0, 7, 0, 8)},
        {"0 bits", PcxHeader(5, 0, 1, 0, 0, 7, 0, 2)},
        {"manufacturer", PcxHeader(5, 1, 1, 0, 0, 7, 0, 2, 0x0B)},
        {"not run-length", PcxHeader(5, 1, 1, 0, 0, 7, 0, 2, 0x0A, 0)},
        {"bytes per line 0", PcxHeader(5, 1, 1, 0, 0, 7, 0, 0)},
        {"bytes per line short of the width", PcxHeader(5, 1, 1, 0, 0, 16, 0, 2)},
        {"width 65536", PcxHeader(5, 1, 1, 0, 0, 65535, 0, 8192)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult r = ReadImage(Container::Pcx, c.bytes);
        EXPECT_FALSE(r.probeAccepted);
        EXPECT_FALSE(r.userException);
    }
}

TEST(PcxFileFilter, ReadsOddRowLengthsAndIgnoresTheHeaderPalette)
{
    // Width 10 in rows of 3 bytes (ppmtopcx writes odd lengths); the header
    // palette lists white first, which this reader does not follow.
    std::string h = PcxHeader(5, 1, 1, 2, 5, 11, 6, 3);
    h[16] = h[17] = h[18] = char(0xFF);
    std::string data = Hex("0f | c1 ff | 77") + Hex("c2 ff | 00");   // rows 0f ff 77, ff ff 00
    ReadResult r = ReadImage(Container::Pcx, h + data);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(2u, r.entries.size());
    EXPECT_EQ((std::vector<int>{0, 0, 4, 10}), r.entries[0]);   // bit 0 = black (index 0)
    EXPECT_EQ((std::vector<int>{1, 0, 1, 0}), r.colors[0]);
    EXPECT_EQ((std::vector<int>{0, 10}), r.entries[1]);         // the padding byte ignored
}

// A memory file that remembers where it was sent and how much was read
// after that.
struct WatchedFile : public CTestMemFile {
    using CTestMemFile::CTestMemFile;
    std::vector<LONG> seeks;
    UINT readSinceSeek = 0;
    LONG Seek(LONG lOff, UINT nFrom) override
    {
        LONG at = CTestMemFile::Seek(lOff, nFrom);
        seeks.push_back(at);
        readSinceSeek = 0;
        return at;
    }
    UINT Read(void* lpBuf, UINT nCount) override
    {
        UINT got = CTestMemFile::Read(lpBuf, nCount);
        readSinceSeek += got;
        return got;
    }
};

// Run-length rows have no positions: a seek back goes to the first row's
// byte and decodes every row before the one wanted again. A seek from an
// early line to the page's height finds no line.
TEST(PcxDataFilter, SeekingBackDecodesFromTheTop)
{
    PageImage page = MakePage(PageKind::Random, 40, 12, 3);
    std::string file = WriteImage(Container::Pcx, page);
    WatchedFile mem(file);
    CPcxFileFilter container;
    ASSERT_TRUE(container.Attach(&mem, "p.pcx", CFile::modeRead, FALSE));
    container.OpenPage(0, CFile::modeRead);
    container.OpenPageData(0, CFile::modeRead);
    CPcxDataFilter codec;
    ASSERT_TRUE(codec.Attach(container.GetFormat(0), &container, CFile::modeRead, FALSE));
    codec.BeginRead();
    ASSERT_TRUE(codec.ReadLine());
    EXPECT_FALSE(codec.SeekLine(12));   // from line 0: no line 12 in a page of 12
    for (int n = 1; n < 10; ++n)
        ASSERT_TRUE(codec.ReadLine());
    mem.seeks.clear();
    ASSERT_TRUE(codec.SeekLine(3));
    EXPECT_EQ(2, codec.m_nLine);
    ASSERT_TRUE(codec.ReadLine());
    EXPECT_EQ(3, codec.m_nLine);
    std::vector<int> entries(codec.m_pPos, codec.m_pPos + codec.m_nCount);
    EXPECT_EQ(RowToEntries(page.rows[3]), entries);
    // The restart: the file was sent to the first row's byte (behind the
    // 128-byte header) and the four rows were read from there.
    ASSERT_FALSE(mem.seeks.empty());
    EXPECT_EQ(128, mem.seeks.back());
    EXPECT_GE(mem.readSinceSeek, UINT(4 * CPcxDataFilter::WrittenBytesPerLine(1, 40)) / 2);
    // The last line, then the end of the page.
    ASSERT_TRUE(codec.SeekLine(11));
    EXPECT_TRUE(codec.ReadLine());
    EXPECT_TRUE(codec.IsEndOfPage());
    EXPECT_FALSE(codec.ReadLine());
    EXPECT_FALSE(codec.SeekLine(12));
    codec.EndRead();
    codec.Detach();
    container.Detach();
}

TEST(PcxFileFilter, FilterStringsAndCapabilities)
{
    CPcxFileFilter filter;
    EXPECT_STREQ("Paintbrush (*.pcx)", (LPCTSTR)filter.GetFilterString(2));
    EXPECT_STREQ(".pcx", (LPCTSTR)filter.GetFilterString(1));
    EXPECT_TRUE(filter.HasCapability(0));
    EXPECT_TRUE(filter.HasCapability(1));
    EXPECT_FALSE(filter.HasCapability(2));
    EXPECT_FALSE(filter.HasCapability(3));
}

}  // namespace
