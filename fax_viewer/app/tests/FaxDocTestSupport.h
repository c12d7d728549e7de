// The fax document's tests under Wine: an application that answers and
// records message boxes, a file dialog runner that answers from a script,
// a view that records update hints, a document whose transcoder can be made
// to fail, and files written byte by byte (BMP, PCX, .fax) or read back by
// readers of the tests' own.
#pragma once

#include "CommonDialogRunner.h"
#include "FaxDoc.h"
#include "FaxViewerApp.h"
#include "FaxFixtures.h"
#include "PageImage.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class CFaxPage;

struct Box {
    std::string text;
    UINT type;
};

class CDocTestApp : public CFaxViewerApp
{
public:
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;
    std::vector<Box> boxes;
    std::deque<int> answers;   // empty: IDOK / IDYES
};
CDocTestApp& DocApp();
// The folder the program started in (saves change the current folder).
std::string StartFolder();

struct DialogAnswer {
    bool ok = true;
    std::string name;
    int type = 1;   // 1-based index of the chosen file type
};

class CScriptedRunner : public CCommonDialogRunner
{
public:
    CScriptedRunner() { m_pPrevious = AfxSetCommonDialogRunner(this); }
    ~CScriptedRunner() override { AfxSetCommonDialogRunner(m_pPrevious); }
    BOOL RunFileDialog(CFileDialog* pDialog, OPENFILENAME* pOfn, BOOL bOpen) override;

    std::deque<DialogAnswer> answers;
    int calls = 0;
    // What the last dialog was given.
    std::vector<std::string> filter;   // descriptions and patterns
    int filterIndex = 0;
    std::string initialDir, file, title, defExt;
    DWORD flags = 0;

private:
    CCommonDialogRunner* m_pPrevious;
};

struct HintRecord {
    LPARAM hint;
    int target, source, index;
};

class CRecordingView : public CView
{
public:
    CRecordingView() = default;
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override { hints.push_back({-1, 0, 0, 0}); }
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    std::vector<LPARAM> Codes() const;
    std::vector<HintRecord> hints;
};

// A document of the tests: not deleted by the framework; its transcoder can
// be told to fail after a number of calls, with an exception of the test's
// choice, after writing some bytes.
class CTestFaxDoc : public CFaxDoc
{
public:
    CTestFaxDoc();
    ~CTestFaxDoc() override;
    void TranscodePageData(CFile* pDest, CFormat* pDestFormat, CFile* pSource, CFormat* pSourceFormat,
                           CProgressDlg* pProgress) override;
    int failAfter = -1;   // calls that succeed before the failure; -1 never
    std::function<void()> failure;
    CRecordingView view;
};

// Readers of the tests' own.
bool ParseBmp(const std::string& file, PageImage& page, CSize* pDpm = nullptr);
bool ParsePcx(const std::string& file, PageImage& page);

// The pixels of image 0 of a working-store page, read by its codec.
PageImage PagePixels(CFaxPage* pPage);
// Every file of a folder with its bytes.
std::vector<std::pair<std::string, std::string>> FolderContents(const std::string& dir);
std::string WinTempDir(const char* tag);
void RemoveWinTree(const std::string& dir);
