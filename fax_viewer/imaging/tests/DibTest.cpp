// The packed DIB: loading files, checking outside DIBs, turning rows, the
// palette colours and the archive form.
#include "BitmapTestSupport.h"

#include "Dib.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A packed DIB of `width` x `height` at `bits` per pixel with a grey ramp
// palette (for up to 8 bits) and pixels from a simple formula.
std::string MakePackedDib(int width, int height, int bits, unsigned seed = 1)
{
    BITMAPINFOHEADER h;
    std::memset(&h, 0, sizeof h);
    h.biSize = 40;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = WORD(bits);
    // Deeper formats get no table, so their rows follow the header directly.
    int colors = bits <= 8 ? 1 << bits : 0;
    std::string out(reinterpret_cast<const char*>(&h), sizeof h);
    for (int i = 0; i < colors; ++i) {
        // The ramp runs from 0 to 255 whatever the depth: at 1 bit the entries are 0 and 255, at 4
        // bits they go up in steps of 17. Pure black and white are therefore always present, which
        // the palette colour test counts on.
        BYTE v = BYTE(i * 255 / (colors - 1));
        out += std::string{char(v), char(v), char(v), 0};
    }
    // Rows are rounded up to whole 32-bit units: 13 pixels at 4 bits are 52 bits, so (52 + 31) /
    // 32 = 2 units or 8 bytes.
    int stride = (bits * width + 31) / 32 * 4;
    // The header was already copied into the string, so the size has to be patched there; setting
    // it in h would come too late.
    reinterpret_cast<BITMAPINFOHEADER*>(&out[0])->biSizeImage = DWORD(stride * height);
    std::string rows(size_t(stride) * size_t(height), '\0');
    unsigned state = seed;
    for (char& c : rows) {
        // Unsigned arithmetic wraps, so a seed gives the same pixels in each run. The byte is
        // taken from bits 16 to 23 because the low bits of such a generator repeat after short
        // periods.
        state = state * 1103515245u + 12345u;
        c = char(state >> 16);
    }
    // Padding bits stay 0, as every writer leaves them.
    int used = (bits * width + 7) / 8;
    // The tests compare whole DIBs byte for byte after turning them, so stray bits in the padding
    // would look like a wrong pixel.
    for (int y = 0; y < height; ++y) {
        char* row = &rows[size_t(y) * size_t(stride)];
        for (int i = used; i < stride; ++i)
            row[i] = 0;
        // Unused bits in the last byte that holds pixels, found only below 8 bits. For 13 pixels
        // at 1 bit, 2 bytes are used and 16 - 13 = 3 bits are spare, so the mask is 0xF8.
        int spare = used * 8 - bits * width;
        if (spare > 0)
            row[used - 1] = char(BYTE(row[used - 1]) & BYTE(0xFF << spare));
    }
    return out + rows;
}

// Puts the 14-byte file header before a packed DIB whose header has at least the 40 bytes of
// BITMAPINFOHEADER. The offset of the rows counts the colour table but no masks: for 16 colours it
// is 14 + 40 + 64 = 118.
std::string AsBmpFile(const std::string& packed)
{
    const BITMAPINFOHEADER* h = reinterpret_cast<const BITMAPINFOHEADER*>(packed.data());
    DWORD table = h->biBitCount <= 8 ? (h->biClrUsed ? h->biClrUsed : 1u << h->biBitCount) * 4 : 0;
    // Writes the low byte first by shifting, and the braces build a string of exactly four
    // characters, zero bytes included.
    auto le32 = [](DWORD v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    return "BM" + le32(DWORD(14 + packed.size())) + le32(0) + le32(14 + h->biSize + table) + packed;
}

// Copies header, colour table and rows, so the result is a snapshot that later turns of the DIB do
// not alter.
std::string DibBytes(const CDib& dib)
{
    return std::string(reinterpret_cast<const char*>(dib.GetDIB()), dib.GetPackedSize());
}

// Returns a movable block that the caller has to free. A blockSize of 0 means the size of the
// bytes; a smaller one cuts the copy short, which is how a DIB too long for its block is made.
HGLOBAL HandleOf(const std::string& bytes, size_t blockSize = 0)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, blockSize ? blockSize : bytes.size());
    void* p = GlobalLock(h);
    std::memcpy(p, bytes.data(), std::min(bytes.size(), blockSize ? blockSize : bytes.size()));
    GlobalUnlock(h);
    return h;
}

