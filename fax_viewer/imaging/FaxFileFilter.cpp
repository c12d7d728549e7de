/*
 * Reads and writes a fax document made of a main chunk file and one chunk file per page. Attach
 * loads the document record into m_info and sets other top-level chunks aside in memory. Edits
 * change only members, and Detach rewrites the main file from them. OpenPage leaves m_pageChunks
 * standing inside the page's data list, from where OpenPageData or OpenAnnotations enters one
 * chunk and attaches the base filter to it, so that reads and writes on this object reach that
 * chunk. Closing runs the other way, from stream to page to document.
 */
#include "FaxFileFilter.h"

#include "ByteOrder.h"
#include "ByteReader.h"
#include "Fax1DFormat.h"
#include "Fax2DFormat.h"
#include "FaxT6Format.h"

#include <vector>

IMPLEMENT_DYNCREATE(CFaxFileFilter, CFileFilter)

namespace {

// In field order: no pages, 1728 wide, 204 by 196 dpi, reserved 0, one-dimensional pages. These
// values hold for a new document and for the fields a short stored record leaves out.
const FaxDocInfo kDefaultInfo = {0, 1728, 204, 196, 0, CFaxFileFilter::maskOneDim};

// The format class table: mask bit and descriptor class.
struct FormatClass {
    WORD mask;
    CRuntimeClass* pClass;
};
// The zero mask ends the table and stops the loop in BuildFormats. The row order sets the format
// indexes that callers see.
const FormatClass* FormatClasses()
{
    static const FormatClass table[] = {
        {CFaxFileFilter::maskOneDim, RUNTIME_CLASS(CFax1DFormat)},
        {CFaxFileFilter::maskTwoDim, RUNTIME_CLASS(CFax2DFormat)},
        {0, NULL},
    };
    return table;
}

// Writes field by field rather than copying the struct, so the stored bytes are little-endian
// whatever the host. The order must match InfoFromBytes; p needs room for 12 bytes.
void InfoToBytes(const FaxDocInfo& info, BYTE* p)
{
    const WORD fields[6] = {info.wPages, info.wWidth, info.wXDpi,
                            info.wYDpi, info.wReserved, info.wFormats};
    for (int i = 0; i < 6; ++i)
        WriteLE16(p + 2 * i, fields[i]);
}

// The array reference makes the compiler reject a buffer that isn't exactly the size of the
// record, so the six reads stay inside it.
void InfoFromBytes(FaxDocInfo& info, const BYTE (&bytes)[sizeof(FaxDocInfo)])
{
    WORD* fields[6] = {&info.wPages, &info.wWidth, &info.wXDpi,
                       &info.wYDpi, &info.wReserved, &info.wFormats};
    CByteReader in(bytes, sizeof bytes);
    for (WORD* field : fields)
        *field = in.ReadU16();
}

void WriteWord(CFile& file, WORD value)
{
    BYTE bytes[2];
    WriteLE16(bytes, value);
    file.Write(bytes, sizeof bytes);
}

// Index of the dot that starts the extension of the path's last component,
// or -1.
int ExtensionDot(const CString& path)
{
    // The last dot may belong to a folder: in "C:\a.b\fax" it stands before "b", the scan then
    // meets a backslash, and the result is -1.
    int dot = path.ReverseFind('.');
    for (int i = dot + 1; dot >= 0 && i < path.GetLength(); ++i) {
        TCHAR ch = path[i];
        if (ch == '\\' || ch == '/' || ch == ':')
            return -1;
    }
    return dot;
}

}  // namespace

CFaxFileFilter::CFaxFileFilter()
    : m_bDocChanged(FALSE), m_bPageChanged(FALSE), m_bPageDataOpen(FALSE),
      m_bAnnotationsOpen(FALSE), m_bInDataList(FALSE), m_wDocWord(0), m_dwKeptSize(0),
      m_hKept(NULL), m_info(kDefaultInfo), m_wPageLines(0)
{
}

// The body only frees memory. A changed document record is written by Detach, not here.
CFaxFileFilter::~CFaxFileFilter()
{
    DeleteFormats();
    if (m_hKept != NULL)
        GlobalFree(m_hKept);
}

