// Arrays, lists and maps as the document and view code use them.
#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Checks arrays, lists and maps by their content and, for those that are serialized here, by their
// exact stored bytes and a load of these. CItem gives an object a number, so that N and the two
// Contents functions can turn a container of pointers into a vector of ints for a single
// comparison. The items live on the stack of the test, because the containers hold plain pointers
// and delete none of them. An object created by a load has no such owner, so the test that loads
// one deletes it itself.
class CItem : public CObject {
public:
    explicit CItem(int n) : m_n(n) {}
    int m_n;
};

// The cast is unchecked: p must be non-null and point to a CItem.
int N(CObject* p)
{
    return static_cast<CItem*>(p)->m_n;
}

// Empty slots come out as -1, a number no item in these tests has, so gaps made by growing are
// visible in the expected vectors.
std::vector<int> Contents(const CObArray& array)
{
    std::vector<int> out;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        out.push_back(array[i] != NULL ? N(array[i]) : -1);
    return out;
}

// GetNext returns the element at pos and moves pos on, to NULL after the tail, so the loop has no
// step of its own. Unlike the array version this one takes no NULL elements, since N would
// dereference them.
std::vector<int> Contents(CObList& list)
{
    std::vector<int> out;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        out.push_back(N(list.GetNext(pos)));
    return out;
}

}

TEST(ObArray, InsertRemoveAndGrow)
{
    CItem a(1), b(2), c(3), d(4);
    CObArray array;
    EXPECT_EQ(-1, array.GetUpperBound());
    array.Add(&a);
    array.Add(&c);
    array.InsertAt(1, &b);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Contents(array));
    // The last argument is a repeat count: the same pointer goes into slots 0 and 1 and the three
    // old elements move up by two.
    array.InsertAt(0, &d, 2);
    EXPECT_EQ((std::vector<int>{4, 4, 1, 2, 3}), Contents(array));
    array.RemoveAt(0, 2);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Contents(array));
    array.InsertAt(5, &d);   // past the end: grows with NULLs first
    EXPECT_EQ((std::vector<int>{1, 2, 3, -1, -1, 4}), Contents(array));
    array.SetSize(2);
    EXPECT_EQ(1, array.GetUpperBound());
    // The array has two elements here, so setting index 3 grows it to four and leaves slot 2 NULL.
    array.SetAtGrow(3, &c);
    EXPECT_EQ((std::vector<int>{1, 2, -1, 3}), Contents(array));
    array.SetAt(2, &d);
    // ElementAt returns a reference to the slot, so the assignment changes the array itself.
    array.ElementAt(0) = &b;
    EXPECT_EQ((std::vector<int>{2, 2, 4, 3}), Contents(array));
    array.RemoveAll();
    EXPECT_EQ(0, array.GetSize());
}

TEST(DWordArray, StoresCountAndRawDwords)
{
    CDWordArray points;
    // Packs two signed 16-bit values: -1 becomes the low word 0xFFFF and 5 the high word, giving
    // 0x0005FFFF. Reading them back needs the casts to short below, as LOWORD alone would give
    // 65535.
    points.Add(MAKELONG(-1, 5));
    points.Add(0x01020304);
    Bytes bytes = StoreBytes([&](CArchive& ar) { points.Serialize(ar); });
    EXPECT_EQ(Concat({Le16(2), Le32(0x0005FFFF), Le32(0x01020304)}), bytes);
    CDWordArray back;
    back.Add(99);   // loading replaces the content
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) { back.Serialize(ar); }));
    ASSERT_EQ(2, back.GetSize());
    EXPECT_EQ(-1, (short)LOWORD(back[0]));
    EXPECT_EQ(5, (short)HIWORD(back[0]));
}

