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
        g_startFolder = folder;
    }
    void TearDown() override { ::OleUninitialize(); }
};
testing::Environment* const environment = testing::AddGlobalTestEnvironment(new DocEnvironment);

std::string Le16(unsigned v)
{
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)};
}

std::string Le32(unsigned long v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = char((v >> (8 * i)) & 0xFF);
    return s;
}

unsigned U16(const std::string& s, size_t at)
{
    return uint8_t(s[at]) | (uint8_t(s[at + 1]) << 8);
}

unsigned long U32(const std::string& s, size_t at)
{
    return U16(s, at) | ((unsigned long)U16(s, at + 2) << 16);
}

const char* kChunkHeader = "4b 57 46 49 10 00 01 00 00 00 00 00 00 00 00 00";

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
    if (!answer.ok)
        return FALSE;
    lstrcpyn(pOfn->lpstrFile, answer.name.c_str(), int(pOfn->nMaxFile));
    pOfn->nFilterIndex = DWORD(answer.type);
    return TRUE;
}

void CRecordingView::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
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
    m_bAutoDelete = FALSE;
    AddView(&view);
}

CTestFaxDoc::~CTestFaxDoc()
{
    RemoveView(&view);
    DeleteContents();
}

void CTestFaxDoc::TranscodePageData(CFile* pDest, CFormat* pDestFormat, CFile* pSource, CFormat* pSourceFormat,
                                    CProgressDlg* pProgress)
{
    if (failAfter == 0 && failure) {
        pDest->Write("partial data", 12);
        failure();
    }
    if (failAfter > 0)
        --failAfter;
    CFaxDoc::TranscodePageData(pDest, pDestFormat, pSource, pSourceFormat, pProgress);
}

// --- files written by hand ------------------------------------------------------

std::string BmpFile(const PageImage& page, bool blackFirst, int xDpm, int yDpm)
{
    int stride = (page.width + 31) / 32 * 4;
    std::string bits;
    for (int y = page.Height() - 1; y >= 0; --y) {
        std::string row(stride, '\0');
        for (int x = 0; x < page.width; ++x) {
            bool black = page.rows[y][x] != 0;
            if (black != blackFirst)
                row[x / 8] |= char(0x80 >> (x % 8));
        }
        bits += row;
    }
    std::string palette = blackFirst ? std::string("\0\0\0\0\xff\xff\xff\0", 8)
                                     : std::string("\xff\xff\xff\0\0\0\0\0", 8);
    std::string info = Le32(40) + Le32(page.width) + Le32(page.Height()) + Le16(1) + Le16(1) +
                       Le32(0) + Le32(bits.size()) + Le32(xDpm) + Le32(yDpm) + Le32(2) + Le32(2);
    std::string header = "BM" + Le32(14 + 40 + 8 + bits.size()) + Le32(0) + Le32(14 + 40 + 8);
    return header + info + palette + bits;
}

std::string PcxFile(const PageImage& page, int xDpi, int yDpi)
{
    int stride = (page.width + 15) / 16 * 2;
    std::string header;
    header += char(10);   // manufacturer
    header += char(5);    // version
    header += char(1);    // run-length encoding
    header += char(1);    // bits per pixel
    header += Le16(0) + Le16(0) + Le16(page.width - 1) + Le16(page.Height() - 1);
    header += Le16(xDpi) + Le16(yDpi);
    std::string colours(48, '\0');
    colours[3] = colours[4] = colours[5] = char(0xFF);   // 0 black, 1 white
    header += colours;
    header += char(0);    // reserved
    header += char(1);    // planes
    header += Le16(stride) + Le16(1) + Le16(0) + Le16(0);
    header += std::string(128 - header.size(), '\0');
    std::string data;
    for (const auto& pixels : page.rows) {
        std::string row(stride, '\xff');
        for (int x = 0; x < page.width; ++x)
            if (pixels[x])
                row[x / 8] &= char(~(0x80 >> (x % 8)));
        for (size_t i = 0; i < row.size();) {
            size_t run = 1;
            while (i + run < row.size() && row[i + run] == row[i] && run < 63)
                ++run;
            if (run > 1 || (uint8_t(row[i]) & 0xC0) == 0xC0)
                data += char(0xC0 | run);
            data += row[i];
            i += run;
        }
    }
    return header + data;
}

