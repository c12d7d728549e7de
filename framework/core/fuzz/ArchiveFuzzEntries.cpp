/*
 * Drives the archive reader with arbitrary bytes and builds valid archives to start from. An input
 * is a run of records, each a kind byte and its payload; the result is a fault text, or an empty
 * string when nothing was wrong. Class factories are swapped during a run so that objects the
 * archive creates are tracked and freed at its end. Seeds are written by hand to match what
 * LoadRecord reads, so a change to a record must be made on both sides. The tracking set and the
 * group's fault are global, so runs must not overlap.
 */
#include "ArchiveFuzzEntries.h"

#include "Framework.h"

#include <cstring>
#include <memory>
#include <set>
#include <string>

// Objects as a document stores them: a shape, a group of shapes that refers
// to its members and to one more shape, and a class of several versions.
// None owns another: what an archive creates is counted and freed by the
// fuzz entry, whatever the objects point at. (Objects read inside one whose
// reading failed may point at it after it is gone; nothing reaches them.)
class CFuzzShape : public CObject {
    DECLARE_SERIAL(CFuzzShape)
public:
    LONG m_id = 0;
    RECT m_bounds = {0, 0, 0, 0};
    CString m_name;

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_id << m_bounds << m_name;
        else
            ar >> m_id >> m_bounds >> m_name;
    }
};
IMPLEMENT_SERIAL(CFuzzShape, CObject, 1)

class CFuzzGroup : public CFuzzShape {
    DECLARE_SERIAL(CFuzzGroup)
public:
    CObArray m_members;
    // Not owned, and may point at an object that is also in m_members.
    CFuzzShape* m_pLink = NULL;

    void Serialize(CArchive& ar) override
    {
        // The base fields, the members and the link are read in the order they are stored.
        CFuzzShape::Serialize(ar);
        m_members.Serialize(ar);
        if (ar.IsStoring()) {
            ar << m_pLink;
            return;
        }
        ar >> m_pLink;
        // Checks that the extraction gave a shape. Serialize returns nothing, so the fault goes
        // into a static.
        if (m_pLink != NULL && !m_pLink->IsKindOf(RUNTIME_CLASS(CFuzzShape)))
            s_fault = "a group links an object of another class";
    }

    static std::string s_fault;
};
IMPLEMENT_SERIAL(CFuzzGroup, CFuzzShape, 2)
std::string CFuzzGroup::s_fault;

class CFuzzVersioned : public CObject {
    DECLARE_SERIAL(CFuzzVersioned)
public:
    CString m_note;
    WORD m_flags = 0;

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_note << m_flags;
            return;
        }
        // Data of schema 1 holds neither field, 2 adds the note and 3 the flags. A field missing
        // from older data keeps its default.
        UINT schema = ar.GetObjectSchema();
        if (schema >= 2)
            ar >> m_note;
        if (schema >= 3)
            ar >> m_flags;
    }
};
// VERSIONABLE_SCHEMA lets older schemas reach Serialize instead of being refused for differing
// from 3.
IMPLEMENT_SERIAL(CFuzzVersioned, CObject, VERSIONABLE_SCHEMA | 3)

namespace {

// Every object an archive creates while an input is read.
std::set<CObject*> g_created;

// The set is kept up to date by construction and destruction, so an object leaves it whoever
// deletes it. No run-time class is declared here, so IsKindOf still sees T.
template <class T>
class Tracked : public T {
public:
    Tracked() { g_created.insert(this); }
    ~Tracked() override { g_created.erase(this); }
};

template <class T>
CObject* CreateTracked()
{
    return new Tracked<T>;
}

// The serializable classes of the library and of this file, made counted
// for as long as the object lives.
class TrackedCreation {
public:
    TrackedCreation()
    {
        Use(RUNTIME_CLASS(CByteArray), CreateTracked<CByteArray>);
        Use(RUNTIME_CLASS(CWordArray), CreateTracked<CWordArray>);
        Use(RUNTIME_CLASS(CDWordArray), CreateTracked<CDWordArray>);
        Use(RUNTIME_CLASS(CObArray), CreateTracked<CObArray>);
        Use(RUNTIME_CLASS(CStringArray), CreateTracked<CStringArray>);
        Use(RUNTIME_CLASS(CObList), CreateTracked<CObList>);
        Use(RUNTIME_CLASS(CStringList), CreateTracked<CStringList>);
        Use(RUNTIME_CLASS(CMapStringToOb), CreateTracked<CMapStringToOb>);
        Use(RUNTIME_CLASS(CMapStringToString), CreateTracked<CMapStringToString>);
        Use(RUNTIME_CLASS(CMapWordToOb), CreateTracked<CMapWordToOb>);
        Use(RUNTIME_CLASS(CFuzzShape), CreateTracked<CFuzzShape>);
        Use(RUNTIME_CLASS(CFuzzGroup), CreateTracked<CFuzzGroup>);
        Use(RUNTIME_CLASS(CFuzzVersioned), CreateTracked<CFuzzVersioned>);
    }
    ~TrackedCreation()
    {
        // Puts the original factories back, so the swap does not outlast this object.
        for (const auto& saved : saved_)
            saved.first->m_pfnCreateObject = saved.second;
        // Each delete erases its own entry, so the loop takes the first element afresh instead of
        // holding an iterator that would become invalid.
        while (!g_created.empty())
            delete *g_created.begin();
    }

private:
    void Use(CRuntimeClass* pClass, CObject* (*create)())
    {
        saved_.push_back({pClass, pClass->m_pfnCreateObject});
        pClass->m_pfnCreateObject = create;
    }

