// The line codec between uncompressed DIB rows (one bit per pixel, most
// significant bit first) and the changing-element line. Entries carry the
// palette index of each run, so entry 0 holds the index of white. It serves
// BMP files, scanned images and the in-memory DIBs of merging and clean-up;
// the PCX codec reuses its row logic through ReadData and WriteData.
#pragma once

#include "DataFilter.h"

class CBmpDataFilter : public CDataFilter
{
    DECLARE_DYNCREATE(CBmpDataFilter)
public:
    CBmpDataFilter();
    ~CBmpDataFilter() override;

    using CDataFilter::Attach;
    void Reset() override;
    BOOL IsFormatSupported(CFormat* pFormat, UINT nOpenFlags) override;
    BOOL Attach(CFormat* pFormat, CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete) override;
    void BeginRead() override;
    void EndRead() override;
    void BeginWrite(int nEntries) override;
    void EndWrite() override;
    BOOL IsEndOfPage() override;
    BOOL SeekLine(int n) override;
    BOOL ReadLine() override;
    BOOL WriteLine() override;
    int GetLineCount() override;

    // Row bytes from and to the stream; the PCX codec decodes and encodes.
    virtual UINT ReadData(BYTE* pBuffer, UINT nCount);
    virtual void WriteData(const BYTE* pBuffer, UINT nCount);

    // Rows stored top row first (the recognition and deskew write-back);
    // survives Reset.
    void SetTopDown(BOOL bTopDown) { m_bTopDown = bTopDown; }
    BOOL IsTopDown() const { return m_bTopDown; }

    int GetStride() const { return m_nStride; }
    // Next byte of the current row, reading a whole row when it is used
    // up; -1 when the data ends.
    int GetRowByte();
    // Queues one byte of the row being written.
    void PutRowByte(BYTE b);

    // Bytes of one stored row of `width` pixels, padded to 32 bits; 0 when
    // the row cannot be held.
    static int DibStride(int bitsPerPixel, int width);

protected:
    BOOL AttachRows(CFormat* pFormat, CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete,
                    int nStride);
    void AllocateRow();
    void FreeRow();
    void FlushRow();
    void StoreEntry(int& index, int x, int color);
    void DecodeRowInto(int& index);

    int m_nRowPos;
    int m_nRowCount;
    BYTE* m_pRow;
    int m_nStride;
    int m_nRowDataBytes;
    BYTE m_byWhite;
    BOOL m_bTopDown;
    CSize m_pageSize;
};
