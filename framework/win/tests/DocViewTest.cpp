// Documents with several views, hints, and the single-document template's
// open, reuse and failure paths.
#include "TestApp.h"
#include "TestResource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Holds the arguments of one OnUpdate call. The pointers serve for comparison only; nothing here
// owns them.
struct Update
{
    CView* sender;
    LPARAM hint;
    CObject* object;
};

// The persistent content is a single WORD, so a saved file is exactly two bytes. The DYNCREATE
// macros let the template build the object from its runtime class.
class CHintDoc : public CDocument
{
    DECLARE_DYNCREATE(CHintDoc)
public:
    // Reports through a flag that the test owns, because the object itself cannot be looked at
    // once it is gone. With no flag set, destruction goes unreported.
    ~CHintDoc() override { if (destroyed != nullptr) *destroyed = true; }
    void Serialize(CArchive& ar) override
    {
        // Loading takes two bytes from the archive. A file with fewer ends the read early, which
        // is what AShortFileIsAnUnexpectedFormat provokes.
        if (ar.IsLoading())
            ar >> value;
        else
            ar << value;
    }
    // Clears the value and counts the call, so a test can tell that the same object was emptied
    // rather than replaced.
    void DeleteContents() override { ++deleteContents; value = 0; }
    WORD value = 0;
    int deleteContents = 0;
    bool* destroyed = nullptr;
};

IMPLEMENT_DYNCREATE(CHintDoc, CDocument)

class CHintView : public CView
{
    DECLARE_DYNCREATE(CHintView)
public:
    void OnDraw(CDC*) override {}
    // Keeps a full history instead of the last call, so a test can prove that a view was skipped
    // by its unchanged count.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override { updates.push_back({ pSender, lHint, pHint }); }
    std::vector<Update> updates;
};

IMPLEMENT_DYNCREATE(CHintView, CView)

class CHintFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CHintFrame)
};

IMPLEMENT_DYNCREATE(CHintFrame, CFrameWnd)

class CHintObject : public CObject
{
};

std::string TempPath(const char* name)
{
    char dir[MAX_PATH];
    ::GetTempPath(MAX_PATH, dir);
    // GetTempPath ends its answer with a backslash, so the name is appended without a separator.
    return std::string(dir) + name;
}
}

TEST(DocumentViews, HintsReachEveryViewButTheSender)
{
    TestApp().Reset();
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Two views", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    // Declared outside the document and written by its destructor, so it must outlive the
    // document.
    bool destroyed = false;
    CHintDoc* doc = new CHintDoc;
    doc->destroyed = &destroyed;

    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CHintView);
    context.m_pCurrentDoc = doc;
    // Each view is made from the runtime class in the context and attached to the context's
    // document. The two need different child ids, as they share one parent.
    CHintView* first = static_cast<CHintView*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
    CHintView* second = static_cast<CHintView*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);

    // The views are the document's, in the order they were made.
    POSITION pos = doc->GetFirstViewPosition();
    EXPECT_EQ(first, doc->GetNextView(pos));
    EXPECT_EQ(second, doc->GetNextView(pos));
    EXPECT_EQ(nullptr, pos);
    EXPECT_EQ(doc, first->GetDocument());

    // The initial update reaches each view once with no sender, hint 0 and no object, giving both
    // histories their first entry.
    doc->SendInitialUpdate();
    for (CHintView* view : { first, second })
    {
        ASSERT_EQ(1u, view->updates.size());
        EXPECT_EQ(nullptr, view->updates[0].sender);
        EXPECT_EQ(0, view->updates[0].hint);
        EXPECT_EQ(nullptr, view->updates[0].object);
    }

    CHintObject hint;
    // Passing first as the sender leaves it out: its history stays at one entry while second's
    // grows to two.
    doc->UpdateAllViews(first, 5, &hint);
    EXPECT_EQ(1u, first->updates.size());
    ASSERT_EQ(2u, second->updates.size());
    EXPECT_EQ(first, second->updates[1].sender);
    EXPECT_EQ(5, second->updates[1].hint);
    EXPECT_EQ(&hint, second->updates[1].object);

    // With a null sender no view is left out, so both histories end with hint 9.
    doc->UpdateAllViews(nullptr, 9);
    EXPECT_EQ(9, first->updates.back().hint);
    EXPECT_EQ(9, second->updates.back().hint);

    // A view that goes leaves the list; the last one takes the document along.
    first->DestroyWindow();
    // The position is fetched again because the earlier walk ended at null and the list has since
    // changed.
    pos = doc->GetFirstViewPosition();
    EXPECT_EQ(second, doc->GetNextView(pos));
    EXPECT_EQ(nullptr, pos);
    EXPECT_FALSE(destroyed);
    // The frame takes its remaining child, second, down with it. That was the last view, so the
    // document is deleted too and sets the flag.
    frame->DestroyWindow();
    EXPECT_TRUE(destroyed);
}

