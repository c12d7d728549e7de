/*
 * Keeps one bit per page in 32-bit words, with the lowest and highest members held beside them.
 * Add and Remove keep those bounds exact, so Contains and GetNext can trust them as limits. In an
 * empty set the first bound lies above the last, which makes both fail at once.
 */
#include "PageSet.h"

void CPageSet::Clear()
{
    m_nFirst = kEmptyFirst;
    m_nLast = kEmptyLast;
    m_bits.RemoveAll();
}

BOOL CPageSet::Add(int i)
{
    if (i < 0)
        return FALSE;
    int word = i / 32;
    if (word >= m_bits.GetSize()) {
        int old = int(m_bits.GetSize());
        // The words added by growing are zeroed by hand, so skipped pages do not appear as
        // members.
        m_bits.SetSize(word + 1);
        for (int w = old; w <= word; ++w)
            m_bits[w] = 0;
    }
    // Page 37 goes to word 1, bit 5.
    m_bits[word] |= 1u << (i % 32);
    if (i < m_nFirst)
        m_nFirst = i;
    if (i > m_nLast)
        m_nLast = i;
    return TRUE;
}

void CPageSet::AddRange(int a, int b)
{
    for (int i = a < 0 ? 0 : a; i <= b && i >= 0; ++i)
        Add(i);
}

BOOL CPageSet::IsBitSet(int i) const
{
    int word = i / 32;
    return i >= 0 && word < m_bits.GetSize() && (m_bits[word] & (1u << (i % 32))) != 0;
}

void CPageSet::Remove(int i)
{
    if (i < m_nFirst || i > m_nLast || !IsBitSet(i))
        return;
    m_bits[i / 32] &= ~(1u << (i % 32));
    if (m_nFirst == i && m_nLast == i) {
        Clear();
        return;
    }
    // Another member remains here, so both searches end.
    if (i == m_nFirst)
        while (!IsBitSet(m_nFirst))
            ++m_nFirst;
    if (i == m_nLast)
        while (!IsBitSet(m_nLast))
            --m_nLast;
}

BOOL CPageSet::Contains(int i) const
{
    return i >= m_nFirst && i <= m_nLast && IsBitSet(i);
}

int CPageSet::GetCount() const
{
    int count = 0;
    // Each pass clears the lowest set bit, so it counts members, not positions.
    for (int w = 0; w < m_bits.GetSize(); ++w)
        for (UINT bits = m_bits[w]; bits != 0; bits &= bits - 1)
            ++count;
    return count;
}

BOOL CPageSet::GetNext(int& i) const
{
    while (i < m_nLast) {
        ++i;
        if (IsBitSet(i))
            return TRUE;
    }
    return FALSE;
}
