/*
 * Stores and loads values, strings and object graphs through one buffer in front of a CFile, in
 * little-endian byte order. The typed operators pass through Write or EnsureRead, which check the
 * archive's direction. Objects and classes share one numbering that starts at 1: storing keeps it
 * in m_storeMap, loading in m_loadArray, and a repeated object or class is written as its number
 * alone. Both sides must therefore hand out numbers in exactly the same order. Close, or the
 * destructor, must run while the file still exists, since it writes the buffered bytes or seeks
 * back over unread ones.
 */
#include "Archive.h"

#include "MemoryException.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Each object starts with a tag word: 0 for NULL, 0xFFFF for a class described right after it, the
// high bit plus a number for a known class, or a bare number for a known object. 0x7FFF says that
// a DWORD with the number follows, where bit 31 marks a class.
const WORD wNullTag = 0;
const WORD wNewClassTag = 0xFFFF;
const WORD wClassTag = 0x8000;
const WORD wBigObjectTag = 0x7FFF;
const DWORD dwBigClassTag = 0x80000000;
// Keeps every number clear of bit 31, the class mark in the DWORD form.
const DWORD nMaxMapCount = 0x3FFFFFFE;

// Objects that contain objects recurse; a hostile archive must not be able
// to nest them deep enough to exhaust the stack.
const int kMaxObjectDepth = 256;

// Long strings are read in pieces so that a stored length larger than the
// data allocates no more than the data holds.
const UINT kReadPiece = 0x10000;

// Shifts rather than copies memory, so the stored order does not depend on the machine: 0x0102
// becomes 02 01.
void PutLE(BYTE* p, DWORD value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = (BYTE)(value >> (8 * i));
}

DWORD GetLE(const BYTE* p, int bytes)
{
    DWORD value = 0;
    // Starts at the highest byte, so that each shift makes room for the next lower one.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

}

// The buffer has at least 128 bytes, whatever size is asked for. When loading, m_nBufCur to
// m_nBufMax is the unread part; when storing, m_nBufCur counts the bytes waiting to be written.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pDocument(NULL), m_pFile(pFile), m_nMode(nMode),
      m_buffer((size_t)(std::max)(nBufSize, 128)), m_nBufCur(0), m_nBufMax(0),
      m_nObjectSchema((UINT)-1), m_nDepth(0), m_nMapCount(1)
{
    if (pFile != NULL)
        m_strFileName = pFile->GetFilePath();
    // Entry 0 stands for NULL, so the first real entry lands at index 1, the starting value of
    // m_nMapCount.
    m_loadArray.push_back(LoadEntry{LoadEntry::null, NULL, 0, NULL});
}

CArchive::~CArchive()
{
    if (m_pFile == NULL || (m_nMode & bNoFlushOnDelete))
        return;
    // An exception must not leave a destructor, so a failed last write is dropped here; callers
    // that need to know about it call Close themselves.
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
        m_pFile = NULL;
    }
}

// Does not return. The checks in the methods below rely on that and go on without an else.
void CArchive::Fail(int cause)
{
    AfxThrowArchiveException(cause, m_strFileName);
}

void CArchive::CheckLoading()
{
    if (!IsLoading())
        Fail(CArchiveException::writeOnly);
}

void CArchive::CheckStoring()
{
    if (!IsStoring())
        Fail(CArchiveException::readOnly);
}

UINT CArchive::GetObjectSchema()
{
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = (UINT)-1;   // asked once per object
    return nResult;
}

// --- raw bytes -------------------------------------------------------------

