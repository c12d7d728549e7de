/*
 * Checks the identifiers and signatures computed from fonts and cursors, and the tables built from
 * them. Expected identifiers are worked out from bytes written by hand and passed through the same
 * CRC functions. Table building is driven through FontTableBuilder with made-up families, so order
 * and capacity can be checked exactly; the tests on Windows then use the installed fonts and
 * standard cursors, where what can be asserted depends less on exact content.
 */
#include "Crc32.h"
#include "FontTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The structure is cleared first so that fields not set here are zero. strncpy fills the rest of
// the face with zeros, but adds none when the name takes all LF_FACESIZE characters.
LOGFONT Font(const char* face, LONG height, BYTE quality = 0)
{
    LOGFONT font;
    std::memset(&font, 0, sizeof font);
    font.lfHeight = height;
    font.lfWeight = 400;
    font.lfCharSet = 0;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = quality;
    font.lfPitchAndFamily = 0x22;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE);
    return font;
}

TEST(FontIdentifier, NormalisedBytesByHand)
{
    // This font has precisions 3 and 2 and quality 0, yet the expected bytes hold 1, 2, 1, so the
    // test fails if the font's own values get in. Numbers are cut to 16 bits with the low byte
    // first: -13 is 0xFFF3, stored as F3 FF.
    LOGFONT font = Font("Ab", -13);
    const BYTE expected[] = {
        0xF3, 0xFF,  // height -13, low 16 bits
        0x00, 0x00,  // width
        0x00, 0x00,  // escapement
        0x00, 0x00,  // orientation
        0x90, 0x01,  // weight 400
        0, 0, 0, 0,  // italic, underline, strike-out, character set
        1, 2, 1,     // fixed precisions and quality
        0x22,        // pitch and family
        'A', 'b',    // face name without its zero
    };
    EXPECT_EQ(NonZeroId(Crc32Update(expected, sizeof expected, 0)), FontIdentifier(font));
}

TEST(FontIdentifier, PrecisionAndQualityDoNotCount)
{
    LOGFONT a = Font("Courier", 12, 0), b = Font("Courier", 12, 5);
    b.lfOutPrecision = 7;
    b.lfClipPrecision = 1;
    EXPECT_EQ(FontIdentifier(a), FontIdentifier(b));
    // Italic is part of the identifier, which shows that the equality above does not come from
    // ignoring the style fields too.
    b.lfItalic = 1;
    EXPECT_NE(FontIdentifier(a), FontIdentifier(b));
}

TEST(FontIdentifier, FaceOfThirtyTwoCharactersWithoutZero)
{
    // With no zero in the face, the name has to end at the array's limit: 18 bytes of fields and
    // 32 of name make 50.
    LOGFONT font = Font("", 10);
    std::memset(font.lfFaceName, 'F', LF_FACESIZE);
    BYTE bytes[18 + 32];
    const BYTE head[18] = {10, 0, 0, 0, 0, 0, 0, 0, 0x90, 0x01, 0, 0, 0, 0, 1, 2, 1, 0x22};
    std::memcpy(bytes, head, 18);
    std::memset(bytes + 18, 'F', 32);
    EXPECT_EQ(NonZeroId(Crc32Update(bytes, sizeof bytes, 0)), FontIdentifier(font));
}

TEST(CursorSignature, LowBitsOfTheCrcAndTheCut)
{
    BYTE header[12] = {1, 0, 2, 0, 32, 0, 32, 0, 4, 0, 1, 1};
    std::vector<BYTE> bits(2000, 0x5A);
    DWORD crc = Crc32Update(header, 12, 0);
    // The CRC runs on from the header into the bits, and just the first 1152 of the 2000 bytes
    // count. The signature is its low 16 bits.
    crc = Crc32Update(bits.data(), 1152, crc);
    EXPECT_EQ((WORD)crc, CursorSignature(header, bits.data(), 2000));
    EXPECT_EQ(CursorSignature(header, bits.data(), 1152), CursorSignature(header, bits.data(), 2000));
    const BYTE zeros[12] = {};
    EXPECT_EQ(0xFFFF, CursorSignature(zeros, nullptr, 0)) << "CRC 0 is sent as all ones";
}

// A fake enumeration: families in order, each with its fonts.
struct FakeFamily {
    std::string face;
    int fonts;
};

// Works in two passes over one table: the families are entered at the front, then visited from
// last to first while their fonts are added. A false from the builder ends the loop it came from.
// A capacity of zero returns before the builder is made, so a null table is allowed there.
WORD BuildFrom(const std::vector<FakeFamily>& families, ClientFontEntry* table, int capacity)
{
    if (capacity <= 0)
        return 0;
    FontTableBuilder builder(table, capacity);
    for (const FakeFamily& family : families)
        if (!builder.AddFamily(Font(family.face.c_str(), 0)))
            break;
    for (int f = builder.families - 1; f >= 0; --f) {
        std::string face = table[f].font.lfFaceName;  // a copy, as the real walk passes
        builder.StartFamily(f);
        for (const FakeFamily& family : families) {
            if (family.face != face)
                continue;
            for (int i = 0; i < family.fonts; ++i)
                if (!builder.AddFont(Font(face.c_str(), 10 + i), 4))
                    break;
        }
    }
    return builder.Finish();
}

