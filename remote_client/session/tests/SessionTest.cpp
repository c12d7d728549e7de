// Whole sessions: CSession in this process against the test host,
// session_test_peer.exe, a second process over loopback TCP through the
// KXWINSCK driver; the status dialog and the prompts driven by real
// messages, keys and clicks.
#include <winsock2.h>

#include "LoopbackSupport.h"

#include "CallbackOptionsDlg.h"
#include "ComputerNamePromptDlg.h"
#include "ConnectPrompts.h"
#include "ConnectStatusDlg.h"
#include "PhoneNumberDlg.h"
#include "Session.h"
#include "SessionDialogsResource.h"
#include "TapiLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

typedef std::vector<BYTE> Bytes;

// AfxMessageBox ends up in the application object's DoMessageBox. The override keeps the text and
// answers IDOK at once, so a refused dialog entry neither stops a test nor needs a second helper
// to click the box away.
class CSessionTestApp : public CWinApp
{
public:
    int DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT) override
    {
        boxes.push_back(lpszPrompt);
        return IDOK;
    }
    std::vector<std::string> boxes;
};
CSessionTestApp theApp;

class SessionEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // MFC is initialised by hand here, before the first test creates a window or a dialog.
        AfxWinInit(::GetModuleHandle(nullptr), nullptr, (LPTSTR) "", SW_SHOWNORMAL);
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        // A failed status dialog closes itself after this time. The tests wait for that close
        // without clicking, so the value must stay well below their shortest wait for it, 3000 ms.
        CSession::s_nFailedCloseMs = 400;
    }
};
// Registered during static initialisation, so SetUp runs before the first test. Google Test takes
// ownership of the object; it must not be deleted here.
testing::Environment* const environment = testing::AddGlobalTestEnvironment(new SessionEnvironment);

