// The picture of a bitmap or highlight object: a packed DIB shared by
// reference count between clones and between holders read back from one
// stored record. Whoever takes the pointer adds a reference; whoever lets
// go releases one, and the last one deletes the DIB.
#pragma once

#include "Dib.h"

#include <functional>

class CSharedDib
{
public:
    CSharedDib() : m_pDib(NULL) {}
    ~CSharedDib() { Drop(); }
    CSharedDib(const CSharedDib&) = delete;
    CSharedDib& operator=(const CSharedDib&) = delete;

    CDib* Get() const { return m_pDib; }
    // Takes a reference to pDib (NULL: none) and lets go of the present one.
    void Set(CDib* pDib);
    void Drop();
    // Labels the picture as being in `rotation`; its rows are not turned.
    void SetRotation(int rotation);

    // The object record of the picture (a back-reference when the archive
    // has it already); reading lets go of the present picture first.
    void Serialize(CArchive& ar);

    // A new DIB filled by `fill`; when that throws, the DIB is deleted, the
    // present one stays, and the exception goes on.
    void Create(const std::function<void(CDib&)>& fill);

#ifdef _WIN32
    // Selects the picture's palette as a background palette and realizes it,
    // and turns its rows to `rotation`; EndDraw selects the old one back.
    CPalette* BeginDraw(CDC* pDC, int rotation);
    static void EndDraw(CDC* pDC, CPalette* pOld);
    BOOL RealizePalette(CDC* pDC, BOOL bBackground, UINT* pChanged);
#endif

private:
    CDib* m_pDib;
};
