// Base of every line codec and display filter. It holds the changing-element
// line that page images move through one scan line at a time, the byte
// buffer the codecs share, the read and write phases and the generic seek.
//
// The line: m_nCount entries; entry i says that at x = m_pPos[i] a run of
// palette index m_pColor[i] begins. Entry 0 is at 0 and carries white; the
// last entry's position is the line length. Fewer than 2 entries: no run.
#pragma once

#include "Filter.h"

class CFormat;

class CDataFilter : public CFilter
{
    DECLARE_DYNCREATE(CDataFilter)
public:
    CDataFilter();
    ~CDataFilter() override;

    using CFilter::Attach;
    CFile* Detach() override;

    virtual void Reset();
    virtual BOOL IsFormatSupported(CFormat* pFormat, UINT nOpenFlags);
    virtual BOOL Attach(CFormat* pFormat, CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete);
    virtual int GetColorCount();
    virtual COLORREF GetColor(int index);
    virtual void BeginRead();
    virtual void EndRead();
    virtual void BeginWrite(int nEntries);
    virtual void EndWrite();
    virtual BOOL IsEndOfPage();
    // Afterwards the next ReadLine returns line n.
    virtual BOOL SeekLine(int n);
    virtual BOOL ReadLine();
    virtual BOOL WriteLine();
    virtual int GetLineCount();

    // Next byte of the stream, or -1 at its end (one Read per buffer).
    int GetByte()
    {
        if (m_nReadPos >= m_nBufCount && !FillBuffer())
            return -1;
        return m_pBuffer[m_nReadPos++];
    }
    void PutByte(BYTE b)
    {
        if (m_nBufCount >= m_nBufSize)
            FlushBuffer();
        m_pBuffer[m_nBufCount++] = b;
    }

    // A resolution the line model can scale: both positive and the
    // vertical factor x / y between 1 and 4.
    static BOOL IsResolutionUsable(const CFormat* pFormat);
    enum { kMaxWidth = 65535 };

public:
    // Read directly by the display filters, the transcoder and the
    // recognition line sink.
    int m_nReadPos;
    int m_nBufCount;
    int m_nBufSize;
    LONG m_lDataStart;
    BYTE* m_pBuffer;
    int m_nVertFactor;
    int m_nWidth;
    int m_nLine;
    int m_nCount;
    int m_nCapacity;
    int* m_pPos;
    int* m_pColor;

protected:
    BOOL FillBuffer();
    void FlushBuffer();
    void AllocateLine(int nEntries);
    void FreeLine();
    void FreeBuffer();
};
