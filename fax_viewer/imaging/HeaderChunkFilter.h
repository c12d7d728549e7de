// A chunk file with its 16-byte file header: "KWFI", u16 header size,
// u16 version, eight zero bytes. Attaching checks or writes the header.
#pragma once

#include "ChunkFilter.h"

class CHeaderChunkFilter : public CChunkFilter
{
public:
    using CChunkFilter::Attach;
    BOOL Attach(CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete) override;

    enum { kHeaderSize = 16, kVersion = 1 };

private:
    BOOL CheckHeader(CFile* pFile, LONG start);
    BOOL WriteHeader(CFile* pFile, LONG start);
};
