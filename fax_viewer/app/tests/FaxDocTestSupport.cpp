/*
 * Lets document tests run unattended on MFC: message boxes and file dialogs are answered from
 * queues the test fills beforehand, and what the code asked is recorded for checking afterwards. A
 * document with its own embedded view records update hints and can be made to fail partway through
 * transcoding. Independent readers turn BMP files, PCX files and live fax pages into the same
 * one-byte-per-pixel form, 1 for black, so results can be compared directly. MFC and OLE start in
 * a global environment, before any test body runs.
 */
#include "FaxDocTestSupport.h"

#include "DataFilter.h"
#include "FaxFileFilter.h"
#include "FaxDocHint.h"
#include "FaxPage.h"
#include "Format.h"
#include "ObjectHint.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// MFC needs an application object to exist before AfxWinInit runs, hence file scope.
CDocTestApp theApp;
std::string g_startFolder;

class DocEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        AfxWinInit(::GetModuleHandle(NULL), NULL, (LPTSTR) "", SW_SHOWNORMAL);
        ::OleInitialize(NULL);
        char folder[MAX_PATH];
        ::GetCurrentDirectory(MAX_PATH, folder);
        // Captured before the tests start, so later changes of current directory don't affect it.
        g_startFolder = folder;
    }
    void TearDown() override { ::OleUninitialize(); }
};
// googletest takes ownership of the environment and deletes it, so nothing here may.
testing::Environment* const environment = testing::AddGlobalTestEnvironment(new DocEnvironment);

// Little-endian read: bytes 34 12 (hex) give 0x1234. The caller must ensure that at + 1 is inside
// the string.
unsigned U16(const std::string& s, size_t at)
{
    return uint8_t(s[at]) | (uint8_t(s[at + 1]) << 8);
}

unsigned long U32(const std::string& s, size_t at)
{
    return U16(s, at) | ((unsigned long)U16(s, at + 2) << 16);
}


} // namespace

std::string StartFolder()
{
    return g_startFolder;
}

CDocTestApp& DocApp()
{
    return theApp;
}

int CDocTestApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    boxes.push_back({lpszPrompt, nType});
    // With no scripted answer, a plain OK box gets IDOK and other button sets get IDYES, so no
    // test blocks on a real box.
    if (answers.empty())
        return (nType & 0xF) == MB_OK ? IDOK : IDYES;
    int answer = answers.front();
    answers.pop_front();
    return answer;
}

BOOL CScriptedRunner::RunFileDialog(CFileDialog*, OPENFILENAME* pOfn, BOOL)
{
    ++calls;
    filter.clear();
    // The filter is a run of NUL-terminated strings closed by an empty one; stepping by length + 1
    // lands on the next, so descriptions and patterns alternate in the list.
    for (LPCTSTR p = pOfn->lpstrFilter; p != NULL && *p != 0; p += lstrlen(p) + 1)
        filter.push_back(p);
    filterIndex = int(pOfn->nFilterIndex);
    initialDir = pOfn->lpstrInitialDir != NULL ? pOfn->lpstrInitialDir : "";
    file = pOfn->lpstrFile;
    title = pOfn->lpstrTitle != NULL ? pOfn->lpstrTitle : "";
    defExt = pOfn->lpstrDefExt != NULL ? pOfn->lpstrDefExt : "";
    flags = pOfn->Flags;
    if (answers.empty())
        return FALSE;
    DialogAnswer answer = answers.front();
    answers.pop_front();
    // A cancelled answer has already left the queue, so the next dialog gets the following one.
    if (!answer.ok)
        return FALSE;
    lstrcpyn(pOfn->lpstrFile, answer.name.c_str(), int(pOfn->nMaxFile));
    pOfn->nFilterIndex = DWORD(answer.type);
    return TRUE;
}

void CRecordingView::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    // A null or unrelated hint object fails both casts and leaves these zeros in place.
    HintRecord record{lHint, 0, 0, 0};
    if (CFaxDocHint* pDocHint = dynamic_cast<CFaxDocHint*>(pHint)) {
        record.target = pDocHint->m_nTarget;
        record.source = pDocHint->m_nSource;
    } else if (CObjectHint* pObjectHint = dynamic_cast<CObjectHint*>(pHint)) {
        record.index = pObjectHint->m_nIndex;
    }
    hints.push_back(record);
}

std::vector<LPARAM> CRecordingView::Codes() const
{
    std::vector<LPARAM> codes;
    for (const HintRecord& h : hints)
        codes.push_back(h.hint);
    return codes;
}

CTestFaxDoc::CTestFaxDoc()
{
    // The document is owned by the test; with auto-delete on, removing its last view would make
    // MFC delete it.
    m_bAutoDelete = FALSE;
    AddView(&view);
}

CTestFaxDoc::~CTestFaxDoc()
{
    // The view is a member and dies before the base class does, so it must leave the view list
    // first.
    RemoveView(&view);
    DeleteContents();
}

void CTestFaxDoc::TranscodePageData(CFile* pDest, CFormat* pDestFormat, CFile* pSource, CFormat* pSourceFormat,
                                    CProgressDlg* pProgress)
{
    // failAfter counts the calls let through: at 2, two pages transcode and the third writes 12
    // bytes, then calls failure(). It stays at 0 afterwards, so later calls fail too; a negative
    // value disables this.
    if (failAfter == 0 && failure) {
        pDest->Write("partial data", 12);
        failure();
    }
    if (failAfter > 0)
        --failAfter;
    CFaxDoc::TranscodePageData(pDest, pDestFormat, pSource, pSourceFormat, pProgress);
}