// Gives each test a fresh template and a file path in the temporary folder. The file is not
// created here; tests that need one write it themselves.
class SingleTemplateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TestApp().Reset();
        templ = new CSingleDocTemplate(IDR_DOCVIEW, RUNTIME_CLASS(CHintDoc), RUNTIME_CLASS(CHintFrame),
                                       RUNTIME_CLASS(CHintView));
        path = TempPath("fwtest.smp");
    }
    void TearDown() override
    {
        // The main window goes first, taking view and document with it while the template they
        // came from still exists. Pending messages are then pumped, and only after that is the
        // template deleted. Tests that open nothing leave the pointer null.
        CWnd* main = TestApp().m_pMainWnd;
        if (main != nullptr && ::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        TestApp().m_pMainWnd = nullptr;
        PumpPending();
        delete templ;
        ::DeleteFile(path.c_str());
        TestApp().Reset();
    }
    void WriteValue(WORD value)
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        // Low byte first, the order in which the archive stores a WORD: 0x1234 becomes 34 12.
        BYTE bytes[2] = { (BYTE)(value & 0xFF), (BYTE)(value >> 8) };
        std::fwrite(bytes, 1, 2, f);
        std::fclose(f);
    }
    CSingleDocTemplate* templ = nullptr;
    std::string path;
};

TEST_F(SingleTemplateTest, DocumentStringsComeInSevenParts)
{
    const struct { CDocTemplate::DocStringIndex index; const char* expected; } cases[] = {
        { CDocTemplate::windowTitle, "Hint Viewer" },
        { CDocTemplate::docName, "Sample" },
        { CDocTemplate::fileNewName, "Sample Document" },
        { CDocTemplate::filterName, "Sample Files (*.smp)" },
        { CDocTemplate::filterExt, ".smp" },
        { CDocTemplate::regFileTypeId, "Sample.Document" },
        { CDocTemplate::regFileTypeName, "Sample Document" },
    };
    // Each part is asked for by its index, so a wrong split of the template's string shows up as a
    // shifted answer.
    for (const auto& c : cases)
    {
        CString part;
        EXPECT_TRUE(templ->GetDocString(part, c.index));
        EXPECT_STREQ(c.expected, (LPCTSTR)part);
    }
}

TEST_F(SingleTemplateTest, OpeningReadsTheFileAndReusesTheOneDocument)
{
    WriteValue(0x1234);
    CHintDoc* doc = static_cast<CHintDoc*>(templ->OpenDocumentFile(path.c_str()));
    ASSERT_NE(nullptr, doc);
    // The bytes 34 12 written above come back as 0x1234, and loading them does not count as a
    // modification.
    EXPECT_EQ(0x1234, doc->value);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_STREQ("fwtest.smp", (LPCTSTR)doc->GetTitle());
    // Compared without regard to case, as Windows file names are.
    EXPECT_EQ(0, lstrcmpi(path.c_str(), doc->GetPathName()));
    CWnd* frame = TestApp().m_pMainWnd;
    ASSERT_NE(nullptr, frame);
    CString title;
    frame->GetWindowText(title);
    EXPECT_STREQ("Hint Viewer - fwtest.smp", (LPCTSTR)title);

    // A new document reuses the object and the frame, emptied.
    int deletes = doc->deleteContents;
    // A null path asks for a new, empty document. The single-document template returns the same
    // pointer, so doc and frame stay valid afterwards.
    EXPECT_EQ(doc, templ->OpenDocumentFile(nullptr));
    EXPECT_EQ(frame, TestApp().m_pMainWnd);
    // Only growth is checked, so the test does not depend on how many times the framework clears
    // the document on the way.
    EXPECT_GT(doc->deleteContents, deletes);
    EXPECT_EQ(0, doc->value);
    EXPECT_STREQ("Sample", (LPCTSTR)doc->GetTitle());
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
}

