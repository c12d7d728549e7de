/*
 * Checks the picture library against real GDI objects: colour counts for both header kinds, the
 * exact pixels a stretched drawing touches, and the box reported for metafiles that carry no
 * placeable header. The metafile tests record a rectangle, put it in a temporary file, load it
 * back and delete the file.
 */
#include "dvdib32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string TempPath(const char* name)
{
    return testing::TempDir() + name;
}

TEST(Dvdib32, ColourCountsAndTableSizes)
{
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    struct { int bits; DWORD used; int colours; } cases[] = {
        {1, 0, 2}, {4, 0, 16}, {8, 0, 256}, {8, 200, 200}, {24, 0, 0}, {32, 0, 0}};
    for (auto& c : cases) {
        info.biBitCount = (WORD)c.bits;
        info.biClrUsed = c.used;
        EXPECT_EQ(c.colours, dvDibNumColors(&info)) << c.bits;
        EXPECT_EQ(4 * c.colours, dvDibPaletteSize(&info)) << c.bits;
    }
    // An 8 x 8 core header with 1 plane and 4 bits: 16 entries of 3 bytes make 48.
    BITMAPCOREHEADER core = {sizeof core, 8, 8, 1, 4};
    EXPECT_EQ(16, dvDibNumColors((const BITMAPINFOHEADER*)&core));
    EXPECT_EQ(48, dvDibPaletteSize((const BITMAPINFOHEADER*)&core));
}

TEST(Dvdib32, StretchesTheSourcePartIntoTheDestination)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 40;
    // The negative height stores the top row first, so pixel (x, y) is pixels[y * 40 + x].
    info.bmiHeader.biHeight = -40;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(dc, target);
    PatBlt(dc, 0, 0, 40, 40, WHITENESS);

    // Made from dc after the 32-bit target is selected, so it gets colour; a fresh memory DC would
    // give a monochrome bitmap.
    HBITMAP picture = CreateCompatibleBitmap(dc, 4, 4);   // a black 4 x 4 picture
    HDC pictureDc = CreateCompatibleDC(NULL);
    HGDIOBJ oldPicture = SelectObject(pictureDc, picture);
    PatBlt(pictureDc, 0, 0, 4, 4, BLACKNESS);
    // A bitmap can be selected into one DC at a time, so the picture must be released before
    // dvStretchDib selects it.
    SelectObject(pictureDc, oldPicture);
    DeleteDC(pictureDc);

    RECT destination = {10, 10, 30, 20};
    RECT source = {0, 0, 2, 1};
    EXPECT_TRUE(dvStretchDib(dc, &destination, picture, &source, NULL));
    // GDI may batch drawing, so it is flushed before the DIB's memory is read directly.
    GdiFlush();
    const DWORD* pixels = (const DWORD*)bits;
    // The destination covers columns 10 to 29 and rows 10 to 19: two opposite corners must be
    // black, and the pixels just below, right and above white. The mask leaves the unused top byte
    // out.
    EXPECT_EQ(0u, pixels[10 * 40 + 10] & 0xffffff);
    EXPECT_EQ(0u, pixels[19 * 40 + 29] & 0xffffff);
    EXPECT_EQ(0xffffffu, pixels[20 * 40 + 10] & 0xffffff);
    EXPECT_EQ(0xffffffu, pixels[10 * 40 + 30] & 0xffffff);
    EXPECT_EQ(0xffffffu, pixels[9 * 40 + 10] & 0xffffff);

    SelectObject(dc, old);
    DeleteObject(picture);
    DeleteObject(target);
    DeleteDC(dc);
}

TEST(Dvdib32, EnhancedMetafileGetsABoxFromItsHeader)
{
    std::string path = TempPath("dvdib32_test.emf");
    HDC recorder = CreateEnhMetaFileA(NULL, path.c_str(), NULL, NULL);
    ASSERT_NE(nullptr, recorder);
    Rectangle(recorder, 10, 20, 210, 120);
    HENHMETAFILE written = CloseEnhMetaFile(recorder);
    ASSERT_NE(nullptr, written);
    // This frees only the handle; the file on disk stays for the loader.
    DeleteEnhMetaFile(written);

    BYTE header[DV_PLACEABLE_HEADER_BYTES] = {};
    HENHMETAFILE loaded = hemfLoadMetafile(NULL, path.c_str(), header);
    ASSERT_NE(nullptr, loaded);
    const SHORT* box = (const SHORT*)(header + 6);
    EXPECT_EQ(DV_PLACEABLE_KEY, *(const DWORD*)header);
    EXPECT_EQ(10, box[0]);
    EXPECT_EQ(20, box[1]);
    EXPECT_EQ(209, box[2]);   // bounds are inclusive
    EXPECT_EQ(119, box[3]);
    DeleteEnhMetaFile(loaded);
    DeleteFileA(path.c_str());

    EXPECT_EQ(nullptr, hemfLoadMetafile(NULL, path.c_str(), header));
}

TEST(Dvdib32, PlainWindowsMetafileGetsABoxWithArea)
{
    HDC recorder = CreateMetaFileA(NULL);
    Rectangle(recorder, 0, 0, 50, 25);
    HMETAFILE memory = CloseMetaFile(recorder);
    UINT size = GetMetaFileBitsEx(memory, 0, NULL);
    std::string bytes(size, '\0');
    GetMetaFileBitsEx(memory, size, &bytes[0]);
    DeleteMetaFile(memory);
    std::string path = TempPath("dvdib32_plain.wmf");
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD written = 0;
    WriteFile(file, bytes.data(), size, &written, NULL);
    CloseHandle(file);

    BYTE header[DV_PLACEABLE_HEADER_BYTES] = {};
    HENHMETAFILE loaded = hemfLoadMetafile(NULL, path.c_str(), header);
    ASSERT_NE(nullptr, loaded);
    const SHORT* box = (const SHORT*)(header + 6);
    // A plain metafile stores no box of its own, so only a positive width and height are checked,
    // not exact numbers.
    EXPECT_GT(box[2], box[0]);
    EXPECT_GT(box[3], box[1]);
    DeleteEnhMetaFile(loaded);
    DeleteFileA(path.c_str());
}

} // namespace
