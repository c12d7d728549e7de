/*
 * Implements a string class over a std::string member, m_data, which holds the characters and
 * their terminator. Most methods first bring NULL pointers and out-of-range positions to harmless
 * values and then hand the work to the standard library. Comparisons and the span functions go
 * through the C string pointer and so stop at the first zero byte, whereas length, copying and
 * character searches cover the whole content. GetBuffer opens the storage for direct writing, and
 * ReleaseBuffer must follow to set the real length. Formatting and resource loading build their
 * result aside before replacing the content.
 */
#include "String.h"

#include "Diagnostics.h"
#include "MemoryException.h"
#include "StringTable.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

int CompareBytes(LPCTSTR a, LPCTSTR b)
{
    return std::strcmp(a, b);
}

int CompareBytesNoCase(LPCTSTR a, LPCTSTR b)
{
    for (;; ++a, ++b) {
        // The casts to unsigned char keep bytes above 0x7F from reaching tolower as negative
        // values. The loop ends at the first difference or at a shared terminator: "abc" against
        // "AB" returns 'c' - 0, which is positive.
        int ca = std::tolower((unsigned char)*a), cb = std::tolower((unsigned char)*b);
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

bool InSet(TCHAR ch, LPCTSTR set)
{
    // strchr also finds the terminator of the set, so a zero character has to be excluded or it
    // would count as a member of every set.
    return ch != '\0' && std::strchr(set, ch) != NULL;
}

}

CString::CString() = default;
CString::CString(const CString& stringSrc) = default;
CString::CString(CString&& stringSrc) noexcept : m_data(std::move(stringSrc.m_data)) {}
CString::CString(TCHAR ch, int nRepeat) : m_data(nRepeat > 0 ? nRepeat : 0, ch) {}
// A "pointer" below 0x10000 is a string resource id, as with the platform's
// MAKEINTRESOURCE.
CString::CString(LPCSTR lpsz)
{
    // The string stays empty when the id has no resource, just as it does for NULL.
    if (lpsz != NULL && ((UINT_PTR)lpsz >> 16) == 0)
        LoadString((UINT)(UINT_PTR)lpsz);
    else if (lpsz != NULL)
        m_data = lpsz;
}

// Copies exactly nLength bytes, zeros included, so lpch needs no terminator but must have that
// many readable bytes. NULL or a length of 0 or less gives an empty string.
CString::CString(LPCSTR lpch, int nLength) : m_data(lpch != NULL && nLength > 0 ? lpch : "", lpch != NULL && nLength > 0 ? nLength : 0) {}
CString::CString(const unsigned char* psz) : CString((LPCSTR)psz) {}
CString::~CString() = default;

void CString::Empty()
{
    // clear alone may keep the storage; shrink_to_fit asks for it to be given back.
    m_data.clear();
    m_data.shrink_to_fit();
}

TCHAR CString::GetAt(int nIndex) const
{
    // The index equal to the length is allowed and reads the terminator. SetAt refuses it, since
    // the terminator must not be overwritten.
    ASSERT(nIndex >= 0 && nIndex <= GetLength());
    return (nIndex >= 0 && nIndex <= GetLength()) ? m_data.c_str()[nIndex] : '\0';
}

void CString::SetAt(int nIndex, TCHAR ch)
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    if (nIndex >= 0 && nIndex < GetLength())
        m_data[nIndex] = ch;
}

const CString& CString::operator=(const CString& stringSrc)
{
    m_data = stringSrc.m_data;
    return *this;
}

const CString& CString::operator=(CString&& stringSrc) noexcept
{
    m_data = std::move(stringSrc.m_data);
    return *this;
}

const CString& CString::operator=(TCHAR ch)
{
    m_data.assign(1, ch);
    return *this;
}

const CString& CString::operator=(LPCSTR lpsz)
{
    // Unlike the constructor, this does not recognise resource ids: anything but NULL must point
    // to a terminated string.
    m_data.assign(lpsz != NULL ? lpsz : "");
    return *this;
}

const CString& CString::operator=(const unsigned char* psz)
{
    return *this = (LPCSTR)psz;
}

const CString& CString::operator+=(const CString& string)
{
    m_data += string.m_data;
    return *this;
}

const CString& CString::operator+=(TCHAR ch)
{
    m_data += ch;
    return *this;
}

const CString& CString::operator+=(LPCTSTR lpsz)
{
    if (lpsz != NULL)
        m_data += lpsz;
    return *this;
}

CString operator+(const CString& string1, const CString& string2)
{
    CString s(string1);
    s += string2;
    return s;
}

CString operator+(const CString& string, TCHAR ch)
{
    CString s(string);
    s += ch;
    return s;
}

CString operator+(TCHAR ch, const CString& string)
{
    CString s(ch);
    s += string;
    return s;
}