void LoadFromBytes(CDib& dib, const std::string& bytes)
{
    // The destructor frees the block even when CreateFromHandle throws, as the refusal tests make
    // it do. It also frees it on success, so the tests only work because the CDib keeps its own
    // copy.
    struct Block {
        HGLOBAL h;
        ~Block() { GlobalFree(h); }
    } block{HandleOf(bytes)};
    dib.CreateFromHandle(block.h);
}

TEST(Dib, GeometryOfAPackedDib)
{
    CDib dib;
    EXPECT_EQ(0, dib.GetWidth());
    EXPECT_EQ(nullptr, dib.GetBits());
    LoadFromBytes(dib, MakePackedDib(13, 7, 8));
    EXPECT_EQ(40u, dib.GetHeaderSize());
    EXPECT_EQ(13, dib.GetWidth());
    EXPECT_EQ(7, dib.GetHeight());
    EXPECT_EQ(8, dib.GetBitCount());
    // TRUE asks for the stored row with its padding, FALSE for the 13 bytes that hold pixels. The
    // image size is counted with the padded rows: 16 * 7 = 112.
    EXPECT_EQ(16u, dib.GetBytesPerLine(NULL, TRUE));
    EXPECT_EQ(13u, dib.GetBytesPerLine(NULL, FALSE));
    EXPECT_EQ(112u, dib.GetImageSize());
    EXPECT_EQ(256, dib.GetNumColors());
    EXPECT_EQ(1024u, dib.GetPaletteSize());
    EXPECT_EQ(reinterpret_cast<BYTE*>(dib.GetDIB()) + 40 + 1024, dib.GetBits());
    EXPECT_EQ(40u + 1024u + 112u, dib.GetPackedSize());
    // SetSize rewrites the header and the size, moving nothing.
    dib.SetSize(7, 13);
    // At 7 pixels a row takes 8 bytes, so 13 rows need 104 bytes instead of 112, and the packed
    // size shrinks by the same 8.
    EXPECT_EQ(7, dib.GetWidth());
    EXPECT_EQ(13, dib.GetHeight());
    EXPECT_EQ(8u * 13u, dib.GetImageSize());
    EXPECT_EQ(40u + 1024u + 104u, dib.GetPackedSize());
}

TEST(Dib, RefusesDibsThatDoNotFitTheirBlock)
{
    // The valid DIB takes 40 + 64 + 7 * 8 = 160 bytes and fills its block exactly. One more row,
    // or a larger colour table, is thus enough to overrun it.
    std::string good = MakePackedDib(13, 7, 4);
    // Each case overwrites a single header field: offset is its place in the BITMAPINFOHEADER and
    // size the number of low bytes copied from value. The most negative height has a case of its
    // own because its sign cannot be turned within 32 bits.
    struct { const char* name; size_t offset; DWORD value; size_t size; } cases[] = {
        {"header size 16", 0, 16, 2},
        {"header size past the block", 0, 100000, 4},
        {"zero width", 4, 0, 4},
        {"negative width", 4, DWORD(-13), 4},
        {"huge width", 4, 0x7FFFFFFF, 4},
        {"zero height", 8, 0, 4},
        {"most negative height", 8, 0x80000000, 4},
        {"rows past the block", 8, 8, 4},
        {"two planes", 12, 2, 2},
        {"12 bits", 14, 12, 2},
        {"run-length", 16, 2, 4},
        {"bit fields at 4 bits", 16, 3, 4},
        {"colours past the block", 32, 200, 4},   // 200 entries declared: the rows then overrun
        {"65535 colours", 32, 65535, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bad = good;
        std::memcpy(&bad[c.offset], &c.value, c.size);
        CDib dib;
        EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] { LoadFromBytes(dib, bad); }));
        // After a refusal the object has to be empty and not hold a half-checked DIB.
        EXPECT_EQ(nullptr, dib.GetDIB());
        EXPECT_EQ(0u, dib.GetPackedSize());
    }
    // A handle whose block is shorter than the DIB it holds.
    CDib dib;
    // The header is valid here, and only the block is one byte short, 159 instead of 160. The size
    // must therefore be checked against the block and not just against the header's own fields.
    HGLOBAL h = HandleOf(good, good.size() - 1);
    EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] { dib.CreateFromHandle(h); }));
    GlobalFree(h);
}

