/*
 * Loads bitmaps and metafiles from files on disk and checks the resulting handles, palettes,
 * pixels and paths. Most of the files are built in memory from a description, written to a
 * temporary path and loaded into the fixture's slot, and the pixels read back are compared with
 * that same description. The headers can be made to disagree with the data, which is how damaged
 * files are tested. Further tests cover bare file names, pictures inside a cover sheet, and
 * bitmaps from an outside converter compared with a plain PPM picture. The fixture owns the
 * handles and files and releases both after each test.
 */
#include "PictureObjects.h"
#include "CvrFixture.h"
#include "DibFormat.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

// A BMP file built field by field. `value(x, y)` gives the colour index (or
// the 0xRRGGBB colour at 24 bits) of the pixel in row y from the top.
struct BmpSpec {
    int width = 4;
    int height = 3;
    int bits = 8;
    // Indexes returned by value must stay below the size of this table, since ExpectPixels looks
    // the expected colour up in it.
    std::vector<uint32_t> colours = {0x000000, 0xff0000, 0x00ff00, 0x0000ff};   // 0xRRGGBB
    bool fileHeader = true;
    // Selects the older 12-byte header, which has 3-byte colours and no field for their number.
    bool core = false;
    bool topDown = false;
    // Written as given, whatever the size of colours, so that a header can claim more than the
    // file holds. 0 stands for the full table of the bit depth.
    uint32_t colourCountField = 4;   // biClrUsed as written
    uint32_t sizeImageField = 0;
    // Cuts the pixel data to this many bytes; the default keeps all of it.
    size_t keepPixelBytes = SIZE_MAX;
    // Each row is the one above shifted by a pixel, so a picture loaded upside down does not
    // match.
    std::function<uint32_t(int, int)> value = [](int x, int y) { return (uint32_t)((x + y) % 4); };
};

std::vector<BYTE> PixelRows(const BmpSpec& s)
{
    // Rows are padded to a multiple of 4 bytes. 9 pixels of 4 bits are 36 bits, and (36 + 31) / 32
    // * 4 gives 8 bytes.
    size_t stride = ((size_t)s.bits * s.width + 31) / 32 * 4;
    std::vector<BYTE> rows(stride * s.height, 0);
    for (int stored = 0; stored < s.height; ++stored) {
        // A BMP normally stores its bottom row first, so stored row 0 is picture row height - 1
        // unless the file is top-down.
        int y = s.topDown ? stored : s.height - 1 - stored;
        BYTE* row = &rows[stored * stride];
        for (int x = 0; x < s.width; ++x) {
            uint32_t v = s.value(x, y);
            if (s.bits == 24) {
                row[3 * x] = (BYTE)v;   // blue
                row[3 * x + 1] = (BYTE)(v >> 8);
                row[3 * x + 2] = (BYTE)(v >> 16);
            } else {
                // The leftmost pixel takes the highest bits of its byte. At 4 bits, pixel 0 is
                // shifted by 4 and pixel 1 by 0, so both share byte 0.
                int bit = x * s.bits;
                row[bit / 8] |= (BYTE)(v << (8 - s.bits - bit % 8));
            }
        }
    }
    return rows;
}

std::vector<BYTE> MakeBmp(const BmpSpec& s)
{
    CvrBytes info;
    if (s.core) {
        info.U32(12).U16(s.width).U16(s.height).U16(1).U16(s.bits);
        for (uint32_t c : s.colours)
            info.U8((int)(c & 0xff)).U8((int)((c >> 8) & 0xff)).U8((int)(c >> 16));
    } else {
        // A negative height marks a top-down file.
        info.U32(40).U32((uint32_t)s.width).U32((uint32_t)(s.topDown ? -s.height : s.height))
            .U16(1).U16(s.bits)
            .U32(0)                   // uncompressed
            .U32(s.sizeImageField)
            .U32(3780).U32(3780)
            .U32(s.colourCountField)
            .U32(0);
        // Colours are stored blue first, here with a fourth byte of 0 that the core header's table
        // lacks.
        for (uint32_t c : s.colours)
            info.U8((int)(c & 0xff)).U8((int)((c >> 8) & 0xff)).U8((int)(c >> 16)).U8(0);
    }
    std::vector<BYTE> pixels = PixelRows(s);
    // Cut before the file header is made, so the file size given there matches the shortened data
    // and only the picture's dimensions reveal the loss.
    if (s.keepPixelBytes < pixels.size())
        pixels.resize(s.keepPixelBytes);
    CvrBytes file;
    if (s.fileHeader) {
        // The offset counts from the start of the file. With the default description it is 14 + 40
        // + 4 * 4 = 70, and 12 bytes of pixels bring the size to 82.
        uint32_t offset = 14 + (uint32_t)info.bytes.size();
        file.Raw("BM").U32(offset + (uint32_t)pixels.size()).U16(0).U16(0).U32(offset);
    }
    file.Append(info);
    file.bytes.insert(file.bytes.end(), pixels.begin(), pixels.end());
    return file.bytes;
}

