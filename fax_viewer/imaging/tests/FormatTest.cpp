/*
 * Pins down the page descriptors: their defaults, how the palette grows, the PCX line size, and
 * cloning through a base pointer. The last test hands descriptors to the 1D and 2D codecs to see
 * which they accept, and makes some of them from their run-time class. All of it works on objects
 * in memory, with no file attached to a codec.
 */
#include "BitmapFormat.h"
#include "Fax1DFormat.h"
#include "Fax2DDataFilter.h"
#include "Fax2DFormat.h"
#include "FaxT6Format.h"
#include "PcxFormat.h"

#include <gtest/gtest.h>

#include <memory>

TEST(Format, Defaults)
{
    CFormat format;
    EXPECT_EQ(CSize(204, 196), format.GetResolution());
    EXPECT_EQ(CSize(1728, 0), format.GetPageSize());
    ASSERT_EQ(2, format.GetNumColors());
    EXPECT_EQ(0xFFFFFFu, format.GetColor(0));
    EXPECT_EQ(0x000000u, format.GetColor(1));

    // PCX turns the base palette round: index 0 is black and index 1 white.
    CPcxFormat pcx;
    EXPECT_EQ(0x000000u, pcx.GetColor(0));
    EXPECT_EQ(0xFFFFFFu, pcx.GetColor(1));
    EXPECT_EQ(1, pcx.GetEncoding());
    EXPECT_EQ(0, pcx.GetBytesPerLine());
    EXPECT_EQ(0, CBitmapFormat().GetEncoding());
}

TEST(Format, PaletteGrowsWithWhite)
{
    CFormat format;
    // Index 3 is past the two default colours, so the palette grows to four: 0 and 1 keep their
    // values and the skipped index 2 becomes white.
    format.SetColor(3, 0x123456);
    ASSERT_EQ(4, format.GetNumColors());
    EXPECT_EQ(0xFFFFFFu, format.GetColor(0));
    EXPECT_EQ(0x000000u, format.GetColor(1));
    EXPECT_EQ(0xFFFFFFu, format.GetColor(2));
    EXPECT_EQ(0x123456u, format.GetColor(3));
    format.SetNumColors(1);
    EXPECT_EQ(1, format.GetNumColors());
}

// Computed from the width, bits and planes until a header sets it; a set
// value is stored as given.
TEST(Format, PcxBytesPerLine)
{
    struct Case { int width, bits, planes, set, bytes; };
    // 1729 one-bit pixels need 216.125 bytes, rounded up to 217; four planes give 4 * 216 = 864.
    // Three 8-bit pixels stay at 3, so there is no padding to an even count. In the last case the
    // set 300 wins over the computed 216.
    const Case cases[] = {{1728, 1, 1, 0, 216}, {1729, 1, 1, 0, 217}, {1728, 1, 4, 0, 864},
                          {3, 8, 1, 0, 3}, {1728, 1, 1, 300, 300}};
    for (const Case& c : cases) {
        CPcxFormat pcx;
        pcx.SetBitsPerPixel(c.bits);
        pcx.SetPlanes(c.planes);
        pcx.SetPageSize(c.width, 10);
        if (c.set != 0)
            pcx.SetBytesPerLine(c.set);
        EXPECT_EQ(c.bytes, pcx.GetBytesPerLine()) << c.width << " set " << c.set;
    }
}

TEST(Format, CloneKeepsClassAndFields)
{
    CPcxFormat pcx;
    pcx.SetResolution(300, 150);
    pcx.SetPageSize(640, 480);
    pcx.SetBitsPerPixel(1);
    pcx.SetPlanes(1);
    pcx.SetColor(2, 0x0000FF);
    // 82 differs from the 80 that 640 one-bit pixels would compute to, so a clone that lost the
    // set value would be noticed.
    pcx.SetBytesPerLine(82);
    std::unique_ptr<CFormat> clone(pcx.Clone());
    // Must stop the test on failure, because the static_cast below relies on the class being
    // exact.
    ASSERT_EQ(RUNTIME_CLASS(CPcxFormat), clone->GetRuntimeClass());
    CPcxFormat* copy = static_cast<CPcxFormat*>(clone.get());
    EXPECT_EQ(CSize(300, 150), copy->GetResolution());
    EXPECT_EQ(CSize(640, 480), copy->GetPageSize());
    EXPECT_EQ(3, copy->GetNumColors());
    EXPECT_EQ(0x0000FFu, copy->GetColor(2));
    EXPECT_EQ(82, copy->GetBytesPerLine());
    EXPECT_EQ(1, copy->GetEncoding());

    CFax2DFormat fax;
    std::unique_ptr<CFormat> faxClone(fax.Clone());
    EXPECT_EQ(RUNTIME_CLASS(CFax2DFormat), faxClone->GetRuntimeClass());
}

// Codecs take only their own class, exactly, with a two-colour palette.
TEST(Format, CodecAcceptanceMatrix)
{
    std::unique_ptr<CFormat> formats[] = {
        std::make_unique<CFormat>(), std::make_unique<CFaxFormat>(),
        std::make_unique<CFax1DFormat>(), std::make_unique<CFax2DFormat>(),
        std::make_unique<CFaxT6Format>(), std::make_unique<CBitmapFormat>(),
        std::make_unique<CPcxFormat>()};
    // Columns follow the order of formats above; a descriptor added there needs an entry in both
    // tables and a higher loop bound.
    const bool oneDim[] = {false, false, true, false, false, false, false};
    const bool twoDim[] = {false, false, false, true, false, false, false};
    CFaxDataFilter codec1;
    CFax2DDataFilter codec2;
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(oneDim[i], !!codec1.IsFormatSupported(formats[i].get(), 0)) << i;
        EXPECT_EQ(twoDim[i], !!codec2.IsFormatSupported(formats[i].get(), 0)) << i;
    }
    // The right class for this codec, so the palette size alone causes the refusal.
    CFax1DFormat threeColours;
    threeColours.SetNumColors(3);
    EXPECT_FALSE(codec1.IsFormatSupported(&threeColours, 0));
    // Every descriptor class is made by its run-time class.
    for (CRuntimeClass* c : {RUNTIME_CLASS(CFormat), RUNTIME_CLASS(CFaxT6Format),
                             RUNTIME_CLASS(CPcxFormat)}) {
        // CreateObject hands over a new object that the caller must delete.
        std::unique_ptr<CObject> made(c->CreateObject());
        ASSERT_NE(nullptr, made);
        EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CFormat)));
    }
}