TEST(Dib, PaletteColoursAddBlackAndWhiteWhenMissing)
{
    std::string dib1 = MakePackedDib(8, 2, 1);
    // Dark grey and light grey.
    std::memcpy(&dib1[40], "\x40\x40\x40\0\xc0\xc0\xc0\0", 8);
    CDib dib;
    LoadFromBytes(dib, dib1);
    CDWordArray colors;
    dib.GetPaletteColors(colors);
    // The two table entries come first and keep their indices; black and then white are added
    // behind them.
    ASSERT_EQ(4, colors.GetSize());
    EXPECT_EQ(RGB(64, 64, 64), colors[0]);
    EXPECT_EQ(RGB(192, 192, 192), colors[1]);
    EXPECT_EQ(RGB(0, 0, 0), colors[2]);
    EXPECT_EQ(RGB(255, 255, 255), colors[3]);
    LoadFromBytes(dib, MakePackedDib(8, 2, 1));   // black and white already
    // The array still holds four colours from before, so a count of 2 shows that it is filled anew
    // and not appended to.
    dib.GetPaletteColors(colors);
    EXPECT_EQ(2, colors.GetSize());
    LoadFromBytes(dib, MakePackedDib(8, 2, 24));
    dib.GetPaletteColors(colors);
    // Without a colour table not even black and white are added, and the old contents are dropped.
    EXPECT_EQ(0, colors.GetSize());
}

TEST(Dib, PaletteIsReadBehindLongerHeaders)
{
    std::string base = MakePackedDib(8, 2, 1);
    // A 108-byte header: the table follows it, not byte 40.
    std::string longer = base.substr(0, 40) + std::string(68, '\0') + std::string("\x10\x20\x30\0\xff\xff\xff\0", 8) + base.substr(48);
    // The copied header still says 40, and the place of the table follows from this field.
    DWORD size = 108;
    std::memcpy(&longer[0], &size, 4);
    CDib dib;
    LoadFromBytes(dib, longer);
    CDWordArray colors;
    dib.GetPaletteColors(colors);
    // The table has white but no black, so one colour is added to its two. Its entries are stored
    // blue first, which is why the bytes 10 20 30 come back as RGB(0x30, 0x20, 0x10).
    ASSERT_EQ(3, colors.GetSize());
    EXPECT_EQ(RGB(0x30, 0x20, 0x10), colors[0]);
    EXPECT_EQ(reinterpret_cast<BYTE*>(dib.GetDIB()) + 108 + 8, dib.GetBits());
}