const std::vector<uint32_t> kFourColours = {0x000000, 0xff0000, 0x00ff00, 0x0000ff};

// The bitmap's pixels as 0xRRGGBB, top row first.
std::vector<uint32_t> PixelsOf(HBITMAP bitmap, int width, int height)
{
    // Asking for 32 bits, top row first, gives one layout to compare whatever depth the bitmap
    // has.
    BITMAPINFO info = TopDown32BitInfo(width, height);
    std::vector<uint32_t> pixels((size_t)width * height);
    HDC dc = GetDC(NULL);
    int rows = GetDIBits(dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(NULL, dc);
    EXPECT_EQ(height, rows);
    // The top byte carries no colour, and its content is not part of the comparison.
    for (uint32_t& p : pixels)
        p &= 0xffffff;
    return pixels;
}

int PaletteSize(HPALETTE palette)
{
    WORD count = 0;
    // For a palette GetObject writes a single 16-bit value, the number of entries.
    GetObject(palette, sizeof count, &count);
    return count;
}

class PictureObjectsTest : public EditorTest {
protected:
    void TearDown() override
    {
        // The handles in slot and metafile belong to the fixture, so a test may stop at any point
        // without releasing them itself.
        ReleaseBitmapHandles(&slot);
        ReleaseMetafileHandle(&metafile);
        for (const std::string& path : files)
            DeleteFileA(path.c_str());
        EditorTest::TearDown();
    }
    // Records the path for deletion in TearDown and returns the full path for the loader.
    std::string Write(const std::string& name, const std::vector<BYTE>& bytes)
    {
        std::string path = TestFilePath(name);
        WriteWholeFile(path, bytes);
        files.push_back(path);
        return path;
    }
    int Load(const BmpSpec& spec)
    {
        // A test may load several times into the one slot. The old handles must go before the slot
        // is cleared, or they would be lost.
        ReleaseBitmapHandles(&slot);
        slot = BitmapObject();
        std::string path = Write("pembrake_picture.bmp", MakeBmp(spec));
        return LoadBitmapObject(&pageRect, SIZING_STRETCH, path.c_str(), &slot);
    }
    void ExpectPixels(const BmpSpec& spec)
    {
        std::vector<uint32_t> pixels = PixelsOf(slot.bitmap, spec.width, spec.height);
        for (int y = 0; y < spec.height; ++y)
            for (int x = 0; x < spec.width; ++x) {
                uint32_t v = spec.value(x, y);
                uint32_t expected = spec.bits == 24 ? v : spec.colours[v];
                // A failed ASSERT in a helper leaves only the helper, so the calling test carries
                // on. Here it stops the loop at the first wrong pixel instead of reporting every
                // one.
                ASSERT_EQ(expected, pixels[(size_t)y * spec.width + x]) << x << "," << y;
            }
    }

    RECT pageRect = {10, 20, 110, 120};
    BitmapObject slot = {};
    MetafileObject metafile = {};
    std::vector<std::string> files;
};

TEST_F(PictureObjectsTest, LoadsWithAndWithoutTheFileHeader)
{
    for (bool fileHeader : {true, false}) {
        BmpSpec spec;
        spec.colours = kFourColours;
        spec.colourCountField = 4;
        spec.fileHeader = fileHeader;
        ASSERT_EQ(1, Load(spec)) << fileHeader;
        EXPECT_EQ(1, slot.loaded);
        EXPECT_EQ(SIZING_STRETCH, slot.sizing);
        EXPECT_EQ(20, slot.pageRect.top);
        EXPECT_EQ(4, PaletteSize(slot.palette));
        ExpectPixels(spec);
    }
}

TEST_F(PictureObjectsTest, ShallowPicturesGetNoPalette)
{
    BmpSpec one;
    one.bits = 1;
    // 13 pixels do not fill the second byte, so the row ends in unused bits as well as padding
    // bytes.
    one.width = 13;
    one.colours = {0x000000, 0xffffff};
    one.colourCountField = 0;
    one.value = [](int x, int y) { return (uint32_t)((x + y) & 1); };
    ASSERT_EQ(1, Load(one));
    EXPECT_EQ(nullptr, slot.palette);
    ExpectPixels(one);

    BmpSpec four;
    four.bits = 4;
    four.width = 7;
    // The table is full with 16 entries, as the count field of 0 demands. The unused ones are
    // grey, a colour no pixel should show.
    four.colours = std::vector<uint32_t>(16, 0x808080);
    four.colourCountField = 0;
    four.colours[0] = 0x000000;
    four.colours[1] = 0xff0000;
    four.colours[2] = 0x00ff00;
    four.colours[15] = 0xffffff;
    four.value = [](int x, int) { return (uint32_t)(x % 3 == 2 ? 15 : x % 3); };
    ASSERT_EQ(1, Load(four));
    EXPECT_EQ(nullptr, slot.palette);
    ExpectPixels(four);
}

TEST_F(PictureObjectsTest, EightBitsWith200ColoursGetA200EntryPalette)
{
    BmpSpec spec;
    spec.colours.clear();
    for (int i = 0; i < 200; ++i)
        spec.colours.push_back((uint32_t)(i * 0x010101));
    spec.colourCountField = 200;
    // The largest index is 3 * 50 + 2 = 152, within the 200 colours.
    spec.value = [](int x, int y) { return (uint32_t)(x * 50 + y); };
    ASSERT_EQ(1, Load(spec));
    ASSERT_EQ(200, PaletteSize(slot.palette));
    PALETTEENTRY entry;
    ASSERT_EQ(1u, GetPaletteEntries(slot.palette, 199, 1, &entry));
    EXPECT_EQ(199, entry.peRed);
    EXPECT_EQ(199, entry.peBlue);
}

TEST_F(PictureObjectsTest, TwentyFourBitsGetTheFixedPalette)
{
    BmpSpec spec;
    spec.bits = 24;
    spec.colours.clear();
    spec.colourCountField = 0;
    // The three colour bytes differ in every pixel, so swapped red and blue would be noticed.
    spec.value = [](int x, int y) { return (uint32_t)(0x102030 * (x + 1) + y); };
    ASSERT_EQ(1, Load(spec));
    ASSERT_EQ(256, PaletteSize(slot.palette));
    PALETTEENTRY entries[256];
    ASSERT_EQ(256u, GetPaletteEntries(slot.palette, 0, 256, entries));
    // The values fit an index with three bits each for red and green, in steps of 32, and the top
    // two for blue, in steps of 64. Index 9 is 00 001 001, giving 32, 32, 0; index 255 gives 7 *
    // 32 = 224 twice and 3 * 64 = 192.
    EXPECT_EQ(32, entries[9].peRed);
    EXPECT_EQ(32, entries[9].peGreen);
    EXPECT_EQ(0, entries[9].peBlue);
    EXPECT_EQ(224, entries[255].peRed);
    EXPECT_EQ(224, entries[255].peGreen);
    EXPECT_EQ(192, entries[255].peBlue);
    ExpectPixels(spec);
}

TEST_F(PictureObjectsTest, CoreHeaderGivesTheSamePixels)
{
    BmpSpec info;
    info.bits = 4;
    info.width = 9;
    info.colours = std::vector<uint32_t>(16, 0);
    info.colourCountField = 0;
    for (int i = 0; i < 16; ++i)
        info.colours[i] = (uint32_t)(i * 0x0f0e0d);
    info.value = [](int x, int y) { return (uint32_t)((x * 3 + y) % 16); };
    ASSERT_EQ(1, Load(info));
    // Copied out now, because the next Load releases this bitmap. The core versions must then
    // match it pixel for pixel.
    std::vector<uint32_t> expected = PixelsOf(slot.bitmap, info.width, info.height);

    for (bool fileHeader : {true, false}) {
        BmpSpec core = info;
        core.core = true;
        core.fileHeader = fileHeader;
        ASSERT_EQ(1, Load(core)) << fileHeader;
        EXPECT_EQ(expected, PixelsOf(slot.bitmap, info.width, info.height));
    }
}

TEST_F(PictureObjectsTest, HostileHeadersAreRefusedOrMadeSafe)
{
    BmpSpec tooMany;
    tooMany.colours = kFourColours;
    // At 4 bytes a colour this count comes to 2^32 bytes, which wraps to 0 in 32-bit arithmetic. A
    // size check done that way would let it through.
    tooMany.colourCountField = 0x40000000;
    EXPECT_EQ(0, Load(tooMany));
    EXPECT_EQ(0, slot.loaded);

    BmpSpec small;
    small.width = small.height = 100;
    small.colours = kFourColours;
    small.colourCountField = 4;
    // The header claims one byte of pixels where the picture has 100 * 100 = 10000, so the loader
    // has to go by the dimensions.
    small.sizeImageField = 1;
    ASSERT_EQ(1, Load(small));
    ExpectPixels(small);

    BmpSpec topDown;
    topDown.topDown = true;
    topDown.colours = kFourColours;
    topDown.colourCountField = 4;
    // Only the top row is red, so reading the rows in the wrong order moves it to the bottom.
    topDown.value = [](int, int y) { return (uint32_t)(y == 0 ? 1 : 2); };
    ASSERT_EQ(1, Load(topDown));
    ExpectPixels(topDown);

    BmpSpec cut;
    cut.width = 8;
    cut.height = 4;
    cut.colours = kFourColours;
    cut.colourCountField = 4;
    cut.value = [](int, int) { return 3u; };
    cut.keepPixelBytes = 8;   // only the bottom row is in the file
    ASSERT_EQ(1, Load(cut));
    std::vector<uint32_t> pixels = PixelsOf(slot.bitmap, 8, 4);
    EXPECT_EQ(0x0000ffu, pixels[3 * 8]);   // bottom row as stored
    EXPECT_EQ(0x000000u, pixels[0]);       // missing rows show colour 0

    BmpSpec deep;
    deep.bits = 16;   // no colour table: no palette, as the format has it
    deep.colours.clear();
    deep.colourCountField = 0;
    EXPECT_EQ(0, Load(deep));

    // Files without a file header are accepted, so a missing BM mark alone is no reason to refuse;
    // the bytes must also fail as a bitmap header.
    std::vector<BYTE> junk(100, 'J');
    std::string path = Write("pembrake_junk.bmp", junk);
    EXPECT_EQ(0, LoadBitmapObject(&pageRect, 0, path.c_str(), &slot));
    EXPECT_EQ(0, LoadBitmapObject(&pageRect, 0, "C:\\no\\such\\picture.bmp", &slot));
}

// A placeable metafile with the bounding box (0,0)-(300,150) at 96 per inch.
std::vector<BYTE> PlaceableMetafile()
{
    // Without a file name the metafile is recorded in memory.
    HDC recorder = CreateMetaFileA(NULL);
    SetWindowOrgEx(recorder, 0, 0, NULL);
    SetWindowExtEx(recorder, 300, 150, NULL);
    // Without a pen Rectangle draws one unit less each way, so 301 x 151 fills exactly the 300 x
    // 150 box.
    SelectObject(recorder, GetStockObject(NULL_PEN));
    SelectObject(recorder, GetStockObject(BLACK_BRUSH));
    Rectangle(recorder, 0, 0, 301, 151);
    HMETAFILE memory = CloseMetaFile(recorder);
    // The first call only asks for the size, the second copies the records.
    UINT size = GetMetaFileBitsEx(memory, 0, NULL);
    std::vector<BYTE> records(size);
    GetMetaFileBitsEx(memory, size, records.data());
    DeleteMetaFile(memory);

    // GDI does not write the placeable header, so it is put in front of the records by hand.
    CvrBytes file;
    file.U32(0x9AC6CDD7u)              // key
        .U16(0)                        // handle
        .Rect(0, 0, 300, 150)          // bounding box
        .U16(96)                       // units per inch
        .U32(0);                       // reserved
    WORD checksum = 0;
    // The checksum is the exclusive or of the ten 16-bit words before it, so it can only be added
    // once those 20 bytes are complete.
    for (int i = 0; i < 10; ++i)
        checksum ^= (WORD)(file.bytes[2 * i] | (file.bytes[2 * i + 1] << 8));
    file.U16(checksum);
    file.bytes.insert(file.bytes.end(), records.begin(), records.end());
    return file.bytes;
}

TEST_F(PictureObjectsTest, PlaceableMetafileFrameIsItsBox)
{
    std::string path = Write("pembrake_seal.wmf", PlaceableMetafile());
    ASSERT_EQ(1, LoadMetafileObject(NULL, &pageRect, SIZING_PROPORTIONAL, path.c_str(), &metafile));
    EXPECT_NE(nullptr, metafile.metafile);
    EXPECT_EQ(1, metafile.loaded);
    EXPECT_EQ(0, metafile.frameRect.left);
    EXPECT_EQ(0, metafile.frameRect.top);
    EXPECT_EQ(300, metafile.frameRect.right);
    EXPECT_EQ(150, metafile.frameRect.bottom);
    EXPECT_STREQ(path.c_str(), metafile.path);

    MetafileObject missing = {};
    EXPECT_EQ(0, LoadMetafileObject(NULL, &pageRect, 1, "C:\\no\\such.wmf", &missing));
}

TEST_F(PictureObjectsTest, BareNamesFollowTheSettingAtThatMoment)
{
    SetCoverSheetDirectoryHook(nullptr);   // read dv4.ini for real
    char savedSettings[COVER_PATH_SIZE];
    // The settings path is a global that later tests use too. The checks below are EXPECTs, not
    // ASSERTs, so the lines that restore it run even after a failure.
    std::snprintf(savedSettings, sizeof savedSettings, "%s", g_SettingsFile);
    std::string ini = TestFilePath("pembrake_dv4.ini");
    std::snprintf(g_SettingsFile, sizeof g_SettingsFile, "%s", ini.c_str());
    files.push_back(ini);

    std::string first = TestFilePath("pembrake_first");
    std::string second = TestFilePath("pembrake_second");
    CreateDirectoryA(first.c_str(), NULL);
    CreateDirectoryA(second.c_str(), NULL);
    BmpSpec spec;
    spec.colours = kFourColours;
    WriteWholeFile(first + "\\same.bmp", MakeBmp(spec));
    files.push_back(first + "\\same.bmp");

    // This directory ends in a backslash and the second one does not; both must give a path with
    // exactly one.
    WritePrivateProfileStringA("paths", "CoverSheet", (first + "\\").c_str(), ini.c_str());
    EXPECT_EQ(1, LoadBitmapObject(&pageRect, 0, "same.bmp", &slot));
    EXPECT_EQ(first + "\\same.bmp", std::string(slot.path));

    WritePrivateProfileStringA("paths", "CoverSheet", second.c_str(), ini.c_str());
    BitmapObject other = {};
    // The second directory has no such file, so the load must fail instead of using the earlier
    // directory. The path tried is still filled in.
    EXPECT_EQ(0, LoadBitmapObject(&pageRect, 0, "same.bmp", &other));
    EXPECT_EQ(second + "\\same.bmp", std::string(other.path));

    std::snprintf(g_SettingsFile, sizeof g_SettingsFile, "%s", savedSettings);
    WritePrivateProfileStringA(NULL, NULL, NULL, ini.c_str());   // flush the cache
    // RemoveDirectoryA removes only empty directories, so the file goes first and not in TearDown.
    DeleteFileA((first + "\\same.bmp").c_str());
    RemoveDirectoryA(first.c_str());
    RemoveDirectoryA(second.c_str());
}

TEST_F(PictureObjectsTest, ReadingACoverSheetLoadsItsPictures)
{
    UseRealPictureLoaders();
    std::string bmp = Write("pembrake_in_sheet.bmp", MakeBmp(BmpSpec{}));
    std::string wmf = Write("pembrake_in_sheet.wmf", PlaceableMetafile());
    CvrBytes file;
    file.Header(";Pictures", kCurrentSignature)
        .Counts(2156, 0, 0, 0, 2, 1, 250)
        .Append(SampleBitmap(bmp))
        .Append(SampleBitmap("C:\\no\\such\\missing.bmp"))
        .Append(SampleMetafile(wmf));
    std::string sheet = Write("pembrake_pictures.cvr", file.bytes);
    CvrHeader header;
    int result = -1;
    // A missing picture does not make the read fail: it returns 1 and reports the problem through
    // result. The bad bitmap is left out, so the count falls from 2 to 1, and the metafile after
    // it is still loaded.
    ASSERT_EQ(1, ReadCoverSheet(sheet.c_str(), NULL, &g_CoverSheet, &header, &result));
    EXPECT_EQ(CVR_PICTURE_FAILED, result);
    EXPECT_STREQ("C:\\no\\such\\missing.bmp", LastFailedPicturePath());
    ASSERT_EQ(1, g_CoverSheet.bitmapCount);
    EXPECT_NE(nullptr, g_CoverSheet.bitmaps[0].bitmap);
    ASSERT_EQ(1, g_CoverSheet.metafileCount);
    EXPECT_EQ(300, g_CoverSheet.metafiles[0].frameRect.right);
}

} // namespace

