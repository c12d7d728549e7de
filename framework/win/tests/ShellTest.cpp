// What the shell and other programs ask of the application: opening a
// file that is already open, the DDE open command, and the real message
// box of the library when nothing replaces it.
#include "TestApp.h"
#include "TestResource.h"

#include <gtest/gtest.h>

#include <dde.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Rises once per document read from disk, so a test can tell a real load from a mere activation;
// SetUp puts it back to zero.
int g_loads = 0;

class CShellDoc : public CDocument
{
    DECLARE_DYNCREATE(CShellDoc)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading())
        {
            // The whole file format is one byte, the value that WriteFile put there.
            ar >> value;
            ++g_loads;
        }
    }
    BYTE value = 0;
};

IMPLEMENT_DYNCREATE(CShellDoc, CDocument)

class CShellView : public CView
{
    DECLARE_DYNCREATE(CShellView)
public:
    void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(CShellView, CView)

class CShellFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CShellFrame)
};

IMPLEMENT_DYNCREATE(CShellFrame, CFrameWnd)

// The other end of a DDE conversation: it keeps what it is told.
class CDdeClient : public CWnd
{
public:
    struct Ack
    {
        HWND server;
        UINT_PTR low, high;
    };
    std::vector<Ack> acks;
protected:
    // WM_DDE_ACK carries its lParam in two forms. The reply to an initiate holds two atoms in the
    // low and high words; the reply to an execute is a packed handle, which the receiver has to
    // unpack and then free.
    LRESULT OnAck(WPARAM wParam, LPARAM lParam)
    {
        UINT_PTR low = 0, high = 0;
        if (initiated)
        {
            ::UnpackDDElParam(WM_DDE_ACK, lParam, &low, &high);
            ::FreeDDElParam(WM_DDE_ACK, lParam);
        }
        else
        {
            low = LOWORD(lParam);
            high = HIWORD(lParam);
        }
        acks.push_back({ (HWND)wParam, low, high });
        return 0;
    }
    DECLARE_MESSAGE_MAP()
public:
    // The message itself does not say which form it has, so the test sets this once the
    // conversation stands.
    bool initiated = false;
};

BEGIN_MESSAGE_MAP(CDdeClient, CWnd)
    ON_MESSAGE(WM_DDE_ACK, OnAck)
END_MESSAGE_MAP()

std::string WriteFile(const char* name, BYTE value)
{
    char dir[MAX_PATH];
    ::GetTempPath(MAX_PATH, dir);
    std::string path = std::string(dir) + name;
    // Binary mode writes the byte as it is; in text mode a value of 10 would become two bytes.
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputc(value, f);
    std::fclose(f);
    return path;
}

// The application owns its templates; one is made for the whole program.
CSingleDocTemplate* ShellTemplate()
{
    // The static runs its initialiser on the first call alone, so calling this from SetUp before
    // each test does not add the template to the application again.
    static CSingleDocTemplate* templ = [] {
        CSingleDocTemplate* t = new CSingleDocTemplate(IDR_DOCVIEW, RUNTIME_CLASS(CShellDoc),
                                                       RUNTIME_CLASS(CShellFrame), RUNTIME_CLASS(CShellView));
        TestApp().AddDocTemplate(t);
        return t;
    }();
    return templ;
}

class ShellTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TestApp().Reset();
        ShellTemplate();
        first = WriteFile("fwshell1.smp", 11);
        second = WriteFile("fwshell2.smp", 22);
        g_loads = 0;
    }
    // The window goes first, then the messages it left behind are run, and only then are the files
    // deleted. Reset comes last so that nothing recorded during the teardown reaches the next
    // test.
    void TearDown() override
    {
        CWnd* main = TestApp().m_pMainWnd;
        if (main != nullptr && ::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        TestApp().m_pMainWnd = nullptr;
        PumpPending();
        ::DeleteFile(first.c_str());
        ::DeleteFile(second.c_str());
        TestApp().Reset();
    }
    std::string first, second;
};
}

TEST_F(ShellTest, AFileThatIsOpenAlreadyIsNotReadAgain)
{
    CShellDoc* doc = static_cast<CShellDoc*>(TestApp().OpenDocumentFile(first.c_str()));
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ(11, doc->value);
    EXPECT_EQ(1, g_loads);
    std::string upper = first;
    for (char& c : upper)
        c = (char)toupper((unsigned char)c);
    // The same pointer shows that the open document was found by its path and no second one was
    // made.
    EXPECT_EQ(doc, TestApp().OpenDocumentFile(upper.c_str()));     // names compare without case
    EXPECT_EQ(1, g_loads);
    EXPECT_EQ(1, TestApp().GetOpenDocumentCount());
}