TEST(Dib, TurningIsUndoneByTheOppositeTurns)
{
    // 13 x 7 is neither square nor a multiple of any row unit, so swapped sides and wrong padding
    // both show. A negative height marks rows stored from the top down.
    for (int bits : {1, 4, 8, 24}) {
        for (LONG height : {7, -7}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, height " << height);
            std::string packed = MakePackedDib(13, 7, bits, unsigned(bits));
            // The height is patched in afterwards because MakePackedDib computes its row sizes
            // from a positive one.
            std::memcpy(&packed[8], &height, 4);
            CDib dib;
            LoadFromBytes(dib, packed);
            if (height < 0) {   // compare against the same rows turned bottom-up by two half turns
                ASSERT_TRUE(dib.Rotate(2));
                ASSERT_TRUE(dib.Rotate(0));
                packed = DibBytes(dib);
            }
            // Rotate takes the orientation to reach, in quarter turns from the original, and not
            // the amount to turn by. Rotate(0) therefore undoes whatever came before it.
            ASSERT_TRUE(dib.Rotate(1));
            EXPECT_EQ(7, dib.GetWidth());
            EXPECT_EQ(13, dib.GetHeight());
            EXPECT_EQ(dib.GetBytesPerLine(NULL, TRUE) * 13, dib.GetImageSize());
            ASSERT_TRUE(dib.Rotate(0));
            EXPECT_EQ(ToHex(packed), ToHex(DibBytes(dib)));
            // Four single steps forward close the circle; the calls after this loop jump straight
            // to 3 and then step back down to 0, so both directions are covered.
            for (int r : {1, 2, 3, 0})
                ASSERT_TRUE(dib.Rotate(r));
            EXPECT_EQ(ToHex(packed), ToHex(DibBytes(dib)));
            ASSERT_TRUE(dib.Rotate(3));
            ASSERT_TRUE(dib.Rotate(3));   // the current orientation: nothing changes
            ASSERT_TRUE(dib.Rotate(2));
            ASSERT_TRUE(dib.Rotate(1));
            ASSERT_TRUE(dib.Rotate(0));
            EXPECT_EQ(ToHex(packed), ToHex(DibBytes(dib)));
        }
    }
}

TEST(Dib, AFailedTurnChangesNothing)
{
    CDib dib;
    LoadFromBytes(dib, MakePackedDib(13, 7, 8));
    dib.GetDIB()->biBitCount = 16;   // a holder wrote an unhandled depth in place
    // Taken after the depth was changed, so the comparison sees only what Rotate does.
    std::string before = DibBytes(dib);
    EXPECT_FALSE(dib.Rotate(1));
    EXPECT_EQ(0, dib.GetRotation());
    EXPECT_EQ(ToHex(before), ToHex(DibBytes(dib)));
    EXPECT_FALSE(dib.Rotate(4));
    EXPECT_FALSE(dib.Rotate(-1));
}

TEST(Dib, QuarterTurnMovesEachPixelClockwise)
{
    // 3 x 2 at 8 bits, bottom-up: screen rows "1 2 3" over "4 5 6".
    std::string packed = MakePackedDib(3, 2, 8);
    // Each row is 3 pixels and one padding byte. The rows start at 40 + 1024, behind the header
    // and 256 table entries.
    std::memcpy(&packed[40 + 1024], "\x04\x05\x06\0\x01\x02\x03\0", 8);
    CDib dib;
    LoadFromBytes(dib, packed);
    ASSERT_TRUE(dib.Rotate(1));
    // Turned clockwise the screen shows "4 1", "5 2", "6 3" from the top;
    // memory holds the bottom row first.
    EXPECT_EQ(ToHex(Hex("06 03 00 00 | 05 02 00 00 | 04 01 00 00")),
              ToHex(std::string(reinterpret_cast<const char*>(dib.GetBits()), 12)));
}

// ---- archive form ---------------------------------------------------------

struct Holder : public CObject {
    CDib* dib = nullptr;
};

std::string Store(const std::vector<CDib*>& objects)
{
    CTestMemFile file;
    {
        // The archive buffers what it writes, so it is closed and gone before the bytes of the
        // file are read.
        CArchive ar(&file, CArchive::store);
        for (CDib* dib : objects)
            ar.WriteObject(dib);
        ar.Close();
    }
    return file.Bytes();
}

std::vector<CDib*> LoadAll(const std::string& bytes, int count)
{
    CTestMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    // The list has one entry per object read, and each entry that is not null takes one reference.
    // A DIB stored for two holders thus comes back as the same pointer twice, with a count of 2.
    std::vector<CDib*> out;
    for (int i = 0; i < count; ++i) {
        CDib* dib = nullptr;
        ar >> dib;
        if (dib != nullptr && std::find(out.begin(), out.end(), dib) == out.end())
            dib->AddRef();
        else if (dib != nullptr)
            dib->AddRef();
        out.push_back(dib);
    }
    ar.Close();
    return out;
}