namespace {

// The colours of a plain (P3) PPM file, 0xRRGGBB, top row first.
std::vector<uint32_t> ReadPlainPpm(const std::string& path, int* width, int* height)
{
    std::vector<BYTE> bytes = ReadWholeFile(path);
    std::string text(bytes.begin(), bytes.end());
    std::string numbers;
    // Joins the lines into one string without those that start with a # sign. A last line with no
    // line break ends the loop by moving to the end of the text.
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.empty() || line[0] != '#')
            numbers += line + " ";
        at = end == std::string::npos ? text.size() : end + 1;
    }
    std::vector<uint32_t> pixels;
    char magic[3] = {};
    int maxValue = 0, used = 0;
    // %n stores how many characters were read and does not add to the return value, so 4 means a
    // complete header. Otherwise the result is empty.
    if (std::sscanf(numbers.c_str(), "%2s %d %d %d%n", magic, width, height, &maxValue, &used) != 4)
        return pixels;
    const char* p = numbers.c_str() + used;
    // A file that ends early gives fewer pixels, which the caller notices by the count. Values are
    // used as they are, without scaling by maxValue.
    for (int i = 0; i < *width * *height; ++i) {
        int r, g, b, n;
        if (std::sscanf(p, "%d %d %d%n", &r, &g, &b, &n) != 3)
            break;
        p += n;
        pixels.push_back((uint32_t)((r << 16) | (g << 8) | b));
    }
    return pixels;
}