// Checks the condition, empties this thread's message queue, then waits at most 10 ms for new
// input. A condition set by another thread without any message is therefore still noticed soon.
// The time limit is looked at between rounds, so one long message handler can overrun it.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 15000)
{
    DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The status dialog is modeless, so nobody else translates its keyboard keys. Without
            // IsDialogMessage the Return key would not press its focused button.
            if (!::IsDialogMessage(::GetActiveWindow(), &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// The condition is never true, so this runs out its time on purpose. Unlike Sleep it keeps
// delivering messages, including those that worker threads send to windows of this thread.
void Pump(DWORD ms)
{
    PumpUntil([] { return false; }, ms);
}

// The main frame's part: driver requests on this thread, notifications kept.
class COwnerWnd : public CWnd
{
public:
    BOOL CreateOwner() { return CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, 0); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The request is sent, not posted: a session's worker stays blocked until this thread
        // pumps, and the return value of OpenLink goes back to it as the message result.
        if (message == WM_RC_OPEN_LINK) {
            CSession* pSession = reinterpret_cast<CSession*>(lParam);
            openModes.push_back((int)wParam);
            sawEnding = sawEnding || pSession->IsEnding();
            return pSession->OpenLink((int)wParam);
        }
        if (message == WM_RC_CLOSE_LINK) {
            closeFlags.push_back((int)wParam);
            reinterpret_cast<CSession*>(lParam)->CloseLink((BOOL)wParam);
            return 0;
        }
        // Deletes the session from inside message dispatch, possibly in the nested loop of an open
        // modal dialog. Clearing the caller's pointer tells the test that it happened and turns
        // the later delete in TearDown into a no-op.
        if (message == kDeleteSession) {
            delete *pSessionToDelete;
            *pSessionToDelete = nullptr;
            return 0;
        }
        // Relies on the notice numbers lying in one block from WM_RC_CONNECTED to WM_RC_LOCK_KEYS.
        // A notice numbered outside it would go to the base class and Got would never find it.
        if (message >= WM_RC_CONNECTED && message <= WM_RC_LOCK_KEYS) {
            notices.push_back(message);
            sessions.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // True once the notice has arrived at any time since the list was last cleared. A test that
    // repeats a scenario must clear notices first, or an old entry satisfies the new wait.
    bool Got(UINT message) const { return std::find(notices.begin(), notices.end(), message) != notices.end(); }
    // Filled together with sessions: the same index in both gives a notice and the session address
    // that came with it.
    std::vector<UINT> notices;
    std::vector<WPARAM> sessions;
    std::vector<int> openModes, closeFlags;
    bool sawEnding = false;
    static constexpr UINT kDeleteSession = WM_APP + 1;
    CSession** pSessionToDelete = nullptr;
};

// The session proper as the tests see it: host records split by their
// table, input records handed out as the link takes them.
class CRecordingStream : public IHostStream
{
public:
    // Collects bytes until a whole record is there, so a record may be split over any number of
    // calls and one call may bring several. Returns true to go on and false after the end record;
    // bytes behind that record stay in pending.
    bool OnHostBytes(const BYTE* data, int count) override
    {
        std::lock_guard<std::mutex> hold(lock);
        pending.insert(pending.end(), data, data + count);
        for (;;) {
            if (pending.empty())
                return true;
            BYTE type = pending[0];
            // These types carry a two-byte length after the type byte. Any other type, such as 40,
            // is taken as a single byte with no payload; a new sized type missing here would make
            // its length and payload be read as records.
            bool sized = type == 25 || type == 26 || type == 29 || type == 30 || type == 31;
            size_t size = 1;
            if (sized) {
                if (pending.size() < 3)
                    return true;
                // The length counts the payload alone, low byte first. Bytes 26, 44, 1 give 44 +
                // 256 = 300 payload bytes and a record of 303.
                size = 3 + (size_t)(pending[1] | pending[2] << 8);
            }
            if (pending.size() < size)
                return true;
            types.push_back(type);
            Bytes payload(pending.begin() + (sized ? 3 : 1), pending.begin() + size);
            pending.erase(pending.begin(), pending.begin() + size);
            if (type == 26)
                screenBytes += payload.size();
            // Type 31 ends the session only when its first payload byte is 0. The display records
            // share the type and must pass as ordinary ones.
            if (type == 31 && !payload.empty() && payload[0] == 0) {
                // A missing second byte gives reason 0, while the initial -1 means that no end
                // record has come.
                hostEndReason = payload.size() > 1 ? payload[1] : 0;
                // Set last, after the type and the reason are stored. A test that sees ended as
                // true can then read hostEndReason and screenBytes without the lock.
                ended = true;
                return false;
            }
        }
    }
    // Hands out the next bytes of the input and returns how many; 0 means nothing to send at
    // present. Record borders are not respected, so a record can be cut between two calls.
    int TakeInput(BYTE* buffer, int size) override
    {
        std::lock_guard<std::mutex> hold(lock);
        if (!releaseInput)
            return 0;
        // The smallest of three limits wins: with a buffer of 4096, 20 bytes left and a chunk of
        // 9, the call gives 9, then 9, then 2.
        int n = (int)std::min<size_t>(std::min<size_t>((size_t)size, input.size() - inputAt), chunk);
        std::memcpy(buffer, input.data() + inputAt, n);
        inputAt += n;
        return n;
    }
    // Keeps the record twice: joined to the byte stream that the link takes, and whole in records,
    // from which the expected report lines are built.
    void Add(const Bytes& record)
    {
        std::lock_guard<std::mutex> hold(lock);
        input.insert(input.end(), record.begin(), record.end());
        records.push_back(record);
    }
    // Returns a copy made under the lock, so a test can examine it while host records are still
    // arriving.
    std::vector<BYTE> Types()
    {
        std::lock_guard<std::mutex> hold(lock);
        return types;
    }

    std::mutex lock;
    Bytes pending;
    std::vector<BYTE> types;
    size_t screenBytes = 0;
    // Atomic because the tests poll it without taking the lock.
    std::atomic<bool> ended{false};
    int hostEndReason = -1;
    Bytes input;
    // Input already handed out stays in the vector; only this position moves forward.
    size_t inputAt = 0;
    std::vector<Bytes> records;
    std::atomic<bool> releaseInput{true};
    size_t chunk = 8192;   // bytes handed out per pass
};

// A file that does not exist yet gives an empty string, so the report can be polled before the
// host has written it.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two lower-case digits per byte without separators, which must match the host's report: the
// record 0x1F, 1, 0, 0 becomes "1f010000".
std::string Hex(const Bytes& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (BYTE b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// Only the first window found with the title is examined; if that one is hidden the result is
// null.
HWND FindVisibleWindow(const char* title)
{
    HWND hWnd = ::FindWindowA(nullptr, title);
    return hWnd && ::IsWindowVisible(hWnd) ? hWnd : nullptr;
}

// From a second thread: the window once it is visible (a click before that
// is lost), or null after 15 s.
HWND WaitForVisibleWindow(const char* title)
{
    HWND hWnd = nullptr;
    for (int i = 0; i < 1500 && !hWnd; ++i) {
        hWnd = FindVisibleWindow(title);
        if (!hWnd)
            Sleep(10);
    }
    return hWnd;
}

// The text is cut at 255 characters. A null dialog or a missing control gives an empty string, so
// a wait on a text simply fails by its time limit.
std::string ItemText(HWND hDlg, int id)
{
    char text[256] = "";
    ::GetDlgItemTextA(hDlg, id, text, sizeof text);
    return text;
}

// Status texts are compared with the string resource itself, so rewording a resource does not
// break these tests.
std::string LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return (LPCTSTR)text;
}

// The key goes through the system's input, not to a given window. It reaches whatever has the
// focus, so the dialog must be in the foreground with the right control focused first.
void SendKey(WORD vk, bool up)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &in, sizeof in);
}

void TypeText(const char* text)
{
    for (const char* p = text; *p; ++p) {
        // The low byte is the key and bit 0 of the high byte means Shift. On a US layout 'A' gives
        // 0x0141: Shift down, key 0x41 down and up, Shift up. Other modifiers are not applied, so
        // keep to text that needs at most Shift.
        SHORT scan = ::VkKeyScanA(*p);
        bool shift = (scan >> 8) & 1;
        if (shift)
            SendKey(VK_SHIFT, false);
        SendKey(LOBYTE(scan), false);
        SendKey(LOBYTE(scan), true);
        if (shift)
            SendKey(VK_SHIFT, true);
        // Lets the focused control take the character before the next one is typed or the caller
        // moves the focus.
        Pump(5);
    }
}

// Moves the real pointer to the middle of the control and clicks there. The control must be
// visible and uncovered, since whichever window lies at that point gets the click.
void ClickControl(HWND hCtrl)
{
    RECT rect;
    ::GetWindowRect(hCtrl, &rect);
    int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT in[3] = {};
    for (INPUT& i : in)
        i.type = INPUT_MOUSE;
    // Absolute mouse positions run from 0 to 65535 across the screen whatever its size. On a
    // screen 1024 wide, x = 400 becomes 400 * 65535 / 1023 = 25624.
    in[0].mi.dx = x * 65535 / (w - 1);
    in[0].mi.dy = y * 65535 / (h - 1);
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // The press and release carry no movement, so they land where the first entry put the pointer.
    // One SendInput call keeps other input from slipping in between the three.
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(3, in, sizeof(INPUT));
}

// A picture for people to look at; no test depends on it. Without DISPLAY in the environment it
// does nothing, and a failed start of the shell is ignored.
void Screenshot(const char* name)
{
    const char* display = std::getenv("DISPLAY");
    if (!display)
        return;
    std::string command = std::string("/bin/sh -c \"import -window root /tmp/session_") + name + ".png\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // The shell is reached through Wine's Z: drive. CreateProcess takes a writable command line,
    // hence a string of its own and not a literal.
    std::string line = "Z:\\bin\\sh -c \"import -window root /tmp/session_" + std::string(name) + ".png\"";
    if (::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        ::CloseHandle(info.hThread);
        ::CloseHandle(info.hProcess);
        Pump(700);   // the handle says nothing of a Linux program: give it time
    }
    (void)command;
}

class SessionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateOwner());
        // The port also goes into the names of the ready event and the report file, which keeps
        // runs on different ports apart.
        port = FreeLoopbackPort();
        // Every option not set below starts at 0, so callback, compression, encryption and the
        // session log are off unless a test turns them on.
        std::memset(&params, 0, sizeof params);
        std::strcpy(params.entryName, "Loopback Host");
        std::strcpy(params.computerName, "CLIENTPC");
        params.linkParams.deviceType = kDeviceTcp;
        params.linkParams.tcpPort = (DWORD)port;
        std::strcpy(params.linkParams.deviceName, "CLIENTPC");
        std::strcpy(params.networkAddress, "127.0.0.1");
        params.maxSearchTime = 5;
        params.bitmapCacheBytes = 4194304;
        params.logonId = "user";
        params.password = "secret";
        // The host must report this same number, as "value=7" in its hello line.
        params.helloValue = 7;
        params.callbackTimeout = 20;
        report = ProgramFolder() + "session_host_" + std::to_string(port) + ".txt";
    }
    void TearDown() override
    {
        // The session goes first: it uses the owner window, params and stream by address, and its
        // end lets the host see the connection close and exit by itself. The owner window is
        // destroyed only after that.
        delete session;
        session = nullptr;
        if (host.hProcess) {
            // A host still running after 15 s is killed, so one hanging scenario does not leave a
            // process behind.
            if (WaitForSingleObject(host.hProcess, 15000) != WAIT_OBJECT_0)
                TerminateProcess(host.hProcess, 9);
            CloseHandle(host.hProcess);
            CloseHandle(host.hThread);
        }
        owner.DestroyWindow();
        // The report has to be printed before the file is deleted; it is often the one trace of
        // what the host saw.
        if (HasFailure())
            std::printf("test host's report:\n%s", Report().c_str());
        ::DeleteFileA(report.c_str());
    }

    // Starts the peer and returns once it has set the named event, so a client started afterwards
    // does not run ahead of it. An ASSERT failing in here leaves only this function; the calling
    // test goes on.
    void StartHost(const char* scenario, int callbackPort = 0)
    {
        std::string eventName = "SessionHostReady" + std::to_string(port);
        // Manual reset and not yet signalled. It must exist before the process starts, because the
        // peer finds it by name.
        HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
        std::string command = "\"" + ProgramFolder() + "session_test_peer.exe\" host " + std::to_string(port) + " " +
                              eventName + " " + scenario + " \"" + report + "\"";
        if (callbackPort)
            command += " " + std::to_string(callbackPort);
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &host));
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, 20000));
        CloseHandle(ready);
    }
    // Gives 99 when the host has not exited within 20 s, so a comparison with 0 fails. The wait
    // pumps no messages: call it when the host's exit does not depend on this thread answering the
    // session.
    DWORD HostExit()
    {
        DWORD code = 99;
        if (WaitForSingleObject(host.hProcess, 20000) == WAIT_OBJECT_0)
            GetExitCodeProcess(host.hProcess, &code);
        return code;
    }
    std::string Report() { return ReadFile(report); }
    // The session starts connecting on its own thread as soon as it is constructed. Parameters,
    // and any input that must be there from the start, belong before this call.
    void Start() { session = new CSession(&owner, &params, 0, &stream); }
    // Null when there is no session or its dialog is gone. Tests that watch the dialog close keep
    // the handle from before.
    HWND StatusDialog()
    {
        CConnectStatusDlg* pDlg = session ? session->GetStatusDialog() : nullptr;
        return pDlg ? pDlg->GetSafeHwnd() : nullptr;
    }
    void AddStandardInput()
    {
        stream.Add({2, 0x20});                                   // Num Lock on
        // After the type come the message, the key and the 32-bit lParam, low byte first: 0x0100,
        // 0x0041, 0x001E0001. That makes 9 bytes in all.
        stream.Add({4, 0x00, 0x01, 0x41, 0x00, 1, 0, 0x1E, 0});  // WM_KEYDOWN 'A'
        // WM_KEYUP, 0x0101. The last byte 0xC0 sets lParam bits 30 and 31, key was down and key is
        // released, as Windows does for a key going up.
        stream.Add({4, 0x01, 0x01, 0x41, 0x00, 1, 0, 0x1E, 0xC0});
        stream.Add({5, 10, 0, 20, 0, 0x02});                     // left button down
        stream.Add({5, 10, 0, 20, 0, 0x04});                     // and up
        stream.Add({0x1F, 2, 0, 4, 0});                          // clipboard reset
    }
    // Type 31, length 1, payload 0: the same form that OnHostBytes reads as the end of the
    // session. Tests that wait for stream.ended add it last, and the expected input lines include
    // it.
    void AddEndRequest() { stream.Add({0x1F, 1, 0, 0}); }
    // One line for each added record, in the order added. Comparing it with InputLines shows loss,
    // repetition, reordering and changed bytes alike.
    std::string ExpectedInputLines()
    {
        std::string lines;
        for (const Bytes& record : stream.records)
            lines += "input " + Hex(record) + "\n";
        return lines;
    }
    std::string InputLines()
    {
        std::string all = Report(), lines;
        std::istringstream in(all);
        std::string line;
        while (std::getline(in, line)) {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a starts-with test.
            if (line.rfind("input ", 0) == 0)
                lines += line + "\n";
        }
        return lines;
    }

    COwnerWnd owner;
    CRecordingStream stream;
    SessionParams params;
    CSession* session = nullptr;
    PROCESS_INFORMATION host = {};
    int port = 0;
    std::string report;
};