TEST(DWordArray, LargeArraysUseTheCountEscape)
{
    CDWordArray big;
    // The first size whose count no longer fits a WORD at all. The count takes 6 bytes, the escape
    // and a DWORD, and the elements 4 bytes each.
    big.SetSize(0x10000);
    for (INT_PTR i = 0; i < big.GetSize(); ++i)
        big[i] = (DWORD)i;
    Bytes bytes = StoreBytes([&](CArchive& ar) { big.Serialize(ar); });
    ASSERT_EQ(6u + 4u * 0x10000, bytes.size());
    EXPECT_EQ(Concat({{0xFF, 0xFF}, Le32(0x10000)}), Bytes(bytes.begin(), bytes.begin() + 6));
    CDWordArray back;
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) { back.Serialize(ar); }));
    ASSERT_EQ(0x10000, back.GetSize());
    EXPECT_EQ(0xFFFFu, back[0xFFFF]);
}

TEST(StringArray, AddAndStore)
{
    CStringArray names;
    names.Add("Page 1");
    names.Add(CString("Page 2"));
    EXPECT_EQ(2, names.GetSize());
    EXPECT_EQ(CString("Page 2"), names.GetAt(1));
    Bytes bytes = StoreBytes([&](CArchive& ar) { names.Serialize(ar); });
    // A WORD count, then for each string one length byte and its characters without a terminator:
    // 2 + 7 + 7 = 16 bytes.
    EXPECT_EQ(Concat({Le16(2), {6}, Text("Page 1"), {6}, Text("Page 2")}), bytes);
    CStringArray back;
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) { back.Serialize(ar); }));
    EXPECT_EQ(CString("Page 1"), back[0]);
    names.RemoveAll();
    EXPECT_EQ(0, names.GetSize());
}

TEST(UIntArray, KeepsValues)
{
    CUIntArray ids;
    ids.Add(7);
    // Inserting at the front moves the 7 to index 1.
    ids.InsertAt(0, 3u);
    EXPECT_EQ(3u, ids[0]);
    EXPECT_EQ(7u, ids[1]);
}

TEST(ObList, WalksBothWaysAndEditsAtPositions)
{
    CItem a(1), b(2), c(3), d(4);
    // The argument sets how many nodes are allocated at a time, not a length: the list starts
    // empty.
    CObList list(16);
    EXPECT_TRUE(list.IsEmpty());
    list.AddTail(&b);
    list.AddHead(&a);
    // A POSITION stays usable while other elements are added, so it can serve as the anchor for
    // InsertBefore.
    POSITION posC = list.AddTail(&c);
    list.InsertBefore(posC, &d);
    EXPECT_EQ((std::vector<int>{1, 2, 4, 3}), Contents(list));
    list.InsertAfter(list.GetHeadPosition(), &d);
    EXPECT_EQ((std::vector<int>{1, 4, 2, 4, 3}), Contents(list));
    EXPECT_EQ(5, list.GetCount());

    POSITION found = list.Find(&d);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(list.FindIndex(1), found);
    // The item is in the list twice, at indexes 1 and 3. A search with a start position begins
    // after it; otherwise this call would return the same node again.
    POSITION second = list.Find(&d, found);
    EXPECT_EQ(list.FindIndex(3), second);
    // Removes this one node; the second entry for the same item stays. Four elements remain, so
    // index 4 has no position.
    list.RemoveAt(found);
    EXPECT_EQ((std::vector<int>{1, 2, 4, 3}), Contents(list));
    EXPECT_EQ(nullptr, list.FindIndex(4));

    std::vector<int> backwards;
    for (POSITION pos = list.GetTailPosition(); pos != NULL;)
        backwards.push_back(N(list.GetPrev(pos)));
    EXPECT_EQ((std::vector<int>{3, 4, 2, 1}), backwards);

    EXPECT_EQ(1, N(list.RemoveHead()));
    EXPECT_EQ(3, N(list.RemoveTail()));
    EXPECT_EQ(2, N(list.GetHead()));
    EXPECT_EQ(4, N(list.GetTail()));
    list.SetAt(list.GetHeadPosition(), &c);
    EXPECT_EQ(3, N(list.GetAt(list.GetHeadPosition())));
    list.RemoveAll();
    EXPECT_EQ(nullptr, list.GetHeadPosition());
    EXPECT_EQ(0, list.GetCount());
}

