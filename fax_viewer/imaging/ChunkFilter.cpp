/*
 * Reads and builds nested chunks by keeping a stack of the open ones in m_pChunk, linked from the
 * innermost outwards. Descend pushes a chunk found in the stream and CreateChunk one being
 * written; Ascend pops it, corrects its size field when writing and moves behind it. Position,
 * length and transfer calls measure from the top of that stack, or use the file's own positions
 * when it is empty.
 */
#include "ChunkFilter.h"

#include "ByteOrder.h"
#include "ByteReader.h"

CChunkFilter::CChunkFilter()
    : m_pChunk(NULL), m_lBase(0)
{
}

CChunkFilter::~CChunkFilter()
{
    try {
        CFilter::Close();
    } catch (CException* e) {
        e->Delete();   // a destructor cannot report it
    }
}

BOOL CChunkFilter::Attach(CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete)
{
    CFilter::Attach(pFile, nOpenFlags, bAutoDelete);
    m_lBase = LONG(pFile->GetPosition());
    return TRUE;
}

CFile* CChunkFilter::Detach()
{
    // Closing the chunks may patch their size fields, so it must happen while the file is still
    // attached.
    while (m_pChunk != NULL)
        Ascend();
    return CFilter::Detach();
}

DWORD CChunkFilter::GetPosition() const
{
    DWORD pos = m_pFile->GetPosition();
    if (m_pChunk == NULL || pos == DWORD(-1))
        return pos;
    return pos - DWORD(m_pChunk->start);
}

DWORD CChunkFilter::GetLength() const
{
    return m_pChunk != NULL ? m_pChunk->size : m_pFile->GetLength();
}

void CChunkFilter::SetLength(DWORD dwNewLen)
{
    // Inside a chunk only the recorded size changes; in a file being written, Ascend later stores
    // it in the size field.
    if (m_pChunk != NULL)
        m_pChunk->size = dwNewLen;
    else
        m_pFile->SetLength(dwNewLen);
}

// Positions below the chunk's start (at the top level: the first byte after
// the file header) land on it.
LONG CChunkFilter::Seek(LONG lOff, UINT nFrom)
{
    // With a chunk starting at 100, Seek(-30, CFile::begin) aims at 70, is raised to 100 and
    // returns 0.
    long long lower = m_pChunk != NULL ? m_pChunk->start : m_lBase;
    long long origin;
    if (nFrom == CFile::begin)
        origin = m_pChunk != NULL ? m_pChunk->start : 0;
    else if (nFrom == CFile::end)
        origin = EndOfCurrent();
    else
        origin = m_pFile->GetPosition();
    long long target = origin + lOff;
    if (target < lower)
        target = lower;
    if (target > 0x7FFFFFFF)
        target = 0x7FFFFFFF;
    m_pFile->Seek(LONG(target), CFile::begin);
    return LONG(GetPosition());
}

long long CChunkFilter::EndOfCurrent() const
{
    if (m_pChunk != NULL)
        return (long long)m_pChunk->start + m_pChunk->size;
    return m_pFile->GetLength();
}

UINT CChunkFilter::Read(void* lpBuf, UINT nCount)
{
    if (m_pChunk == NULL)
        return m_pFile->Read(lpBuf, nCount);
    // Nothing past the chunk's end, also after a seek beyond it.
    DWORD pos = GetPosition();
    if (pos >= m_pChunk->size)
        return 0;
    DWORD left = m_pChunk->size - pos;
    return m_pFile->Read(lpBuf, nCount < left ? nCount : UINT(left));
}

void CChunkFilter::Write(const void* lpBuf, UINT nCount)
{
    m_pFile->Write(lpBuf, nCount);
    if (m_pChunk != NULL) {
        DWORD pos = GetPosition();
        if (pos > m_pChunk->size)
            m_pChunk->size = pos;
    }
}

BOOL CChunkFilter::Descend(DWORD* pId, DWORD* pSize)
{
    BYTE header[kChunkHeaderSize];
    if (Read(header, sizeof header) != sizeof header)
        return FALSE;
    CByteReader fields(header, sizeof header);
    DWORD id = fields.ReadU32();
    DWORD size = fields.ReadU32();
    // The end is compared in 64 bits, so a size near 4 GB cannot wrap around. In a parent ending
    // at 100, a chunk whose data starts at 88 may hold at most 12 bytes.
    long long start = m_pFile->GetPosition();
    // A reader trusts no size: a chunk must fit in the one around it.
    if (!IsWriting() && start + size > EndOfCurrent())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    OpenChunk* chunk = new OpenChunk{m_pChunk, id, size, LONG(start), size};
    m_pChunk = chunk;
    if (pId != NULL)
        *pId = id;
    if (pSize != NULL)
        *pSize = size;
    return TRUE;
}

BOOL CChunkFilter::CreateChunk(DWORD id, DWORD size)
{
    // The size may be provisional: with 0 given at position 12 the data starts at 20, and after
    // ten bytes are written Ascend stores 10 at position 16 and moves to 30.
    BYTE header[kChunkHeaderSize];
    WriteLE32(header, id);
    WriteLE32(header + 4, size);
    m_pFile->Write(header, sizeof header);
    LONG start = LONG(m_pFile->GetPosition());
    m_pChunk = new OpenChunk{m_pChunk, id, size, start, size};
    return TRUE;
}

BOOL CChunkFilter::Ascend()
{
    OpenChunk* chunk = m_pChunk;
    if (chunk == NULL)
        return FALSE;
    // Unlinked first, so that GetPosition below is relative to the parent.
    m_pChunk = chunk->outer;
    // Sizes are patched only in a file being written, never in one read.
    if (IsWriting() && chunk->size != chunk->sizeAtOpen) {
        BYTE field[4];
        WriteLE32(field, chunk->size);
        m_pFile->Seek(chunk->start - 4, CFile::begin);
        m_pFile->Write(field, sizeof field);
    }
    long long end = (long long)chunk->start + chunk->size;
    delete chunk;
    m_pFile->Seek(LONG(end), CFile::begin);
    if (m_pChunk != NULL && IsWriting()) {
        // The parent grows over a child written inside it.
        DWORD pos = GetPosition();
        if (pos > m_pChunk->size)
            m_pChunk->size = pos;
    }
    // FALSE also when the outermost chunk was just closed, so it does not mean that there was
    // nothing to close.
    return m_pChunk != NULL;
}
