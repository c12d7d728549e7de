// Chunk files: nested chunks of u32 id, u32 size and data, little-endian.
// Positions, lengths, reads and writes are those of the innermost open
// chunk, so a reader sees only that chunk and a writer grows it.
#pragma once

#include "Filter.h"

class CChunkFilter : public CFilter
{
public:
    CChunkFilter();
    ~CChunkFilter() override;

    using CFilter::Attach;
    BOOL Attach(CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete) override;
    CFile* Detach() override;

    DWORD GetPosition() const override;
    LONG Seek(LONG lOff, UINT nFrom) override;
    void SetLength(DWORD dwNewLen) override;
    DWORD GetLength() const override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;

    // Enters the chunk at the current position. FALSE when no whole chunk
    // header is left in the current chunk. A chunk that claims to reach
    // beyond the one around it raises CArchiveException endOfFile.
    BOOL Descend(DWORD* pId = NULL, DWORD* pSize = NULL);
    BOOL CreateChunk(DWORD id, DWORD size);
    // Leaves the innermost chunk; TRUE while a chunk is still open.
    BOOL Ascend();

    enum { kChunkHeaderSize = 8 };

protected:
    struct OpenChunk {
        OpenChunk* outer;
        DWORD id;
        DWORD size;
        LONG start;        // position in the attached file of the first data byte
        DWORD sizeAtOpen;  // the size field is rewritten only when it changed
    };
    // End of the innermost chunk, or of the file at the top level.
    long long EndOfCurrent() const;

    OpenChunk* m_pChunk;
    LONG m_lBase;
};