TEST(DibArchive, StoresOneRecordAndSharesIt)
{
    std::string packed = MakePackedDib(13, 7, 1);
    CDib dib;
    LoadFromBytes(dib, packed);
    // Only records the orientation: the pixels are not turned, so the stream must carry them as
    // they were loaded, next to the value 3.
    dib.SetRotation(3);
    std::string stream = Store({&dib, &dib});
    // 40 bytes of header, 8 of colour table and 7 rows of 4 bytes make 76, written low byte first
    // in front of the DIB.
    DWORD n = DWORD(packed.size());
    std::string expected = Hex("ff ff | 00 00 | 04 00") + "CDib" + Hex("00 | 03 00") +
                           std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)} + packed +
                           Hex("02 00");   // the second holder: a reference to object 2
    EXPECT_EQ(ToHex(expected), ToHex(stream));
    std::vector<CDib*> back = LoadAll(stream, 2);
    ASSERT_EQ(2u, back.size());
    ASSERT_NE(nullptr, back[0]);
    EXPECT_EQ(back[0], back[1]);
    EXPECT_EQ(2, back[0]->GetRefCount());
    EXPECT_EQ(3, back[0]->GetRotation());
    EXPECT_EQ(ToHex(packed), ToHex(DibBytes(*back[0])));
    // Both entries point to this one object, so it is deleted once.
    delete back[0];
}

TEST(DibArchive, LargeDibsLeaveNoTraceOfTheirPieces)
{
    std::string packed = MakePackedDib(1000, 600, 1);   // 75 KB: two pieces and a shorter one
    ASSERT_GT(packed.size(), 65536u);
    CDib dib;
    LoadFromBytes(dib, packed);
    std::string stream = Store({&dib});
    // The class entry takes 10 bytes, and version, rotation and size take 1 + 2 + 4 = 7. A row has
    // 128 bytes, so the DIB is 48 + 600 * 128 = 76848 bytes, and a length written for each piece
    // would make the stream longer than this sum.
    EXPECT_EQ(10u + 7u + packed.size(), stream.size());
    EXPECT_TRUE(packed == stream.substr(17));
    std::vector<CDib*> back = LoadAll(stream, 1);
    ASSERT_NE(nullptr, back[0]);
    EXPECT_TRUE(packed == DibBytes(*back[0]));
    delete back[0];
}

TEST(DibArchive, RefusesDamagedRecords)
{
    std::string packed = MakePackedDib(13, 7, 4);
    // Builds a record in the layout that the sharing test pins down, with each field free to be
    // wrong. n is independent of the body's real length, so the size can claim more than is there.
    auto record = [&](BYTE version, WORD rotation, DWORD n, const std::string& body) {
        return Hex("ff ff | 00 00 | 04 00") + "CDib" + std::string{char(version), char(rotation), char(rotation >> 8)} +
               std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)} + body;
    };
    DWORD n = DWORD(packed.size());
    std::string zeroWidth = packed;
    // The width 13 fits into its lowest byte, so clearing that byte makes the whole field 0.
    zeroWidth[4] = 0;
    // The cause tells how far loading got. A size larger than the data ends in endOfFile, while a
    // size of n - 1 with just as many bytes reads completely and is only refused when the DIB
    // itself is checked.
    struct { const char* name; std::string stream; int cause; } cases[] = {
        {"version 1", record(1, 0, n, packed), CArchiveException::badSchema},
        {"rotation 4", record(0, 4, n, packed), CArchiveException::badIndex},
        {"rotation 65535", record(0, 65535, n, packed), CArchiveException::badIndex},
        {"size past the data", record(0, 0, 0xFFFFFFFF, packed), CArchiveException::endOfFile},
        {"size below a header", record(0, 0, 12, packed.substr(0, 12)), CArchiveException::badIndex},
        {"data ends early", record(0, 0, n, packed.substr(0, packed.size() - 1)), CArchiveException::endOfFile},
        {"rows past the size", record(0, 0, n - 1, packed.substr(0, n - 1)), CArchiveException::badIndex},
        {"zero width", record(0, 0, n, zeroWidth), CArchiveException::badIndex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.cause, ArchiveCause([&] { LoadAll(c.stream, 1); }));
    }
}