TEST_F(SessionTest, WholeSessionHostEndsIt)
{
    params.logSessionActivity = 1;
    StartHost("accept");
    AddStandardInput();
    AddEndRequest();
    Start();
    ASSERT_TRUE(PumpUntil([&] { return owner.Got(WM_RC_SESSION_STARTED); })) << Report();
    EXPECT_TRUE(owner.Got(WM_RC_CONNECTED));
    EXPECT_TRUE(owner.Got(WM_RC_HELLO_ACCEPTED));
    // Exactly one request, in call mode: without a callback the link is opened once.
    EXPECT_EQ(std::vector<int>{kLinkModeCall}, owner.openModes);
    // A notice must name its session, since one owner window may receive notices from several.
    for (WPARAM w : owner.sessions)
        EXPECT_EQ((WPARAM)session, w);
    ASSERT_TRUE(PumpUntil([&] { return stream.ended.load(); })) << Report();
    EXPECT_EQ(5, stream.hostEndReason);
    std::vector<BYTE> types = stream.Types();
    // OnHostBytes records the end record too, while the list below is the host's script without
    // it.
    types.pop_back();   // the end record
    // What the host's script sends: screen, ignored 29 and 40, a screen record
    // over two messages, a print page and its end, display off and on.
    EXPECT_EQ((std::vector<BYTE>{26, 29, 40, 26, 25, 25, 31, 31}), types);
    EXPECT_EQ(4u + 300u, stream.screenBytes) << "one screen record split over two messages";
    // Gives a late notice time to arrive. Without the pause the check for a lost connection could
    // pass merely because it looked too early.
    Pump(200);
    EXPECT_FALSE(owner.Got(WM_RC_CONNECTION_LOST)) << "the host ended it";
    EXPECT_EQ(nullptr, StatusDialog());
    // The log has to be read while the session exists, because it is deleted along with it.
    std::string log = ReadFile((LPCTSTR)session->SessionLogPath());
    EXPECT_NE(std::string::npos, log.find("TESTHOST")) << log;
    EXPECT_EQ(std::string::npos, log.find("secret"));
    EXPECT_EQ(0u, HostExit());
    std::string seen = Report();
    EXPECT_NE(std::string::npos, seen.find("hello valid=1 crc=0 level=0 enc=0 value=7")) << seen;
    EXPECT_NE(std::string::npos, seen.find("logon valid=1 computer=CLIENTPC id=user password-ok=1")) << seen;
    EXPECT_NE(std::string::npos, seen.find("options valid=1")) << seen;
    EXPECT_NE(std::string::npos, seen.find("cursors=0")) << "no cursor signatures on NT: " << seen;
    EXPECT_EQ(std::string::npos, seen.find("secret"));
    EXPECT_EQ(ExpectedInputLines(), InputLines());
    // Copied before the delete, since the path is asked from the session.
    CString logPath = session->SessionLogPath();
    delete session;
    session = nullptr;
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(logPath)) << "the session log goes with the session";
}

