// Object records: tags, class records, numbering, back-references, and
// the refusal of damaged and hostile records.
#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <set>

// A rectangle as the annotation list stores it: the byte layout of the
// stored annotation format, written with this library's archive.
class CRectangleObject : public CObject {
    DECLARE_SERIAL(CRectangleObject)
public:
    // One DWORD for each point, x in the low word and y in the high word, so (100, 200) is stored
    // as 64 00 C8 00.
    CDWordArray m_points;
    BOOL m_bNoLine = FALSE;
    // Each side is stored as a WORD and widened without a sign on loading, so only widths from 0
    // to 65535 come back unchanged.
    CSize m_penWidth;
    COLORREF m_lineColor = 0;
    BOOL m_bNoFill = FALSE;
    COLORREF m_fillColor = 0xFFFFFF;
    // Only the low byte is stored: a rotation of 300 would load as 44.
    int m_rotation = 0;

    // Both branches must keep the same fields in the same order and widths, since nothing in the
    // data marks where a field begins. With n points the data takes 18 + 4n bytes: the version, a
    // WORD count, the points and 15 bytes of fixed fields.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            // This version byte belongs to the object's data and is separate from the schema
            // number in the class record.
            ar << (BYTE)0;
            m_points.Serialize(ar);
            // The casts set the stored width. Without them the BOOL and int fields would take four
            // bytes each and every later field would move.
            ar << (BYTE)m_bNoLine << (WORD)m_penWidth.cx << (WORD)m_penWidth.cy << (DWORD)m_lineColor
               << (BYTE)m_bNoFill << (DWORD)m_fillColor << (BYTE)m_rotation;
        } else {
            // The locals have the stored widths. Reading straight into the BOOL and int members
            // would take four bytes where one was written.
            BYTE version, noLine, noFill, rotation;
            WORD penX, penY;
            DWORD lineColor, fillColor;
            ar >> version;
            // The version is checked before any member changes, so an unknown version leaves the
            // object as constructed.
            if (version != 0)
                AfxThrowArchiveException(CArchiveException::badSchema);
            m_points.Serialize(ar);
            // The locals are filled before the members below are set, so data that ends here
            // leaves those members at their old values; m_points has already been replaced by
            // then.
            ar >> noLine >> penX >> penY >> lineColor >> noFill >> fillColor >> rotation;
            m_bNoLine = noLine;
            m_penWidth = CSize(penX, penY);
            m_lineColor = lineColor;
            m_bNoFill = noFill;
            m_fillColor = fillColor;
            m_rotation = rotation;
        }
    }
};
IMPLEMENT_SERIAL(CRectangleObject, CObject, 0)

// A shared part: several holders point at one blob, which stores once.
class CTestBlob : public CObject {
    DECLARE_SERIAL(CTestBlob)
public:
    // Counts constructions and never goes down, so a test must compare it with the value it had at
    // the start.
    static int s_created;
    CTestBlob() { ++s_created; }
    DWORD m_value = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
};
IMPLEMENT_SERIAL(CTestBlob, CObject, 0)
int CTestBlob::s_created = 0;

// A holder owns nothing; tests keep the shared blob's lifetime themselves.
class CTestHolder : public CObject {
    DECLARE_SERIAL(CTestHolder)
public:
    // Lets a test show that a record of this class was refused before an object was built for it.
    static int s_created;
    CTestHolder() { ++s_created; }
    CTestBlob* m_pBlob = NULL;
    // On loading, two holders stored with one blob get the same pointer back, so whoever frees
    // them must delete that blob once.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_pBlob;
        else
            ar >> m_pBlob;
    }
};
IMPLEMENT_SERIAL(CTestHolder, CObject, 0)
int CTestHolder::s_created = 0;