UINT CArchive::FillAndRead(BYTE* lpBuf, UINT nMax)
{
    UINT nRead = 0;
    while (nRead < nMax) {
        // The file is touched only once the buffer is used up, which keeps the bytes in order.
        // With a 128-byte buffer holding 10 unread bytes, a request for 200 takes those 10 and
        // then reads 190 directly.
        if (m_nBufCur == m_nBufMax) {
            UINT nWanted = nMax - nRead;
            if (nWanted >= m_buffer.size()) {
                // Large requests go straight to the caller's buffer.
                UINT n = m_pFile->Read(lpBuf + nRead, nWanted);
                // Only a read of 0 bytes counts as the end; a short read just leads to another
                // round.
                if (n == 0)
                    break;
                nRead += n;
                continue;
            }
            m_nBufCur = 0;
            m_nBufMax = m_pFile->Read(m_buffer.data(), (UINT)m_buffer.size());
            if (m_nBufMax == 0)
                break;
        }
        UINT n = (std::min)(nMax - nRead, m_nBufMax - m_nBufCur);
        std::memcpy(lpBuf + nRead, m_buffer.data() + m_nBufCur, n);
        m_nBufCur += n;
        nRead += n;
    }
    return nRead;
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    if (nMax == 0)
        return 0;
    return FillAndRead((BYTE*)lpBuf, nMax);
}

// For data that must be complete: a short read becomes an endOfFile exception, whereas Read
// reports it by its count.
void CArchive::EnsureRead(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        Fail(CArchiveException::endOfFile);
}

void CArchive::WriteBuffer()
{
    if (m_nBufCur > 0) {
        UINT n = m_nBufCur;
        // Reset before the write, so that if the write throws, a later Flush does not send the
        // same bytes again.
        m_nBufCur = 0;
        m_pFile->Write(m_buffer.data(), n);
    }
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    const BYTE* p = (const BYTE*)lpBuf;
    while (nMax > 0) {
        if (m_nBufCur == m_buffer.size())
            WriteBuffer();
        // Direct writing needs an empty buffer, or the new bytes would overtake older ones. With
        // 100 bytes in a 128-byte buffer, writing 300 first adds 28, writes the buffer out, and
        // then sends the other 272 straight to the file.
        if (m_nBufCur == 0 && nMax >= m_buffer.size()) {
            m_pFile->Write(p, nMax);
            return;
        }
        UINT n = (std::min)(nMax, (UINT)m_buffer.size() - m_nBufCur);
        std::memcpy(m_buffer.data() + m_nBufCur, p, n);
        m_nBufCur += n;
        p += n;
        nMax -= n;
    }
}

void CArchive::Flush()
{
    // Makes Flush and Close harmless after Close or Abort.
    if (m_pFile == NULL)
        return;
    if (IsStoring()) {
        WriteBuffer();
        m_pFile->Flush();
    } else if (m_nBufCur != m_nBufMax) {
        // Filling the buffer read ahead of the caller. Moving the file back by the unread count
        // puts its position where the archive's reader stands: with 4096 bytes buffered and 100
        // used, it goes back 3996.
        LONG unread = (LONG)(m_nBufMax - m_nBufCur);
        m_nBufCur = m_nBufMax = 0;
        m_pFile->Seek(-unread, CFile::current);
    }
}

void CArchive::Close()
{
    Flush();
    m_pFile = NULL;
}

// Drops the buffered bytes without writing them; the destructor then finds no file and does
// nothing.
void CArchive::Abort()
{
    m_pFile = NULL;
    m_nBufCur = m_nBufMax = 0;
}

// --- values -----------------------------------------------------------------