TEST(FontTable, FamiliesInOrderFontsReversed)
{
    std::vector<ClientFontEntry> table(20);
    WORD count = BuildFrom({{"Alpha", 2}, {"Beta", 3}}, table.data(), 20);
    ASSERT_EQ(5, count);
    const char* faces[5] = {"Alpha", "Alpha", "Beta", "Beta", "Beta"};
    // Heights were added upwards from 10, so Beta's 10, 11, 12 come out as 12, 11, 10, while Alpha
    // still stands before Beta.
    const LONG heights[5] = {11, 10, 12, 11, 10};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(faces[i], table[i].font.lfFaceName) << i;
        EXPECT_EQ(heights[i], table[i].font.lfHeight) << i;
        EXPECT_EQ(FontIdentifier(table[i].font), table[i].id);
        EXPECT_EQ(4u, table[i].fontType);
    }
}

TEST(FontTable, SmallCapacityStopsAtTheFront)
{
    for (int capacity : {1, 2, 3}) {
        std::vector<ClientFontEntry> table(capacity + 1);
        // One extra entry past the capacity is filled with 0xCC as a guard; its first byte changes
        // if the builder writes there.
        std::memset(&table[capacity], 0xCC, sizeof(ClientFontEntry));
        WORD count = BuildFrom({{"A", 4}, {"B", 4}, {"C", 4}, {"D", 4}}, table.data(), capacity);
        EXPECT_LE(count, capacity);
        EXPECT_GE(count, 1);
        // NonZeroId keeps zero from being a real identifier, so a zero here would mean an entry
        // was counted without being filled.
        for (int i = 0; i < count; ++i)
            EXPECT_NE(0u, table[i].id);
        EXPECT_EQ(0xCC, ((BYTE*)&table[capacity])[0]) << "nothing written past the table";
    }
    EXPECT_EQ(0, BuildFrom({{"A", 1}}, nullptr, 0));
}

#ifdef _WIN32
TEST(FontTable, SystemFonts)
{
    std::vector<ClientFontEntry> table(kFontTableCapacity);
    WORD count = BuildFontTable(table.data(), kFontTableCapacity);
    EXPECT_GT(count, 0);
    EXPECT_LE(count, kFontTableCapacity);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(FontIdentifier(table[i].font), table[i].id);
    EXPECT_EQ(0, BuildFontTable(table.data(), 0));
    std::vector<ClientFontEntry> three(3);
    WORD small = BuildFontTable(three.data(), 3);
    EXPECT_LE(small, 3);
    for (int i = 0; i < small; ++i)
        EXPECT_NE(0u, three[i].id);
}

TEST(CursorSignatures, EmptyOnNtAndTakenElsewhere)
{
    HCURSOR handles[kCursorListCapacity];
    WORD signatures[kCursorListCapacity];
    EXPECT_EQ(0, BuildCursorSignaturesFor(true, handles, signatures, kCursorListCapacity));

    // ShowCursor returns the count after its change, so raising it and subtracting one gives the
    // count before. The FALSE call then puts it back.
    const int shownBefore = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    WORD count = BuildCursorSignaturesFor(false, handles, signatures, kCursorListCapacity);
    EXPECT_EQ(shownBefore, ShowCursor(TRUE) - 1) << "the cursor is shown again";
    ShowCursor(FALSE);

    // Every standard cursor is there and described, in the list's order.
    const WORD ids[kStandardCursorCount] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642,
                                            32643, 32644, 32645, 32646, 32648, 32650, 32651};
    ASSERT_EQ(kStandardCursorCount, count);
    // Loading a system cursor with a null instance gives a shared handle, so a second load can be
    // compared directly and needs no destroying.
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(ids[i])), handles[i]) << ids[i];

    // A signature depends on the image alone: the same twice, and different
    // for arrow, I-beam, wait, cross, up arrow, no and help.
    WORD again[kCursorListCapacity];
    ASSERT_EQ(count, BuildCursorSignaturesFor(false, handles, again, kCursorListCapacity));
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(signatures[i], again[i]) << ids[i];
    // These are positions in ids, for example 12 for 32648 and 14 for 32651. Other cursors are
    // left out because nothing here requires their images to differ.
    const int unlike[] = {0, 1, 2, 3, 4, 12, 14};
    for (int a : unlike)
        for (int b : unlike)
            if (a < b)
                EXPECT_NE(signatures[a], signatures[b]) << ids[a] << " and " << ids[b];

    // The capacity bounds the list.
    EXPECT_EQ(3, BuildCursorSignaturesFor(false, handles, again, 3));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(signatures[i], again[i]);
}
#endif

} // namespace