// Owns a child read inside it; the child's failure must free both.
class CTestOwner : public CObject {
    DECLARE_SERIAL(CTestOwner)
public:
    // Owned, so a chain of owners is freed by deleting the outermost one.
    CObject* m_pChild = NULL;
    ~CTestOwner() override { delete m_pChild; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_pChild;
        } else {
            // The child goes into the member before the version is read, so if either step below
            // throws, deleting this owner also frees the child. NULL asks for no particular class.
            m_pChild = ar.ReadObject(NULL);
            // The version follows the child, so with nested owners the version bytes stand
            // together at the end, the innermost owner's first.
            BYTE version;
            ar >> version;
            if (version != 0)
                AfxThrowArchiveException(CArchiveException::badSchema);
        }
    }
};
IMPLEMENT_SERIAL(CTestOwner, CObject, 0)

class CTestVersion2 : public CObject {
    DECLARE_SERIAL(CTestVersion2)
};
IMPLEMENT_SERIAL(CTestVersion2, CObject, 2)

class CTestAnyVersion : public CObject {
    DECLARE_SERIAL(CTestAnyVersion)
public:
    // The schema number found in the record, which may differ from the 3 the class is declared
    // with.
    UINT m_loadedSchema = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading())
            m_loadedSchema = ar.GetObjectSchema();
    }
};
// With the flag, a record of another schema is handed to the object to deal with; a plain schema
// such as CTestBlob's makes the same mismatch a badSchema refusal.
IMPLEMENT_SERIAL(CTestAnyVersion, CObject, VERSIONABLE_SCHEMA | 3)

// Names at the longest an archive may name and one past it.
class CClassNameOfSixtyThreeCharactersXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX : public CObject {
    DECLARE_SERIAL(CClassNameOfSixtyThreeCharactersXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX)
};
IMPLEMENT_SERIAL(CClassNameOfSixtyThreeCharactersXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX, CObject, 0)

class CClassNameOfSixtyFourCharactersXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX : public CObject {
    DECLARE_SERIAL(CClassNameOfSixtyFourCharactersXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX)
};
IMPLEMENT_SERIAL(CClassNameOfSixtyFourCharactersXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX, CObject, 0)

class CTestNotStorable : public CObject {
    // Can be created by name but has no serial support, so the archive must refuse it both when
    // storing and when loading.
    DECLARE_DYNCREATE(CTestNotStorable)
};
IMPLEMENT_DYNCREATE(CTestNotStorable, CObject)

namespace {

// The record that introduces a class: tag 0xFFFF, schema, name length, then the name with no
// terminator. "CTestBlob" gives 2 + 2 + 2 + 9 = 15 bytes. The object's own data follows directly.
Bytes NewClass(const char* name, WORD schema = 0)
{
    return Concat({{0xFF, 0xFF}, Le16(schema), Le16((WORD)strlen(name)), Text(name)});
}

// The input must not be empty, since pop_back on an empty vector is undefined.
Bytes WithoutLast(Bytes bytes)
{
    bytes.pop_back();
    return bytes;
}

// Must stay in step with CTestBlob::Serialize, which stores its value and nothing else.
Bytes BlobData(DWORD value)
{
    return Le32(value);
}

}