CString CFaxFileFilter::GetFilterString(int n) const
{
    CString text;
    text.LoadString(kFilterStringId);
    return FilterStringPart(text, n);
}

BOOL CFaxFileFilter::HasCapability(int n) const
{
    return n >= capOpen && n <= capReserved;
}

CString CFaxFileFilter::PageFileName(const CString& mainFile, int index)
{
    int dot = ExtensionDot(mainFile);
    CString number;
    // Three digits are a minimum, not a limit: index 0 gives ".001", index 999 gives ".1000".
    number.Format(".%03d", index + 1);
    return (dot >= 0 ? mainFile.Left(dot) : mainFile) + number;
}

// --- attach and the main file ---------------------------------------------

BOOL CFaxFileFilter::Attach(CFile* pFile, LPCTSTR lpszFileName, UINT nOpenFlags, BOOL)
{
    m_strFileName = lpszFileName != NULL ? lpszFileName : "";
    m_info.wPages = 0;
    // The main file goes under m_docChunks, not under the base filter, which stays free to serve
    // as the stream of a page chunk.
    if (!m_docChunks.Attach(pFile, nOpenFlags, FALSE))
        return FALSE;
    BOOL accepted;
    // A new file has no content to judge, so its extension decides, compared without regard to
    // case. An existing file is accepted by its content instead.
    if (nOpenFlags & CFile::modeCreate) {
        int dot = ExtensionDot(m_strFileName);
        CString extension = dot >= 0 ? m_strFileName.Mid(dot) : CString();
        accepted = extension.CompareNoCase(FilterStringPart(GetFilterString(3), 0)) == 0;
    } else {
        try {
            accepted = ReadMainFile();
        } catch (CException*) {
            m_docChunks.Detach();
            throw;
        }
    }
    if (accepted)
        BuildFormats();
    else
        m_docChunks.Detach();
    return accepted;
}

BOOL CFaxFileFilter::ReadMainFile()
{
    // Collects the chunks this class doesn't interpret. WriteMainFile rewrites the file from the
    // start, so whatever isn't gathered here would be lost on the first save.
    CSharedFile memory(GMEM_MOVEABLE, kCopyBlock);
    CHeaderChunkFilter keep;
    keep.Attach(&memory, CFile::modeCreate | CFile::modeReadWrite, FALSE);
    BOOL accepted = FALSE;
    DWORD id, size;
    while (m_docChunks.Descend(&id, &size)) {
        if (id == chunkDocument) {
            DWORD subId, subSize;
            while (m_docChunks.Descend(&subId, &subSize)) {
                if (subId == chunkDocInfo) {
                    BYTE bytes[sizeof(FaxDocInfo)];
                    // Filling the buffer with the current values first lets a short record replace
                    // just its leading fields. A 4-byte record sets wPages and wWidth and leaves
                    // resolution and format mask as they were.
                    InfoToBytes(m_info, bytes);
                    UINT want = subSize < sizeof bytes ? UINT(subSize) : UINT(sizeof bytes);
                    if (m_docChunks.Read(bytes, want) == want) {
                        InfoFromBytes(m_info, bytes);
                        accepted = TRUE;
                    }
                } else if (subId == chunkDocumentWord) {
                    BYTE bytes[2];
                    if (m_docChunks.Read(bytes, 2) == 2)
                        m_wDocWord = CByteReader(bytes, sizeof bytes).ReadU16();
                } else if ((subId == chunkText1 || subId == chunkText2) && subSize > 0) {
                    // The size fits in the file: the chunk reader checked it.
                    std::vector<char> text(subSize);
                    UINT got = m_docChunks.Read(text.data(), UINT(subSize));
                    (subId == chunkText1 ? m_strText1 : m_strText2) = CString(text.data(), int(got));
                }
                m_docChunks.Ascend();
            }
        } else {
            KeepChunk(keep, id, size);
        }
        m_docChunks.Ascend();
    }
    keep.Detach();
    // The previous block is released only after the new one is complete. Detach then hands the
    // global handle to this object, which must free it. The length is kept separately because the
    // block grows in steps and can be larger than its data.
    if (m_hKept != NULL)
        GlobalFree(m_hKept);
    m_dwKeptSize = memory.GetLength();
    m_hKept = memory.Detach();
    return accepted;
}

