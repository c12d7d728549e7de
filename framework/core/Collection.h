// What the collection templates share: how elements are stored in an
// archive, compared and hashed. Specialize these for an element type that
// needs another form.
#pragma once

#include "Archive.h"
#include "MemoryException.h"
#include "NotSupportedException.h"

#include <new>
#include <stdexcept>
#include <type_traits>

// Simple values are stored as their bytes (little-endian on every host we
// build for), objects as object records, others with their archive
// operators. Plain pointers cannot be stored.
template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if constexpr (std::is_same<TYPE, CObject*>::value) {
        for (INT_PTR i = 0; i < nCount; ++i) {
            if (ar.IsStoring())
                ar.WriteObject(pElements[i]);
            else
                pElements[i] = ar.ReadObject(NULL);
        }
    } else if constexpr (std::is_pointer<TYPE>::value) {
        AfxThrowNotSupportedException();
    } else if constexpr (std::is_trivially_copyable<TYPE>::value) {
        if (ar.IsStoring())
            ar.Write(pElements, (UINT)(nCount * sizeof(TYPE)));
        else
            ar.EnsureRead(pElements, (UINT)(nCount * sizeof(TYPE)));
    } else {
        for (INT_PTR i = 0; i < nCount; ++i) {
            if (ar.IsStoring())
                ar << pElements[i];
            else
                ar >> pElements[i];
        }
    }
}

template <class TYPE, class ARG_TYPE>
BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key)
{
    return (UINT)(((UINT_PTR)key) >> 4);
}

template <>
inline UINT HashKey<LPCTSTR>(LPCTSTR key)
{
    UINT nHash = 0;
    while (*key)
        nHash = (nHash << 5) + nHash + (unsigned char)*key++;
    return nHash;
}

template <>
inline UINT HashKey<const CString&>(const CString& key)
{
    return HashKey<LPCTSTR>((LPCTSTR)key);
}

// Runs an allocation and turns the standard library's shortage into the
// class library's memory exception.
template <class F>
inline void AfxCollectionAlloc(F f)
{
    try {
        f();
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    } catch (const std::length_error&) {
        AfxThrowMemoryException();
    }
}
