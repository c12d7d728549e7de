#pragma once

#include "BitmapFormat.h"

// PCX run-length rows. The palette lists black first.
class CPcxFormat : public CBitmapFormat
{
    DECLARE_DYNCREATE(CPcxFormat)
public:
    CPcxFormat();

    void SetPageSize(int width, int lines) override;
    void SetBitsPerPixel(int n) override;
    void SetPlanes(int n) override;
    virtual void SetBytesPerLine(int n);

    int GetBytesPerLine() const { return m_nBytesPerLine; }
    int UpdateBytesPerLine();

protected:
    void CopyTo(CFormat* clone) const override;

    int m_nBytesPerLine;   // bytes of one plane row
};