// The parameter is a file name without its extension, and also serves as the test's name, so it
// may hold only letters, digits and underscores.
class NetpbmBitmapTest : public PictureObjectsTest, public testing::WithParamInterface<const char*> {};

TEST_P(NetpbmBitmapTest, LoadsWithTheColoursOfThePicture)
{
    int width = 0, height = 0;
    std::vector<uint32_t> expected = ReadPlainPpm("pembrake_fixtures\\colours.ppm", &width, &height);
    // Also catches a reference picture that is missing or incomplete, before any bitmap is
    // compared with it.
    ASSERT_EQ(15u, expected.size());
    std::string path = std::string("pembrake_fixtures\\") + GetParam() + ".bmp";
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "netpbm's ppmtobmp was not found when the tree was configured";
    // A full path keeps the reader from looking in the CoverSheet directory.
    char full[MAX_PATH];
    GetFullPathNameA(path.c_str(), sizeof full, full, NULL);
    ASSERT_EQ(1, LoadBitmapObject(&pageRect, SIZING_NATURAL, full, &slot));
    EXPECT_EQ(expected, PixelsOf(slot.bitmap, width, height));
}

INSTANTIATE_TEST_SUITE_P(Headers, NetpbmBitmapTest,
                         testing::Values("info4", "info8", "info24", "core4", "core8"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
