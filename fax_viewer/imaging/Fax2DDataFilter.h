// The T.4 two-dimensional (Modified READ) line codec: after each EOL a tag
// bit says whether the next line is coded on its own (1) or against the
// line above it (0); a one-dimensional line comes at least every K lines.
#pragma once

#include "FaxDataFilter.h"

class CFax2DDataFilter : public CFaxDataFilter
{
    DECLARE_DYNCREATE(CFax2DDataFilter)
public:
    CFax2DDataFilter();
    ~CFax2DDataFilter() override;

    CFile* Detach() override;
    BOOL IsFormatSupported(CFormat* pFormat, UINT nOpenFlags) override;
    BOOL Attach(CFormat* pFormat, CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete) override;
    void BeginRead() override;
    void EndRead() override;
    void BeginWrite(int nEntries) override;
    void EndWrite() override;
    BOOL SeekLine(int n) override;
    BOOL ReadLine() override;
    BOOL WriteLine() override;

    void SaveReference(int count);
    // The next bit; CArchiveException endOfFile at the end of the data.
    int ReadBit();

protected:
    // `zeros`: the zeros just before the line (a tag bit 0).
    BitWindow DecodeLine2D(BitWindow bits, DecodeResult& result, int zeros);
    enum PrefixOutcome { kPrefixEndOfLine, kPrefixEndOfData, kPrefixExtension };
    BitWindow DecodeAfterPrefix(BitWindow bits, PrefixOutcome& outcome, LineState& line);
    void WriteLine2D(BitSink& sink, int count);
    // Makes sure the reference block can hold m_nCapacity entries and is
    // locked; FALSE when the system discarded it.
    BOOL LockReference();
    void FreeReference();
    const int* ReferenceLine(int& count);

public:
    int m_nK;
    int m_nRefCount;
    int* m_pRefLine;
    HGLOBAL m_hReference;
    int m_nRefCapacity;   // entries the reference block holds

private:
    int m_whiteLine[2];
};