void WriteFaxDocument(const std::string& mainFile, const std::vector<FaxPageSpec>& pages)
{
    const FaxPageSpec& first = pages.front();
    int mask = 0;
    for (const FaxPageSpec& p : pages)
        mask |= p.coding;
    std::string record = Le16(pages.size()) + Le16(first.image.width) + Le16(first.xDpi) + Le16(first.yDpi) +
                         Le16(0) + Le16(mask);
    std::string body = Le32(0x20000000) + Le32(2) + Le16(0) + Le32(1) + Le32(12) + record;
    WriteFileBytes(mainFile, Hex(kChunkHeader) + Le32(0xF0434F44) + Le32(body.size()) + body);
    for (size_t i = 0; i < pages.size(); ++i) {
        const FaxPageSpec& p = pages[i];
        std::string list;
        for (int coding : {1, 2}) {
            if (p.coding & coding) {
                std::string data = EncodePage(p.image, coding == 2, p.yDpi);
                list += Le32(coding) + Le32(data.size()) + data;
            }
        }
        std::string page = Le32(0) + Le32(2) + Le16(p.image.Height()) + Le32(0xF000000A) + Le32(list.size()) + list;
        if (!p.annotations.empty())
            page += Le32(0xF000001E) + Le32(p.annotations.size()) + p.annotations;
        WriteFileBytes((LPCTSTR)CFaxFileFilter::PageFileName(mainFile.c_str(), int(i)),
                       Hex(kChunkHeader) + Le32(0xF0474150) + Le32(page.size()) + page);
    }
}

// --- readers of the tests' own ------------------------------------------------

bool ParseBmp(const std::string& file, PageImage& page, CSize* pDpm)
{
    if (file.size() < 62 || file.substr(0, 2) != "BM" || U32(file, 14) != 40 || U16(file, 28) != 1)
        return false;
    int width = int(U32(file, 18)), height = int(U32(file, 22));
    size_t offset = U32(file, 10);
    int stride = (width + 31) / 32 * 4;
    if (width <= 0 || height <= 0 || offset + size_t(stride) * height > file.size())
        return false;
    bool blackOne = uint8_t(file[54 + 4]) < 128;   // colour 1 is dark
    page.width = width;
    page.rows.assign(height, std::vector<uint8_t>(width));
    for (int y = 0; y < height; ++y) {
        size_t row = offset + size_t(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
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
    int width = int(U16(file, 8)) - int(U16(file, 4)) + 1;
    int height = int(U16(file, 10)) - int(U16(file, 6)) + 1;
    int stride = int(U16(file, 66));
    std::vector<uint8_t> bytes;
    for (size_t i = 128; i < file.size() && bytes.size() < size_t(stride) * height; ++i) {
        uint8_t b = uint8_t(file[i]);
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
    std::sort(files.begin(), files.end());
    return files;
}

std::string WinTempDir(const char* tag)
{
    char base[MAX_PATH];
    ::GetTempPath(MAX_PATH, base);
    static int counter = 0;
    std::string dir = std::string(base) + "faxdoc_" + tag + "_" + std::to_string(::GetCurrentProcessId()) + "_" +
                      std::to_string(++counter);
    ::CreateDirectory(dir.c_str(), NULL);
    return dir;
}

void RemoveWinTree(const std::string& dir)
{
    for (const auto& f : FolderContents(dir)) {
        std::string path = dir + "\\" + f.first;
        ::SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFile(path.c_str());
    }
    ::RemoveDirectory(dir.c_str());
}