// ---- files ----------------------------------------------------------------

TEST(DibFile, LoadsFilesAndRefusesOthers)
{
    Workspace work;
    std::string packed = MakePackedDib(13, 7, 4);
    std::string path = work / "a.bmp";
    WriteFileBytes(path, AsBmpFile(packed));
    CDib dib;
    // ArchiveCause gives -1 when nothing was thrown. The file header is not kept: the object holds
    // just the packed DIB behind it.
    ASSERT_EQ(-1, ArchiveCause([&] { dib.LoadFile(path.c_str()); }));
    EXPECT_EQ(ToHex(packed), ToHex(DibBytes(dib)));

    std::string rle = packed;
    rle[16] = 1;   // BI_RLE8
    // Strings with zero bytes are given their length, since they would otherwise end at the first
    // zero. Damage to the file as such, a wrong mark or missing bytes, is reported as endOfFile; a
    // DIB header that cannot be used is badIndex.
    struct { const char* name; std::string file; int cause; } cases[] = {
        {"shorter than a file header", std::string("BM\0\0", 4), CArchiveException::endOfFile},
        {"not BM", "XX" + AsBmpFile(packed).substr(2), CArchiveException::endOfFile},
        {"run-length", AsBmpFile(rle), CArchiveException::badIndex},
        {"header size 13", AsBmpFile(packed).substr(0, 14) + std::string("\x0d\0\0\0", 4) + packed.substr(4),
         CArchiveException::badIndex},
        {"rows cut off", AsBmpFile(packed).substr(0, 14 + packed.size() - 3), CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path, c.file);
        WriteFileBytes(work / "good.bmp", AsBmpFile(packed));
        dib.LoadFile((work / "good.bmp").c_str());   // a good DIB first, so emptying shows
        EXPECT_EQ(c.cause, ArchiveCause([&] { dib.LoadFile(path.c_str()); }));
        EXPECT_EQ(nullptr, dib.GetDIB());
        EXPECT_EQ(0u, dib.GetPackedSize());
        WriteFileBytes(path, AsBmpFile(packed));
    }
    // A missing file is reported by a file exception, so it is caught by FileCause and not by
    // ArchiveCause.
    EXPECT_NE(-1, FileCause([&] { dib.LoadFile((work / "missing.bmp").c_str()); }));
}

// The rows start where the file header says, past a gap after the colour
// table; the gap's bytes are not pixels.
TEST(DibFile, RowsAreTakenWhereTheFileHeaderPutsThem)
{
    Workspace work;
    std::string packed = MakePackedDib(13, 7, 4);
    // Header and 16 colours take 104 bytes, so the rows normally begin at 118 in the file and at
    // 124 behind the gap.
    size_t rowsAt = 40 + 16 * 4;
    std::string file = AsBmpFile(packed);
    std::string gapped = file.substr(0, 14 + rowsAt) + std::string(6, '\x5a') + file.substr(14 + rowsAt);
    DWORD offBits = DWORD(14 + rowsAt + 6);
    // Only the row offset at byte 10 is corrected. The file size field still says 174 although the
    // file now has 180 bytes, and loading must work all the same.
    std::memcpy(&gapped[10], &offBits, 4);
    WriteFileBytes(work / "gap.bmp", gapped);
    CDib dib;
    dib.LoadFile((work / "gap.bmp").c_str());
    EXPECT_EQ(ToHex(packed), ToHex(DibBytes(dib)));
}