TEST_F(SingleTemplateTest, AModifiedDocumentAsksFirstAndCancelKeepsIt)
{
    CHintDoc* doc = static_cast<CHintDoc*>(templ->OpenDocumentFile(nullptr));
    ASSERT_NE(nullptr, doc);
    doc->value = 7;
    doc->SetModifiedFlag();

    // The answer must be set before the call, since the question is asked and answered inside
    // OpenDocumentFile.
    TestApp().answer = IDCANCEL;
    // Null here means that the request was given up. The existing document stays open with its
    // value 7 and its modified flag.
    EXPECT_EQ(nullptr, templ->OpenDocumentFile(nullptr));
    ASSERT_EQ(1u, TestApp().boxes.size());
    EXPECT_EQ("Save changes to Sample?", TestApp().boxes[0].text);
    EXPECT_EQ((UINT)MB_YESNOCANCEL, TestApp().boxes[0].type);
    EXPECT_EQ(7, doc->value);
    EXPECT_TRUE(doc->IsModified());

    // Answering no drops the changes: the same object comes back with 7 reset to 0 and the flag
    // cleared.
    TestApp().answer = IDNO;
    EXPECT_EQ(doc, templ->OpenDocumentFile(nullptr));
    EXPECT_EQ(0, doc->value);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(SingleTemplateTest, AMissingFileIsReportedAndNothingIsCreated)
{
    // The folder is missing as well as the file. The message still shows just the last part of the
    // path, none.smp.
    std::string missing = TempPath("no such folder\\none.smp");
    EXPECT_EQ(nullptr, templ->OpenDocumentFile(missing.c_str()));
    ASSERT_EQ(1u, TestApp().boxes.size());
    EXPECT_EQ("none.smp\nCannot find this file.\nPlease verify that the correct path and file name are given.",
              TestApp().boxes[0].text);
    // The failed open must leave neither a document in the template's list nor a main window
    // behind.
    EXPECT_EQ(nullptr, templ->GetFirstDocPosition());
    EXPECT_EQ(nullptr, TestApp().m_pMainWnd);
}

TEST_F(SingleTemplateTest, AShortFileIsAnUnexpectedFormat)
{
    // Written by hand because WriteValue would store both bytes of a WORD.
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fputc(1, f);   // half a WORD
    std::fclose(f);
    EXPECT_EQ(nullptr, templ->OpenDocumentFile(path.c_str()));
    ASSERT_EQ(1u, TestApp().boxes.size());
    EXPECT_EQ("Unexpected file format.", TestApp().boxes[0].text);
}

TEST_F(SingleTemplateTest, SavingWritesWhatTheDocumentSerializes)
{
    CHintDoc* doc = static_cast<CHintDoc*>(templ->OpenDocumentFile(nullptr));
    ASSERT_NE(nullptr, doc);
    doc->value = 0xBEEF;
    doc->SetModifiedFlag();
    // A path is passed in, so the save goes straight to that file. Success clears the modified
    // flag and takes the title from the file name.
    ASSERT_TRUE(doc->DoSave(path.c_str()));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_STREQ("fwtest.smp", (LPCTSTR)doc->GetTitle());
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, f);
    // One byte larger than the expected file, so reading exactly 2 also proves that nothing
    // follows the WORD.
    BYTE bytes[3] = {};
    EXPECT_EQ(2u, std::fread(bytes, 1, 3, f));
    std::fclose(f);
    // 0xBEEF is stored low byte first, as EF BE.
    EXPECT_EQ(0xEF, bytes[0]);
    EXPECT_EQ(0xBE, bytes[1]);
}

TEST_F(SingleTemplateTest, RecentFilesAppearOnTheMenu)
{
    WriteValue(1);
    // The application's present list is deleted before its pointer is overwritten. The new one
    // numbers from 0 and has room for four files.
    delete TestApp().m_pRecentFileList;
    TestApp().m_pRecentFileList = new CRecentFileList(0, "Recent", "File%d", 4);
    ASSERT_NE(nullptr, templ->OpenDocumentFile(path.c_str()));
    CFrameWnd* frame = static_cast<CFrameWnd*>(TestApp().m_pMainWnd);
    HMENU file = ::GetSubMenu(::GetMenu(frame->m_hWnd), 0);
    // Files of the current folder show by name only.
    char oldDir[MAX_PATH], tempDir[MAX_PATH];
    ::GetCurrentDirectory(MAX_PATH, oldDir);
    ::GetTempPath(MAX_PATH, tempDir);
    ::SetCurrentDirectory(tempDir);
    // This is the message Windows sends before showing a popup, and the frame fills in the recent
    // files in response. It must arrive while the temporary folder is current, or the entry would
    // carry more than the bare name.
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)file, 0);
    ::SetCurrentDirectory(oldDir);
    char text[MAX_PATH] = "";
    ::GetMenuString(file, ID_FILE_MRU_FILE1, text, MAX_PATH, MF_BYCOMMAND);
    EXPECT_STREQ("&1 fwtest.smp", text);
    // For an absent item GetMenuState answers all ones, which includes the grayed bit, so this
    // check fails for a missing entry too.
    EXPECT_EQ(0u, ::GetMenuState(file, ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED);
    // Four entries would already exceed this count, so the unused slots of the list have not each
    // been given an item.
    EXPECT_EQ(3, ::GetMenuItemCount(file));
    delete TestApp().m_pRecentFileList;
    // Cleared so that TearDown and later tests do not meet a pointer to the deleted list.
    TestApp().m_pRecentFileList = nullptr;
}
