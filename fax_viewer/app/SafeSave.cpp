/*
 * Saves through temporary files that replace the target at the end. The caller runs
 * ChooseTempName, writes the main and page files under that name, then calls Commit on success or
 * Discard on failure. The destructor removes nothing, so a failed save needs the Discard call.
 * Temporary and final names share a folder, which lets the replacement be a plain rename.
 */
#include "SafeSave.h"

#include "FileException.h"
#include "FileFilter.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#endif

namespace {

const int kTempTries = 0x10000;

int LastSeparator(const CString& path)
{
    int slash = path.ReverseFind('\\');
    int other = path.ReverseFind('/');
    int colon = path.ReverseFind(':');
    // Gives -1 for a bare name, so sep + 1 is 0 and the folder part comes out empty.
    return std::max(slash, std::max(other, colon));
}

// Shared by all saves in the process, so successive saves try different names.
unsigned s_nNextTemp = 0;

// What cannot be removed stays; the save's outcome does not depend on it.
void RemoveIfThere(const CString& name)
{
    if (name.IsEmpty() || !CSafeSave::FileExists(name))
        return;
    try {
        CFile::Remove(name);
    } catch (CException* e) {
        e->Delete();
    }
}

} // namespace

CSafeSave::CSafeSave(LPCTSTR lpszTarget, const CFileFilter* pFilter)
    : m_strTarget(lpszTarget), m_pFilter(pFilter), m_nPages(0), m_bDone(FALSE)
{
}

CSafeSave::~CSafeSave() = default;

BOOL CSafeSave::FileExists(LPCTSTR lpszName)
{
#ifdef _WIN32
    // A folder of that name counts as existing too.
    return ::GetFileAttributes(lpszName) != INVALID_FILE_ATTRIBUTES;
#else
    struct stat st;
    return ::stat(lpszName, &st) == 0;
#endif
}

BOOL CSafeSave::IsReadOnly(LPCTSTR lpszName)
{
#ifdef _WIN32
    DWORD attributes = ::GetFileAttributes(lpszName);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
#else
    struct stat st;
    // Read-only means that nobody has write permission; a missing file is not read-only, so a new
    // target passes.
    return ::stat(lpszName, &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
#endif
}

void CSafeSave::ReplaceFile(LPCTSTR lpszFrom, LPCTSTR lpszTo)
{
#ifdef _WIN32
    if (!::MoveFileEx(lpszFrom, lpszTo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        CFileException::ThrowOsError((LONG)::GetLastError(), lpszTo);
#else
    if (std::rename(lpszFrom, lpszTo) != 0)
        CFileException::ThrowErrno(errno, lpszTo);
#endif
}

CString CSafeSave::PartName(const CString& main, int index) const
{
    // An empty result means there is no page file, and callers skip it.
    return m_pFilter != NULL ? m_pFilter->GetPartFileName(main, index) : CString();
}

const CString& CSafeSave::ChooseTempName(int nPages)
{
    int sep = LastSeparator(m_strTarget);
    CString folder = m_strTarget.Left(sep + 1);
    CString name = m_strTarget.Mid(sep + 1);
    // The dot is sought in the name alone, so one in a folder name is not taken for an extension.
    int dot = name.ReverseFind('.');
    CString extension = dot >= 0 ? name.Mid(dot) : CString();
    m_nPages = nPages;
    for (int tries = 0; tries < kTempTries; ++tries) {
        CString candidate;
        // The counter is cut to 20 bits to fit five hex digits: the first name is ~fv00000 plus
        // the extension.
        candidate.Format("%s~fv%05X%s", (LPCTSTR)folder, (s_nNextTemp++) & 0xFFFFF, (LPCTSTR)extension);
        BOOL taken = FileExists(candidate);
        for (int i = 0; i < nPages && !taken; ++i) {
            CString part = PartName(candidate, i);
            taken = !part.IsEmpty() && FileExists(part);
        }
        if (!taken) {
            m_strTemp = candidate;
            return m_strTemp;
        }
    }
    AfxThrowFileException(CFileException::tooManyOpenFiles, -1, m_strTarget);
}

void CSafeSave::Commit(int nPages, int nOldPages)
{
    // A read-only file stays as it is; nothing is moved before all is checked.
    for (int i = -1; i < nPages; ++i) {
        // Index -1 stands for the main file. The check is needed because a rename can replace a
        // read-only file on POSIX systems.
        CString name = i < 0 ? m_strTarget : PartName(m_strTarget, i);
        if (!name.IsEmpty() && IsReadOnly(name))
            AfxThrowFileException(CFileException::accessDenied, -1, name);
    }
    for (int i = 0; i < nPages; ++i) {
        CString part = PartName(m_strTemp, i);
        if (!part.IsEmpty())
            ReplaceFile(part, PartName(m_strTarget, i));
    }
    // If a move throws, m_bDone stays FALSE and Discard can still remove the temporary files that
    // are left.
    ReplaceFile(m_strTemp, m_strTarget);
    m_bDone = TRUE;
    // Going from five pages to two removes page files 2, 3 and 4.
    for (int i = nPages; i < nOldPages; ++i)
        RemoveIfThere(PartName(m_strTarget, i));
}

void CSafeSave::Discard()
{
    if (m_bDone || m_strTemp.IsEmpty())
        return;
    // Page files this run may have begun beyond the count it was given.
    for (int i = 0;; ++i) {
        CString part = PartName(m_strTemp, i);
        // Below m_nPages a gap is passed over; from there on the first missing file ends the
        // search. With a count of 3 and files 0 to 3 present, all four go and the loop stops at 4.
        if (part.IsEmpty() || (i >= m_nPages && !FileExists(part)))
            break;
        RemoveIfThere(part);
    }
    RemoveIfThere(m_strTemp);
    m_bDone = TRUE;
}