TEST(ArchiveObjects, RectangleListMatchesTheStoredFormatExample)
{
    // One rectangle (100, 200)-(300, 250), pen 3, red, no fill: 51 bytes.
    const Bytes expected = {
        0x00,                          // list version
        0x01, 0x00,                    // one object
        0xFF, 0xFF,                    // new class
        0x00, 0x00,                    // schema 0
        0x10, 0x00,                    // name length 16
        'C', 'R', 'e', 'c', 't', 'a', 'n', 'g', 'l', 'e', 'O', 'b', 'j', 'e', 'c', 't',
        0x00,                          // base version
        0x02, 0x00,                    // two points
        0x64, 0x00, 0xC8, 0x00,        // (100, 200)
        0x2C, 0x01, 0xFA, 0x00,        // (300, 250)
        0x00,                          // no line: no
        0x03, 0x00, 0x03, 0x00,        // pen width 3, 3
        0xFF, 0x00, 0x00, 0x00,        // line colour red
        0x01,                          // no fill: yes
        0xFF, 0xFF, 0xFF, 0x00,        // fill colour white
        0x00,                          // rotation 0
    };
    CRectangleObject rect;
    rect.m_points.Add(MAKELONG(100, 200));
    rect.m_points.Add(MAKELONG(300, 250));
    rect.m_penWidth = CSize(3, 3);
    rect.m_lineColor = RGB(255, 0, 0);
    rect.m_bNoFill = TRUE;
    CObArray list;
    // The array holds a pointer to an object on the stack; it neither copies nor deletes it.
    list.Add(&rect);
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar << (BYTE)0;
        list.Serialize(ar);
    });
    EXPECT_EQ(expected, bytes);

    CObArray loaded;
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) {
        BYTE version;
        // The list version has to be taken off first. Otherwise the array would read the bytes 00
        // 01 as its count, 256.
        ar >> version;
        loaded.Serialize(ar);
    }));
    // An ASSERT, since the lines below index the array and cast its element.
    ASSERT_EQ(1, loaded.GetSize());
    ASSERT_TRUE(loaded[0]->IsKindOf(RUNTIME_CLASS(CRectangleObject)));
    CRectangleObject* back = (CRectangleObject*)loaded[0];
    EXPECT_EQ(2, back->m_points.GetSize());
    EXPECT_EQ((DWORD)MAKELONG(300, 250), back->m_points[1]);
    EXPECT_EQ(CSize(3, 3), back->m_penWidth);
    EXPECT_EQ(RGB(255, 0, 0), back->m_lineColor);
    EXPECT_TRUE(back->m_bNoFill);
    EXPECT_EQ(0xFFFFFFu, back->m_fillColor);
    // The array does not free its elements, so the loaded object is deleted here.
    delete back;
}

TEST(ArchiveObjects, SecondObjectOfAClassUsesTheClassTag)
{
    // Both rectangles keep their default values, so the 18 bytes of aData describe either one in
    // the expected bytes.
    CRectangleObject a, b;
    // The cast makes the last item an object pointer, stored as a NULL record; a bare NULL could
    // be taken for a number.
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &a << &b << &a << (CObject*)NULL; });
    // a: new class (1), object 2; b: class tag 0x8001, object 3; a again: 2.
    Bytes aData = StoreBytes([&](CArchive& ar) { a.Serialize(ar); });
    EXPECT_EQ(Concat({NewClass("CRectangleObject"), aData, {0x01, 0x80}, aData, {0x02, 0x00}, {0x00, 0x00}}),
              bytes);

    CObject* p[4] = {};
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) { ar >> p[0] >> p[1] >> p[2] >> p[3]; }));
    EXPECT_NE(p[0], p[1]);
    EXPECT_EQ(p[0], p[2]);
    EXPECT_EQ(NULL, p[3]);
    // Only two objects were built: p[2] is p[0] again, and deleting it too would free that object
    // twice.
    delete p[0];
    delete p[1];
}

TEST(ArchiveObjects, SharedPartIsStoredOnceAndSharedOnLoading)
{
    CTestBlob blob;
    blob.m_value = 0xCAFE;
    CTestHolder h1, h2;
    h1.m_pBlob = h2.m_pBlob = &blob;
    // An object takes its number before its contents are stored, which is why the blob inside h1
    // gets numbers after h1 and not before.
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &h1 << &h2; });
    // h1: class 1, object 2; blob: class 3, object 4; h2: object 5 of
    // class 1, then only the reference to object 4.
    EXPECT_EQ(Concat({NewClass("CTestHolder"), NewClass("CTestBlob"), BlobData(0xCAFE), {0x01, 0x80}, {0x04, 0x00}}),
              bytes);

    CTestHolder* l1 = NULL;
    CTestHolder* l2 = NULL;
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) { ar >> l1 >> l2; }));
    ASSERT_NE(nullptr, l1);
    ASSERT_NE(nullptr, l2);
    EXPECT_EQ(l1->m_pBlob, l2->m_pBlob);
    EXPECT_EQ(0xCAFEu, l1->m_pBlob->m_value);
    // Both holders point at this blob and neither frees it, so it is deleted once, while l1 can
    // still be read.
    delete l1->m_pBlob;
    delete l1;
    delete l2;
}

