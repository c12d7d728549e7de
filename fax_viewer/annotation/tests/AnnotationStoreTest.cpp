/*
 * Checks the stored form of a list of annotation objects, both the bytes written and the way they
 * are read back. Expected bytes come from a hand-written table or are built with
 * StoredFormEncoder, and are compared as hex text with what StoreList or StoreClipboard produces.
 * LoadList and LoadClipboard then read blocks into a fresh array and return 0 or the archive
 * exception's cause. Objects made by the tests mostly live in an owner that deletes them, so
 * sharing of pictures, reference counts and clean-up after a failed read can be checked too.
 */
#include "AnnotationObject.h"
#include "BitmapObject.h"
#include "DibFixtures.h"
#include "EllipseObject.h"
#include "FreehandObject.h"
#include "HighlightObject.h"
#include "LineObject.h"
#include "PolygonObject.h"
#include "RectangleObject.h"
#include "RoundRectObject.h"
#include "StoreTestSupport.h"
#include "StoredFormEncoder.h"
#include "TextObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Gives three characters for each byte, two digits and a blank, including a blank after the last.
// Expected texts must therefore end in a blank, and dividing such a text's length by 3 gives its
// byte count. Looping with unsigned char keeps bytes from 0x80 up from becoming negative indexes.
std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

// Owns the objects of an array for the length of a test.
struct Objects {
    // A CObArray holds bare pointers and does not delete what they point to, which is why the
    // destructor has to.
    CObArray array;
    ~Objects() { CAnnotationStore::DeleteAll(array); }
    CAnnotationObject* At(INT_PTR i) const { return static_cast<CAnnotationObject*>(array.GetAt(i)); }
    // Hands the pointer back with its own type, so a test can add an object and go on filling it.
    // From here on the array owns it.
    template <class T> T* Add(T* p) { array.Add(p); return p; }
};

// The worked example: one rectangle (100, 200)-(300, 250), pen 3, red
// outline, no fill, white fill colour, rotation 0.
const unsigned char kWorkedExample[] = {
    0x00,                                  // list version
    0x01, 0x00,                            // one object
    0xFF, 0xFF,                            // new class
    0x00, 0x00,                            // schema 0
    0x10, 0x00,                            // name length 16
    'C', 'R', 'e', 'c', 't', 'a', 'n', 'g', 'l', 'e', 'O', 'b', 'j', 'e', 'c', 't',
    0x00,                                  // base version
    0x02, 0x00,                            // two points
    0x64, 0x00, 0xC8, 0x00,                // (100, 200)
    0x2C, 0x01, 0xFA, 0x00,                // (300, 250)
    0x00,                                  // no line: no
    0x03, 0x00, 0x03, 0x00,                // pen width 3, 3
    0xFF, 0x00, 0x00, 0x00,                // line colour red
    0x01,                                  // no fill: yes
    0xFF, 0xFF, 0xFF, 0x00,                // fill colour white
    0x00,                                  // rotation 0
};

// Sets only what differs from the constructor's defaults. The line flag, white fill colour and
// rotation 0 of the table are left to those defaults, so a changed default breaks the byte
// comparison. The caller takes ownership.
CRectangleObject* WorkedRectangle()
{
    CRectangleObject* p = new CRectangleObject;
    p->AddPoint(CPoint(100, 200));
    p->AddPoint(CPoint(300, 250));
    p->SetLineWidth(3);
    p->SetLineColor(0x0000FF);
    p->SetNoFill(TRUE);
    return p;
}