CArchive& CArchive::operator<<(BYTE by)
{
    Write(&by, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD w)
{
    BYTE b[2];
    PutLE(b, w, 2);
    Write(b, 2);
    return *this;
}

CArchive& CArchive::operator<<(LONG l)
{
    return *this << (DWORD)l;
}

CArchive& CArchive::operator<<(DWORD dw)
{
    BYTE b[4];
    PutLE(b, dw, 4);
    Write(b, 4);
    return *this;
}

CArchive& CArchive::operator<<(float f)
{
    static_assert(sizeof(float) == 4, "stored as 4 bytes");
    DWORD bits;
    // Copies the bit pattern; a cast would convert the value and lose the fraction.
    std::memcpy(&bits, &f, 4);
    return *this << bits;
}

CArchive& CArchive::operator<<(double d)
{
    static_assert(sizeof(double) == 8, "stored as 8 bytes");
    unsigned long long bits;
    std::memcpy(&bits, &d, 8);
    // The low half goes first, which together with the DWORD order makes 8 little-endian bytes;
    // loading reads the halves in the same order.
    return *this << (DWORD)bits << (DWORD)(bits >> 32);
}

CArchive& CArchive::operator>>(BYTE& by)
{
    EnsureRead(&by, 1);
    return *this;
}

CArchive& CArchive::operator>>(WORD& w)
{
    BYTE b[2];
    EnsureRead(b, 2);
    w = (WORD)GetLE(b, 2);
    return *this;
}

CArchive& CArchive::operator>>(LONG& l)
{
    DWORD dw;
    *this >> dw;
    l = (LONG)dw;
    return *this;
}

CArchive& CArchive::operator>>(DWORD& dw)
{
    BYTE b[4];
    EnsureRead(b, 4);
    dw = GetLE(b, 4);
    return *this;
}

CArchive& CArchive::operator>>(float& f)
{
    DWORD bits;
    *this >> bits;
    std::memcpy(&f, &bits, 4);
    return *this;
}

CArchive& CArchive::operator>>(double& d)
{
    DWORD low, high;
    *this >> low >> high;
    unsigned long long bits = ((unsigned long long)high << 32) | low;
    std::memcpy(&d, &bits, 8);
    return *this;
}

void CArchive::WriteCount(DWORD dwCount)
{
    // 0xFFFF itself takes the long form because that word is the marker: 65535 is stored as FF FF
    // FF FF 00 00.
    if (dwCount < 0xFFFF) {
        *this << (WORD)dwCount;
    } else {
        *this << (WORD)0xFFFF << dwCount;
    }
}

DWORD CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    return dwCount;
}

// Writes the characters alone, with neither a length nor a terminator, so the reader needs line
// ends to find where the text stops.
void CArchive::WriteString(LPCTSTR lpsz)
{
    Write(lpsz, (UINT)std::strlen(lpsz));
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (nMax == 0)
        return NULL;
    UINT n = 0;
    BYTE ch;
    // One place is held back for the terminator. The newline is kept in the buffer, unlike in the
    // CString version.
    while (n + 1 < nMax && Read(&ch, 1) == 1) {
        lpsz[n++] = (char)ch;
        if (ch == '\n')
            break;
    }
    lpsz[n] = '\0';
    return n == 0 ? NULL : lpsz;
}

// Removes the line end, either "\n" or "\r\n". An empty line returns TRUE with an empty string;
// FALSE means that the data ended before any character.
BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    BYTE ch;
    BOOL any = FALSE;
    while (Read(&ch, 1) == 1) {
        any = TRUE;
        if (ch == '\n') {
            if (!rString.IsEmpty() && rString[rString.GetLength() - 1] == '\r')
                rString.Delete(rString.GetLength() - 1);
            return TRUE;
        }
        rString += (char)ch;
    }
    return any;
}

CArchive& operator<<(CArchive& ar, const CString& string)
{
    DWORD nLength = (DWORD)string.GetLength();
    // The length takes 1, 3 or 7 bytes, and 0xFF and 0xFFFF act as markers for the next larger
    // form. A length of 300 is stored as FF 2C 01.
    if (nLength < 255) {
        ar << (BYTE)nLength;
    } else if (nLength < 0xFFFE) {
        ar << (BYTE)0xFF << (WORD)nLength;
    } else {
        ar << (BYTE)0xFF << (WORD)0xFFFF << nLength;
    }
    ar.Write((LPCTSTR)string, nLength);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& string)
{
    BYTE bLength;
    ar >> bLength;
    DWORD nLength = bLength;
    if (bLength == 0xFF) {
        WORD wLength;
        ar >> wLength;
        nLength = wLength;
        if (wLength == 0xFFFF)
            ar >> nLength;
    }
    // Buffer lengths are ints, so a larger stored length could not be passed on; it is treated as
    // data that ends too early.
    if (nLength > (DWORD)INT_MAX - 1)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    // Built up apart from the target, so a string cut short leaves the caller's value unchanged.
    CString result;
    for (DWORD nRead = 0; nRead < nLength;) {
        UINT nPiece = (UINT)(std::min)(nLength - nRead, (DWORD)kReadPiece);
        LPTSTR p = result.GetBuffer((int)(nRead + nPiece));
        ar.EnsureRead(p + nRead, nPiece);
        nRead += nPiece;
        result.ReleaseBuffer((int)nRead);
    }
    string = result;
    return ar;
}