void CFaxFileFilter::KeepChunk(CChunkFilter& keep, DWORD id, DWORD size)
{
    keep.CreateChunk(id, size);
    CopyChunkData(m_docChunks, keep, size);
    keep.Ascend();
}

void CFaxFileFilter::CopyChunkData(CFile& from, CFile& to, DWORD size)
{
    BYTE block[kCopyBlock];
    // Counts down by what was really read, so short reads are fine: 1300 bytes normally go as 512,
    // 512 and 276. A read of 0 with bytes still due throws, since the loop could otherwise never
    // end.
    while (size > 0) {
        UINT want = size < sizeof block ? UINT(size) : UINT(sizeof block);
        UINT got = from.Read(block, want);
        if (got == 0)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        to.Write(block, got);
        size -= got;
    }
}

// Writes the document chunk with its sub-chunks, then the kept chunks. ReadMainFile picks
// sub-chunks by id, so their order here doesn't matter to it.
void CFaxFileFilter::WriteMainFile()
{
    m_docChunks.Seek(0, CFile::begin);
    m_docChunks.CreateChunk(chunkDocument, 0);
    m_docChunks.CreateChunk(chunkDocumentWord, 0);
    WriteWord(m_docChunks, m_wDocWord);
    m_docChunks.Ascend();
    m_docChunks.CreateChunk(chunkDocInfo, 0);
    BYTE info[sizeof(FaxDocInfo)];
    InfoToBytes(m_info, info);
    m_docChunks.Write(info, sizeof info);
    m_docChunks.Ascend();
    const CString* texts[2] = {&m_strText1, &m_strText2};
    const DWORD ids[2] = {chunkText1, chunkText2};
    for (int i = 0; i < 2; ++i) {
        // An empty text gets no chunk at all; on reading, a missing chunk leaves the string
        // untouched.
        if (texts[i]->IsEmpty())
            continue;
        m_docChunks.CreateChunk(ids[i], DWORD(texts[i]->GetLength()));
        m_docChunks.Write(LPCTSTR(*texts[i]), UINT(texts[i]->GetLength()));
        m_docChunks.Ascend();
    }
    m_docChunks.Ascend();
    WriteKeptChunks();
}

void CFaxFileFilter::WriteKeptChunks()
{
    if (m_hKept == NULL)
        return;
    // The block was allocated as moveable, so its address is valid only while locked. Both the
    // normal and the exception path detach the memory file before unlocking, and the block stays
    // owned for a later save.
    BYTE* block = static_cast<BYTE*>(GlobalLock(m_hKept));
    if (block == NULL)
        AfxThrowMemoryException();
    CMemFile memory(block, UINT(m_dwKeptSize));
    try {
        CHeaderChunkFilter kept;
        if (kept.Attach(&memory, CFile::modeRead, FALSE)) {
            DWORD id, size;
            while (kept.Descend(&id, &size)) {
                m_docChunks.CreateChunk(id, size);
                CopyChunkData(kept, m_docChunks, size);
                m_docChunks.Ascend();
                kept.Ascend();
            }
            kept.Detach();
        }
    } catch (CException*) {
        memory.Detach();
        GlobalUnlock(m_hKept);
        throw;
    }
    memory.Detach();
    GlobalUnlock(m_hKept);
}

CFile* CFaxFileFilter::Detach()
{
    // The page is closed first, while the document is still attached. The main file is rewritten
    // only if something changed and it was opened for writing, so a document opened for reading is
    // left as it is.
    ClosePage();
    if (m_docChunks.IsOpen() && m_bDocChanged && m_docChunks.IsWriting())
        WriteMainFile();
    DeleteFormats();
    m_bDocChanged = FALSE;
    CFilter::Detach();
    return m_docChunks.Detach();
}

int CFaxFileFilter::GetDocumentWord() const
{
    return m_wDocWord;
}

int CFaxFileFilter::GetPageCount() const
{
    return m_info.wPages;
}

