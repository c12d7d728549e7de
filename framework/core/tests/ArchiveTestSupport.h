// Helpers for archive tests: storing into bytes, loading from bytes kept in
// a buffer of exactly their size (so that AddressSanitizer sees any read past
// the end), and the cause of the archive exception a load throws.
#pragma once

#include "Framework.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

typedef std::vector<BYTE> Bytes;

inline Bytes StoreBytes(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    DWORD length = file.GetLength();
    Bytes bytes(length);
    file.SeekToBegin();
    file.Read(bytes.data(), length);
    return bytes;
}

// Runs read on a loading archive over the bytes; returns the archive
// exception's cause, or -1 when nothing was thrown.
inline int LoadCause(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    std::unique_ptr<BYTE[]> exact(new BYTE[bytes.size() ? bytes.size() : 1]);
    std::copy(bytes.begin(), bytes.end(), exact.get());
    CMemFile file(exact.get(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline Bytes Le16(WORD w)
{
    return Bytes{(BYTE)w, (BYTE)(w >> 8)};
}

inline Bytes Le32(DWORD d)
{
    return Bytes{(BYTE)d, (BYTE)(d >> 8), (BYTE)(d >> 16), (BYTE)(d >> 24)};
}

inline Bytes Text(const char* s)
{
    return Bytes(s, s + strlen(s));
}