TEST(AnnotationStore, WorkedExampleIsWrittenAndReadExactly)
{
    const std::string expected(reinterpret_cast<const char*>(kWorkedExample), sizeof kWorkedExample);
    // 3 bytes of list header, 22 for the new class with its 16-letter name, and 26 for the base
    // record make 51. Later tests build their offsets on these parts.
    ASSERT_EQ(51u, expected.size());
    Objects objects;
    objects.Add(WorkedRectangle());
    EXPECT_EQ(Hex(expected), Hex(StoreList(objects.array)));

    Objects read;
    // Loading stops the test on failure, because the checks below follow the pointer of the first
    // object.
    ASSERT_EQ(0, LoadList(expected, read.array));
    ASSERT_EQ(1, read.array.GetSize());
    CAnnotationObject* p = read.At(0);
    EXPECT_STREQ("CRectangleObject", p->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(CPoint(100, 200), p->GetPoint(0));
    EXPECT_EQ(CPoint(300, 250), p->GetPoint(1));
    EXPECT_EQ(CPoint(3, 3), p->GetPenWidth());
    EXPECT_EQ(COLORREF(0x0000FF), p->GetLineColor());
    EXPECT_TRUE(p->IsNoFill());
    EXPECT_FALSE(p->IsNoLine());
    EXPECT_EQ(COLORREF(0xFFFFFF), p->GetFillColor());
}

// A class is spelled out once. After that an object of the same class carries a two-byte tag, here
// 0x8001: the high bit marks a class and 1 is its number. The second rectangle therefore costs 2 +
// 26 bytes instead of 48.
TEST(AnnotationStore, SecondObjectOfAClassAndEmptyListAndNegativeCoordinates)
{
    Objects objects;
    objects.Add(WorkedRectangle());
    CRectangleObject* second = objects.Add(new CRectangleObject);
    second->AddPoint(CPoint(-1, -32768));
    second->AddPoint(CPoint(32767, 0));
    std::string bytes = StoreList(objects.array);
    ASSERT_EQ(51u + 2 + 26, bytes.size());
    EXPECT_EQ("01 80 ", Hex(bytes.substr(51, 2)));
    // The second base record starts at 53. One version byte and a two-byte point count put its
    // first point at 56, with -32768 stored as 00 80 and 32767 as FF 7F.
    EXPECT_EQ("FF FF 00 80 FF 7F 00 00 ", Hex(bytes.substr(56, 8)));   // after version and count

    Objects read;
    ASSERT_EQ(0, LoadList(bytes, read.array));
    EXPECT_EQ(CPoint(-1, -32768), read.At(1)->GetPoint(0));

    CObArray none;
    // An empty list still has its version byte and a zero count.
    EXPECT_EQ("00 00 00 ", Hex(StoreList(none)));
}

// Points are limited when they are added, not when they are stored: 40000 becomes 32767 and -40000
// becomes -32768. Plain truncation to 16 bits would have turned 40000 into -25536.
TEST(AnnotationStore, CoordinatesBeyondSixteenBitsAreHeldNotWrapped)
{
    CRectangleObject r;
    r.AddPoint(CPoint(40000, -40000));
    EXPECT_EQ(CPoint(32767, -32768), r.GetPoint(0));
}

// Derives a different record from each index, so that a value taken from the wrong object shows
// up. For i = 3 the points are (13, 20), (-5, 303) and (7, 7), the pen is 4 wide, the line colour
// is 0x123459 and both flags are set.
StoredFormEncoder::Base BaseOf(int i)
{
    StoredFormEncoder::Base b;
    b.points = {{10 + i, 20}, {-5, 300 + i}, {7, 7}};
    b.noLine = i & 1;
    b.penX = b.penY = i + 1;
    b.line = 0x123456u + unsigned(i);
    b.noFill = (i & 2) != 0;
    b.fill = 0xABCDEFu - unsigned(i);
    return b;
}

// Puts the values of BaseOf(i) into a real object, so the encoder must be given the same i for its
// record. The object is handed over to the list.
template <class T> T* Fill(Objects& objects, T* p, int i)
{
    StoredFormEncoder::Base b = BaseOf(i);
    for (auto& pt : b.points)
        p->AddPoint(CPoint(pt.first, pt.second));
    // The calls qualified with CAnnotationObject run the base version whatever the subclass
    // overrides, so every kind ends up with the same plain base fields.
    p->CAnnotationObject::SetNoLine(b.noLine);
    p->CAnnotationObject::SetLineWidth(b.penX);
    p->SetLineColor(b.line);
    p->SetNoFill(b.noFill);
    p->CAnnotationObject::SetFillColor(b.fill);
    objects.Add(p);
    return p;
}

// One object of every kind, filled with values that show in every field,
// and the bytes the layout gives for them.
void MakeEveryKind(Objects& objects, StoredFormEncoder& e)
{
    // The count of 10 is written before the objects and must match the number added below. Each
    // kind is filled with the current i, which moves on only when its expected record is written.
    e.U8(0).Count(10);
    int i = 0;
    Fill(objects, new CAnnotationObject, i);
    e.NewObject("CAnnotationObject");
    e.BaseRecord(BaseOf(i++));

    CLineObject* line = Fill(objects, new CLineObject(TRUE), i);
    // 40000 does not fit a signed 16-bit number but comes out as the word 40000, so arrow sizes
    // are not limited the way coordinates are.
    line->SetArrowSize(CSize(9, 40000));
    e.NewObject("CLineObject");
    e.BaseRecord(BaseOf(i++)).U8(0).U8(1).U16(9).U16(40000);

    // These four kinds add nothing to the base record. The objects use i to i + 3 while i stands
    // still, and the loop below then encodes their records in the same order.
    Fill(objects, new CRectangleObject, i);
    Fill(objects, new CEllipseObject, i + 1);
    Fill(objects, new CFreehandObject, i + 2);
    Fill(objects, new CPolygonObject, i + 3);
    for (const char* name : {"CRectangleObject", "CEllipseObject", "CFreehandObject", "CPolygonObject"}) {
        e.NewObject(name);
        e.BaseRecord(BaseOf(i++));
    }

    CRoundRectObject* round = Fill(objects, new CRoundRectObject, i);
    round->SetCornerSize(CSize(56, 1000));
    e.NewObject("CRoundRectObject");
    e.BaseRecord(BaseOf(i++)).U8(0).U16(56).U16(1000);

    CTextObject* text = Fill(objects, new CTextObject, i);
    text->SetText("Hello\r\nfax");
    text->SetTextColor(0x00FF8040);
    // Negative sizes are stored as 16-bit two's complement: -12 is expected as 0xFFF4, and further
    // down a height of -33 as 0xFFDF and an orientation of -900 as 0xFC7C.
    text->SetPointSize(-12);
    LOGFONT lf;
    // Clears the fields that are not set below, since they are stored as well and are expected to
    // be zero.
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = -33;
    lf.lfEscapement = 900;
    lf.lfOrientation = -900;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfCharSet = 0xEE;
    lf.lfPitchAndFamily = 0x22;
    std::strcpy(lf.lfFaceName, "Arial");
    text->SetFont(lf);
    text->SetRotation(3);
    StoredFormEncoder::Base tb = BaseOf(i++);
    // BaseOf leaves the rotation at its default, so the expected record has to be given the 3 set
    // on the object.
    tb.rotation = 3;
    e.NewObject("CTextObject");
    e.BaseRecord(tb).U8(0).String("Hello\r\nfax").U32(0x00FF8040).U16(0xFFF4);
    e.U16(0xFFDF).U16(0).U16(900).U16(0xFC7C).U16(700);
    e.U8(1).U8(0).U8(0).U8(0xEE).U8(0).U8(0).U8(0).U8(0x22);
    // The face name takes a fixed 32 bytes, filled up with zeros, with no length in front.
    e.Raw(std::string("Arial") + std::string(32 - 5, '\0'));

    std::string dib = MakeDibBytes();
    CBitmapObject* bitmap = Fill(objects, new CBitmapObject, i);
    bitmap->SetSizeMode(2);
    bitmap->SetTransparent(FALSE);
    bitmap->SetTransparentColor(0x00808080);
    bitmap->SetDib(NewDib(dib));
    e.NewObject("CBitmapObject");
    e.BaseRecord(BaseOf(i++)).U8(0).U16(2).U16(0).U32(0x00808080);
    // The picture is stored as an object of its own inside the bitmap's record, with class,
    // version and byte length before its data.
    e.NewObject("CDib");
    e.U8(0).U16(0).U32(uint32_t(dib.size())).Raw(dib);

    CHighlightObject* highlight = Fill(objects, new CHighlightObject, i);
    highlight->SetReverse(FALSE);
    highlight->SetDib(NewDib(dib));
    // The picture must be set first, as the colour is written into its table as well as into the
    // object's own field.
    highlight->SetHighlightColor(0x00FF00FF);   // written into entry 0
    std::string hdib = dib;
    // The colour table follows the 40-byte header, and each entry runs blue, green, red. The
    // COLORREF 0x00FF00FF has red in its low byte, so it becomes FF 00 FF here.
    hdib[40] = char(0xFF);   // blue
    hdib[41] = 0;            // green
    hdib[42] = char(0xFF);   // red
    e.NewObject("CHighlightObject");
    e.BaseRecord(BaseOf(i++)).U8(0).U16(0).U32(0x00FF00FF);
    e.NewObject("CDib");
    e.U8(0).U16(0).U32(uint32_t(hdib.size())).Raw(hdib);
}

TEST(AnnotationStore, EveryKindIsWrittenByteForByteAsTheLayoutSays)
{
    Objects objects;
    StoredFormEncoder expected;
    MakeEveryKind(objects, expected);
    EXPECT_EQ(Hex(expected.bytes), Hex(StoreList(objects.array)));
}

// Storing the loaded list again and comparing bytes covers the stored fields of all ten kinds at
// once. The few getters afterwards check that negative values come back with their sign.
TEST(AnnotationStore, EveryKindReadsBackToTheSameBytes)
{
    Objects objects;
    StoredFormEncoder expected;
    MakeEveryKind(objects, expected);
    Objects read;
    ASSERT_EQ(0, LoadList(expected.bytes, read.array));
    ASSERT_EQ(10, read.array.GetSize());
    const char* names[] = {"CAnnotationObject", "CLineObject", "CRectangleObject", "CEllipseObject",
                           "CFreehandObject", "CPolygonObject", "CRoundRectObject", "CTextObject",
                           "CBitmapObject", "CHighlightObject"};
    for (int i = 0; i < 10; ++i)
        EXPECT_STREQ(names[i], read.At(i)->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(Hex(expected.bytes), Hex(StoreList(read.array)));
    LOGFONT lf;
    ASSERT_TRUE(read.At(7)->GetFont(&lf));
    EXPECT_EQ(-33, lf.lfHeight);
    EXPECT_EQ(-900, lf.lfOrientation);
    int size;
    read.At(7)->GetPointSize(&size);
    EXPECT_EQ(-12, size);
    EXPECT_EQ(3, read.At(7)->GetRotation());
}

// A clone takes a share of the picture instead of copying it. The picture is written in full at
// its first holder, and the second holder gets just its number, so loading can restore the
// sharing.
TEST(AnnotationStore, ClonesOfABitmapShareOneRecordAndReadBackSharing)
{
    Objects objects;
    CBitmapObject* first = objects.Add(new CBitmapObject);
    first->AddPoint(CPoint(0, 0));
    first->AddPoint(CPoint(3, 1));
    std::string dib = MakeDibBytes();
    first->SetDib(NewDib(dib));
    objects.Add(static_cast<CBitmapObject*>(first->Clone()));
    EXPECT_EQ(2, first->GetDib()->GetRefCount());
    std::string bytes = StoreList(objects.array);

    StoredFormEncoder e;
    e.U8(0).Count(2);
    StoredFormEncoder::Base b;
    b.points = {{0, 0}, {3, 1}};
    e.NewObject("CBitmapObject");
    e.BaseRecord(b).U8(0).U16(0).U16(1).U32(0xFFFFFF);
    // Classes and objects draw on one run of numbers: the bitmap class is 1, the first bitmap 2,
    // the picture class 3 and the picture 4. The second bitmap refers to that last number.
    int dibNumber = e.NewObject("CDib");
    e.U8(0).U16(0).U32(uint32_t(dib.size())).Raw(dib);
    e.NewObject("CBitmapObject");
    e.BaseRecord(b).U8(0).U16(0).U16(1).U32(0xFFFFFF).Reference(dibNumber);
    EXPECT_EQ(Hex(e.bytes), Hex(bytes));

    Objects read;
    ASSERT_EQ(0, LoadList(bytes, read.array));
    CDib* shared = static_cast<CBitmapObject*>(read.At(0))->GetDib();
    EXPECT_EQ(shared, static_cast<CBitmapObject*>(read.At(1))->GetDib());
    EXPECT_EQ(2, shared->GetRefCount());
    // Deleting one holder keeps the picture; the sanitizer sees the rest.
    delete read.At(0);
    // The deleted pointer has to leave the array, or the owner would delete it a second time at
    // the end of the test.
    read.array.RemoveAt(0);
    EXPECT_EQ(1, shared->GetRefCount());
    EXPECT_EQ(4, shared->GetWidth());
}

// The mend for the shared colour table: a holder that changes its colour
// gets its own picture, and after a reload each shows its own colour.
TEST(AnnotationStore, HighlightColoursStayWithTheirHolders)
{
    Objects objects;
    CHighlightObject* yellow = objects.Add(new CHighlightObject);
    yellow->AddPoint(CPoint(0, 0));
    yellow->AddPoint(CPoint(9, 9));
    yellow->SetDib(NewDib(MakeDibBytes()));
    yellow->SetHighlightColor(0x0000FFFF);
    CHighlightObject* green = objects.Add(static_cast<CHighlightObject*>(yellow->Clone()));
    ASSERT_EQ(yellow->GetDib(), green->GetDib());
    // Both highlights still share one picture here. Writing green into that table would recolour
    // the yellow one, so the setter must first give this holder a picture of its own.
    green->SetHighlightColor(0x0000FF00);
    ASSERT_NE(yellow->GetDib(), green->GetDib());
    // Rebuilds a COLORREF from the table entry, so the checks look at the colour in the picture
    // and not at the object's field.
    auto entry0 = [](CHighlightObject* h) {
        const RGBQUAD& q = h->GetDib()->GetBitmapInfo()->bmiColors[0];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    };
    EXPECT_EQ(COLORREF(0x0000FFFF), entry0(yellow));
    EXPECT_EQ(COLORREF(0x0000FF00), entry0(green));

    // An old file where two holders share one table but store two colours.
    CHighlightObject* blue = static_cast<CHighlightObject*>(yellow->Clone());
    objects.Add(blue);
    // The clone keeps yellow's colour and its share of the picture. The list then holds three
    // highlights but two pictures.
    blue->CAnnotationObject::SetHighlightColor(0);   // nothing: the base has no colour
    std::string bytes = StoreList(objects.array);
    Objects read;
    ASSERT_EQ(0, LoadList(bytes, read.array));
    EXPECT_EQ(COLORREF(0x0000FFFF), entry0(static_cast<CHighlightObject*>(read.At(0))));
    EXPECT_EQ(COLORREF(0x0000FF00), entry0(static_cast<CHighlightObject*>(read.At(1))));
    EXPECT_EQ(COLORREF(0x0000FFFF), entry0(static_cast<CHighlightObject*>(read.At(2))));
    // After loading, the first and third highlights must again hold the same picture, not two
    // equal ones.
    EXPECT_EQ(static_cast<CHighlightObject*>(read.At(0))->GetDib(),
              static_cast<CHighlightObject*>(read.At(2))->GetDib());
}

// Reading into an object that holds a shared picture lets go of its share
// and leaves the picture to the other holder.
TEST(AnnotationStore, ReadingAgainReleasesASharedPicture)
{
    Objects objects;
    CBitmapObject* a = objects.Add(new CBitmapObject);
    a->SetDib(NewDib(MakeDibBytes()));
    CBitmapObject* b = objects.Add(static_cast<CBitmapObject*>(a->Clone()));
    CDib* shared = a->GetDib();
    ASSERT_EQ(2, shared->GetRefCount());

    std::string dib = MakeDibBytes();
    StoredFormEncoder e;
    // Serialize is called directly on an object that already exists, so the block starts at the
    // base record, without list header or class name. The picture inside still needs its class.
    e.BaseRecord(StoredFormEncoder::Base{}).U8(0).U16(0).U16(1).U32(0);
    e.NewObject("CDib");
    e.U8(0).U16(0).U32(uint32_t(dib.size())).Raw(dib);
    // The file reads straight from the encoder's buffer and does not free it, so the encoder must
    // outlive both the file and the archive.
    CMemFile file(reinterpret_cast<BYTE*>(&e.bytes[0]), UINT(e.bytes.size()));
    CArchive ar(&file, CArchive::load);
    b->Serialize(ar);
    // The count drops from 2 to 1: the old share was given up once, and the other holder still has
    // its picture.
    EXPECT_EQ(1, shared->GetRefCount());
    EXPECT_EQ(shared, a->GetDib());
    EXPECT_NE(shared, b->GetDib());
    EXPECT_EQ(4, shared->GetWidth());
}

struct CountCase {
    uint32_t points;
    std::string countBytes;
};

TEST(AnnotationStore, PointCountsAtTheCountBoundary)
{
    // Counts up to 0xFFFE fit one word. The word 0xFFFF announces that a 32-bit count follows, so
    // 0xFFFF itself already needs the long form of six bytes.
    const CountCase cases[] = {{0xFFFE, "FE FF "}, {0xFFFF, "FF FF FF FF 00 00 "}};
    for (const CountCase& c : cases) {
        Objects objects;
        CFreehandObject* f = objects.Add(new CFreehandObject);
        for (uint32_t i = 0; i < c.points; ++i)
            f->AddPoint(CPoint(int(i & 0x7FFF), 1));
        std::string bytes = StoreList(objects.array);
        // Skips the list header (3), class tag, schema and name length (2 each), the name and the
        // base version. With the 15-letter name the count starts at 25.
        size_t at = 3 + 2 + 2 + 2 + std::strlen("CFreehandObject") + 1;
        EXPECT_EQ(c.countBytes, Hex(bytes.substr(at, c.countBytes.size() / 3)));
        Objects read;
        ASSERT_EQ(0, LoadList(bytes, read.array));
        EXPECT_EQ(int(c.points), read.At(0)->GetPointCount());
    }
}

TEST(AnnotationStore, TextLengthsAtTheStringBoundaries)
{
    const size_t lengths[] = {254, 255, 0xFFFD, 0xFFFE};
    // Lengths below 255 take one byte. FF announces a word, and a word of FFFF announces 32 bits.
    // 0xFFFE already needs the longest form, because MFC uses that word to mark wide strings.
    const char* prefixes[] = {"FE ", "FF FF 00 ", "FF FD FF ", "FF FF FF FE FF 00 00 "};
    for (size_t k = 0; k < 4; ++k) {
        Objects objects;
        CTextObject* t = objects.Add(new CTextObject);
        t->SetText(CString(std::string(lengths[k], 'x').c_str()));
        std::string bytes = StoreList(objects.array);
        // Adds up what precedes the text: list header, class header and name, a base record
        // without points, and the text version. That gives 39.
        size_t at = 3 + 6 + std::strlen("CTextObject") + 1 + 2 + 1 + 4 + 4 + 1 + 4 + 1 + 1;
        std::string prefix = prefixes[k];
        EXPECT_EQ(prefix, Hex(bytes.substr(at, prefix.size() / 3)));
        Objects read;
        ASSERT_EQ(0, LoadList(bytes, read.array));
        EXPECT_EQ(int(lengths[k]), static_cast<CTextObject*>(read.At(0))->GetText().GetLength());
    }
}

// A face name without its terminating zero is cut to 31 characters.
TEST(AnnotationStore, FaceNamesAreAlwaysTerminated)
{
    StoredFormEncoder e;
    e.U8(0).Count(1);
    e.NewObject("CTextObject");
    e.BaseRecord(StoredFormEncoder::Base{});
    e.U8(0).String("t").U32(0).U16(10);
    e.U16(0).U16(0).U16(0).U16(0).U16(400).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0);
    // All 32 bytes are letters, so the reader has to put a zero over the last one. Otherwise
    // strlen would run past the array.
    e.Raw(std::string(32, 'F'));
    Objects read;
    ASSERT_EQ(0, LoadList(e.bytes, read.array));
    LOGFONT lf;
    read.At(0)->GetFont(&lf);
    EXPECT_EQ(31u, std::strlen(lf.lfFaceName));
}

struct HostileCase {
    const char* name;
    std::string bytes;
    int cause;
};

std::string WorkedBytes()
{
    return std::string(reinterpret_cast<const char*>(kWorkedExample), sizeof kWorkedExample);
}

// Works on its own copy of the string, so the caller's bytes stay as they were.
std::string Patched(std::string s, size_t at, unsigned char v)
{
    s[at] = char(v);
    return s;
}

// Each case breaks one rule of the layout and names the cause the reader must report: badSchema
// for a version or value out of range, badClass for a wrong type, badIndex for a wrong object
// number, and endOfFile for missing data.
std::vector<HostileCase> HostileCases()
{
    std::vector<HostileCase> cases;
    cases.push_back({"list version 1", Patched(WorkedBytes(), 0, 1), CArchiveException::badSchema});
    // Offsets into the worked example: 5 is the schema, 25 the base version and 50 the rotation,
    // whose highest accepted value is 3.
    cases.push_back({"base version 1", Patched(WorkedBytes(), 25, 1), CArchiveException::badSchema});
    cases.push_back({"schema 1", Patched(WorkedBytes(), 5, 1), CArchiveException::badSchema});
    cases.push_back({"rotation 4", Patched(WorkedBytes(), 50, 4), CArchiveException::badSchema});
    std::string unknown = WorkedBytes();
    unknown[9] = 'X';   // "XRectangleObject"
    cases.push_back({"unknown class", unknown, CArchiveException::badClass});
    // The explicit length keeps the zero byte, which would otherwise end the literal. The tag asks
    // for number 5 when nothing has been read yet.
    std::string unread = WorkedBytes().substr(0, 3) + std::string("\x05\x00", 2);
    cases.push_back({"reference not yet read", unread, CArchiveException::badIndex});
    {
        StoredFormEncoder e;
        e.U8(0).Count(1);
        // CDib is a class the reader knows, but the list takes annotations only, so knowing the
        // name is not enough.
        e.NewObject("CDib");
        e.U8(0).U16(0).U32(0);
        cases.push_back({"picture at the top", e.bytes, CArchiveException::badClass});
    }
    {
        StoredFormEncoder e;
        e.U8(0).Count(1);
        e.NewObject("CObList");
        e.Count(0);
        cases.push_back({"list at the top", e.bytes, CArchiveException::badClass});
    }
    {
        std::string twice = WorkedBytes();
        // The count must go up to 2, or the reader would stop before the repeated reference. An
        // object listed twice would be deleted twice by the list's owner.
        twice[1] = 2;
        twice += std::string("\x02\x00", 2);   // the rectangle (object 2) again
        cases.push_back({"one object twice", twice, CArchiveException::badIndex});
    }
    {
        std::string null = WorkedBytes().substr(0, 3) + std::string("\x00\x00", 2);
        cases.push_back({"null record", null, CArchiveException::badIndex});
    }
    {
        StoredFormEncoder e;
        e.U8(0).Count(1);
        e.NewObject("CLineObject");
        e.BaseRecord(StoredFormEncoder::Base{}).U8(1).U8(0).U16(0).U16(0);
        cases.push_back({"line version 1", e.bytes, CArchiveException::badSchema});
    }
    {
        StoredFormEncoder e;
        e.U8(0).Count(1);
        e.NewObject("CBitmapObject");
        e.BaseRecord(StoredFormEncoder::Base{}).U8(0).U16(0).U16(0).U32(0);
        // The picture slot must check the type of what was read. An object that is well formed but
        // of another class is refused.
        e.NewObject("CRectangleObject");   // a rectangle where the picture goes
        e.BaseRecord(StoredFormEncoder::Base{});
        cases.push_back({"rectangle as picture", e.bytes, CArchiveException::badClass});
    }
    {
        StoredFormEncoder e;
        e.U8(0).Count(2);
        int first = e.NewObject("CBitmapObject");
        e.BaseRecord(StoredFormEncoder::Base{}).U8(0).U16(0).U16(0).U32(0).U16(0);   // no picture
        e.NewObject("CHighlightObject");
        // The number is valid and already read, but it leads to a bitmap annotation. References
        // need the same type check as new objects.
        e.BaseRecord(StoredFormEncoder::Base{}).U8(0).U16(0).U32(0).Reference(first);
        cases.push_back({"annotation as picture", e.bytes, CArchiveException::badClass});
    }
    {
        StoredFormEncoder e;
        // The block ends right after the count, so the read must fail for lack of data, whatever
        // number of objects was promised.
        e.U8(0).Count(0x7FFFFFFF);
        cases.push_back({"huge count", e.bytes, CArchiveException::endOfFile});
    }
    return cases;
}

// The array already holds one object. After the refused load it must hold that same pointer and
// nothing else, so no half-read objects may be added.
TEST(AnnotationStore, HostileBlocksAreRefusedAndLeaveTheListAlone)
{
    for (const HostileCase& c : HostileCases()) {
        SCOPED_TRACE(c.name);
        Objects objects;
        CRectangleObject* kept = objects.Add(new CRectangleObject);
        EXPECT_EQ(c.cause, LoadList(c.bytes, objects.array));
        ASSERT_EQ(1, objects.array.GetSize());
        EXPECT_EQ(kept, objects.At(0));
    }
}

// Every prefix of the worked example ends early; the sanitizer's leak check
// sees that nothing made on the way is left behind.
TEST(AnnotationStore, EveryTruncationEndsEarlyWithoutLeaks)
{
    std::string whole = WorkedBytes();
    // Runs from the empty block up to one byte short of the whole, so each cut must report
    // endOfFile.
    for (size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        Objects objects;
        EXPECT_EQ(CArchiveException::endOfFile, LoadList(whole.substr(0, n), objects.array));
        EXPECT_EQ(0, objects.array.GetSize());
    }
    // These objects are needed only because the helper builds them along with the bytes. Cutting
    // at every seventh byte reaches into the nested pictures and strings without trying each
    // length.
    Objects everyKind;
    StoredFormEncoder e;
    MakeEveryKind(everyKind, e);
    for (size_t n = 0; n < e.bytes.size(); n += 7) {
        Objects objects;
        EXPECT_EQ(CArchiveException::endOfFile, LoadList(e.bytes.substr(0, n), objects.array)) << n;
    }
}

TEST(AnnotationStore, ClipboardBlockCarriesTheDisplayRotation)
{
    Objects objects;
    objects.Add(WorkedRectangle());
    objects.Add(WorkedRectangle());
    std::string bytes = StoreClipboard(objects.array, 3);
    // This form has no version byte: a count word, then a rotation word, then the first object.
    // The size is that 4-byte header plus the two object records, 48 and 28 bytes long.
    EXPECT_EQ("02 00 03 00 FF FF ", Hex(bytes.substr(0, 6)));
    EXPECT_EQ(4u + 48 + 2 + 26, bytes.size());
    Objects read;
    // Starts at a value that is no rotation, so the 3 below must come from the block.
    int rotation = -1;
    ASSERT_EQ(0, LoadClipboard(bytes, read.array, rotation));
    EXPECT_EQ(3, rotation);
    EXPECT_EQ(2, read.array.GetSize());

    Objects refused;
    EXPECT_EQ(CArchiveException::badSchema, LoadClipboard(Patched(bytes, 2, 4), refused.array, rotation));
    // 30 bytes reach 4 + 22 + 3 into the block and end inside the first point.
    EXPECT_EQ(CArchiveException::endOfFile, LoadClipboard(bytes.substr(0, 30), refused.array, rotation));
    EXPECT_EQ(0, refused.array.GetSize());
}

}  // namespace
