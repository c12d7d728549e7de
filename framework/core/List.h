// A doubly linked list of TYPE, passed in as ARG_TYPE. A POSITION names an
// element; it stays valid until that element is removed.
#pragma once

#include "Collection.h"
#include "Position.h"

// Keeps its elements in separately allocated nodes linked both ways, with head, tail and count
// stored in the list. A POSITION is simply the node's address, which is why inserting or removing
// other elements does not disturb it. Insertions all end in InsertNode, and single removals in
// RemoveAt, so the end pointers and the count are maintained there. RemoveAll frees every node,
// but when TYPE is a pointer the objects pointed to are left to the caller.
template <class TYPE, class ARG_TYPE>
class CList : public CObject {
protected:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    explicit CList(INT_PTR nBlockSize = 10) {}
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { AFX_CHECK_INDEX(m_pNodeHead != NULL); return m_pNodeHead->data; }
    const TYPE& GetHead() const { AFX_CHECK_INDEX(m_pNodeHead != NULL); return m_pNodeHead->data; }
    TYPE& GetTail() { AFX_CHECK_INDEX(m_pNodeTail != NULL); return m_pNodeTail->data; }
    const TYPE& GetTail() const { AFX_CHECK_INDEX(m_pNodeTail != NULL); return m_pNodeTail->data; }

    TYPE RemoveHead()
    {
        AFX_CHECK_INDEX(m_pNodeHead != NULL);
        // Copied out first, because RemoveAt deletes the node that holds the value. The list must
        // not be empty.
        TYPE value = m_pNodeHead->data;
        RemoveAt((POSITION)m_pNodeHead);
        return value;
    }
    TYPE RemoveTail()
    {
        AFX_CHECK_INDEX(m_pNodeTail != NULL);
        TYPE value = m_pNodeTail->data;
        RemoveAt((POSITION)m_pNodeTail);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return InsertNode(NULL, m_pNodeHead, newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertNode(m_pNodeTail, NULL, newElement); }
    void AddHead(CList* pNewList)
    {
        // Walks the other list from its tail so that its order is kept: adding 3, 4 in front of 1,
        // 2 inserts 4, then 3, and gives 3, 4, 1, 2. The other list keeps its elements.
        for (POSITION pos = pNewList->GetTailPosition(); pos != NULL;)
            AddHead(pNewList->GetPrev(pos));
    }
    void AddTail(CList* pNewList)
    {
        for (POSITION pos = pNewList->GetHeadPosition(); pos != NULL;)
            AddTail(pNewList->GetNext(pos));
    }

    void RemoveAll()
    {
        for (CNode* p = m_pNodeHead; p != NULL;) {
            // Read before the delete, since the link lives in the node being freed.
            CNode* pNext = p->pNext;
            delete p;
            p = pNext;
        }
        m_pNodeHead = m_pNodeTail = NULL;
        m_nCount = 0;
    }

    POSITION GetHeadPosition() const { return (POSITION)m_pNodeHead; }
    POSITION GetTailPosition() const { return (POSITION)m_pNodeTail; }
    // The element at rPosition; rPosition moves on (NULL after the last).
    TYPE& GetNext(POSITION& rPosition) { CNode* p = Node(rPosition); rPosition = (POSITION)p->pNext; return p->data; }
    const TYPE& GetNext(POSITION& rPosition) const { CNode* p = Node(rPosition); rPosition = (POSITION)p->pNext; return p->data; }
    // Steps rPosition back before returning, giving NULL after the first element. The caller may
    // therefore remove the element just returned and continue the loop.
    TYPE& GetPrev(POSITION& rPosition) { CNode* p = Node(rPosition); rPosition = (POSITION)p->pPrev; return p->data; }
    const TYPE& GetPrev(POSITION& rPosition) const { CNode* p = Node(rPosition); rPosition = (POSITION)p->pPrev; return p->data; }

    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
    void RemoveAt(POSITION position)
    {
        // Each neighbour is linked past the node; where there is no neighbour, the list's own head
        // or tail pointer is updated instead. Removing the only element thus sets both to NULL.
        CNode* p = Node(position);
        (p->pPrev != NULL ? p->pPrev->pNext : m_pNodeHead) = p->pNext;
        (p->pNext != NULL ? p->pNext->pPrev : m_pNodeTail) = p->pPrev;
        delete p;
        --m_nCount;
    }

    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        // With no position, the element goes to the head here and to the tail in InsertAfter.
        if (position == NULL)
            return AddHead(newElement);
        CNode* p = Node(position);
        return InsertNode(p->pPrev, p, newElement);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == NULL)
            return AddTail(newElement);
        CNode* p = Node(position);
        return InsertNode(p, p->pNext, newElement);
    }

    // The first element equal to searchValue after startAfter (NULL: from
    // the head); NULL when there is none.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const
    {
        // The search excludes startAfter itself, so passing the last match finds the next one: in
        // 5, 7, 5 a search for 5 gives the first element, and continuing from it gives the third.
        CNode* p = startAfter == NULL ? m_pNodeHead : Node(startAfter)->pNext;
        for (; p != NULL; p = p->pNext) {
            if (CompareElements<TYPE, ARG_TYPE>(&p->data, &searchValue))
                return (POSITION)p;
        }
        return NULL;
    }
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return NULL;
        CNode* p = m_pNodeHead;
        // Follows one link per step, so the cost grows with the index; index 0 returns the head at
        // once.
        while (nIndex-- > 0)
            p = p->pNext;
        return (POSITION)p;
    }

    // Count, then the elements; loading appends.
    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount((DWORD)m_nCount);
            // Written head to tail, so that loading with AddTail restores the same order.
            for (CNode* p = m_pNodeHead; p != NULL; p = p->pNext)
                SerializeElements<TYPE>(ar, &p->data, 1);
            return;
        }
        DWORD nCount = ar.ReadCount();
        while (nCount-- > 0) {
            // A fresh, value-initialised element each time, so nothing carries over from the
            // element loaded before.
            TYPE newData{};
            SerializeElements<TYPE>(ar, &newData, 1);
            AddTail(newData);
        }
    }

protected:
    static CNode* Node(POSITION position)
    {
        // Rejects the two values that name no node. A position whose element was already removed
        // must not be passed, as it would point to freed memory.
        AFX_CHECK_INDEX(position != NULL && position != BEFORE_START_POSITION);
        return (CNode*)position;
    }

    // pPrev and pNext must be adjacent nodes, with NULL standing for the outside of either end. In
    // an empty list both are NULL, and the new node becomes head and tail.
    POSITION InsertNode(CNode* pPrev, CNode* pNext, ARG_TYPE newElement)
    {
        CNode* p = NULL;
        // The node is built completely before any link changes, so the list stays intact if the
        // allocation or the element's copy throws.
        AfxCollectionAlloc([&] { p = new CNode{pNext, pPrev, TYPE(newElement)}; });
        (pPrev != NULL ? pPrev->pNext : m_pNodeHead) = p;
        (pNext != NULL ? pNext->pPrev : m_pNodeTail) = p;
        ++m_nCount;
        return (POSITION)p;
    }

    // Head and tail are NULL together, exactly when the count is 0.
    CNode* m_pNodeHead = NULL;
    CNode* m_pNodeTail = NULL;
    INT_PTR m_nCount = 0;
};
