/*
 * Supplies the defaults of a container with one page and one format: page calls succeed without
 * doing anything, annotations are refused. Open opens the embedded disk file and hands it to the
 * virtual four-argument Attach, where a subclass can examine the content and refuse it.
 */
#include "FileFilter.h"

IMPLEMENT_DYNCREATE(CFileFilter, CFilter)

BOOL CFileFilter::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    return OpenAndAttach(lpszFileName, nOpenFlags, pError, [&] {
        // FALSE because m_embeddedFile is a member and must not be deleted.
        return Attach(&m_embeddedFile, lpszFileName, nOpenFlags, FALSE);
    });
}

CString CFileFilter::FilterStringPart(const CString& text, int n)
{
    // Each turn cuts one part off the front. Once no newline is left, rest is emptied, so later
    // parts come out empty: "a\nb" gives "b" for n = 1 and "" for n = 2.
    CString rest = text, part;
    for (int i = 0; i <= n; ++i) {
        int newline = rest.Find('\n');
        if (newline < 0) {
            part = rest;
            rest.Empty();
        } else {
            part = rest.Left(newline);
            rest = rest.Mid(newline + 1);
        }
    }
    return part;
}

CString CFileFilter::GetFilterString(int) const
{
    return CString();
}

BOOL CFileFilter::HasCapability(int) const
{
    return FALSE;
}

BOOL CFileFilter::Attach(CFile* pFile, LPCTSTR, UINT nOpenFlags, BOOL bAutoDelete)
{
    return CFilter::Attach(pFile, nOpenFlags, bAutoDelete);
}

int CFileFilter::GetDocumentWord() const
{
    return -1;
}

int CFileFilter::GetPageCount() const
{
    return 1;
}

int CFileFilter::GetFormatCount() const
{
    return 1;
}

CFormat* CFileFilter::GetFormat(int) const
{
    return NULL;
}

int CFileFilter::AddFormat(CFormat*)
{
    return -1;
}

BOOL CFileFilter::OpenPage(int, UINT, CFileException*)
{
    return TRUE;
}

void CFileFilter::ClosePage()
{
}

BOOL CFileFilter::OpenPageData(int, UINT, CFileException*)
{
    return TRUE;
}

void CFileFilter::ClosePageData()
{
}

BOOL CFileFilter::OpenAnnotations(UINT, CFileException*)
{
    return FALSE;
}

void CFileFilter::CloseAnnotations()
{
}

void CFileFilter::Remove(LPCTSTR lpszFileName)
{
    CFile::Remove(lpszFileName);
}

CString CFileFilter::GetPartFileName(const CString&, int) const
{
    return CString();
}