TEST_F(SessionTest, CompressedAndScrambledSession)
{
    // Both layers are on together. The host's input lines must still equal the plain records, so
    // whatever was done to the bytes on the way has been undone exactly.
    params.compressionLevel = 3;
    params.encryptionOn = 1;
    StartHost("accept");
    AddStandardInput();
    AddEndRequest();
    Start();
    ASSERT_TRUE(PumpUntil([&] { return stream.ended.load(); })) << Report();
    EXPECT_EQ(0u, HostExit());
    EXPECT_NE(std::string::npos, Report().find("hello valid=1 crc=0 level=3 enc=1")) << Report();
    EXPECT_EQ(ExpectedInputLines(), InputLines());
}

TEST_F(SessionTest, InputWaitsWhileTheLinkIsBusyAndNothingIsLost)
{
    StartHost("busy");   // a host window of 1024 bytes
    stream.chunk = 9;    // one key record per message: the link's message slots fill up
    // Each record carries its number in two bytes, so all 1500 differ. For i = 300 the key is 'A'
    // + 14 = 'O' and the last bytes are 0x2C and 0x01. Together they are 13500 bytes against a
    // window of 1024.
    for (int i = 0; i < 1500; ++i)
        stream.Add({4, 0x00, 0x01, (BYTE)('A' + i % 26), 0x00, 1, 0, (BYTE)i, (BYTE)(i >> 8)});
    AddEndRequest();
    Start();
    ASSERT_TRUE(PumpUntil([&] { return stream.ended.load(); }, 60000)) << Report();
    EXPECT_EQ(0u, HostExit());
    // Proves that the busy path was really taken; without it the order check could pass on a link
    // that never filled up.
    EXPECT_GT(session->InputRetries(), 0) << "the link was busy at times";
    EXPECT_EQ(ExpectedInputLines(), InputLines()) << "every key once, in order";
}

TEST_F(SessionTest, InvalidLogonIsRetypedInTheStatusDialog)
{
    params.logonId = "wrong";
    params.password = "guess";
    StartHost("accept");
    AddEndRequest();
    Start();
    ASSERT_TRUE(PumpUntil([&] { return owner.Got(WM_RC_LOGON_INVALID); })) << Report();
    HWND hDlg = StatusDialog();
    ASSERT_TRUE(hDlg != nullptr);
    // The notice and the dialog's text are waited for separately, because the one does not show
    // that the other is already there.
    ASSERT_TRUE(PumpUntil([&] { return ItemText(hDlg, IDC_STATUS_TEXT) == LoadText(4024); }));
    HWND hId = ::GetDlgItem(hDlg, IDC_LOGON_ID);
    HWND hPassword = ::GetDlgItem(hDlg, IDC_PASSWORD);
    EXPECT_TRUE(::IsWindowEnabled(hId));
    EXPECT_TRUE(::GetWindowLongA(hPassword, GWL_STYLE) & ES_PASSWORD) << "the password is never shown";
    EXPECT_EQ("Loopback Host", [&] { char t[64]; ::GetWindowTextA(hDlg, t, 64); return std::string(t); }());
    ::SetForegroundWindow(hDlg);
    ::SetFocus(hId);
    ::SendMessage(hId, EM_SETSEL, 0, -1);
    // The old name is fully selected, so the first typed key replaces it. The pause lets the
    // change of foreground and focus settle before real keys are sent.
    Pump(100);
    TypeText("user");
    ::SetFocus(hPassword);
    ::SendMessage(hPassword, EM_SETSEL, 0, -1);
    TypeText("secret");
    Pump(100);
    EXPECT_EQ("user", ItemText(hDlg, IDC_LOGON_ID));
    Screenshot("invalid_logon");
    // A real click, so the button must also be enabled and reachable on the screen, which a posted
    // command would not show.
    ClickControl(::GetDlgItem(hDlg, IDC_LOGON));
    ASSERT_TRUE(PumpUntil([&] { return owner.Got(WM_RC_SESSION_STARTED); })) << Report();
    ASSERT_TRUE(PumpUntil([&] { return stream.ended.load(); })) << Report();
    EXPECT_EQ(0u, HostExit());
    std::string seen = Report();
    // Both attempts stand in one report: the second logon went over the same host run, without a
    // new connection process.
    EXPECT_NE(std::string::npos, seen.find("id=wrong password-ok=0")) << seen;
    EXPECT_NE(std::string::npos, seen.find("id=user password-ok=1")) << seen;
}

struct RefusalCase {
    const char* scenario;
    UINT text;
    UINT notice;
    bool failed;
};

TEST_F(SessionTest, RefusalsShowTheirTextAndTheFailedDialogClosesItself)
{
    const RefusalCase cases[] = {
        {"reject", 4031, WM_RC_LOGON_FAILED, true},
        {"encryption", 4029, WM_RC_ENCRYPTION_REQUIRED, true},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.scenario);
        // A new port also gives a new ready-event name for the second host. The report path stays
        // the one made in SetUp.
        port = FreeLoopbackPort();
        params.linkParams.tcpPort = (DWORD)port;
        // Otherwise the cancelled notice of the first case would at once satisfy the wait in the
        // second.
        owner.notices.clear();
        StartHost(c.scenario);
        Start();
        ASSERT_TRUE(PumpUntil([&] { return owner.Got(c.notice); })) << Report();
        HWND hDlg = StatusDialog();
        ASSERT_TRUE(hDlg != nullptr);
        ASSERT_TRUE(PumpUntil([&] { return ItemText(hDlg, IDC_STATUS_TEXT) == LoadText(c.text); }))
            << ItemText(hDlg, IDC_STATUS_TEXT);
        // In the failed state the Cancel button is relabelled, as there is nothing left to cancel.
        EXPECT_EQ("&OK", ItemText(hDlg, IDCANCEL));
        if (c.text == 4031)
            Screenshot("rejected");
        // Nobody clicks here. The dialog may already have closed while the screenshot was pumping,
        // which does no harm because Got remembers the notice.
        ASSERT_TRUE(PumpUntil([&] { return owner.Got(WM_RC_SESSION_CANCELLED); })) << "the 30 s timer, shortened";
        EXPECT_FALSE(::IsWindow(hDlg));
        delete session;
        session = nullptr;
        HostExit();
        CloseHandle(host.hProcess);
        CloseHandle(host.hThread);
        // Cleared so that TearDown does not wait on and close the same handles a second time.
        host = {};
    }
}