// --- formats --------------------------------------------------------------

void CFaxFileFilter::DeleteFormats()
{
    for (int i = 0; i < m_formats.GetSize(); ++i)
        delete m_formats[i];
    m_formats.RemoveAll();
}

// Creates one format object per mask bit set in the record; m_formats owns them. The index counts
// only the formats present: with mask 3 the two-dimensional format is index 1, with mask 2 it is
// index 0. Pointers from GetFormat become invalid when the list is rebuilt or deleted, as OpenPage
// and Detach do.
void CFaxFileFilter::BuildFormats()
{
    DeleteFormats();
    // The line count belongs to a page, so without an open page the formats get a height of 0.
    int lines = m_pageChunks.IsOpen() ? m_wPageLines : 0;
    for (const FormatClass* f = FormatClasses(); f->mask != 0; ++f) {
        if (!(m_info.wFormats & f->mask))
            continue;
        CFormat* pFormat = static_cast<CFormat*>(f->pClass->CreateObject());
        pFormat->SetResolution(m_info.wXDpi, m_info.wYDpi);
        pFormat->SetPageSize(m_info.wWidth, lines);
        m_formats.Add(pFormat);
    }
}

int CFaxFileFilter::GetFormatCount() const
{
    return int(m_formats.GetSize());
}

CFormat* CFaxFileFilter::GetFormat(int index) const
{
    if (index < 0 || index >= m_formats.GetSize())
        return NULL;
    return static_cast<CFormat*>(m_formats[index]);
}

// Takes the width, resolution and line count from the format and stores a clone, so the caller
// keeps its own object. A format of neither kind has no mask bit and returns -1 before anything is
// changed.
int CFaxFileFilter::AddFormat(CFormat* pFormat)
{
    WORD mask = 0;
    if (pFormat->IsKindOf(RUNTIME_CLASS(CFax1DFormat)))
        mask = maskOneDim;
    else if (pFormat->IsKindOf(RUNTIME_CLASS(CFax2DFormat)))
        mask = maskTwoDim;
    else
        return -1;
    m_bDocChanged = m_bPageChanged = TRUE;
    m_info.wFormats |= mask;
    CSize dpi = pFormat->GetResolution(), size = pFormat->GetPageSize();
    m_info.wWidth = WORD(size.cx);
    m_info.wXDpi = WORD(dpi.cx);
    m_info.wYDpi = WORD(dpi.cy);
    m_wPageLines = WORD(size.cy);
    return int(m_formats.Add(pFormat->Clone()));
}

// Zero stands for "no such chunk". GetFormat returns NULL for a bad index, which becomes 0 here
// and makes OpenPageData return FALSE.
DWORD CFaxFileFilter::DataChunkId(const CFormat* pFormat)
{
    if (pFormat == NULL)
        return 0;
    if (pFormat->IsKindOf(RUNTIME_CLASS(CFax1DFormat)))
        return dataT4OneDim;
    if (pFormat->IsKindOf(RUNTIME_CLASS(CFax2DFormat)))
        return dataT4TwoDim;
    if (pFormat->IsKindOf(RUNTIME_CLASS(CFaxT6Format)))
        return dataT6;
    return 0;
}

// --- pages ----------------------------------------------------------------

BOOL CFaxFileFilter::OpenPage(int index, UINT nOpenFlags, CFileException* pError)
{
    // Clears what belonged to the previous page. The format list stays empty until BuildFormats
    // below, so it is also empty after a failed open.
    m_wPageLines = 0;
    m_bPageChanged = FALSE;
    DeleteFormats();
    if (!m_pageChunks.Open(PageFileName(m_strFileName, index), nOpenFlags, pError))
        return FALSE;
    BOOL accepted = TRUE;
    try {
        if (nOpenFlags & CFile::modeCreate)
            CreatePageHeader(index);
        else
            accepted = ReadPageHeader();
    } catch (CException*) {
        m_pageChunks.Abort();
        m_bInDataList = FALSE;
        throw;
    }
    if (!accepted) {
        m_pageChunks.Abort();
        m_bInDataList = FALSE;
        // The file itself opened without error, so pError holds no cause yet; a generic one tells
        // the caller why FALSE came back.
        if (pError != NULL) {
            pError->m_cause = CFileException::generic;
            pError->m_lOsError = -1;
        }
        return FALSE;
    }
    // Both header paths end inside the data list without ascending, and this flag records that
    // position.
    m_bInDataList = TRUE;
    BuildFormats();
    return TRUE;
}