    std::vector<std::pair<CRuntimeClass*, CObject* (*)()>> saved_;
};

// The values are the kind bytes of the input, so reordering them changes what existing inputs
// mean. kObArray to kDWordArray must stay an unbroken run of collections, because StoreCollections
// loops over it, and kRecordCount must stay last, as the modulus for kind bytes.
enum Record : BYTE {
    kString, kCount, kValues, kGeometry, kAnyObject, kShape, kObArray, kObList, kStringArray,
    kStringList, kMapStringToOb, kMapStringToString, kMapWordToOb, kByteArray, kWordArray,
    kDWordArray, kLine, kShortLine, kClass, kMapRoot, kFlush, kRecordCount
};

// No input is read for more records than this.
const int kMaxRecords = 64;

// What the records are read into (or stored from): the collections a
// document would keep as members, and the document itself as an object.
struct Root {
    CFuzzShape self;
    CObArray obArray;
    CObList obList;
    CStringArray stringArray;
    CStringList stringList;
    CMapStringToOb mapStringToOb;
    CMapStringToString mapStringToString;
    CMapWordToOb mapWordToOb;
    CByteArray byteArray;
    CWordArray wordArray;
    CDWordArray dwordArray;

    CObject* Collection(BYTE record)
    {
        switch (record) {
        case kObArray: return &obArray;
        case kObList: return &obList;
        case kStringArray: return &stringArray;
        case kStringList: return &stringList;
        case kMapStringToOb: return &mapStringToOb;
        case kMapStringToString: return &mapStringToString;
        case kMapWordToOb: return &mapWordToOb;
        case kByteArray: return &byteArray;
        case kWordArray: return &wordArray;
        case kDWordArray: return &dwordArray;
        default: return NULL;
        }
    }
};

// Reads one record; "" or what was wrong with what came back.
std::string LoadRecord(CArchive& ar, Root& root, BYTE record)
{
    // Collections are handled first. A kind that comes up twice is read into the same member
    // again.
    if (CObject* collection = root.Collection(record)) {
        collection->Serialize(ar);
        return "";
    }
    switch (record) {
    case kString: {
        CString s;
        ar >> s;
        // strlen stops at the first zero, so a shorter result is fine for text that holds zeros; a
        // longer one means no terminator at the stated length.
        return std::strlen(s) <= (size_t)s.GetLength() ? "" : "a string longer than its length";
    }
    case kCount:
        ar.ReadCount();
        return "";
    case kValues: {
        BYTE b; WORD w; LONG l; DWORD d; float f; double x;
        ar >> b >> w >> l >> d >> f >> x;
        return "";
    }
    case kGeometry: {
        RECT r; POINT p; SIZE s; CTime t; CTimeSpan span;
        ar >> r >> p >> s >> t >> span;
        return "";
    }
    case kAnyObject:
        ar.ReadObject(NULL);
        return "";
    case kShape: {
        CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CFuzzShape));
        // NULL is a valid result, since a null pointer can be stored as an object.
        return pOb == NULL || pOb->IsKindOf(RUNTIME_CLASS(CFuzzShape)) ? "" : "an object of another class";
    }
    case kLine: {
        CString line;
        ar.ReadString(line);
        return "";
    }
    case kShortLine: {
        char line[16];
        LPTSTR got = ar.ReadString(line, sizeof line);
        // NULL means no line was read, so the buffer is not examined.
        return got == NULL || std::strlen(line) < sizeof line ? "" : "a line past its buffer";
    }
    case kClass: {
        UINT schema = 0;
        CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CFuzzShape), &schema);
        return pClass == NULL || pClass->IsDerivedFrom(RUNTIME_CLASS(CFuzzShape)) ? "" : "a class of another kind";
    }
    case kMapRoot:
        // Enters the root among the archive's known objects, so that later object records can
        // refer back to it.
        ar.MapObject(&root.self);
        return "";
    case kFlush:
        ar.Flush();
        return "";
    }
    return "";
}

}  // namespace