TEST_F(SessionTest, RefusedHelloIsRepeatedAndThenAccepted)
{
    StartHost("refuse-hello");
    AddEndRequest();
    Start();
    ASSERT_TRUE(PumpUntil([&] { return stream.ended.load(); })) << Report();
    // The refusal is checked after the end because the notice is kept. Seeing it together with a
    // finished session shows that the refused hello was followed by an accepted one.
    EXPECT_TRUE(owner.Got(WM_RC_HELLO_REFUSED));
    EXPECT_EQ(0u, HostExit());
}

TEST_F(SessionTest, HostCallsBackOnTheStoredAddress)
{
    // A second port, different from the one the client calls: for the callback the client is the
    // side that waits.
    int callbackPort = FreeLoopbackPort();
    params.requestCallback = 1;
    params.callbackVia = kDeviceTcp;
    params.callbackTcpPort = (DWORD)callbackPort;
    std::strcpy(params.callbackNetworkAddress, "127.0.0.1");
    StartHost("callback");
    AddEndRequest();
    Start();
    ASSERT_TRUE(PumpUntil([&] { return stream.ended.load(); }, 30000)) << Report();
    // The order matters: first the client calls the host, then it opens the link again to wait for
    // the host's call.
    EXPECT_EQ((std::vector<int>{kLinkModeCall, kLinkModeWait}), owner.openModes);
    EXPECT_EQ(std::vector<int>{0}, owner.closeFlags) << "same device: the driver stays loaded";
    EXPECT_EQ(0u, HostExit());
    std::string seen = Report();
    EXPECT_NE(std::string::npos, seen.find("cb=1 dev=70 port=" + std::to_string(callbackPort) + " number=127.0.0.1"))
        << seen;
    EXPECT_NE(std::string::npos, seen.find("after-callback-hello logon=0")) << seen;
}

TEST_F(SessionTest, UserChoosesTheCallbackInTheDialog)
{
    int callbackPort = FreeLoopbackPort();
    params.requestCallback = 1;
    params.promptForCallback = 1;
    params.callbackTcpPort = (DWORD)callbackPort;
    StartHost("callback");
    AddEndRequest();
    std::atomic<bool> chosen{false};
    // The user is played by a second thread, because this one can be held inside the dialog's own
    // message loop until the dialog is closed.
    std::thread user([&] {
        HWND hWnd = WaitForVisibleWindow("Callback Options");
        if (!hWnd)
            return;
        ::SendMessage(::GetDlgItem(hWnd, IDC_VIA_TCP), BM_CLICK, 0, 0);
        ::SendMessage(::GetDlgItem(hWnd, IDC_ADDRESS), WM_SETTEXT, 0, (LPARAM) "127.0.0.1");
        Screenshot("callback_choice");
        // Set before the closing command. That command is posted and not sent, so this thread does
        // not wait on a dialog that is being taken down.
        chosen = true;
        ::PostMessage(hWnd, WM_COMMAND, IDOK, 0);
    });
    Start();
    bool ended = PumpUntil([&] { return stream.ended.load(); }, 30000);
    // Join before any ASSERT: a failing ASSERT returns from the test, and destroying a thread that
    // is still joinable ends the whole program.
    user.join();
    ASSERT_TRUE(chosen.load());
    ASSERT_TRUE(ended) << Report();
    EXPECT_EQ(0u, HostExit());
    EXPECT_NE(std::string::npos, Report().find("cb=1 dev=70 port=" + std::to_string(callbackPort) + " number=127.0.0.1"))
        << Report();
}