// 16- and 32-bit DIBs (a screen capture is 32 bits) are held as they come,
// from a handle, a file and an archive, whatever their size; they have no
// palette, and only turning them is refused.
TEST(Dib, HoldsSixteenAndThirtyTwoBitDibs)
{
    Workspace work;
    // The last case has 4300 * 4000 * 4 = 68800000 bytes of pixels, to show that no size limit
    // stands in the way.
    struct { int width, height, bits; } cases[] = {{13, 7, 16}, {13, 7, 32}, {4300, 4000, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(c.width));
        std::string packed = MakePackedDib(c.width, c.height, c.bits);
        CDib fromHandle, fromFile;
        LoadFromBytes(fromHandle, packed);
        EXPECT_TRUE(packed == DibBytes(fromHandle));
        EXPECT_EQ(c.bits, fromHandle.GetBitCount());
        EXPECT_EQ(0, fromHandle.GetNumColors());
        WriteFileBytes(work / "deep.bmp", AsBmpFile(packed));
        fromFile.LoadFile((work / "deep.bmp").c_str());
        EXPECT_TRUE(packed == DibBytes(fromFile));
        // Masks, archive and palette are tried on the small DIBs only; the large one goes through
        // handle, file and the refused turn.
        if (c.width < 100) {
            // With colour masks behind the header, the rows follow them.
            std::string masked = packed;
            masked[16] = 3;   // BI_BITFIELDS
            const char* masks = c.bits == 16 ? "\0\x7c\0\0\xe0\x03\0\0\x1f\0\0\0"
                                             : "\0\0\xff\0\0\xff\0\0\xff\0\0\0";
            // The three masks are 4 bytes each, and the count of 12 is needed because they contain
            // zero bytes. They push the rows from byte 40 to byte 52.
            masked.insert(40, masks, 12);
            CDib withMasks;
            LoadFromBytes(withMasks, masked);
            EXPECT_TRUE(masked == DibBytes(withMasks));
            EXPECT_EQ(reinterpret_cast<BYTE*>(withMasks.GetDIB()) + 52, withMasks.GetBits());
            std::vector<CDib*> back = LoadAll(Store({&fromFile}), 1);
            ASSERT_NE(nullptr, back[0]);
            EXPECT_TRUE(packed == DibBytes(*back[0]));
            delete back[0];
#ifdef _WIN32
            EXPECT_EQ(nullptr, fromFile.GetPalette());
#endif
        }
        EXPECT_FALSE(fromFile.Rotate(1));
        // A refused turn must leave the orientation as well as the bytes alone, or a later save
        // would record a turn that never happened.
        EXPECT_EQ(0, fromFile.GetRotation());
        EXPECT_TRUE(packed == DibBytes(fromFile));
    }
}

#ifdef _WIN32

// A screen-sized 32-bit bitmap put on the clipboard, as a capture puts it,
// is read back through the clipboard's own DIB form and pastes.
TEST(Dib, ThirtyTwoBitClipboardPicturePastes)
{
    BITMAPINFOHEADER h;
    std::memset(&h, 0, sizeof h);
    h.biSize = 40;
    h.biWidth = 5;
    h.biHeight = 3;
    h.biPlanes = 1;
    h.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(NULL, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS,
                                      &bits, NULL, 0);
    ASSERT_NE(nullptr, bitmap);
    // A row of 5 pixels at 32 bits is 20 bytes and needs no padding, so the 15 pixels can be
    // filled as one plain array.
    DWORD* pixels = static_cast<DWORD*>(bits);
    for (int i = 0; i < 15; ++i)
        pixels[i] = 0x00102030u * DWORD(i + 1) & 0x00FFFFFFu;
    // GDI may batch its drawing calls, so they are finished before the bitmap is handed over.
    GdiFlush();
    ASSERT_TRUE(OpenClipboard(NULL));
    EmptyClipboard();
    // On success the system owns the bitmap, so it is not deleted here.
    ASSERT_NE(nullptr, SetClipboardData(CF_BITMAP, bitmap));
    CloseClipboard();

    ASSERT_TRUE(OpenClipboard(NULL));
    // Only CF_BITMAP was put there; Windows makes the CF_DIB form from it. The handle belongs to
    // the clipboard, so it is not freed and must be used before the clipboard is emptied or
    // closed.
    HGLOBAL handle = GetClipboardData(CF_DIB);
    ASSERT_NE(nullptr, handle);
    CDib dib;
    EXPECT_EQ(-1, ArchiveCause([&] { dib.CreateFromHandle(handle); }));
    EmptyClipboard();
    CloseClipboard();
    ASSERT_EQ(32, dib.GetBitCount());
    ASSERT_EQ(5, dib.GetWidth());
    ASSERT_EQ(3, dib.GetHeight());
    const DWORD* pasted = reinterpret_cast<const DWORD*>(dib.GetBits());
    // The fourth byte of a pixel carries no colour and may differ after the conversion, so only
    // the lower 24 bits are compared.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(0x00102030u * DWORD(i + 1) & 0x00FFFFFFu, pasted[i] & 0x00FFFFFFu) << i;
}