TEST(PtrList, HoldsAnyPointer)
{
    int x = 1, y = 2;
    CPtrList list;
    list.AddTail(&x);
    list.AddTail(&y);
    EXPECT_EQ(&y, list.GetTail());
    EXPECT_EQ(nullptr, list.Find(&list));
}

TEST(MapStringToPtr, LookupSetRemoveAndVisitEveryPair)
{
    CMapStringToPtr map;
    // Left uninitialized on purpose: the map stores the addresses, and the test compares addresses
    // without reading the ints.
    int values[50];
    for (int i = 0; i < 50; ++i) {
        CString key;
        key.Format("Page %d", i);
        map.SetAt(key, &values[i]);
    }
    EXPECT_EQ(50, map.GetCount());
    void* p = NULL;
    ASSERT_TRUE(map.Lookup("Page 7", p));
    EXPECT_EQ(&values[7], p);
    EXPECT_FALSE(map.Lookup("page 7", p));   // keys are case-sensitive
    // The key exists, so this replaces its value and adds no pair. That is why one removal brings
    // the count from 50 to 49.
    map["Page 7"] = &values[0];
    ASSERT_TRUE(map.Lookup("Page 7", p));
    EXPECT_EQ(&values[0], p);
    EXPECT_TRUE(map.RemoveKey("Page 7"));
    EXPECT_FALSE(map.RemoveKey("Page 7"));
    EXPECT_EQ(49, map.GetCount());

    // The map promises no order, so the walk is checked with a set: insert reports a key seen
    // twice, and the final size shows that none was missed.
    std::set<CString> seen;
    for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
        CString key;
        void* value;
        map.GetNextAssoc(pos, key, value);
        EXPECT_TRUE(seen.insert(key).second) << (LPCTSTR)key;
    }
    EXPECT_EQ(49u, seen.size());
    map.RemoveAll();
    EXPECT_EQ(nullptr, map.GetStartPosition());
}

TEST(MapWordToOb, MapsPageIndexesToObjects)
{
    CItem a(1), b(2);
    CMapWordToOb map;
    // The table is sized while the map is still empty, because existing pairs are placed according
    // to the old size. The keys 0 and 65535 are the two ends of the WORD range.
    map.InitHashTable(31);
    map.SetAt(0, &a);
    map[65535] = &b;
    CObject* p = NULL;
    ASSERT_TRUE(map.Lookup(65535, p));
    EXPECT_EQ(&b, p);
    EXPECT_FALSE(map.Lookup(1, p));
    EXPECT_EQ(2, map.GetCount());
    EXPECT_EQ(31u, map.GetHashTableSize());
}

TEST(MapWordToPtr, EmptyMapHasNoPairs)
{
    CMapWordToPtr map;
    void* p = NULL;
    EXPECT_FALSE(map.Lookup(3, p));
    EXPECT_FALSE(map.RemoveKey(3));
    EXPECT_TRUE(map.IsEmpty());
}

TEST(MapStringToString, StoresKeysAndValuesAsStrings)
{
    CMapStringToString names;
    names["a"] = "x";
    Bytes bytes = StoreBytes([&](CArchive& ar) { names.Serialize(ar); });
    // The count comes first, then the key and its value, both in the same form as a single string.
    EXPECT_EQ(Concat({Le16(1), {1}, Text("a"), {1}, Text("x")}), bytes);
    CMapStringToString back;
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) { back.Serialize(ar); }));
    CString value;
    EXPECT_TRUE(back.Lookup("a", value));
    EXPECT_EQ(CString("x"), value);
}

