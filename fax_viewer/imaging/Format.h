// Format descriptors: how one page image is coded. The run-time class says
// the coding; the fields say resolution, size and palette.
#pragma once

#include "Framework.h"

class CFormat : public CObject
{
    DECLARE_DYNCREATE(CFormat)
public:
    CFormat();

    // A new descriptor of the same run-time class with every field copied.
    virtual CFormat* Clone() const;
    virtual void SetResolution(int xDpi, int yDpi);
    virtual void SetPageSize(int width, int lines);
    virtual void SetNumColors(int n);
    virtual void SetColor(int index, COLORREF color);

    CSize GetResolution() const { return m_resolution; }
    CSize GetPageSize() const { return m_pageSize; }
    int GetNumColors() const { return int(m_palette.GetSize()); }
    COLORREF GetColor(int index) const { return m_palette[index]; }

protected:
    // Copies this level's fields into a clone; subclasses add theirs.
    virtual void CopyTo(CFormat* clone) const;

    CSize m_resolution;   // dots per inch
    CSize m_pageSize;     // pixels x lines; 0 lines = not yet measured
    CDWordArray m_palette;
};