CString operator+(const CString& string, LPCTSTR lpsz)
{
    CString s(string);
    s += lpsz;
    return s;
}

CString operator+(LPCTSTR lpsz, const CString& string)
{
    CString s(lpsz);
    s += string;
    return s;
}

// Both sides are read as C strings, so text after an embedded zero byte does not count. The
// comparison operators at the end inherit this.
int CString::Compare(LPCTSTR lpsz) const { return CompareBytes(*this, lpsz); }
int CString::CompareNoCase(LPCTSTR lpsz) const { return CompareBytesNoCase(*this, lpsz); }
int CString::Collate(LPCTSTR lpsz) const { return std::strcoll(*this, lpsz); }
int CString::CollateNoCase(LPCTSTR lpsz) const { return CompareBytesNoCase(*this, lpsz); }

CString CString::Mid(int nFirst, int nCount) const
{
    // The start is clamped first, so the room left for the count cannot be negative. On "hello",
    // Mid(3, 10) becomes start 3 and count 2, "lo"; Mid(9, 2) becomes start 5 and count 0, an
    // empty string.
    nFirst = std::clamp(nFirst, 0, GetLength());
    nCount = std::clamp(nCount, 0, GetLength() - nFirst);
    return CString(m_data.data() + nFirst, nCount);
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    // Clamped before the subtraction, so the start cannot fall below 0: Right(9) of "hello" gives
    // the whole string.
    nCount = std::clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCTSTR lpszCharSet) const
{
    return Left((int)std::strspn(*this, lpszCharSet));
}

CString CString::SpanExcluding(LPCTSTR lpszCharSet) const
{
    return Left((int)std::strcspn(*this, lpszCharSet));
}

void CString::MakeUpper()
{
    for (char& c : m_data)
        c = (char)std::toupper((unsigned char)c);
}

void CString::MakeLower()
{
    for (char& c : m_data)
        c = (char)std::tolower((unsigned char)c);
}

void CString::MakeReverse()
{
    std::reverse(m_data.begin(), m_data.end());
}

void CString::TrimRight()
{
    while (!m_data.empty() && std::isspace((unsigned char)m_data.back()))
        m_data.pop_back();
}

void CString::TrimRight(TCHAR chTarget)
{
    while (!m_data.empty() && m_data.back() == chTarget)
        m_data.pop_back();
}

void CString::TrimRight(LPCTSTR lpszTargets)
{
    while (!m_data.empty() && InSet(m_data.back(), lpszTargets))
        m_data.pop_back();
}

void CString::TrimLeft()
{
    // The characters are counted first and erased in one go, so the rest of the string is moved
    // only once.
    size_t n = 0;
    while (n < m_data.size() && std::isspace((unsigned char)m_data[n]))
        ++n;
    m_data.erase(0, n);
}

void CString::TrimLeft(TCHAR chTarget)
{
    size_t n = 0;
    while (n < m_data.size() && m_data[n] == chTarget)
        ++n;
    m_data.erase(0, n);
}

void CString::TrimLeft(LPCTSTR lpszTargets)
{
    size_t n = 0;
    while (n < m_data.size() && InSet(m_data[n], lpszTargets))
        ++n;
    m_data.erase(0, n);
}