BOOL CFaxFileFilter::ReadPageHeader()
{
    DWORD id, size;
    if (!m_pageChunks.Descend(&id, &size) || id != chunkPage)
        return FALSE;
    // Returns from inside the data list on purpose, two levels deep, because OpenPageData searches
    // from there. The loop ends at that list, so a page info chunk counts only if it comes before
    // it.
    while (m_pageChunks.Descend(&id, &size)) {
        if (id == chunkPageData)
            return TRUE;
        if (id == chunkPageInfo) {
            // Zeros stand in for missing bytes: an empty chunk gives 0 lines, and a one-byte chunk
            // holding 64 gives 64.
            BYTE bytes[2] = {0, 0};
            UINT want = size < 2 ? UINT(size) : 2;
            m_pageChunks.Read(bytes, want);
            m_wPageLines = CByteReader(bytes, sizeof bytes).ReadU16();
        }
        m_pageChunks.Ascend();
    }
    return FALSE;
}

void CFaxFileFilter::CreatePageHeader(int index)
{
    m_pageChunks.CreateChunk(chunkPage, 0);
    m_pageChunks.CreateChunk(chunkPageInfo, 2);
    // Holds the place of the line count, which isn't known yet; WritePageLineCount overwrites it
    // when the page closes.
    WriteWord(m_pageChunks, 0);
    m_pageChunks.Ascend();
    m_pageChunks.CreateChunk(chunkPageData, 0);
    // The count only grows: creating index 2 in a one-page document makes it 3, and creating index
    // 0 again leaves it at 3.
    if (index + 1 > m_info.wPages)
        m_info.wPages = WORD(index + 1);
}

// The flag makes a second call harmless. Without it, another Ascend would leave the page chunk as
// well.
void CFaxFileFilter::LeaveDataList()
{
    if (m_bInDataList) {
        m_pageChunks.Ascend();
        m_bInDataList = FALSE;
    }
}

void CFaxFileFilter::WritePageLineCount()
{
    LeaveDataList();
    m_pageChunks.Seek(0, CFile::begin);
    DWORD id, size;
    while (m_pageChunks.Descend(&id, &size)) {
        if (id == chunkPageInfo) {
            m_pageChunks.Seek(0, CFile::begin);
            BYTE bytes[2];
            WriteLE16(bytes, m_wPageLines);
            // Writes no more than the chunk already holds, so the chunks behind it are neither
            // moved nor overwritten.
            m_pageChunks.Write(bytes, size < 2 ? UINT(size) : 2);
            return;
        }
    }
}

// The streams go first because each stands in a chunk of m_pageChunks, and WritePageLineCount
// needs the position back at the data list or page level.
void CFaxFileFilter::ClosePage()
{
    CloseAnnotations();
    ClosePageData();
    if (m_pageChunks.IsOpen()) {
        if (m_bPageChanged && m_pageChunks.IsWriting())
            WritePageLineCount();
        m_pageChunks.Close();
    }
    m_bInDataList = FALSE;
    m_bPageChanged = FALSE;
}

BOOL CFaxFileFilter::OpenPageData(int format, UINT nOpenFlags, CFileException*)
{
    // OpenAnnotations leaves the data list, so page data has to be opened before annotations;
    // afterwards this fails until the page is opened again.
    if (!m_pageChunks.IsOpen() || !m_bInDataList)
        return FALSE;
    CFormat* pFormat = GetFormat(format);
    DWORD wanted = DataChunkId(pFormat);
    if (wanted == 0)
        return FALSE;
    if (nOpenFlags & CFile::modeCreate) {
        m_pageChunks.CreateChunk(wanted, 0);
        // The coded data takes its dimensions from the chosen format. They are held in members
        // here and reach the files later: the line count in ClosePage, the rest in Detach.
        CSize dpi = pFormat->GetResolution(), size = pFormat->GetPageSize();
        m_info.wWidth = WORD(size.cx);
        m_info.wXDpi = WORD(dpi.cx);
        m_info.wYDpi = WORD(dpi.cy);
        m_wPageLines = WORD(size.cy);
        m_bDocChanged = m_bPageChanged = TRUE;
    } else if (!EnterSubChunk(wanted)) {
        return FALSE;
    }
    // Names the base class because this class's own Attach takes a main file and would try to read
    // a document from it.
    CFilter::Attach(&m_pageChunks, nOpenFlags, FALSE);
    m_bPageDataOpen = TRUE;
    return TRUE;
}