std::string RunArchiveFuzzInput(const uint8_t* data, size_t size, bool* refused)
{
    // An exact copy, so that a read past the data is a read past the block.
    std::unique_ptr<BYTE[]> bytes(new BYTE[size ? size : 1]);
    if (size)
        std::memcpy(bytes.get(), data, size);
    // Declared before root so that it is destroyed after it: the collections are gone before the
    // objects they point at are deleted.
    TrackedCreation creation;
    Root root;
    std::string fault;
    CFuzzGroup::s_fault.clear();
    if (refused)
        *refused = false;
    CMemFile file(bytes.get(), (UINT)size);
    {
        // The smallest buffer, so that records cross its refills.
        CArchive ar(&file, CArchive::load, 128);
        try {
            // Any byte selects a record: 47 % 21 is 5, a kShape. Reading stops at the first fault,
            // at the record limit or when no further byte can be read.
            BYTE record;
            for (int n = 0; n < kMaxRecords && fault.empty() && ar.Read(&record, 1) == 1; ++n)
                fault = LoadRecord(ar, root, record % kRecordCount);
        } catch (CException* e) {
            e->Delete();   // refused: every class library exception is a clear error
            if (refused)
                *refused = true;
        }
    }
    // A group may have noted its fault before a later exception ended the reading, so this is
    // checked for refused inputs too.
    if (fault.empty())
        fault = CFuzzGroup::s_fault;
    return fault;
}

namespace {

std::vector<uint8_t> Stored(void (*write)(CArchive& ar))
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        // Closing flushes what is still buffered, so the length taken below covers the whole
        // archive.
        ar.Close();
    }
    std::vector<uint8_t> bytes(file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

void StoreValues(CArchive& ar)
{
    ar << (BYTE)kString << CString("a string");
    // Longer than the 128-byte buffer used for loading, so reading it back crosses a refill.
    ar << (BYTE)kString << CString(std::string(300, 'x').c_str());
    ar << (BYTE)kCount;
    // Too large for 16 bits, so the count needs its longer form.
    ar.WriteCount(70000);
    ar << (BYTE)kValues << (BYTE)1 << (WORD)2 << (LONG)-3 << (DWORD)4 << 5.5f << 6.25;
    RECT r = {1, 2, 3, 4};
    POINT p = {5, 6};
    SIZE s = {7, 8};
    ar << (BYTE)kGeometry << r << p << s << CTime((time_t)86400) << CTimeSpan((time_t)60);
    ar << (BYTE)kLine;
    ar.WriteString("a line\r\n");
    ar << (BYTE)kShortLine;
    // Eleven characters with the line end, which fit the 16-byte buffer kShortLine reads into.
    ar.WriteString("short line\n");
    ar << (BYTE)kFlush;
}

void StoreObjects(CArchive& ar)
{
    CFuzzShape a, b;
    a.m_id = 1;
    a.m_name = "first";
    b.m_id = 2;
    b.m_bounds = RECT{10, 20, 30, 40};
    CFuzzGroup group;
    group.m_name = "group";
    // The first shape is added twice and the second is both member and link, so the archive has to
    // store references to objects it has already written.
    group.m_members.Add(&a);
    group.m_members.Add(&b);
    group.m_members.Add(&a);
    group.m_pLink = &b;
    CFuzzVersioned versioned;
    versioned.m_note = "note";
    versioned.m_flags = 3;
    ar << (BYTE)kShape << (CObject*)&group;
    ar << (BYTE)kAnyObject << (CObject*)&versioned;
    ar << (BYTE)kAnyObject << (CObject*)&b;
    ar << (BYTE)kAnyObject << (CObject*)NULL;
    ar << (BYTE)kClass;
    ar.WriteClass(RUNTIME_CLASS(CFuzzGroup));
    // Just the kind byte, as reading takes no payload. It comes last, so the entry that MapObject
    // adds on loading does not shift the numbering of later objects.
    ar << (BYTE)kMapRoot;
}

void StoreCollections(CArchive& ar)
{
    Root root;
    // One shape is shared by four collections, so later ones refer to what the first stored.
    CFuzzShape shape;
    shape.m_name = "shared";
    root.obArray.Add(&shape);
    root.obArray.Add(NULL);
    root.obList.AddTail(&shape);
    root.stringArray.Add("one");
    root.stringArray.Add("two");
    root.stringList.AddTail("three");
    root.mapStringToOb.SetAt("shape", &shape);
    root.mapStringToString.SetAt("key", "value");
    root.mapWordToOb.SetAt(7, &shape);
    for (BYTE k = 0; k < 5; ++k) {
        root.byteArray.Add(k);
        root.wordArray.Add((WORD)(k * 1000));
        root.dwordArray.Add(k * 100000u);
    }
    // The stored order is that of the enum, and Collection returns a member for each kind in this
    // range.
    for (BYTE record = kObArray; record <= kDWordArray; ++record) {
        ar << record;
        root.Collection(record)->Serialize(ar);
    }
}

}  // namespace

std::vector<std::pair<std::string, std::vector<uint8_t>>> ArchiveFuzzSeeds()
{
    return {
        {"values", Stored(StoreValues)},
        {"objects", Stored(StoreObjects)},
        {"collections", Stored(StoreCollections)},
    };
}
