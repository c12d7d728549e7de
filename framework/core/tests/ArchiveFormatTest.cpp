// The object record form checked against a second, independent encoder
// written straight from the tag rules: 0x0000 NULL; 0xFFFF, WORD schema,
// WORD name length and the name for a new class; 0x8000 | c for a known
// class c below 0x7FFF; 1..0x7FFE for an object again; 0x7FFF and a DWORD
// for larger numbers, with 0x80000000 set for a class; one numbering from 1
// for classes and objects, the class first. It knows nothing of CArchive,
// so where both agree byte for byte the archive keeps the stored form.
#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

// Two leaf kinds and a node that holds one child record after its value.
class CFmtLeafA : public CObject {
    DECLARE_SERIAL(CFmtLeafA)
public:
    DWORD m_value = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
};
IMPLEMENT_SERIAL(CFmtLeafA, CObject, 0)

class CFmtLeafB : public CFmtLeafA {
    DECLARE_SERIAL(CFmtLeafB)
};
IMPLEMENT_SERIAL(CFmtLeafB, CFmtLeafA, 0)

class CFmtNode : public CFmtLeafA {
    DECLARE_SERIAL(CFmtNode)
public:
    CObject* m_pChild = NULL;   // not owned: the test keeps every object
    void Serialize(CArchive& ar) override
    {
        CFmtLeafA::Serialize(ar);
        if (ar.IsStoring())
            ar << m_pChild;
        else
            m_pChild = ar.ReadObject(NULL);
    }
};
IMPLEMENT_SERIAL(CFmtNode, CFmtLeafA, 0)

namespace {

// The encoder of the rules above. Objects are told apart by address, their
// kind by the name the test gives each kind.
class ReferenceEncoder {
public:
    void Put(const CObject* pOb)
    {
        if (pOb == NULL) {
            Word(0x0000);
            return;
        }
        auto seen = m_objects.find(pOb);
        if (seen != m_objects.end()) {
            if (seen->second < 0x7FFF) {
                Word((WORD)seen->second);
            } else {
                Word(0x7FFF);
                Dword(seen->second);
            }
            return;
        }
        std::string name = NameOf(pOb);
        auto known = m_classes.find(name);
        if (known == m_classes.end()) {
            Word(0xFFFF);
            Word(0);   // schema
            Word((WORD)name.size());
            m_bytes.insert(m_bytes.end(), name.begin(), name.end());
            m_classes[name] = m_next++;
        } else if (known->second < 0x7FFF) {
            Word((WORD)(0x8000 | known->second));
        } else {
            Word(0x7FFF);
            Dword(0x80000000u | known->second);
        }
        m_objects[pOb] = m_next++;
        Dword(static_cast<const CFmtLeafA*>(pOb)->m_value);
        if (name == "CFmtNode")
            Put(static_cast<const CFmtNode*>(pOb)->m_pChild);
    }

    const Bytes& Result() const { return m_bytes; }

private:
    static std::string NameOf(const CObject* pOb)
    {
        if (dynamic_cast<const CFmtNode*>(pOb) != NULL)
            return "CFmtNode";
        if (dynamic_cast<const CFmtLeafB*>(pOb) != NULL)
            return "CFmtLeafB";
        return "CFmtLeafA";
    }
    void Word(WORD w)
    {
        m_bytes.push_back((BYTE)w);
        m_bytes.push_back((BYTE)(w >> 8));
    }
    void Dword(DWORD d)
    {
        Word((WORD)d);
        Word((WORD)(d >> 16));
    }

    Bytes m_bytes;
    std::map<const CObject*, DWORD> m_objects;
    std::map<std::string, DWORD> m_classes;
    DWORD m_next = 1;
};

// A sequence of top-level records over a pool of objects that it owns.
struct Graph {
    std::vector<std::unique_ptr<CFmtLeafA>> pool;
    std::vector<const CObject*> records;