int CString::Replace(TCHAR chOld, TCHAR chNew)
{
    int count = 0;
    for (char& c : m_data) {
        if (c == chOld) {
            c = chNew;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCTSTR lpszOld, LPCTSTR lpszNew)
{
    size_t oldLen = lpszOld != NULL ? std::strlen(lpszOld) : 0;
    // An empty search text would match at every position, so it replaces nothing.
    if (oldLen == 0)
        return 0;
    // A NULL replacement deletes each match.
    std::string replacement = lpszNew != NULL ? lpszNew : "";
    int count = 0;
    // The search goes on behind the inserted text, so a replacement that contains the old text is
    // not replaced again. Replacing "a" by "aa" in "aba" gives "aabaa" and a count of 2.
    for (size_t pos = m_data.find(lpszOld, 0, oldLen); pos != std::string::npos;
         pos = m_data.find(lpszOld, pos + replacement.size(), oldLen)) {
        m_data.replace(pos, oldLen, replacement);
        ++count;
    }
    return count;
}

int CString::Remove(TCHAR chRemove)
{
    size_t before = m_data.size();
    // std::remove moves the kept characters to the front and returns their new end; erase then
    // cuts off the leftover tail.
    m_data.erase(std::remove(m_data.begin(), m_data.end(), chRemove), m_data.end());
    return (int)(before - m_data.size());
}

int CString::Insert(int nIndex, TCHAR ch)
{
    // A negative index inserts at the front, and one beyond the end appends.
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_data.insert((size_t)nIndex, 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCTSTR pstr)
{
    nIndex = std::clamp(nIndex, 0, GetLength());
    if (pstr != NULL)
        m_data.insert((size_t)nIndex, pstr);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    // Only the start is moved to 0; nCount is not reduced, so Delete(-2, 3) removes the first
    // three characters.
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex < GetLength() && nCount > 0)
        m_data.erase((size_t)nIndex, (size_t)(std::min)(nCount, GetLength() - nIndex));
    return GetLength();
}

int CString::Find(TCHAR ch) const
{
    return Find(ch, 0);
}

int CString::Find(TCHAR ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    size_t pos = m_data.find(ch, (size_t)nStart);
    return pos == std::string::npos ? -1 : (int)pos;
}

int CString::Find(LPCTSTR lpszSub) const
{
    return Find(lpszSub, 0);
}

int CString::Find(LPCTSTR lpszSub, int nStart) const
{
    // A start equal to the length is accepted here, unlike in the character search, because an
    // empty substring can be found there: Find("", 5) on "hello" returns 5.
    if (lpszSub == NULL || nStart < 0 || nStart > GetLength())
        return -1;
    size_t pos = m_data.find(lpszSub, (size_t)nStart);
    return pos == std::string::npos ? -1 : (int)pos;
}

int CString::ReverseFind(TCHAR ch) const
{
    size_t pos = m_data.rfind(ch);
    return pos == std::string::npos ? -1 : (int)pos;
}

int CString::FindOneOf(LPCTSTR lpszCharSet) const
{
    size_t pos = m_data.find_first_of(lpszCharSet);
    return pos == std::string::npos ? -1 : (int)pos;
}

void CString::Format(LPCTSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

void CString::Format(UINT nFormatID, ...)
{
    CString format;
    // If the resource is missing, the format stays empty and so does the result.
    format.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCTSTR lpszFormat, va_list argList)
{
    va_list measure;
    // The text is formatted twice, once to measure it and once to write it. vsnprintf uses up its
    // argument list, so the measuring pass works on a copy.
    va_copy(measure, argList);
    int length = std::vsnprintf(NULL, 0, lpszFormat, measure);
    va_end(measure);
    if (length < 0) {
        Empty();
        return;
    }
    // The extra byte takes the terminator and is cut off again below. Because the result is built
    // apart from m_data, the arguments may point into this very string, as in s.Format("%s!",
    // (LPCTSTR)s).
    std::string result((size_t)length + 1, '\0');
    std::vsnprintf(&result[0], result.size(), lpszFormat, argList);
    result.resize((size_t)length);
    m_data.swap(result);
}

BOOL CString::LoadString(UINT nID)
{
    // Loading into a separate string keeps the present content when the id is not found.
    CString loaded;
    if (!AfxLoadStringResource(nID, loaded))
        return FALSE;
    *this = std::move(loaded);
    return TRUE;
}

LPTSTR CString::GetBuffer(int nMinBufLength)
{
    // One more byte than asked, so that a caller that writes a terminator
    // after nMinBufLength characters stays inside the buffer.
    size_t wanted = (size_t)(nMinBufLength > 0 ? nMinBufLength : 0);
    // Until ReleaseBuffer is called, GetLength counts the added zeros: "hi" after GetBuffer(10)
    // has length 11. A string that is already longer is not cut.
    if (m_data.size() < wanted + 1)
        m_data.resize(wanted + 1, '\0');
    return &m_data[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = (int)std::strlen(m_data.c_str());
    // The length can only shrink here; a value above the present size is cut to it.
    m_data.resize((size_t)(std::min)(nNewLength, (int)m_data.size()));
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    GetBuffer(nNewLength);
    // Drops the spare byte, so the length is exactly nNewLength at once and ReleaseBuffer is not
    // needed to set it.
    m_data.resize((size_t)(nNewLength > 0 ? nNewLength : 0));
    return &m_data[0];
}

void CString::FreeExtra()
{
    m_data.shrink_to_fit();
}

LPTSTR CString::LockBuffer()
{
    // No lock is counted or recorded, which is why UnlockBuffer has nothing to undo.
    return &m_data[0];
}

void CString::UnlockBuffer()
{
}

bool operator==(const CString& s1, const CString& s2) { return s1.Compare(s2) == 0; }
bool operator==(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) == 0; }
bool operator==(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
bool operator!=(const CString& s1, const CString& s2) { return s1.Compare(s2) != 0; }
bool operator!=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) != 0; }
bool operator!=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
bool operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
bool operator<(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) < 0; }
// With the C string on the left the operands are swapped for Compare, so the sign test is
// reversed: s1 < s2 is asked as s2 > s1.
bool operator<(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) > 0; }
bool operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
bool operator>(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) > 0; }
bool operator>(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) < 0; }
bool operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
bool operator<=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) <= 0; }
bool operator<=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) >= 0; }
bool operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }
bool operator>=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) >= 0; }
bool operator>=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) <= 0; }