// Numbers 0x7FFE and 0x7FFF sit on either side of the WORD object tag;
// class numbers from 0x7FFF on need the big class tag.
TEST(ArchiveObjects, LargeNumbersUseTheBigTags)
{
    // The blob at index i has number i + 2, so index 0x7FFC is number 0x7FFE and index 0x7FFD is
    // number 0x7FFF.
    const int kBlobs = 0x7FFE;   // numbers 2 .. 0x7FFF (class CTestBlob is 1)
    std::vector<std::unique_ptr<CTestBlob>> blobs;
    for (int i = 0; i < kBlobs; ++i) {
        blobs.emplace_back(new CTestBlob);
        blobs.back()->m_value = (DWORD)i;
    }
    CTestHolder holder;   // its class takes number 0x8000, itself 0x8001
    CTestHolder holder2;  // 0x8002, class 0x8000 by the big class tag
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        for (auto& b : blobs)
            ar << b.get();
        ar << blobs[0x7FFC].get();   // number 0x7FFE: still a WORD
        ar << blobs[0x7FFD].get();   // number 0x7FFF: the big object tag
        ar << &holder << &holder2;
    });

    // Skips the plain blob records. The first is a 15-byte class record and a 4-byte value; each
    // of the other 32765 is a 2-byte class tag and a value. That makes 19 + 196590 = 196609 bytes,
    // after which the records under test begin.
    size_t offset = NewClass("CTestBlob").size() + 4 + (size_t)(kBlobs - 1) * 6;
    Bytes tail(bytes.begin() + (long)offset, bytes.end());
    // In the big form the top bit of the DWORD marks a class, so 0x80008000 is class 0x8000 while
    // 0x00007FFF is an object.
    EXPECT_EQ(Concat({{0xFE, 0x7F},                                   // object 0x7FFE
                      {0xFF, 0x7F}, Le32(0x00007FFF),                 // object 0x7FFF
                      NewClass("CTestHolder"), {0x00, 0x00},         // holder, NULL blob
                      {0xFF, 0x7F}, Le32(0x80008000), {0x00, 0x00}}), // class 0x8000
              tail);

    std::vector<CObject*> loaded;
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) {
        // The four extra records are the two references and the two holders.
        for (int i = 0; i < kBlobs + 4; ++i)
            loaded.push_back(ar.ReadObject(NULL));
    }));
    ASSERT_EQ((size_t)kBlobs + 4, loaded.size());
    EXPECT_EQ(loaded[0x7FFC], loaded[kBlobs]);
    EXPECT_EQ(loaded[0x7FFD], loaded[kBlobs + 1]);
    EXPECT_EQ(0x7FFDu, ((CTestBlob*)loaded[kBlobs + 1])->m_value);
    EXPECT_TRUE(loaded[kBlobs + 2]->IsKindOf(RUNTIME_CLASS(CTestHolder)));
    EXPECT_TRUE(loaded[kBlobs + 3]->IsKindOf(RUNTIME_CLASS(CTestHolder)));
    // The two slots after the blobs repeat pointers already deleted by this loop, so they are
    // passed over and only the holders remain to be freed.
    for (int i = 0; i < kBlobs; ++i)
        delete loaded[i];
    delete loaded[kBlobs + 2];
    delete loaded[kBlobs + 3];
}

TEST(ArchiveObjects, VersionableSchemaIsHandedToTheObject)
{
    // The class record is the whole input, since this class reads no data of its own. Schema 1
    // differs from the declared 3 on purpose.
    Bytes bytes = Concat({NewClass("CTestAnyVersion", 1)});
    CObject* p = NULL;
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) { p = ar.ReadObject(NULL); }));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(1u, ((CTestAnyVersion*)p)->m_loadedSchema);
    delete p;
}

struct HostileCase {
    const char* what;
    Bytes data;
    // The expected m_cause of the exception, whichever of the two reads throws it.
    int cause;
};

class HostileArchiveTest : public testing::TestWithParam<HostileCase> {};