    CFmtLeafA* Make(int kind, DWORD value)
    {
        CFmtLeafA* p = kind == 0 ? new CFmtLeafA : kind == 1 ? (CFmtLeafA*)new CFmtLeafB : new CFmtNode;
        p->m_value = value;
        pool.emplace_back(p);
        return p;
    }
};

Bytes StoreWithArchive(const Graph& g)
{
    return StoreBytes([&](CArchive& ar) {
        for (const CObject* p : g.records)
            ar.WriteObject(p);
    });
}

Bytes StoreWithReference(const Graph& g)
{
    ReferenceEncoder encoder;
    for (const CObject* p : g.records)
        encoder.Put(p);
    return encoder.Result();
}

// Loads the records back and checks that they have the graph's shape: the
// same kinds, values, children and sharing.
void ExpectLoadsAsTheGraph(const Bytes& bytes, const Graph& g)
{
    std::vector<CObject*> loaded;
    ASSERT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) {
        for (size_t i = 0; i < g.records.size(); ++i)
            loaded.push_back(ar.ReadObject(RUNTIME_CLASS(CObject)));
    }));
    std::map<const CObject*, CObject*> same;   // original -> loaded
    std::set<CObject*> all;
    std::function<void(const CObject*, CObject*)> match = [&](const CObject* want, CObject* got) {
        if (want == NULL) {
            EXPECT_EQ(nullptr, got);
            return;
        }
        ASSERT_NE(nullptr, got);
        auto it = same.find(want);
        if (it != same.end()) {
            EXPECT_EQ(it->second, got);   // shared again, not copied
            return;
        }
        same[want] = got;
        all.insert(got);
        EXPECT_EQ(want->GetRuntimeClass(), got->GetRuntimeClass());
        EXPECT_EQ(static_cast<const CFmtLeafA*>(want)->m_value, static_cast<CFmtLeafA*>(got)->m_value);
        if (want->IsKindOf(RUNTIME_CLASS(CFmtNode)))
            match(static_cast<const CFmtNode*>(want)->m_pChild, static_cast<CFmtNode*>(got)->m_pChild);
    };
    for (size_t i = 0; i < g.records.size() && i < loaded.size(); ++i)
        match(g.records[i], loaded[i]);
    for (CObject* p : all)
        delete p;
}

// A random graph: new objects of the three kinds, NULLs, references to
// objects already stored, and nodes whose child is new, old or NULL.
Graph RandomGraph(unsigned seed, int nRecords)
{
    Graph g;
    std::vector<const CObject*> stored;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int i = 0; i < nRecords; ++i) {
        unsigned pick = next() % 10;
        if (pick == 0) {
            g.records.push_back(NULL);
        } else if (pick <= 2 && !stored.empty()) {
            g.records.push_back(stored[next() % stored.size()]);
        } else {
            CFmtLeafA* p = g.Make((int)(next() % 3), next() * 65536u + next());
            if (p->IsKindOf(RUNTIME_CLASS(CFmtNode))) {
                unsigned child = next() % 3;
                CObject* pChild = NULL;
                if (child == 1 && !stored.empty())
                    pChild = const_cast<CObject*>(stored[next() % stored.size()]);
                else if (child != 0)
                    pChild = g.Make((int)(next() % 2), next());
                static_cast<CFmtNode*>(p)->m_pChild = pChild;
                if (pChild != NULL)
                    stored.push_back(pChild);
            }
            stored.push_back(p);
            g.records.push_back(p);
        }
    }
    return g;
}

}

TEST(ArchiveFormat, RandomGraphsMatchTheReferenceEncoder)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        Graph g = RandomGraph(seed, 1 + (int)(seed % 60));
        Bytes bytes = StoreWithArchive(g);
        ASSERT_EQ(StoreWithReference(g), bytes) << "seed " << seed;
        ExpectLoadsAsTheGraph(bytes, g);
    }
}

// nLeaves objects of one class (class 1, objects 2 .. nLeaves + 1) put the
// next numbers on the edge of the WORD tags: the first object of a second
// class gives that class number nLeaves + 2, and the records after it use
// the class tag or the big tags by their numbers. The second record of the
// second class also carries the tag written out by hand.
struct EdgeCase {
    int nLeaves;
    Bytes secondClassTag;
};

class ArchiveFormatEdgeTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(ArchiveFormatEdgeTest, NumbersAroundTheTagLimitsMatchTheReferenceEncoder)
{
    const int nLeaves = GetParam().nLeaves;
    Graph g;
    for (int i = 0; i < nLeaves; ++i)
        g.records.push_back(g.Make(0, (DWORD)i));
    CFmtLeafA* firstB = g.Make(1, 0xB0);
    g.records.push_back(firstB);
    g.records.push_back(g.Make(1, 0xB1));        // the class again
    g.records.push_back(firstB);                 // an object near 0x7FFF
    g.records.push_back(g.records[0]);           // object 2
    g.records.push_back(g.records[nLeaves - 1]); // object nLeaves + 1
    CFmtLeafA* node = g.Make(2, 0xC0);           // a new class past the limit
    static_cast<CFmtNode*>(node)->m_pChild = g.Make(1, 0xB2);
    g.records.push_back(node);
    g.records.push_back(g.Make(2, 0xC1));        // the big class tag
    g.records.push_back(node);
    g.records.push_back(static_cast<CFmtNode*>(node)->m_pChild);
    g.records.push_back(NULL);

    Bytes bytes = StoreWithArchive(g);
    ASSERT_EQ(StoreWithReference(g), bytes);
    ExpectLoadsAsTheGraph(bytes, g);

    Bytes second = Concat({GetParam().secondClassTag, Le32(0xB1)});
    EXPECT_NE(bytes.end(), std::search(bytes.begin(), bytes.end(), second.begin(), second.end()));
}

// 0x7FFB: the second class is 0x7FFD and object 0x7FFE the last WORD
// reference; 0x7FFC: the class is 0x7FFE (tag 0xFFFE), its first object
// 0x7FFF; 0x7FFD: the class is 0x7FFF, the first that needs the big tag.
INSTANTIATE_TEST_SUITE_P(Edges, ArchiveFormatEdgeTest, testing::Values(
    EdgeCase{0x7FFB, {0xFD, 0xFF}},                                // class tag 0x8000 | 0x7FFD
    EdgeCase{0x7FFC, {0xFE, 0xFF}},                                // just below the new-class tag
    EdgeCase{0x7FFD, Concat({{0xFF, 0x7F}, Le32(0x80007FFF)})}));  // the big class tag

// A reader also takes the long forms for small numbers, which this archive
// never writes but the rules allow.
TEST(ArchiveFormat, LongFormsOfSmallNumbersAreRead)
{
    Bytes newClass = Concat({{0xFF, 0xFF}, Le16(0), Le16(9), Text("CFmtLeafA"), Le32(5)});
    Bytes bytes = Concat({newClass,
                          {0xFF, 0x7F}, Le32(0x80000001), Le32(6),   // class 1 by the big tag: object 3
                          {0xFF, 0x7F}, Le32(2),                     // object 2 by the big tag
                          {0xFF, 0x7F}, Le32(0)});                   // NULL by the big tag
    CObject* p[4] = {};
    ASSERT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) {
        for (CObject*& q : p)
            q = ar.ReadObject(RUNTIME_CLASS(CFmtLeafA));
    }));
    ASSERT_NE(nullptr, p[0]);
    ASSERT_NE(nullptr, p[1]);
    EXPECT_EQ(5u, static_cast<CFmtLeafA*>(p[0])->m_value);
    EXPECT_EQ(6u, static_cast<CFmtLeafA*>(p[1])->m_value);
    EXPECT_EQ(p[0], p[2]);
    EXPECT_EQ(nullptr, p[3]);
    delete p[0];
    delete p[1];
}

// A reference to an object of another class than the one asked for is
// refused as a new record of that class would be.
TEST(ArchiveFormat, BackReferenceOfAnotherClassIsBadClass)
{
    Graph g;
    g.records.push_back(g.Make(0, 1));
    g.records.push_back(g.records[0]);
    Bytes bytes = StoreWithArchive(g);
    CObject* first = NULL;
    EXPECT_EQ(CArchiveException::badClass, LoadCause(bytes, [&](CArchive& ar) {
        first = ar.ReadObject(RUNTIME_CLASS(CFmtLeafA));
        ar.ReadObject(RUNTIME_CLASS(CFmtNode));
    }));
    delete first;
}
