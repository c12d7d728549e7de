#include "PcxDataFilter.h"

#include "PcxFormat.h"

IMPLEMENT_DYNCREATE(CPcxDataFilter, CBmpDataFilter)

CPcxDataFilter::CPcxDataFilter()
    : m_nRunValue(-1), m_nRunCount(0)
{
    m_nBufSize = kBufferSize;
}

int CPcxDataFilter::WrittenBytesPerLine(int bitsPerPixel, int width)
{
    return int((int64_t(bitsPerPixel) * width + 15) / 16 * 2);
}

void CPcxDataFilter::Reset()
{
    m_nRunValue = -1;
    m_nRunCount = 0;
    CBmpDataFilter::Reset();
}

BOOL CPcxDataFilter::IsFormatSupported(CFormat* pFormat, UINT)
{
    if (pFormat->GetRuntimeClass() != RUNTIME_CLASS(CPcxFormat) || pFormat->GetNumColors() != 2)
        return FALSE;
    const CPcxFormat* pcx = static_cast<const CPcxFormat*>(pFormat);
    return pcx->GetBitsPerPixel() == 1 && pcx->GetPlanes() == 1;
}

// Reading: rows are the header's bytes per line, which must hold the
// row's pixels. Writing: rows are padded to the even length the written
// header states, so other readers find every row where they expect it.
BOOL CPcxDataFilter::Attach(CFormat* pFormat, CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete)
{
    if (!IsFormatSupported(pFormat, nOpenFlags))
        return FALSE;
    CPcxFormat* pcx = static_cast<CPcxFormat*>(pFormat);
    int width = int(pcx->GetPageSize().cx);
    int stride = (nOpenFlags & CFile::modeCreate) ? WrittenBytesPerLine(pcx->GetBitsPerPixel(), width)
                                                  : pcx->GetBytesPerLine();
    return AttachRows(pFormat, pFile, nOpenFlags, bAutoDelete, stride);
}

// Lines past the page's last are not decoded from whatever follows it.
BOOL CPcxDataFilter::SeekLine(int n)
{
    if (n < 0 || n >= m_pageSize.cy)
        return FALSE;
    return CDataFilter::SeekLine(n);
}

BOOL CPcxDataFilter::IsEndOfPage()
{
    return m_nLine + 1 >= m_pageSize.cy;
}

UINT CPcxDataFilter::ReadData(BYTE* pBuffer, UINT nCount)
{
    UINT done = 0;
    while (done < nCount) {
        if (m_nRunCount <= 0) {
            int b = GetByte();
            if (b < 0)
                break;
            if ((b & 0xC0) == 0xC0) {
                int value = GetByte();
                if (value < 0)
                    break;
                m_nRunCount = b & 0x3F;
                if (m_nRunCount == 0)
                    m_nRunCount = 1;   // a count of 0 still gives its value once
                m_nRunValue = value;
            } else {
                m_nRunCount = 1;
                m_nRunValue = b;
            }
        }
        pBuffer[done++] = BYTE(m_nRunValue);
        --m_nRunCount;
    }
    return done;
}

void CPcxDataFilter::WriteData(const BYTE* pBuffer, UINT nCount)
{
    UINT i = 0;
    while (i < nCount) {
        BYTE value = pBuffer[i];
        UINT run = 1;
        while (i + run < nCount && pBuffer[i + run] == value && run < kMaxRun)
            ++run;
        if (run == 1 && value < 0xC0) {
            PutByte(value);
        } else {
            PutByte(BYTE(0xC0 | run));
            PutByte(value);
        }
        i += run;
    }
}