// Each record is read asking for CTestBlob, twice over: the first record
// sets up a class and an object that the second may refer to.
TEST_P(HostileArchiveTest, IsRefusedWithTheRightCause)
{
    const HostileCase& c = GetParam();
    int createdBefore = CTestBlob::s_created;
    int holdersBefore = CTestHolder::s_created;
    // Receives an object only when its read returns, so after a failure it holds just what the
    // test itself must free.
    std::vector<CObject*> got;
    int cause = LoadCause(c.data, [&](CArchive& ar) {
        for (int i = 0; i < 2; ++i)
            got.push_back(ar.ReadObject(RUNTIME_CLASS(CTestBlob)));
    });
    EXPECT_EQ(c.cause, cause) << c.what;
    for (CObject* p : got)
        delete p;
    // A limit and not an exact count: cases that fail at a tag or class record build no blob,
    // while cut object data or a good first record builds one.
    EXPECT_LE(CTestBlob::s_created - createdBefore, 1) << c.what;
    // Nothing of a class the caller did not ask for is ever built.
    EXPECT_EQ(holdersBefore, CTestHolder::s_created) << c.what;
}

// After one good blob record the class is number 1, the object 2 and the next free number 3. So
// reference 3 is past the end, reference 1 names a class, and class tag 0x8002 names an object.
// The name length 4 makes the reader look for "CTes". The name of 0xFFFF characters is supplied in
// full, so its refusal is about length and not missing data.
INSTANTIATE_TEST_SUITE_P(Records, HostileArchiveTest, testing::Values(
    HostileCase{"empty", {}, CArchiveException::endOfFile},
    HostileCase{"half a tag", {0xFF}, CArchiveException::endOfFile},
    HostileCase{"class record cut in the name",
                WithoutLast(NewClass("CTestBlob")), CArchiveException::endOfFile},
    HostileCase{"object data cut", Concat({NewClass("CTestBlob"), {0x01, 0x02}}), CArchiveException::endOfFile},
    HostileCase{"big tag cut", {0xFF, 0x7F, 0x01}, CArchiveException::endOfFile},
    HostileCase{"class not registered", NewClass("CNoSuchClass"), CArchiveException::badClass},
    HostileCase{"class name of another length", Concat({{0xFF, 0xFF, 0x00, 0x00, 0x04, 0x00}, Text("CTestBlob")}),
                CArchiveException::badClass},
    HostileCase{"class only dynamically creatable", NewClass("CTestNotStorable"), CArchiveException::badClass},
    HostileCase{"class name too long", Concat({{0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF}, Bytes(0xFFFF, 'A')}),
                CArchiveException::badClass},
    HostileCase{"schema other than the class's", NewClass("CTestBlob", 1), CArchiveException::badSchema},
    HostileCase{"class not the one asked for", NewClass("CTestHolder"), CArchiveException::badClass},
    HostileCase{"reference before anything was read", {0x01, 0x00}, CArchiveException::badIndex},
    HostileCase{"reference past the last number", Concat({NewClass("CTestBlob"), BlobData(1), {0x03, 0x00}}),
                CArchiveException::badIndex},
    HostileCase{"object reference to a class number", Concat({NewClass("CTestBlob"), BlobData(1), {0x01, 0x00}}),
                CArchiveException::badIndex},
    HostileCase{"class tag for an object number", Concat({NewClass("CTestBlob"), BlobData(1), {0x02, 0x80}}),
                CArchiveException::badIndex},
    HostileCase{"class tag 0", {0x00, 0x80}, CArchiveException::badIndex},
    HostileCase{"class tag before any class", {0x05, 0x80}, CArchiveException::badIndex},
    HostileCase{"big object tag past the end", Concat({{0xFF, 0x7F}, Le32(0x00123456)}), CArchiveException::badIndex},
    HostileCase{"big class tag past the end", Concat({{0xFF, 0x7F}, Le32(0xFFFFFFFF)}), CArchiveException::badIndex},
    HostileCase{"good record then a wrong class", Concat({NewClass("CTestBlob"), BlobData(1), NewClass("CTestHolder")}),
                CArchiveException::badClass}));