CArchive& operator<<(CArchive& ar, SIZE size) { return ar << (LONG)size.cx << (LONG)size.cy; }
CArchive& operator<<(CArchive& ar, POINT point) { return ar << (LONG)point.x << (LONG)point.y; }
CArchive& operator<<(CArchive& ar, const RECT& rect)
{
    return ar << (LONG)rect.left << (LONG)rect.top << (LONG)rect.right << (LONG)rect.bottom;
}
CArchive& operator>>(CArchive& ar, SIZE& size) { return ar >> size.cx >> size.cy; }
CArchive& operator>>(CArchive& ar, POINT& point) { return ar >> point.x >> point.y; }
CArchive& operator>>(CArchive& ar, RECT& rect) { return ar >> rect.left >> rect.top >> rect.right >> rect.bottom; }

CArchive& operator<<(CArchive& ar, CTime time) { return ar << (DWORD)time.GetTime(); }
CArchive& operator>>(CArchive& ar, CTime& rtime)
{
    DWORD dw;
    ar >> dw;
    rtime = CTime((time_t)dw);
    return ar;
}
CArchive& operator<<(CArchive& ar, CTimeSpan timeSpan) { return ar << (DWORD)timeSpan.GetTotalSeconds(); }
CArchive& operator>>(CArchive& ar, CTimeSpan& rtimeSpan)
{
    DWORD dw;
    ar >> dw;
    // Passing through LONG restores the sign: a span of -1 second is stored as 0xFFFFFFFF and
    // comes back as -1.
    rtimeSpan = CTimeSpan((time_t)(LONG)dw);
    return ar;
}

// --- objects ----------------------------------------------------------------

DWORD CArchive::NextMapIndex()
{
    if (m_nMapCount >= nMaxMapCount)
        Fail(CArchiveException::badIndex);
    return m_nMapCount++;
}

// When loading, each number taken is matched by one new entry in m_loadArray, so an object's
// number is also its index there.
void CArchive::MapObject(const CObject* pOb)
{
    if (IsStoring()) {
        if (pOb != NULL && m_storeMap.find(pOb) == m_storeMap.end())
            m_storeMap[pOb] = NextMapIndex();
    } else {
        NextMapIndex();
        m_loadArray.push_back(LoadEntry{LoadEntry::object, NULL, 0, const_cast<CObject*>(pOb)});
    }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (pClassRef->m_wSchema == 0xFFFF)
        Fail(CArchiveException::badClass);   // not a serializable class
    auto it = m_storeMap.find(pClassRef);
    if (it != m_storeMap.end()) {
        DWORD nClassIndex = it->second;
        // The short form stops at 0x7FFE: number 0x7FFF with the class bit would be 0xFFFF, the
        // tag of a new class.
        if (nClassIndex < wBigObjectTag)
            *this << (WORD)(wClassTag | nClassIndex);
        else
            *this << wBigObjectTag << (DWORD)(dwBigClassTag | nClassIndex);
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    // Numbered after its description and before the object that uses it, the order in which
    // ReadClass and ReadNewObject count.
    m_storeMap[pClassRef] = NextMapIndex();
}

// For two objects of one new class, the first writes 0xFFFF and the description, making the class
// number 1 and the object number 2. The second writes 0x8001 and becomes 3, if the first contains
// no other objects. Storing the first again writes just 0x0002.
void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (pOb == NULL) {
        *this << wNullTag;
        return;
    }
    auto it = m_storeMap.find(pOb);
    if (it != m_storeMap.end()) {
        DWORD nObIndex = it->second;
        if (nObIndex < wBigObjectTag)
            *this << (WORD)nObIndex;
        else
            *this << wBigObjectTag << nObIndex;
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // Entered before Serialize, so an object that leads back to itself is written as a number
    // instead of recursing without end.
    m_storeMap[pOb] = NextMapIndex();
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Returns the class of an object that follows, or NULL with the object's number in *pObTag when
// the tag refers to one already loaded. A caller that passes no pObTag accepts only a class. The
// short tag is widened to the DWORD form first, so 0x8005 becomes 0x80000005 and both sizes share
// the checks below.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = ((DWORD)(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (pClassRef == NULL)
            Fail(CArchiveException::badClass);
        // A versionable class accepts any stored schema, and its Serialize can ask for the number
        // through GetObjectSchema; other classes need an exact match.
        bool versionable = (pClassRef->m_wSchema & VERSIONABLE_SCHEMA) != 0;
        if (!versionable && pClassRef->m_wSchema != nSchema)
            Fail(CArchiveException::badSchema);
        if (pClassRefRequested != NULL && !pClassRef->IsDerivedFrom(pClassRefRequested))
            Fail(CArchiveException::badClass);
        NextMapIndex();
        m_loadArray.push_back(LoadEntry{LoadEntry::klass, pClassRef, nSchema, NULL});
    } else if ((obTag & dwBigClassTag) == 0) {
        // A reference to an object (or NULL): no class here.
        if (pObTag == NULL)
            Fail(CArchiveException::badIndex);
        *pObTag = obTag;
        return NULL;
    } else {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        // Objects and classes share the table, so a number within range must also be checked for
        // its kind.
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() ||
            m_loadArray[nClassIndex].kind != LoadEntry::klass)
            Fail(CArchiveException::badIndex);
        pClassRef = m_loadArray[nClassIndex].pClass;
        nSchema = m_loadArray[nClassIndex].nSchema;
        if (pClassRefRequested != NULL && !pClassRef->IsDerivedFrom(pClassRefRequested))
            Fail(CArchiveException::badClass);
    }
    if (pSchema != NULL)
        *pSchema = nSchema;
    return pClassRef;
}