#endif

#ifndef _WIN32

// The commands are joined by &&, so one missing tool is enough to skip the test.
bool HaveNetpbm()
{
    return RunTool("command -v ppmtobmp && command -v bmptopnm && command -v pamflip && command -v pnmnoraw");
}

// A PPM of odd size with every colour a 4-bit palette can hold.
std::string ColourPpm(int width, int height)
{
    std::string out = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // i runs from 0 to 13, so there are at most 14 colours, which a 4-bit palette can hold
            // without merging any. The red value i * 17 alone tells them apart: x = 1, y = 2 gives
            // i = 13 and the colour 221, 85, 255.
            int i = (x * 7 + y * 3) % 14;
            out += std::string{char(i * 17), char((i & 3) * 85), char(i & 1 ? 255 : 0)};
        }
    return out;
}

TEST(DibFile, FilesFromNetpbmLoadAndTurnAsPamflipTurnsThem)
{
    if (!HaveNetpbm())
        GTEST_SKIP() << "netpbm is not installed";
    Workspace work;
    WriteFileBytes(work / "page.ppm", ColourPpm(13, 7));
    WriteFileBytes(work / "page.pbm", ToPbm(MakePage(PageKind::Random, 13, 7, 4)));
    struct { const char* name; const char* command; int bits; } cases[] = {
        {"1 bit", "ppmtobmp IN.pbm", 1},
        {"1 bit, core header", "ppmtobmp -os2 IN.pbm", 1},
        {"4 bits", "ppmtobmp -bpp 4 IN.ppm", 4},
        {"8 bits", "ppmtobmp -bpp 8 IN.ppm", 8},
        {"8 bits, core header", "ppmtobmp -os2 -bpp 8 IN.ppm", 8},
        {"24 bits", "ppmtobmp -bpp 24 IN.ppm", 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string command = c.command;
        // Only the two letters IN are replaced, so the extension in the command still picks the
        // bitmap page or the colour page.
        command.replace(command.find("IN"), 2, work / "page");
        ASSERT_TRUE(RunTool(command + " > '" + work / "in.bmp" + "'"));
        CDib dib;
        dib.LoadFile((work / "in.bmp").c_str());
        EXPECT_EQ(c.bits, dib.GetBitCount());
        // This also holds for the files with a core header: loading turns that header into the
        // 40-byte form, which AsBmpFile needs further down.
        EXPECT_EQ(40u, dib.GetHeaderSize());
        ASSERT_TRUE(dib.Rotate(1));
        WriteFileBytes(work / "turned.bmp", AsBmpFile(DibBytes(dib)));
        // Both pictures pass through bmptopnm and pnmnoraw, so the only difference left is who
        // turned them: pamflip on the original file, or Rotate before the DIB was written back.
        ASSERT_TRUE(RunTool("bmptopnm '" + work / "in.bmp" + "' | pamflip -cw | pnmnoraw > '" + work / "theirs.pnm" + "'"));
        ASSERT_TRUE(RunTool("bmptopnm '" + work / "turned.bmp" + "' | pnmnoraw > '" + work / "ours.pnm" + "'"));
        EXPECT_TRUE(ReadFileBytes(work / "theirs.pnm") == ReadFileBytes(work / "ours.pnm"));
    }
}

#endif

}  // namespace