TEST(ArchiveObjects, EveryTruncationOfAValidArchiveIsEndOfFile)
{
    CTestBlob blob;
    blob.m_value = 7;
    CTestHolder h1, h2;
    h1.m_pBlob = h2.m_pBlob = &blob;
    CObArray list;
    // The second holder brings in a class tag and a back-reference, and NULL a zero tag, so the
    // cuts fall in several kinds of record.
    list.Add(&h1);
    list.Add(&h2);
    list.Add(NULL);
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        list.Serialize(ar);
        // Something must follow the list, so that a cut exactly at the list's end still leaves a
        // read that runs out of data.
        ar << CString("tail");
    });
    // Starts with no bytes at all and stops one short of the full archive, which would load.
    for (size_t length = 0; length < bytes.size(); ++length) {
        CObArray loaded;
        CString tail;
        int cause = LoadCause(Bytes(bytes.begin(), bytes.begin() + (long)length), [&](CArchive& ar) {
            loaded.Serialize(ar);
            ar >> tail;
        });
        EXPECT_EQ(CArchiveException::endOfFile, cause) << "cut at " << length;
        // What was read before the cut is the reader's to free.
        for (INT_PTR i = 0; i < loaded.GetSize(); ++i) {
            // The two holders share the blob, so it is freed through the first one only, and
            // before that holder is deleted.
            if (loaded[i] != NULL && loaded[i]->IsKindOf(RUNTIME_CLASS(CTestHolder)) && i == 0)
                delete ((CTestHolder*)loaded[i])->m_pBlob;
            delete loaded[i];
        }
    }
}

TEST(ArchiveObjects, AFailedObjectIsFreedAndCannotBeReferredTo)
{
    // An owner holding a blob, whose own version byte is bad: the owner and
    // the blob inside it are freed (LeakSanitizer checks); a later reference
    // to either number is refused.
    Bytes bytes = Concat({NewClass("CTestOwner"), NewClass("CTestBlob"), BlobData(9), {0x01}});
    // The owner is object 2 and its blob object 4. The last byte, 1, is the owner's version, read
    // once the blob is complete.
    EXPECT_EQ(CArchiveException::badSchema, LoadCause(bytes, [](CArchive& ar) { ar.ReadObject(NULL); }));

    bytes.push_back(0x02);   // a reference to the failed owner
    bytes.push_back(0x00);
    EXPECT_EQ(CArchiveException::badIndex, LoadCause(bytes, [](CArchive& ar) {
        // The first failure is caught inside the callback so that the same archive, with its
        // numbering, goes on to the next record. The badIndex then comes from the reference:
        // number 2 was given out, but its object is gone.
        try {
            ar.ReadObject(NULL);
        } catch (CArchiveException* e) {
            e->Delete();
        }
        ar.ReadObject(NULL);
    }));
}

TEST(ArchiveObjects, DeepNestingIsRefusedBeforeTheStackRunsOut)
{
    // Owners inside owners, far deeper than any real document.
    Bytes bytes = NewClass("CTestOwner");
    // Each pair is tag 0x8001, another object of class 1, which starts inside the one before it.
    for (int i = 0; i < 100000; ++i)
        bytes.insert(bytes.end(), {0x01, 0x80});
    // Running out of data would give endOfFile, so generic shows that the nesting limit stopped
    // the read first.
    EXPECT_EQ(CArchiveException::generic, LoadCause(bytes, [](CArchive& ar) { ar.ReadObject(NULL); }));
}

namespace {

// Owners n deep: each reads its child, then a version byte.
Bytes NestedOwners(int n)
{
    // Needs n of at least 1, because the class record already opens the outermost owner and the
    // loop adds the other n - 1. For n = 2 the result is the class record, 01 80, 00 00 for the
    // inner NULL, and two version bytes.
    Bytes bytes = NewClass("CTestOwner");
    for (int i = 1; i < n; ++i)
        bytes.insert(bytes.end(), {0x01, 0x80});   // another CTestOwner inside
    bytes.insert(bytes.end(), {0x00, 0x00});       // the innermost holds NULL
    bytes.insert(bytes.end(), (size_t)n, 0x00);    // every owner's version
    return bytes;
}

}

