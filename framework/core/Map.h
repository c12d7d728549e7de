// A hash map from KEY (passed as ARG_KEY) to VALUE (passed as ARG_VALUE).
// Iteration order follows the hash table and is not sorted.
#pragma once

#include "Collection.h"
#include "Position.h"

#include <vector>

// Stores key and value pairs in singly linked chains, one chain per bucket, and picks the bucket
// by the key's hash modulo the number of buckets. Lookup and operator[] both search through
// GetAssocAt; SetAt and the loading half of Serialize go through operator[], so they add or
// replace alike. The bucket array is allocated at the first insertion and does not grow with the
// map, so chains lengthen unless InitHashTable sets a larger size beforehand. The map owns its
// entries, but where a value is a pointer, the object behind it is not deleted.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
protected:
    struct CAssoc {
        CAssoc* pNext;
        // Kept so that iteration can go on to the next bucket without hashing the key again.
        UINT nHashValue;   // the bucket
        KEY key;
        VALUE value;
    };

public:
    explicit CMap(INT_PTR nBlockSize = 10) {}
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // On a miss rValue keeps what it held, so callers must test the result.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        CAssoc* pAssoc = GetAssocAt(key);
        if (pAssoc == NULL)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }

    // The value for key, added (zero or empty) when there is none.
    VALUE& operator[](ARG_KEY key)
    {
        CAssoc* pAssoc = GetAssocAt(key);
        if (pAssoc != NULL)
            return pAssoc->value;
        if (m_buckets.empty())
            InitHashTable(m_nHashTableSize);
        // A hash of 40 with 17 buckets gives bucket 6. Keys that compare equal must also hash
        // equal, or a stored entry is not found.
        UINT nHash = HashKey<ARG_KEY>(key) % (UINT)m_buckets.size();
        // The new entry points at the old head of the chain before it becomes the head. An
        // exception thrown here leaves chain and count unchanged.
        AfxCollectionAlloc([&] { pAssoc = new CAssoc{m_buckets[nHash], nHash, KEY(key), VALUE()}; });
        m_buckets[nHash] = pAssoc;
        ++m_nCount;
        return pAssoc->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_buckets.empty())
            return FALSE;
        // Points at the link that leads to pAssoc: first the bucket slot, later the pNext of the
        // entry before. Unlinking is then the same for the head and for later entries.
        CAssoc** ppAssocPrev = &m_buckets[HashKey<ARG_KEY>(key) % (UINT)m_buckets.size()];
        for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != NULL; pAssoc = pAssoc->pNext) {
            if (CompareElements<KEY, ARG_KEY>(&pAssoc->key, &key)) {
                *ppAssocPrev = pAssoc->pNext;
                delete pAssoc;
                --m_nCount;
                return TRUE;
            }
            ppAssocPrev = &pAssoc->pNext;
        }
        return FALSE;
    }

    void RemoveAll()
    {
        for (CAssoc*& pBucket : m_buckets) {
            for (CAssoc* pAssoc = pBucket; pAssoc != NULL;) {
                // Read before the delete, since the link lies inside the entry.
                CAssoc* pNext = pAssoc->pNext;
                delete pAssoc;
                pAssoc = pNext;
            }
            pBucket = NULL;
        }
        // m_nHashTableSize survives, so the next insertion allocates a table of the same size.
        m_buckets.clear();
        m_nCount = 0;
    }

    // A non-empty map starts with a marker, not an entry; GetNextAssoc turns it into the first
    // entry.
    POSITION GetStartPosition() const { return m_nCount == 0 ? NULL : BEFORE_START_POSITION; }
    // The pair at rNextPosition; rNextPosition moves on (NULL after the last).
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        AFX_CHECK_INDEX(rNextPosition != NULL && !m_buckets.empty());
        CAssoc* pAssoc = (CAssoc*)rNextPosition;
        if (rNextPosition == BEFORE_START_POSITION)
            pAssoc = FirstFrom(0);
        AFX_CHECK_INDEX(pAssoc != NULL);
        // At the end of a chain the search moves to the following buckets: after the last entry of
        // bucket 5 it starts at bucket 6. The position already names the next pair on return, so
        // removing the pair just returned does not disturb it, but removing the next one leaves it
        // dangling.
        CAssoc* pNext = pAssoc->pNext != NULL ? pAssoc->pNext : FirstFrom(pAssoc->nHashValue + 1);
        rNextPosition = (POSITION)pNext;
        rKey = pAssoc->key;
        rValue = pAssoc->value;
    }

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the table size; only while the map is empty.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE)
    {
        // Clearing the buckets of a filled map would lose its entries, and a size of zero would
        // make the modulo divide by zero.
        AFX_CHECK_INDEX(m_nCount == 0 && nHashSize > 0);
        m_nHashTableSize = nHashSize;
        m_buckets.clear();
        // Without bAllocNow only the size is noted, and operator[] allocates the table when it is
        // first needed.
        if (bAllocNow)
            AfxCollectionAlloc([&] { m_buckets.assign(nHashSize, NULL); });
    }

    // Count, then key and value of each pair; loading adds to the map.
    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount((DWORD)m_nCount);
            for (CAssoc* pBucket : m_buckets) {
                for (CAssoc* pAssoc = pBucket; pAssoc != NULL; pAssoc = pAssoc->pNext) {
                    SerializeElements<KEY>(ar, &pAssoc->key, 1);
                    SerializeElements<VALUE>(ar, &pAssoc->value, 1);
                }
            }
            return;
        }
        DWORD nCount = ar.ReadCount();
        while (nCount-- > 0) {
            KEY newKey{};
            VALUE newValue{};
            SerializeElements<KEY>(ar, &newKey, 1);
            SerializeElements<VALUE>(ar, &newValue, 1);
            // A key already in the map, or repeated in the archive, gets the value read last.
            SetAt(newKey, newValue);
        }
    }

protected:
    CAssoc* GetAssocAt(ARG_KEY key) const
    {
        if (m_buckets.empty())
            return NULL;
        UINT nHash = HashKey<ARG_KEY>(key) % (UINT)m_buckets.size();
        for (CAssoc* pAssoc = m_buckets[nHash]; pAssoc != NULL; pAssoc = pAssoc->pNext) {
            if (CompareElements<KEY, ARG_KEY>(&pAssoc->key, &key))
                return pAssoc;
        }
        return NULL;
    }

    // Gives the head of the first non-empty chain from nBucket on, or NULL when none is left,
    // which ends the iteration.
    CAssoc* FirstFrom(UINT nBucket) const
    {
        for (; nBucket < (UINT)m_buckets.size(); ++nBucket) {
            if (m_buckets[nBucket] != NULL)
                return m_buckets[nBucket];
        }
        return NULL;
    }

    // Empty until the table is allocated; searches and removals test for this before the modulo.
    std::vector<CAssoc*> m_buckets;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};