TEST_F(SessionTest, DecliningTheCallbackEndsTheLogon)
{
    params.requestCallback = 1;
    params.promptForCallback = 1;
    StartHost("callback");
    std::thread user([&] {
        HWND hWnd = WaitForVisibleWindow("Callback Options");
        if (hWnd)
            ::PostMessage(hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    Start();
    // Taken right after Start, so the status dialog must exist by the time the constructor
    // returns. With a null handle the text would stay empty and the wait would run out.
    HWND hDlg = StatusDialog();
    bool lost = PumpUntil([&] { return ItemText(hDlg, IDC_STATUS_TEXT) == LoadText(4030); }, 20000);
    user.join();
    EXPECT_TRUE(lost) << ItemText(hDlg, IDC_STATUS_TEXT);
    EXPECT_FALSE(owner.Got(WM_RC_SESSION_STARTED));
    // The host is not expected to finish this conversation. Ending it here spares TearDown its 15
    // s wait.
    TerminateProcess(host.hProcess, 0);
}

TEST_F(SessionTest, SessionEndedWhileTheCallbackQuestionIsOpen)
{
    params.requestCallback = 1;
    params.promptForCallback = 1;
    StartHost("callback");
    // Must be set before the delete message can arrive, as the owner follows this pointer without
    // checking it.
    owner.pSessionToDelete = &session;
    std::atomic<bool> asked{false};
    HWND hOwner = owner.m_hWnd;
    std::thread user([&] {
        HWND hWnd = WaitForVisibleWindow("Callback Options");
        // The delete message is posted even if the question never appeared, so the wait below
        // still ends and the failure shows up as asked being false.
        asked = hWnd != nullptr;
        // The Call Manager ends the session while the question is open.
        ::PostMessage(hOwner, COwnerWnd::kDeleteSession, 0, 0);
    });
    Start();
    bool gone = PumpUntil([&] { return session == nullptr; }, 20000);
    user.join();
    ASSERT_TRUE(asked.load());
    ASSERT_TRUE(gone);
    Pump(200);
    // Both windows must be gone, the question and the status dialog, whose title is the entry
    // name. The cancelled notice must be absent, because it was not the user who closed them.
    EXPECT_EQ(nullptr, FindVisibleWindow("Callback Options"));
    EXPECT_EQ(nullptr, FindVisibleWindow("Loopback Host"));
    EXPECT_FALSE(owner.Got(WM_RC_SESSION_CANCELLED));
    TerminateProcess(host.hProcess, 0);
}

TEST_F(SessionTest, HostNameCannotForgeALogLine)
{
    params.logSessionActivity = 1;
    StartHost("forged-name");
    AddEndRequest();
    Start();
    ASSERT_TRUE(PumpUntil([&] { return stream.ended.load(); })) << Report();
    std::string log = ReadFile((LPCTSTR)session->SessionLogPath());
    // The host's name must still be in the log, so the two checks below cannot pass just because
    // the name was left out. They demand that no line break from it starts a line of its own.
    EXPECT_NE(std::string::npos, log.find("EVIL")) << log;
    EXPECT_EQ(std::string::npos, log.find("\nLost connection")) << log;
    EXPECT_EQ(std::string::npos, log.find("\rLost connection")) << log;
}

TEST_F(SessionTest, HostDroppingTheLineEndsTheSessionAsLost)
{
    StartHost("drop");
    AddStandardInput();
    Start();
    ASSERT_TRUE(PumpUntil([&] { return owner.Got(WM_RC_CONNECTION_LOST); }, 20000)) << Report();
    // The line went down without an end record, which is what separates a lost session from one
    // the host ended.
    EXPECT_FALSE(stream.ended.load());
    EXPECT_EQ(0u, HostExit());
}

TEST_F(SessionTest, HostKilledInTheMiddleEndsTheSessionAsLost)
{
    StartHost("accept");
    Start();
    ASSERT_TRUE(PumpUntil([&] { return owner.Got(WM_RC_SESSION_STARTED); })) << Report();
    // Waits until several host records have arrived, so the process dies in a running session and
    // not during the logon.
    ASSERT_TRUE(PumpUntil([&] { return stream.Types().size() >= 4; })) << Report();
    TerminateProcess(host.hProcess, 9);
    ASSERT_TRUE(PumpUntil([&] { return owner.Got(WM_RC_CONNECTION_LOST); }, 20000));
}

TEST_F(SessionTest, ClientEndingTheSessionNeverFreezesTheWindow)
{
    StartHost("accept");
    AddStandardInput();
    Start();
    ASSERT_TRUE(PumpUntil([&] { return owner.Got(WM_RC_SESSION_STARTED); })) << Report();
    // The report is polled while the host is still running. Deleting the session before the host
    // has noted all input could cut the last records off.
    ASSERT_TRUE(PumpUntil([&] { return InputLines() == ExpectedInputLines(); })) << Report();
    DWORD start = GetTickCount();
    // Runs on the thread that owns the window, so the time the destructor takes is time in which
    // the window does not react.
    delete session;
    session = nullptr;
    EXPECT_LT(GetTickCount() - start, 2000u);
    EXPECT_EQ(0u, HostExit());
    EXPECT_NE(std::string::npos, Report().find("closed-by-client")) << Report();
}

TEST_F(SessionTest, DestroyedWhileItsWorkerAsksTheWindowForTheLink)
{
    DWORD handlesBefore = 0, handlesAfter = 0;
    GetProcessHandleCount(GetCurrentProcess(), &handlesBefore);
    for (int i = 0; i < 10; ++i) {
        // No host is started for these sessions. The worker's request needs this very thread,
        // which is busy in the destructor, so a destructor that merely waited for the worker would
        // never return.
        CSession* early = new CSession(&owner, &params, 1, &stream);
        DWORD start = GetTickCount();
        delete early;   // its connect thread is sending WM_RC_OPEN_LINK now or soon
        EXPECT_LT(GetTickCount() - start, 3000u);
    }
    // Messages still queued are delivered before the handles are counted. The small allowance
    // covers handles the process opens once; a leak of one per round would already exceed it.
    Pump(200);
    GetProcessHandleCount(GetCurrentProcess(), &handlesAfter);
    EXPECT_LE(handlesAfter, handlesBefore + 4) << "no handles left behind";
}

TEST_F(SessionTest, DestroyedInTheMiddleOfTheLogon)
{
    StartHost("silent");
    Start();
    ASSERT_TRUE(PumpUntil([&] { return owner.Got(WM_RC_CONNECTED); }));
    // The connection stands, but the silent host lets the logon get no further. The pause lets the
    // worker reach its wait, which the delete must then break off.
    Pump(300);
    DWORD start = GetTickCount();
    delete session;
    session = nullptr;
    EXPECT_LT(GetTickCount() - start, 3000u);
    TerminateProcess(host.hProcess, 0);
}

TEST(SessionNotices, NothingIsPostedOnceTheOwnerWindowIsGone)
{
    COwnerWnd owner;
    ASSERT_TRUE(owner.CreateOwner());
    // Kept because DestroyWindow clears m_hWnd in the owner.
    HWND hOwner = owner.m_hWnd;
    CSession session(&owner, nullptr, 3);
    session.NotifyOwner(WM_RC_HELLO_ACCEPTED);
    Pump(50);
    ASSERT_EQ(std::vector<UINT>{WM_RC_HELLO_ACCEPTED}, owner.notices);
    EXPECT_EQ((WPARAM)&session, owner.sessions[0]);
    owner.DestroyWindow();
    session.NotifyOwner(WM_RC_LOGON_FAILED);
    MSG msg;
    EXPECT_FALSE(::PeekMessage(&msg, hOwner, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(1u, owner.notices.size());
}

// The status dialog alone, on a session without parameters.
class StatusDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateOwner());
        session = new CSession(&owner, nullptr, 2);
        dlg = new CConnectStatusDlg(session, &owner);
        ASSERT_TRUE(dlg->GetSafeHwnd() != nullptr);
        // The handle outlives its window as a plain value, so the tests ask IsWindow about it and
        // leave dlg alone once the dialog has closed.
        hDlg = dlg->m_hWnd;
        dlg->Show("Status", "id", "pw");
    }
    void TearDown() override
    {
        // The window goes before the session, since the dialog was built with a pointer to that
        // session. Tests that already saw it close skip this.
        if (::IsWindow(hDlg))
            ::DestroyWindow(hDlg);
        delete session;
        owner.DestroyWindow();
    }
    COwnerWnd owner;
    CSession* session = nullptr;
    CConnectStatusDlg* dlg = nullptr;
    HWND hDlg = nullptr;
};

TEST_F(StatusDialogTest, DialProgressTexts)
{
    // The detail matters for code 5, where it is the retry number, and for code 6, where it
    // selects the reason. An empty text stands for a combination that shows nothing.
    struct Case {
        WPARAM code;
        LPARAM detail;
        std::string text;
    } cases[] = {
        {0, 0, "Dialtone"}, {1, 0, "Dialing phone number"}, {2, 0, "Destination modem is ringing"},
        {3, 0, "Ringing"}, {4, 0, "Answering call"}, {5, 3, "Dialing phone number, retry number 3"},
        {6, 0, "Busy signal.  Waiting to redial."}, {6, 1, "Timeout waiting for connection. Waiting to redial..."},
        {6, 9, ""}, {7, 0, ""},
    };
    for (const Case& c : cases) {
        ::SetDlgItemTextA(hDlg, IDC_STATUS_TEXT, "");
        ::PostMessage(hDlg, WM_RC_DIAL_STATUS, c.code, c.detail);
        Pump(30);
        EXPECT_EQ(c.text, ItemText(hDlg, IDC_STATUS_TEXT)) << c.code << "/" << c.detail;
    }
    // None of these codes counts as a failure, so the link must not have been closed and the
    // button must still say Cancel.
    EXPECT_TRUE(owner.closeFlags.empty());
    EXPECT_EQ("Cancel", ItemText(hDlg, IDCANCEL));
}

TEST_F(StatusDialogTest, DialFailureAndNetworkResultsCloseTheLinkThenFail)
{
    ::PostMessage(hDlg, WM_RC_DIAL_STATUS, 6, 2);
    Pump(50);
    EXPECT_EQ("Connection attempt failed!", ItemText(hDlg, IDC_STATUS_TEXT));
    // The flag is 1 here, against 0 in the callback test, where the driver stays loaded for the
    // next call.
    EXPECT_EQ(std::vector<int>{1}, owner.closeFlags) << "the driver is unloaded before the failed state";
    EXPECT_EQ("&OK", ItemText(hDlg, IDCANCEL));
    ::PostMessage(hDlg, WM_RC_NETWORK_STATUS, 8, 0);
    Pump(50);
    EXPECT_EQ("The host computer you are attempting to connect to is in use.", ItemText(hDlg, IDC_STATUS_TEXT));
    // The second failure asks for the link to be closed again, even though the dialog is already
    // in its failed state.
    EXPECT_EQ((std::vector<int>{1, 1}), owner.closeFlags);
    ASSERT_TRUE(PumpUntil([&] { return owner.Got(WM_RC_SESSION_CANCELLED); }, 3000)) << "the failed state's timer";
    EXPECT_FALSE(::IsWindow(hDlg));
}

TEST_F(StatusDialogTest, EnterCancelsTheConnection)
{
    ::SetForegroundWindow(hDlg);
    ::SetFocus(::GetDlgItem(hDlg, IDCANCEL));
    Pump(100);
    // The key passes through IsDialogMessage in PumpUntil, which turns Return into a press of the
    // focused button.
    SendKey(VK_RETURN, false);
    SendKey(VK_RETURN, true);
    ASSERT_TRUE(PumpUntil([&] { return owner.Got(WM_RC_SESSION_CANCELLED); }, 3000));
    EXPECT_EQ((WPARAM)session, owner.sessions.back());
    EXPECT_FALSE(::IsWindow(hDlg));
}

TEST_F(StatusDialogTest, ClosedByTheSessionReportsNothing)
{
    dlg->CloseFromSession(TRUE);
    Pump(100);
    EXPECT_FALSE(::IsWindow(hDlg));
    // The notice means that the user or the failure timer ended the attempt. When the session
    // itself closes the dialog, it must stay out.
    EXPECT_FALSE(owner.Got(WM_RC_SESSION_CANCELLED));
}

// A modal dialog run with a driver on a second thread, which waits until
// the dialog is visible before it touches it.
INT_PTR RunDriven(CDialog& dlg, const char* title, const std::function<void(HWND)>& drive)
{
    // The drive function must end by closing the dialog, with a posted command; otherwise DoModal
    // does not return and the join below is never reached.
    std::thread driver([&] {
        HWND hWnd = WaitForVisibleWindow(title);
        if (hWnd)
            drive(hWnd);
    });
    INT_PTR result = dlg.DoModal();
    // The drive function writes to the caller's local variables. After the join those writes are
    // finished and can be read.
    driver.join();
    return result;
}

TEST(CallbackOptionsDialog, HostRequiringTheCallbackHidesTheCheckBox)
{
    CCallbackOptionsDlg dlg;
    dlg.m_nHostMode = 2;
    dlg.m_nDevice = CCallbackOptionsDlg::kViaSpx;
    // The starting values are the opposite of what is expected, or impossible, so the test also
    // fails if the driver never found the dialog.
    bool hidden = false, addressHidden = false;
    int countries = -1, modems = -1;
    INT_PTR result = RunDriven(dlg, "Callback Options", [&](HWND hWnd) {
        hidden = !::IsWindowVisible(::GetDlgItem(hWnd, IDC_WAIT_FOR_CALLBACK));
        addressHidden = !::IsWindowVisible(::GetDlgItem(hWnd, IDC_ADDRESS));
        countries = (int)::SendMessage(::GetDlgItem(hWnd, IDC_COUNTRY), CB_GETCOUNT, 0, 0);
        modems = (int)::SendMessage(::GetDlgItem(hWnd, IDC_MODEM), CB_GETCOUNT, 0, 0);
        Screenshot("callback_options");
        ::PostMessage(hWnd, WM_COMMAND, IDOK, 0);   // SPX: nothing to enter
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(addressHidden);
    // The wait is forced on in the result although the user had no check box to set.
    EXPECT_TRUE(dlg.m_bWait);
    EXPECT_EQ(240, countries) << "Wine's country list";
    EXPECT_EQ(0, modems) << "Wine has no line devices";
}

TEST(CallbackOptionsDialog, BlankPhoneAndAddressAreRefused)
{
    struct Case {
        int device;
        const char* value;
        std::string message;
    } cases[] = {
        {CCallbackOptionsDlg::kViaModem, "   ", "Please enter the phone number to be called back."},
        {CCallbackOptionsDlg::kViaTcp, " \t ", "Please enter the TCP/IP address to be called back."},
    };
    for (const Case& c : cases) {
        theApp.boxes.clear();
        CCallbackOptionsDlg dlg;
        dlg.m_nHostMode = 1;
        dlg.m_bWait = TRUE;
        dlg.m_nDevice = c.device;
        // Both fields get the same blank text, so it is the chosen device alone that decides which
        // message must come.
        dlg.m_strPhone = dlg.m_strAddress = c.value;
        bool stayed = false;
        INT_PTR result = RunDriven(dlg, "Callback Options", [&](HWND hWnd) {
            ::SendMessage(hWnd, WM_COMMAND, IDOK, 0);
            // SendMessage returns after the entry has been checked and the recorded box answered.
            // A dialog still visible at this point has really refused the OK.
            stayed = ::IsWindowVisible(hWnd) != FALSE;
            ::PostMessage(hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_TRUE(stayed);
        ASSERT_EQ(1u, theApp.boxes.size());
        EXPECT_EQ(c.message, theApp.boxes[0]);
    }
}

LONG WINAPI FailingLineInitialize(LPHLINEAPP, HINSTANCE, LINECALLBACK, LPCSTR, LPDWORD)
{
    return LINEERR_NODRIVER;
}

TEST(CallbackOptionsDialog, WithoutTapiTheCountryListStaysEmpty)
{
    TapiFunctions failing = {};
    // Just this one entry is filled; the others are null, so nothing further may be called once
    // initialising has failed.
    failing.lineInitialize = FailingLineInitialize;
    CTapiLines::SetFunctions(&failing);
    CCallbackOptionsDlg dlg;
    // The failing table is in force only while the dialog object is constructed. It is a local
    // variable, so the reset must come before it goes out of scope.
    CTapiLines::SetFunctions(nullptr);
    EXPECT_FALSE(dlg.HasTapi());
    dlg.m_nDevice = CCallbackOptionsDlg::kViaModem;
    int countries = -1;
    std::string area;
    RunDriven(dlg, "Callback Options", [&](HWND hWnd) {
        countries = (int)::SendMessage(::GetDlgItem(hWnd, IDC_COUNTRY), CB_GETCOUNT, 0, 0);
        area = ItemText(hWnd, IDC_AREA_CODE);
        ::PostMessage(hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(0, countries);
    EXPECT_EQ("", area);
}

TEST(ConnectPrompts, PhoneNumberEnablesOkAndKeepsAStoredAreaCode)
{
    SessionParams params = {};
    std::strcpy(params.areaCode, "555");
    // Each flag starts at the opposite of its expected value, so a driver that never ran cannot
    // pass.
    bool okAtStart = true, okWithNumber = false, okAfterDelete = true;
    std::string area;
    CPhoneNumberDlg dlg;
    dlg.m_strAreaCode = params.areaCode;
    INT_PTR result = RunDriven(dlg, "Please Enter Connection Information", [&](HWND hWnd) {
        HWND hOk = ::GetDlgItem(hWnd, IDOK);
        okAtStart = ::IsWindowEnabled(hOk) != FALSE;
        area = ItemText(hWnd, IDC_AREA_CODE);
        ::SendMessage(::GetDlgItem(hWnd, IDC_PHONE_NUMBER), WM_SETTEXT, 0, (LPARAM) "5551234");
        okWithNumber = ::IsWindowEnabled(hOk) != FALSE;
        ::SendMessage(::GetDlgItem(hWnd, IDC_PHONE_NUMBER), WM_SETTEXT, 0, (LPARAM) "");
        // The button has to follow the edit in both directions, not just switch on at the first
        // character.
        okAfterDelete = ::IsWindowEnabled(hOk) != FALSE;
        ::SendMessage(::GetDlgItem(hWnd, IDC_PHONE_NUMBER), WM_SETTEXT, 0, (LPARAM) "5550000");
        ::PostMessage(hWnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_FALSE(okAtStart);
    EXPECT_TRUE(okWithNumber);
    EXPECT_FALSE(okAfterDelete);
    EXPECT_EQ("555", area) << "a stored area code stays";
    EXPECT_EQ(CString("5550000"), dlg.m_strPhone);
    EXPECT_NE(0u, dlg.m_dwCountry) << "the dialing location's country";
}

struct Country {
    std::string name;
    DWORD id;
};

void CollectCountry(LPCSTR lpszName, DWORD, DWORD dwId, DWORD_PTR dwContext)
{
    // The context is the address of the caller's vector, passed through the enumeration as an
    // integer.
    reinterpret_cast<std::vector<Country>*>(dwContext)->push_back({lpszName, dwId});
}

// Countries whose name begins another's: the list selects by identifier.
TEST(ConnectPrompts, CountryIsSelectedByItsIdentifierNotByItsName)
{
    CTapiLines tapi(0, AfxGetInstanceHandle(), "test");
    ASSERT_TRUE(tapi.Initialize());
    std::vector<Country> countries;
    tapi.EnumCountries(CollectCountry, (DWORD_PTR)&countries);
    std::vector<Country> prefixes;
    // Looks for pairs such as "Niger" and "Nigeria": different identifiers, and the longer name
    // starts with the whole of the shorter. A combo box search by name matches beginnings and
    // could pick the wrong one.
    for (const Country& a : countries)
        for (const Country& b : countries)
            if (a.id != b.id && b.name.size() > a.name.size() && b.name.compare(0, a.name.size(), a.name) == 0) {
                prefixes.push_back(a);
                prefixes.push_back(b);
            }
    // Without at least one such pair the loop below would check nothing and still pass.
    ASSERT_FALSE(prefixes.empty());
    for (const Country& country : prefixes) {
        CPhoneNumberDlg dlg;
        dlg.m_dwCountry = country.id;
        DWORD selected = 0;
        RunDriven(dlg, "Please Enter Connection Information", [&](HWND hWnd) {
            HWND hList = ::GetDlgItem(hWnd, IDC_COUNTRY);
            int sel = (int)::SendMessage(hList, CB_GETCURSEL, 0, 0);
            // The list keeps the identifier as item data. No selection gives -1, turned into 0
            // here so that the comparison fails.
            selected = sel < 0 ? 0 : (DWORD)::SendMessage(hList, CB_GETITEMDATA, sel, 0);
            ::PostMessage(hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(country.id, selected) << country.name;
    }
}

TEST(ConnectPrompts, AddressIsLimitedAndComputerNameCutWhenStored)
{
    std::string longText(200, 'a');
    // Runs the prompt for the device, "typing" 200 characters into it, and
    // gives back how many the edit took.
    auto prompt = [&](SessionParams* params, BYTE device, int* typed) {
        std::thread user([&] {
            HWND hWnd = WaitForVisibleWindow("Please Enter Connection Information");
            if (!hWnd)
                return;
            // EM_REPLACESEL obeys the edit's length limit as typing does, whereas WM_SETTEXT would
            // ignore it and put in all 200 characters.
            HWND hEdit = ::GetDlgItem(hWnd, IDC_ADDRESS);
            ::SendMessage(hEdit, EM_REPLACESEL, FALSE, (LPARAM)longText.c_str());
            *typed = (int)::SendMessage(hEdit, WM_GETTEXTLENGTH, 0, 0);
            ::PostMessage(hWnd, WM_COMMAND, IDOK, 0);
        });
        BOOL result = PromptNetworkAddress(nullptr, params, device);
        // The join also guarantees that the count in typed has been written before the caller
        // reads it.
        user.join();
        return result;
    };
    SessionParams tcp = {};
    int typed = 0;
    EXPECT_TRUE(prompt(&tcp, kDeviceTcp, &typed));
    EXPECT_EQ(127, typed);
    // 127 characters and the terminating zero fill 128 bytes. For TCP the edit stops there; for
    // SPX it takes all 200 and the cut happens when the name is stored.
    EXPECT_EQ(127u, std::strlen(tcp.networkAddress));
    SessionParams spx = {};
    EXPECT_TRUE(prompt(&spx, kDeviceSpx, &typed));
    EXPECT_EQ(200, typed) << "the SPX prompt sets no limit";
    EXPECT_EQ(127u, std::strlen(spx.networkAddress));
    // A modem has no network address, so the call must refuse without showing a dialog. No helper
    // thread is running here to close one.
    EXPECT_FALSE(PromptNetworkAddress(nullptr, &spx, kDeviceModem));
}

} // namespace