TEST(ArchiveObjects, TwoHundredFiftySixObjectsNestAndTheNextIsRefused)
{
    CObject* outer = NULL;
    ASSERT_EQ(-1, LoadCause(NestedOwners(256), [&](CArchive& ar) { outer = ar.ReadObject(NULL); }));
    int depth = 0;
    // The cast holds because the input contains no class but CTestOwner.
    for (CObject* p = outer; p != NULL; p = static_cast<CTestOwner*>(p)->m_pChild)
        ++depth;
    EXPECT_EQ(256, depth);
    // Frees all 256, each destructor deleting the next owner in.
    delete outer;
    // These bytes are complete for 257 owners, so only the depth can be the cause of the refusal.
    EXPECT_EQ(CArchiveException::generic, LoadCause(NestedOwners(257), [](CArchive& ar) { ar.ReadObject(NULL); }));
}

TEST(ArchiveObjects, ClassNamesOfUpTo63CharactersAreRead)
{
    CObject* p = NULL;
    // The record needs no data after the name, since the class adds no Serialize of its own.
    ASSERT_EQ(-1, LoadCause(NewClass("CClassNameOfSixtyThreeCharactersXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"), [&](CArchive& ar) { p = ar.ReadObject(NULL); }));
    ASSERT_NE(nullptr, p);
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CClassNameOfSixtyThreeCharactersXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX)));
    delete p;
    // A class of this program with a name one longer is never looked up.
    EXPECT_EQ(CArchiveException::badClass,
              LoadCause(NewClass("CClassNameOfSixtyFourCharactersXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"), [](CArchive& ar) { delete ar.ReadObject(NULL); }));
}

TEST(ArchiveObjects, HugeCountsCostNoMoreThanTheData)
{
    // A count of 0xFFFF says that the real count follows as a DWORD. Here it claims 0xFFFFFFF0
    // elements, about 16 GB, with only two present.
    Bytes dwords = Concat({{0xFF, 0xFF}, Le32(0xFFFFFFF0), Le32(1), Le32(2)});
    CDWordArray array;
    EXPECT_EQ(CArchiveException::endOfFile, LoadCause(dwords, [&](CArchive& ar) { array.Serialize(ar); }));
    // Shows that the array was not sized by the claimed count before the data had been read.
    EXPECT_LE(array.GetSize(), 4096);
    // The four zero bytes are two NULL records, so this array never holds an object that would
    // need freeing.
    Bytes nulls = Concat({{0xFF, 0xFF}, Le32(0xFFFFFFF0), {0x00, 0x00, 0x00, 0x00}});
    CObArray objects;
    EXPECT_EQ(CArchiveException::endOfFile, LoadCause(nulls, [&](CArchive& ar) { objects.Serialize(ar); }));
    EXPECT_LE(objects.GetSize(), 4096);
}

TEST(ArchiveObjects, StoringANonSerializableClassIsRefused)
{
    CTestNotStorable object;
    CMemFile file;
    // The archive is made here and not through StoreBytes so that the exception can be caught
    // while it is still open.
    CArchive ar(&file, CArchive::store);
    try {
        ar << &object;
        FAIL() << "stored an object without a schema";
    } catch (CArchiveException* e) {
        EXPECT_EQ(CArchiveException::badClass, e->m_cause);
        e->Delete();
    }
    // Closes the archive without writing out what it buffered, after a store that stopped part
    // way.
    ar.Abort();
}

TEST(ArchiveObjects, TypedReadOperatorAsksForItsClass)
{
    CTestBlob blob;
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &blob; });
    // The operator asks for the class of the pointer it is given. The exception comes before the
    // assignment, so the pointer stays NULL.
    CTestHolder* wrong = NULL;
    EXPECT_EQ(CArchiveException::badClass, LoadCause(bytes, [&](CArchive& ar) { ar >> wrong; }));
    EXPECT_EQ(nullptr, wrong);
    CTestBlob* right = NULL;
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) { ar >> right; }));
    delete right;
}