// ReadClass also accepts derived classes, so the result is compared again to insist on exactly
// this class.
void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring()) {
        WriteClass(pClassRef);
    } else if (ReadClass(pClassRef) != pClassRef) {
        Fail(CArchiveException::badClass);
    }
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    CheckLoading();
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (pClassRef != NULL)
        return ReadNewObject(pClassRef, nSchema);

    if (obTag >= m_loadArray.size())
        Fail(CArchiveException::badIndex);
    const LoadEntry& entry = m_loadArray[obTag];
    if (entry.kind == LoadEntry::null)
        return NULL;
    // Refuses numbers that belong to a class, and also dead entries left by an object whose
    // loading failed.
    if (entry.kind != LoadEntry::object)
        Fail(CArchiveException::badIndex);
    CObject* pOb = entry.pObject;
    // The object may first have been loaded through a pointer of another type, so each reference
    // checks it against the class wanted here.
    if (pOb != NULL && pClassRefRequested != NULL && !pOb->IsKindOf(pClassRefRequested))
        Fail(CArchiveException::badClass);
    return pOb;
}

CObject* CArchive::ReadNewObject(CRuntimeClass* pClassRef, UINT nSchema)
{
    if (m_nDepth >= kMaxObjectDepth)
        Fail(CArchiveException::generic);
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == NULL)
        AfxThrowMemoryException();
    // The index the new object will get; entries from here on are added by it or by objects nested
    // in it.
    size_t nIndex = m_loadArray.size();
    // Nested objects set a schema of their own, so the outer object's value is put back
    // afterwards.
    UINT nOldSchema = m_nObjectSchema;
    ++m_nDepth;
    try {
        NextMapIndex();
        // Entered before Serialize, as in WriteObject, so that members can refer back to this
        // object and the numbers agree with the stored ones.
        m_loadArray.push_back(LoadEntry{LoadEntry::object, NULL, 0, pOb});
        m_nObjectSchema = nSchema;
        pOb->Serialize(*this);
        --m_nDepth;
        m_nObjectSchema = nOldSchema;
    } catch (...) {
        m_nObjectSchema = nOldSchema;
        // The object and everything read inside it are gone: a later
        // reference to any of them is refused rather than followed.
        --m_nDepth;
        // Class entries stay valid, because they point to class descriptions and not to the
        // deleted objects.
        for (size_t i = nIndex; i < m_loadArray.size(); ++i) {
            if (m_loadArray[i].kind == LoadEntry::object)
                m_loadArray[i] = LoadEntry{LoadEntry::dead, NULL, 0, NULL};
        }
        delete pOb;
        throw;
    }
    return pOb;
}
