/*
 * Handles the file header in front of a chunk stream. Attach writes it when creating and checks it
 * otherwise, then passes the file, positioned behind the header, to CChunkFilter. Offsets count
 * from the position the file has on attaching, not from byte 0.
 */
#include "HeaderChunkFilter.h"

#include "ByteOrder.h"
#include "ByteReader.h"

#include <cstring>

namespace {
const char kSignature[4] = {'K', 'W', 'F', 'I'};
}

BOOL CHeaderChunkFilter::Attach(CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete)
{
    LONG start = LONG(pFile->GetPosition());
    BOOL creating = (nOpenFlags & CFile::modeCreate) != 0;
    if (!(creating ? WriteHeader(pFile, start) : CheckHeader(pFile, start))) {
        // A refused file gets its old position back, so the caller can try another reader from the
        // same place.
        pFile->Seek(start, CFile::begin);
        return FALSE;
    }
    return CChunkFilter::Attach(pFile, nOpenFlags, bAutoDelete);
}

// Neither the version nor bytes 8-15 are checked; a larger header is
// skipped. A smaller one would put the chunks inside the header.
BOOL CHeaderChunkFilter::CheckHeader(CFile* pFile, LONG start)
{
    BYTE header[kHeaderSize];
    if (pFile->Read(header, sizeof header) != sizeof header)
        return FALSE;
    if (memcmp(header, kSignature, sizeof kSignature) != 0)
        return FALSE;
    CByteReader fields(header, sizeof header);
    fields.Skip(sizeof kSignature);
    WORD size = fields.ReadU16();
    if (size < kHeaderSize)
        return FALSE;
    // A stated size of 20 puts the first chunk at start + 20.
    return pFile->Seek(start + size, CFile::begin) == start + size;
}

BOOL CHeaderChunkFilter::WriteHeader(CFile* pFile, LONG start)
{
    BYTE header[kHeaderSize] = {};
    memcpy(header, kSignature, sizeof kSignature);
    WriteLE16(header + 4, kHeaderSize);
    WriteLE16(header + 6, kVersion);
    pFile->Write(header, sizeof header);
    return LONG(pFile->GetPosition()) == start + kHeaderSize;
}