TEST_F(ShellTest, TheDdeOpenCommandOpensTheFile)
{
    // Opening a first file brings up the main frame, which is the DDE server below.
    ASSERT_NE(nullptr, TestApp().OpenDocumentFile(first.c_str()));
    CFrameWnd* frame = static_cast<CFrameWnd*>(TestApp().m_pMainWnd);
    ASSERT_NE(nullptr, frame);
    TestApp().EnableShellOpen();

    CDdeClient client;
    ASSERT_TRUE(client.CreateEx(0, AfxRegisterWndClass(0), "Client", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    ATOM app = ::GlobalAddAtom("framework_win_tests");
    ATOM topic = ::GlobalAddAtom("system");
    // The initiate is sent, and the reply has arrived by the time the call returns, so no messages
    // need pumping here.
    frame->SendMessage(WM_DDE_INITIATE, (WPARAM)client.m_hWnd, MAKELPARAM(app, topic));
    ASSERT_EQ(1u, client.acks.size());
    EXPECT_EQ(frame->m_hWnd, client.acks[0].server);
    EXPECT_EQ(app, client.acks[0].low);
    EXPECT_EQ(topic, client.acks[0].high);
    // From here on the acks answer execute commands and have the packed form.
    client.initiated = true;

    // The top bit of the status word says whether the command was carried out: set for the open
    // command, clear for the nonsense.
    struct Case { std::string command; UINT_PTR status; } cases[] = {
        { "[open(\"" + second + "\")]", 0x8000 },
        { "[nonsense]", 0 },
    };
    for (const Case& c : cases)
    {
        HGLOBAL hCommand = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, c.command.size() + 1);
        lstrcpy((LPSTR)::GlobalLock(hCommand), c.command.c_str());
        ::GlobalUnlock(hCommand);
        // Taken before the post, so that the wait below ends on the reply to this command and not
        // on an earlier one.
        size_t before = client.acks.size();
        // An execute is posted, unlike the initiate, so its reply comes only while messages are
        // pumped. The command's handle travels in the high part.
        frame->PostMessage(WM_DDE_EXECUTE, (WPARAM)client.m_hWnd, ::PackDDElParam(WM_DDE_EXECUTE, 0, (UINT_PTR)hCommand));
        ASSERT_TRUE(PumpUntil([&] { return client.acks.size() > before; })) << c.command;
        EXPECT_EQ(c.status, client.acks.back().low & 0x8000) << c.command;
        EXPECT_EQ((UINT_PTR)hCommand, client.acks.back().high);    // the command's memory comes back
        ::GlobalFree(hCommand);
    }
    // The nonsense command ran last, so this also shows that a refused command leaves the opened
    // document in place.
    CShellDoc* doc = static_cast<CShellDoc*>(frame->GetActiveDocument());
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ(22, doc->value);
    EXPECT_EQ(0, lstrcmpi(second.c_str(), doc->GetPathName()));
    client.DestroyWindow();
    // Global atoms are counted. Each is deleted once for the test's own add and once for the
    // reference that the DDE protocol leaves to the receiver of the initiate's ack.
    for (ATOM atom : { app, topic, app, topic })
        ::GlobalDeleteAtom(atom);
}

TEST(RealMessageBox, TheLibrarysOwnBoxIsAnsweredByItsButtons)
{
    TestApp().Reset();
    std::atomic<DWORD> contextWhileUp{ 0 };
    std::atomic<bool> found{ false };
    // DoMessageBox blocks this thread until the box is answered, so a second thread has to look
    // for the box and press its button.
    std::thread answerer([&] {
        for (int i = 0; i < 500 && !found; ++i)
        {
            // "#32770" is the window class of the system's dialogs; the title is the name given to
            // the application's constructor.
            HWND box = ::FindWindow("#32770", "Framework Tests");
            if (box != nullptr && ::IsWindowVisible(box))
            {
                found = true;
                // Read before the answer is posted, because the context is cleared once the box
                // has closed.
                contextWhileUp = TestApp().m_dwPromptContext;
                ::PostMessage(box, WM_COMMAND, IDNO, 0);
            }
            ::Sleep(10);
        }
    });
    // The qualified name passes by the override in CTestApp, which would only record the box and
    // return at once.
    int answer = TestApp().CWinApp::DoMessageBox("A real question", MB_YESNO, 123);
    // The thread uses this function's locals by reference, so it must end before they are checked
    // or go away.
    answerer.join();
    ASSERT_TRUE(found);
    EXPECT_EQ(IDNO, answer);
    EXPECT_EQ(HID_BASE_PROMPT + 123, contextWhileUp.load());   // help for the prompt while it is up
    EXPECT_EQ(0u, TestApp().m_dwPromptContext);
}