TEST(MapStringToOb, LooksUpObjectsItDoesNotOwn)
{
    CItem a(1), b(2);
    CMapStringToOb map;
    map.SetAt("logo", &a);
    map["seal"] = &b;
    map["seal"] = &a;   // replaces, frees nothing
    CObject* p = NULL;
    ASSERT_TRUE(map.Lookup("seal", p));
    EXPECT_EQ(&a, p);
    EXPECT_FALSE(map.Lookup("Logo", p));
    EXPECT_TRUE(map.RemoveKey("logo"));
    EXPECT_EQ(1, map.GetCount());
    map.RemoveAll();
    EXPECT_EQ(2, b.m_n);   // still there: the map never owned it
}

// A page record kept in a string-to-object map.
class CNamedPage : public CObject {
    DECLARE_SERIAL(CNamedPage)
public:
    WORD m_nPage = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nPage;
        else
            ar >> m_nPage;
    }
};
// Registers the class under its name with schema 0, so that a load can create an object from the
// stored name. The schema is the Le16(0) in the bytes expected below.
IMPLEMENT_SERIAL(CNamedPage, CObject, 0)

TEST(MapStringToOb, StoresKeysAndObjectRecords)
{
    CNamedPage page;
    page.m_nPage = 0x0203;
    CMapStringToOb map;
    map["cover"] = &page;
    Bytes bytes = StoreBytes([&](CArchive& ar) { map.Serialize(ar); });
    // After the key comes the object record: 0xFFFF announces a class not yet stored in this
    // archive, followed by the schema, the name length 10, the name and last what Serialize wrote.
    EXPECT_EQ(Concat({Le16(1), {5}, Text("cover"),
                      {0xFF, 0xFF}, Le16(0), Le16(10), Text("CNamedPage"), Le16(0x0203)}),
              bytes);

    CMapStringToOb back;
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) { back.Serialize(ar); }));
    CObject* loaded = NULL;
    ASSERT_TRUE(back.Lookup("cover", loaded));
    ASSERT_NE(nullptr, loaded);
    // Has to hold before the static_cast below, which does not check the type itself.
    ASSERT_TRUE(loaded->IsKindOf(RUNTIME_CLASS(CNamedPage)));
    EXPECT_NE(&page, loaded);
    EXPECT_EQ(0x0203, static_cast<CNamedPage*>(loaded)->m_nPage);
    delete loaded;   // the map does not own what it loaded

    // A key whose object is of no known class is refused as damaged.
    Bytes wrong = Concat({Le16(1), {1}, Text("x"), {0xFF, 0xFF}, Le16(0), Le16(7), Text("CNoSuch")});
    CMapStringToOb refused;
    EXPECT_EQ(CArchiveException::badClass, LoadCause(wrong, [&](CArchive& ar) { refused.Serialize(ar); }));
    // The failed load leaves no pair behind for the key it had already read.
    EXPECT_EQ(0, refused.GetCount());
}

// An index equal to the size names no element. A debug build stops at the
// first such index; a release build throws.
TEST(ObArray, AnIndexEqualToTheSizeIsRefused)
{
    CItem a(1);
    CObArray array;
    array.Add(&a);
    array.Add(&a);
    EXPECT_EQ(&a, array.GetAt(1));
    // The array holds two elements, so 2 is the first bad index. In the last case the start index
    // 1 is valid, but two elements from there would reach past the end.
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"GetAt", [&] { array.GetAt(2); }},
        {"SetAt", [&] { array.SetAt(2, &a); }},
        {"operator[]", [&] { array[2]; }},
        {"RemoveAt", [&] { array.RemoveAt(2); }},
        {"RemoveAt two from the last", [&] { array.RemoveAt(1, 2); }},
    };
    for (const auto& c : cases) {
#ifdef NDEBUG
        try {
            c.call();
            ADD_FAILURE() << c.what << " took index 2 of 2";
        } catch (CNotSupportedException* e) {
            e->Delete();
        }
#else
        // EXPECT_DEATH runs the call in a child process, so a failed assertion ends that process
        // and the loop can go on to the next case.
        EXPECT_DEATH(c.call(), "assertion failed") << c.what;
#endif
    }
    // Holds in both builds: the refused calls changed nothing.
    EXPECT_EQ(2, array.GetSize());
}