// --- readers of the tests' own ------------------------------------------------

bool ParseBmp(const std::string& file, PageImage& page, CSize* pDpm)
{
    if (file.size() < 62 || file.substr(0, 2) != "BM" || U32(file, 14) != 40 || U16(file, 28) != 1)
        return false;
    int width = int(U32(file, 18)), height = int(U32(file, 22));
    size_t offset = U32(file, 10);
    // Rows are padded to four bytes: width 33 gives 64 / 32 * 4 = 8.
    int stride = (width + 31) / 32 * 4;
    if (width <= 0 || height <= 0 || offset + size_t(stride) * height > file.size())
        return false;
    bool blackOne = uint8_t(file[54 + 4]) < 128;   // colour 1 is dark
    page.width = width;
    page.rows.assign(height, std::vector<uint8_t>(width));
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so y = 0 reads the last one; negative heights were rejected
        // above.
        size_t row = offset + size_t(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the top bit: x = 10 is byte 1, shifted right by 5.
            int bit = (uint8_t(file[row + x / 8]) >> (7 - x % 8)) & 1;
            page.rows[y][x] = uint8_t(bit == (blackOne ? 1 : 0));
        }
    }
    if (pDpm != nullptr)
        *pDpm = CSize(long(U32(file, 38)), long(U32(file, 42)));
    return true;
}

bool ParsePcx(const std::string& file, PageImage& page)
{
    if (file.size() < 128 || file[0] != 10 || file[2] != 1 || file[3] != 1)
        return false;
    // Corner coordinates are inclusive, so 0 to 1727 means 1728 pixels.
    int width = int(U16(file, 8)) - int(U16(file, 4)) + 1;
    int height = int(U16(file, 10)) - int(U16(file, 6)) + 1;
    int stride = int(U16(file, 66));
    std::vector<uint8_t> bytes;
    for (size_t i = 128; i < file.size() && bytes.size() < size_t(stride) * height; ++i) {
        uint8_t b = uint8_t(file[i]);
        // Two set top bits mark a run: C5 FF (hex) expands to five FF bytes. Other bytes stand for
        // themselves.
        if ((b & 0xC0) == 0xC0 && i + 1 < file.size())
            bytes.insert(bytes.end(), b & 0x3F, uint8_t(file[++i]));
        else
            bytes.push_back(b);
    }
    if (width <= 0 || height <= 0 || bytes.size() < size_t(stride) * height)
        return false;
    bool blackOne = uint8_t(file[16 + 3]) < 128;   // colour 1 dark
    page.width = width;
    page.rows.assign(height, std::vector<uint8_t>(width));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int bit = (bytes[size_t(y) * stride + x / 8] >> (7 - x % 8)) & 1;
            page.rows[y][x] = uint8_t(bit == (blackOne ? 1 : 0));
        }
    return true;
}

PageImage PagePixels(CFaxPage* pPage)
{
    PageImage page;
    std::unique_ptr<CDataFilter> codec(pPage->OpenImage(0));
    if (!codec)
        return page;
    CFormat* pFormat = pPage->GetFormat(0);
    page.width = int(pFormat->GetPageSize().cx);
    codec->BeginRead();
    while (codec->ReadLine()) {
        std::vector<uint8_t> row(page.width, 0);
        // Each colour holds from its position up to the next, so the last position only ends a run
        // and n entries make n - 1 runs.
        for (int k = 0; k + 1 < codec->m_nCount; ++k) {
            bool black = (pFormat->GetColor(codec->m_pColor[k]) & 0xFF) < 128;
            for (int x = codec->m_pPos[k]; x < codec->m_pPos[k + 1] && x < page.width; ++x)
                row[x] = black ? 1 : 0;
        }
        page.rows.push_back(row);
    }
    codec->EndRead();
    codec->Detach();
    return page;
}

std::vector<std::pair<std::string, std::string>> FolderContents(const std::string& dir)
{
    std::vector<std::pair<std::string, std::string>> files;
    WIN32_FIND_DATA found;
    HANDLE h = ::FindFirstFile((dir + "\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.push_back({found.cFileName, ReadFileBytes(dir + "\\" + found.cFileName)});
    } while (::FindNextFile(h, &found));
    ::FindClose(h);
    // Directory enumeration order is not guaranteed; sorting makes two listings comparable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string WinTempDir(const char* tag)
{
    char base[MAX_PATH];
    ::GetTempPath(MAX_PATH, base);
    static int counter = 0;
    // GetTempPath ends in a backslash, so none is added. Process id and counter keep folders of
    // parallel processes and repeated calls apart.
    std::string dir = std::string(base) + "faxdoc_" + tag + "_" + std::to_string(::GetCurrentProcessId()) + "_" +
                      std::to_string(++counter);
    ::CreateDirectory(dir.c_str(), NULL);
    return dir;
}

void RemoveWinTree(const std::string& dir)
{
    // Read-only files can't be deleted until the attribute is cleared, and RemoveDirectory needs
    // an empty folder.
    for (const auto& f : FolderContents(dir)) {
        std::string path = dir + "\\" + f.first;
        ::SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFile(path.c_str());
    }
    ::RemoveDirectory(dir.c_str());
}
