// A growable array of TYPE, passed in as ARG_TYPE.
#pragma once

#include "Collection.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

// Indexes are signed, so a negative one is caught by Check rather than wrapping round. References
// to elements and the pointer from GetData hold only until a call that changes the size, since the
// vector may move its storage.
template <class TYPE, class ARG_TYPE>
class CArray : public CObject {
public:
    CArray() = default;
    ~CArray() override = default;

    INT_PTR GetSize() const { return (INT_PTR)m_data.size(); }
    INT_PTR GetCount() const { return (INT_PTR)m_data.size(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return (INT_PTR)m_data.size() - 1; }
    // nGrowBy has no effect; the vector chooses its own growth. New elements are
    // value-initialized, so numbers start at 0, and shrinking destroys the elements at the tail.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        AFX_CHECK_INDEX(nNewSize >= 0);
        AfxCollectionAlloc([&] { m_data.resize((size_t)nNewSize); });
    }

    void FreeExtra() { m_data.shrink_to_fit(); }
    // Keeps the allocated capacity for reuse; FreeExtra asks the vector to give it back.
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR nIndex) const { Check(nIndex); return m_data[(size_t)nIndex]; }
    TYPE& GetAt(INT_PTR nIndex) { Check(nIndex); return m_data[(size_t)nIndex]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { Check(nIndex); m_data[(size_t)nIndex] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    // An index past the end fills the gap: with 3 elements, index 5 makes the size 6 and leaves
    // elements 3 and 4 value-initialized.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        AFX_CHECK_INDEX(nIndex >= 0);
        if (nIndex >= GetSize())
            SetSize(nIndex + 1);
        m_data[(size_t)nIndex] = newElement;
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        AfxCollectionAlloc([&] { m_data.push_back(newElement); });
        return GetUpperBound();
    }
    // Returns the index of the first appended element: adding 2 elements to an array of 3 returns
    // 3.
    INT_PTR Append(const CArray& src)
    {
        INT_PTR nOldSize = GetSize();
        AfxCollectionAlloc([&] { m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end()); });
        return nOldSize;
    }
    void Copy(const CArray& src)
    {
        if (this != &src)
            AfxCollectionAlloc([&] { m_data = src.m_data; });
    }

    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }

    // Inserting past the end grows the array first.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        AFX_CHECK_INDEX(nIndex >= 0 && nCount >= 0);
        TYPE copy = newElement;   // the argument may live inside the array
        // After this nIndex is at most the size, as the insertion needs. With 2 elements,
        // inserting one at 4 first grows the array to 4 and ends with 5.
        if (nIndex >= GetSize())
            SetSize(nIndex);
        AfxCollectionAlloc([&] { m_data.insert(m_data.begin() + nIndex, (size_t)nCount, copy); });
    }
    void InsertAt(INT_PTR nStartIndex, CArray* pNewArray)
    {
        AFX_CHECK_INDEX(nStartIndex >= 0 && pNewArray != NULL);
        // Copied first because pNewArray may be this array, and the insertion would then move the
        // elements being read.
        std::vector<TYPE> copy = pNewArray->m_data;
        if (nStartIndex >= GetSize())
            SetSize(nStartIndex);
        AfxCollectionAlloc([&] { m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end()); });
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        AFX_CHECK_INDEX(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= GetSize());
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

    // Count, then the elements. Loading grows the array as the data
    // arrives, so a count larger than the data costs no more memory than
    // the data holds before endOfFile is thrown.
    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount((DWORD)GetSize());
            SerializeElements<TYPE>(ar, GetData(), GetSize());
            return;
        }
        // Read before RemoveAll, so that a failure in the count itself leaves the old contents in
        // place.
        DWORD nCount = ar.ReadCount();
        RemoveAll();
        const DWORD kPiece = 4096;
        // A count of 10000 is read in pieces of 4096, 4096 and 1808. If a piece throws, the array
        // keeps the size it had grown to.
        for (DWORD nDone = 0; nDone < nCount;) {
            DWORD nPiece = (std::min)(nCount - nDone, kPiece);
            SetSize((INT_PTR)(nDone + nPiece));
            // GetData is asked again for each piece, because SetSize may have moved the elements.
            SerializeElements<TYPE>(ar, GetData() + nDone, (INT_PTR)nPiece);
            nDone += nPiece;
        }
    }

protected:
    void Check(INT_PTR nIndex) const { AFX_CHECK_INDEX(nIndex >= 0 && nIndex < GetSize()); }

    std::vector<TYPE> m_data;
};
