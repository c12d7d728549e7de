// A set of page indexes, walked in ascending order: the currency in which
// the view hands pages to export, clean-up, recognition and deskew, and in
// which the document walks the pages it writes.
#pragma once

#include "UIntArray.h"

class CPageSet
{
public:
    enum : int { kEmptyFirst = 0x7FFFFFFF };
    static const int kEmptyLast = int(0x80000000u);

    CPageSet() { Clear(); }

    void Clear();
    // A negative index (no current page) is no page: refused with FALSE.
    BOOL Add(int i);
    void AddRange(int a, int b);
    void Remove(int i);
    BOOL Contains(int i) const;
    int GetCount() const;
    // Walk: i = GetFirst() - 1, then GetNext(i) until FALSE.
    BOOL GetNext(int& i) const;
    int GetFirst() const { return m_nFirst; }
    int GetLast() const { return m_nLast; }
    int GetWordCount() const { return int(m_bits.GetSize()); }

private:
    BOOL IsBitSet(int i) const;

    int m_nFirst;
    int m_nLast;
    CUIntArray m_bits;
};
