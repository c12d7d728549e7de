// The line codec of PCX run-length rows. Row logic is the DIB codec's; the
// row bytes are decoded from and coded into the run-length stream, and lines
// are found by reading from the top, since coded rows have no fixed size.
#pragma once

#include "BmpDataFilter.h"

class CPcxDataFilter : public CBmpDataFilter
{
    DECLARE_DYNCREATE(CPcxDataFilter)
public:
    enum { kBufferSize = 2048, kMaxRun = 63 };

    CPcxDataFilter();

    using CBmpDataFilter::Attach;
    void Reset() override;
    BOOL IsFormatSupported(CFormat* pFormat, UINT nOpenFlags) override;
    BOOL Attach(CFormat* pFormat, CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete) override;
    BOOL SeekLine(int n) override;
    BOOL IsEndOfPage() override;
    UINT ReadData(BYTE* pBuffer, UINT nCount) override;
    void WriteData(const BYTE* pBuffer, UINT nCount) override;

    // Bytes of a written row: the width brought up to a multiple of 16
    // pixels, as the written header states it.
    static int WrittenBytesPerLine(int bitsPerPixel, int width);

protected:
    int m_nRunValue;   // value byte of the current run; -1 = none
    int m_nRunCount;   // bytes of the current run still to give out
};