// Thousands of damaged copies of a real list (bytes changed, cut, doubled):
// every one either loads or throws a class-library exception, and never
// reads outside its buffer (AddressSanitizer natively).
TEST(ArchiveObjects, DamagedCopiesNeverEscapeTheirBuffer)
{
    CRectangleObject r1, r2;
    r1.m_points.Add(MAKELONG(1, 2));
    r2.m_points.Add(MAKELONG(3, 4));
    r2.m_points.Add(MAKELONG(5, 6));
    CTestBlob blob;
    CObArray list;
    list.Add(&r1);
    list.Add(&r2);
    // Adding r1 twice puts a back-reference in the data, and the blob and NULL add a second class
    // and a zero tag, so the damage can hit each of these forms.
    list.Add(&r1);
    list.Add(&blob);
    list.Add(NULL);
    const Bytes good = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });

    // A fixed start value makes every run damage the same bytes, so a failing round can be
    // repeated.
    unsigned seed = 12345;
    // Unsigned arithmetic wraps by definition. The result comes from the upper bits and lies
    // between 0 and 32767.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes bad = good;
        int edits = 1 + (int)(next() % 4);
        // A cut at position 0 leaves nothing, and the remainder by the size below would then
        // divide by zero.
        for (int e = 0; e < edits && !bad.empty(); ++e) {
            size_t at = next() % bad.size();
            switch (next() % 4) {
            case 0: bad[at] = (BYTE)next(); break;
            case 1: bad[at] ^= (BYTE)(1 << (next() % 8)); break;
            case 2: bad.resize(at); break;
            default: {
                // Up to eight bytes are doubled in place. They are copied out first because a
                // vector may not insert a range of its own elements. The brackets around std::min
                // keep a min macro from expanding.
                Bytes piece(bad.begin() + (long)at, bad.begin() + (long)(std::min)(bad.size(), at + 8));
                bad.insert(bad.begin() + (long)at, piece.begin(), piece.end());
                break;
            }
            }
        }
        std::unique_ptr<BYTE[]> exact(new BYTE[bad.size() + 1]);
        std::copy(bad.begin(), bad.end(), exact.get());
        CMemFile file(exact.get(), (UINT)bad.size());
        // Declared outside the try block so that the objects read before an exception can still be
        // reached and freed.
        CObArray loaded;
        try {
            // Made inside the try block, so the archive is gone before the handler runs, while the
            // file and its buffer remain.
            CArchive ar(&file, CArchive::load);
            loaded.Serialize(ar);
        } catch (CException* e) {
            ++refused;
            e->Delete();
        }
        // Back-references can put one pointer in several slots; the set keeps each once, so
        // nothing is deleted twice. A NULL in it does no harm.
        std::set<CObject*> unique;
        for (INT_PTR i = 0; i < loaded.GetSize(); ++i)
            unique.insert(loaded[i]);
        for (CObject* p : unique)
            delete p;
    }
    // Proves that the edits do real damage; if nearly every copy still loaded, the rounds would
    // test little.
    EXPECT_GT(refused, 1000);
}

TEST(ArchiveObjects, ClassRecordsAloneShareTheNumbering)
{
    CTestBlob blob;
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar.SerializeClass(RUNTIME_CLASS(CTestBlob));   // class 1
        ar.SerializeClass(RUNTIME_CLASS(CTestBlob));   // 0x8001
        ar << &blob;                                   // object 2 of class 1
    });
    // The second class record is only a tag and uses up no number, so the blob becomes object 2.
    // The last tag 0x8001 is the blob's own class tag.
    EXPECT_EQ(Concat({NewClass("CTestBlob"), {0x01, 0x80}, {0x01, 0x80}, BlobData(0)}), bytes);
    CObject* p = NULL;
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) {
        // Loading repeats the storing calls in the same order, as each class record has to be
        // taken off before the object's tag is reached.
        ar.SerializeClass(RUNTIME_CLASS(CTestBlob));
        ar.SerializeClass(RUNTIME_CLASS(CTestBlob));
        p = ar.ReadObject(RUNTIME_CLASS(CTestBlob));
    }));
    delete p;
    EXPECT_EQ(CArchiveException::badClass,
              LoadCause(bytes, [](CArchive& ar) { ar.SerializeClass(RUNTIME_CLASS(CTestHolder)); }));
    // A zero tag stands for NULL where an object is read, but names no class, so a class read
    // refuses it.
    EXPECT_EQ(CArchiveException::badIndex, LoadCause({0x00, 0x00}, [](CArchive& ar) { ar.ReadClass(); }));
}