// From the start of the current chunk, enters the first sub-chunk with the
// id; FALSE when there is none.
BOOL CFaxFileFilter::EnterSubChunk(DWORD wanted)
{
    m_pageChunks.Seek(0, CFile::begin);
    DWORD id;
    while (m_pageChunks.Descend(&id)) {
        if (id == wanted)
            return TRUE;
        m_pageChunks.Ascend();
    }
    return FALSE;
}

// Ends the filter's time as the stream of a page chunk and leaves that
// chunk.
void CFaxFileFilter::LeaveStreamChunk(BOOL& bOpen)
{
    if (!bOpen)
        return;
    // The base version is called on purpose: this class's Detach would close the page and save the
    // document. A clear flag makes the whole call do nothing, so ClosePage can close both streams
    // without asking which one is open.
    CFilter::Detach();
    m_pageChunks.Ascend();
    bOpen = FALSE;
}

void CFaxFileFilter::ClosePageData()
{
    LeaveStreamChunk(m_bPageDataOpen);
}

BOOL CFaxFileFilter::OpenAnnotations(UINT nOpenFlags, CFileException*)
{
    if (!m_pageChunks.IsOpen())
        return FALSE;
    // Annotations lie beside the data list in the page chunk, not inside it, so both creating and
    // searching must start one level up.
    LeaveDataList();
    if (nOpenFlags & CFile::modeCreate)
        m_pageChunks.CreateChunk(chunkAnnotations, 0);
    else if (!EnterSubChunk(chunkAnnotations))
        return FALSE;
    CFilter::Attach(&m_pageChunks, nOpenFlags, FALSE);
    m_bAnnotationsOpen = TRUE;
    return TRUE;
}

void CFaxFileFilter::CloseAnnotations()
{
    LeaveStreamChunk(m_bAnnotationsOpen);
}

// --- removing a document --------------------------------------------------

// Only files that are page chunk files are page files of a document: a
// sibling that merely has the name is not deleted.
BOOL CFaxFileFilter::IsOwnPageFile(const CString& name) const
{
    CHeaderChunkFilter page;
    BOOL isPage = FALSE;
    try {
        if (page.Open(name, CFile::modeRead | CFile::shareDenyWrite, NULL)) {
            DWORD id;
            isPage = page.Descend(&id) && id == chunkPage;
            page.Abort();
        }
    } catch (CException* e) {
        e->Delete();
        page.Abort();
    }
    return isPage;
}

// Works through a separate filter object, so a document open in this one isn't touched. Only a
// failure to open the main file is thrown to the caller; later failures are swallowed, so a page
// that can't be deleted doesn't stop the rest.
void CFaxFileFilter::Remove(LPCTSTR lpszFileName)
{
    CFaxFileFilter document;
    CFileException error;
    if (!document.Open(lpszFileName, CFile::modeRead | CFile::shareExclusive, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, lpszFileName);
    int pages = document.GetPageCount();
    CString mainFile = lpszFileName;
    for (int i = 0; i < pages; ++i) {
        CString name = PageFileName(mainFile, i);
        if (!IsOwnPageFile(name))
            continue;
        try {
            CFile::Remove(name);
        } catch (CException* e) {
            e->Delete();
        }
    }
    try {
        // The main file is held with exclusive sharing, so it must be closed before it can be
        // deleted. It goes last because its record supplied the page count.
        document.Close();
        CFile::Remove(lpszFileName);
    } catch (CException* e) {
        e->Delete();
    }
}
