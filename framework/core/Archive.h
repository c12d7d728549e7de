// A buffered stream of values and objects over a CFile, in the class
// library's stored form (little-endian, nothing between fields):
//   Count   WORD when below 0xFFFF, else WORD 0xFFFF and a DWORD;
//   CString length as BYTE when below 255, else BYTE 0xFF and a WORD when
//           below 0xFFFE, else BYTE 0xFF, WORD 0xFFFF and a DWORD; then the
//           characters without a terminator;
//   object  a WORD tag (see WriteObject), a class record on first use of a
//           class, then the object's own Serialize output.
// Reading is bounded by the data: a short read throws CArchiveException
// endOfFile, and a damaged object record badIndex, badClass or badSchema.
#pragma once

#include "ArchiveException.h"
#include "File.h"
#include "Object.h"
#include "Rect.h"
#include "String.h"
#include "Time.h"

#include <unordered_map>
#include <vector>

class CDocument;

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
    // Closes the archive (a storing one writes what it holds) unless
    // bNoFlushOnDelete was given; errors there are dropped.
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const { return m_nBufCur == m_nBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // The schema stored for the object being read (for versionable classes).
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    CDocument* m_pDocument;
    CString m_strFileName;

    // Raw bytes. Read gives fewer than asked at the end of the data;
    // EnsureRead throws endOfFile instead.
    UINT Read(void* lpBuf, UINT nMax);
    void EnsureRead(void* lpBuf, UINT nCount);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes the buffer to the file. Loading: gives back to the
    // file what was read ahead, so that its position is just after the data
    // taken from the archive.
    void Flush();
    void Close();
    // Detaches from the file without writing or throwing.
    void Abort();

    // Text lines (no length prefix); ReadString drops the line end.
    void WriteString(LPCTSTR lpsz);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    BOOL ReadString(CString& rString);

    // Objects. Tags: 0x0000 NULL; 0xFFFF a new class (WORD schema, WORD
    // name length, the name) and a new object; 0x8000 | c a new object of
    // class number c; 1..0x7FFE the object of that number again; 0x7FFF a
    // DWORD follows (a number of 0x7FFF and above, with 0x80000000 set for
    // a class). Classes and objects share one numbering from 1.
    void WriteObject(const CObject* pOb);
    // Reads one record; a new object must be of pClassRefRequested or a
    // class derived from it (NULL: any serializable class), and so must an
    // object referred to again. A new object whose reading fails is deleted.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);

    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = NULL, UINT* pSchema = NULL,
                             DWORD* pObTag = NULL);
    void SerializeClass(const CRuntimeClass* pClassRef);
    // Gives an object a number without writing it (both directions).
    void MapObject(const CObject* pOb);

    void WriteCount(DWORD dwCount);
    DWORD ReadCount();

    void SetStoreParams(UINT nHashSize = 2053, UINT nBlockSize = 128) {}
    void SetLoadParams(UINT nGrowBy = 1024) {}

    CArchive& operator<<(BYTE by);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(LONG l);
    CArchive& operator<<(DWORD dw);
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(short w) { return *this << (WORD)w; }
    CArchive& operator<<(char ch) { return *this << (BYTE)ch; }
#ifdef _WIN32
    CArchive& operator<<(int i) { return *this << (LONG)i; }
    CArchive& operator<<(unsigned u) { return *this << (LONG)u; }
#endif

    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(LONG& l);
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(short& w) { return *this >> (WORD&)w; }
    CArchive& operator>>(char& ch) { return *this >> (BYTE&)ch; }
#ifdef _WIN32
    CArchive& operator>>(int& i) { return *this >> (LONG&)i; }
    CArchive& operator>>(unsigned& u) { return *this >> (LONG&)u; }
#endif

    friend CArchive& operator<<(CArchive& ar, const CObject* pOb) { ar.WriteObject(pOb); return ar; }
    friend CArchive& operator>>(CArchive& ar, CObject*& pOb) { pOb = ar.ReadObject(NULL); return ar; }
    friend CArchive& operator>>(CArchive& ar, const CObject*& pOb) { pOb = ar.ReadObject(NULL); return ar; }

private:
    struct LoadEntry {
        enum Kind { null, klass, object, dead } kind;
        CRuntimeClass* pClass;
        UINT nSchema;
        CObject* pObject;
    };

    void CheckLoading();
    void CheckStoring();
    [[noreturn]] void Fail(int cause);
    UINT FillAndRead(BYTE* lpBuf, UINT nMax);
    void WriteBuffer();
    DWORD NextMapIndex();
    CObject* ReadNewObject(CRuntimeClass* pClassRef, UINT nSchema);

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    UINT m_nBufCur;    // next byte to take (loading) or free byte (storing)
    UINT m_nBufMax;    // end of the valid bytes (loading)
    UINT m_nObjectSchema;
    int m_nDepth;      // objects being read inside one another

    DWORD m_nMapCount;
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadEntry> m_loadArray;
};

CArchive& operator<<(CArchive& ar, const CString& string);
CArchive& operator>>(CArchive& ar, CString& string);
CArchive& operator<<(CArchive& ar, SIZE size);
CArchive& operator<<(CArchive& ar, POINT point);
CArchive& operator<<(CArchive& ar, const RECT& rect);
CArchive& operator>>(CArchive& ar, SIZE& size);
CArchive& operator>>(CArchive& ar, POINT& point);
CArchive& operator>>(CArchive& ar, RECT& rect);
// Times are stored as a DWORD of seconds.
CArchive& operator<<(CArchive& ar, CTime time);
CArchive& operator>>(CArchive& ar, CTime& rtime);
CArchive& operator<<(CArchive& ar, CTimeSpan timeSpan);
CArchive& operator>>(CArchive& ar, CTimeSpan& rtimeSpan);
