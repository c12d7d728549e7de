// Writing a document without putting the one on disk at risk: the new
// files are written under names of their own in the target's folder (a main
// file and, for containers with page files, its page files named from it),
// and only when all of them are written do they take the target's names.
// A failed or cancelled write removes only the files it made.
#pragma once

#include "Framework.h"
#include "StringArray.h"

class CFileFilter;

class CSafeSave
{
public:
    // The filter says how page files are named from a main name.
    CSafeSave(LPCTSTR lpszTarget, const CFileFilter* pFilter);
    ~CSafeSave();

    // A main name in the target's folder, with the target's extension, such
    // that neither it nor the names of its first nPages page files exist.
    const CString& ChooseTempName(int nPages);
    const CString& GetTempName() const { return m_strTemp; }
    const CString& GetTarget() const { return m_strTarget; }

    // The written files take the target's names: the page files first,
    // the main file last; page files of the old document beyond the new
    // page count (nOldPages of them in all) are removed after.
    void Commit(int nPages, int nOldPages);
    // Removes the temporary files that exist (nothing else).
    void Discard();

    // Moves a file over another in one step.
    static void ReplaceFile(LPCTSTR lpszFrom, LPCTSTR lpszTo);
    static BOOL FileExists(LPCTSTR lpszName);
    static BOOL IsReadOnly(LPCTSTR lpszName);

private:
    CString PartName(const CString& main, int index) const;

    CString m_strTarget;
    CString m_strTemp;
    const CFileFilter* m_pFilter;
    int m_nPages;
    BOOL m_bDone;
};
