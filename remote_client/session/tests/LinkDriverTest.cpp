// CLink through the KXWINSCK and KXSERIAL drivers to the test peer, a second
// process, over real loopback TCP and a named pipe.
#include <winsock2.h>

#include "LoopbackSupport.h"

#include "Link.h"
#include "TestMessage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Each Read and Write in these tests works on plain byte vectors, so a received stream is compared
// with what was sent by a simple ==.
typedef std::vector<BYTE> Bytes;

// The class needs a procedure, but the tests never dispatch to it: they look at posted status
// messages as PeekMessageA takes them off the queue.
LRESULT CALLBACK StatusProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

// Gives each test its own link, events, port and status window. A test picks the driver by index,
// sets the device type and name in the block, opens, waits for the connected event and then moves
// data. When the link places the call, StartPeer comes before Open; when it waits for one, Open
// comes first and the peer calls in.
class LinkDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = StatusProc;
        windowClass.lpszClassName = "LinkStatusTest";
        // The class is never unregistered, so from the second test in one process on this call
        // fails and the first registration serves; the window check below is the one that counts.
        RegisterClassA(&windowClass);
        // The window belongs to the test's thread, so its posted messages land in that thread's
        // queue and only a PeekMessageA made there finds them.
        statusWindow = CreateWindowA("LinkStatusTest", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(statusWindow != nullptr);
        block = LinkOpenBlock();
        block.receiveBufferSize = block.transmitBufferSize = 16384;
        // All four events are manual-reset: a wait that succeeds leaves them set, so a test can
        // look at the same event again later.
        block.connectedEvent = connected = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        block.dataAvailableEvent = dataAvailable = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        block.fourthEvent = fourth = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        block.lostEvent = lost = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        block.statusWindow = statusWindow;
        block.maxSearchTime = 5;
        std::strcpy(block.networkAddress, "127.0.0.1");
        port = FreeLoopbackPort();
        block.params.tcpPort = port;
        block.params.deviceType = 'F';
    }

    // Also runs after a test that stopped half way or closed the link itself, so the results are
    // ignored. The link goes first, in the order stop, close, unload, because a driver cannot be
    // unloaded while the link is open and because a peer may be waiting for our close before it
    // ends.
    void TearDown() override
    {
        link.Stop();
        link.Close();
        link.UnloadDriver();
        if (peer.hProcess) {
            // The peer gets ten seconds to end by itself; one that hangs is killed so that it does
            // not outlive the test and hold its port or pipe.
            if (WaitForSingleObject(peer.hProcess, 10000) != WAIT_OBJECT_0)
                TerminateProcess(peer.hProcess, 9);
            CloseHandle(peer.hProcess);
            CloseHandle(peer.hThread);
        }
        // Closed only after the link is down, since the block handed these handles to it.
        for (HANDLE h : {connected, dataAvailable, fourth, lost})
            CloseHandle(h);
        DestroyWindow(statusWindow);
        WSACleanup();
    }

    // Starts the second process and returns once it has signalled that it is ready, so a call
    // placed afterwards finds it listening. An empty place means the test's TCP port; the pipe and
    // COM tests pass a name instead.
    void StartPeer(const char* role, const char* mode, std::string where = "")
    {
        if (where.empty())
            where = std::to_string(port);
        std::string eventName = "LinkPeerReady" + std::to_string(port);
        // Created before the process starts, and passed by name because the peer inherits no
        // handles. The port number in the name keeps it apart from the event of another run.
        HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
        std::string command = "\"" + ProgramFolder() + "session_test_peer.exe\" " + role + " " + where + " " + eventName + " " + mode;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        // The command line parameter is not const, so the string's own buffer is passed and not
        // c_str().
        ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &startup, &peer));
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, 20000));
        CloseHandle(ready);
    }

    // Calls GetStatus between waits of 5 ms instead of blocking for the whole time, so the link
    // goes on being polled. The unsigned subtraction stays right when the tick count wraps. False
    // means the time ran out, which one test uses to show that nothing has happened yet.
    bool WaitFor(HANDLE event, DWORD ms)
    {
        DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) {
            LinkStatus status = {};
            link.GetStatus(&status);
            if (WaitForSingleObject(event, 5) == WAIT_OBJECT_0)
                return true;
        }
        return false;
    }

    // Returns fewer bytes than asked for when the time runs out, so callers compare the whole
    // result. An error from Read counts as nothing read and ends the same way, by the time limit.
    Bytes ReadExactly(size_t count, DWORD ms)
    {
        Bytes got;
        BYTE buffer[4096];
        DWORD start = GetTickCount();
        while (got.size() < count && GetTickCount() - start < ms) {
            // Never asks for more than is still missing: with a count of 5 the bytes behind the
            // greeting stay in the link for the next reader.
            int n = link.Read(buffer, (int)std::min<size_t>(sizeof buffer, count - got.size()));
            if (n > 0)
                got.insert(got.end(), buffer, buffer + n);
            else
                Sleep(1);
        }
        return got;
    }

    CLink link{16384};
    LinkOpenBlock block;
    HANDLE connected = nullptr, dataAvailable = nullptr, fourth = nullptr, lost = nullptr;
    HWND statusWindow = nullptr;
    // Zeroed so that TearDown can tell by a null process handle that no peer was started.
    PROCESS_INFORMATION peer = {};
    int port = 0;
};

Bytes Message(int length, unsigned seed) { return TestMessage(length, seed); }

// Offers 18 messages and expects the same bytes back in order. They add up to 33164 bytes, about
// twice the 16384-byte buffers, so reading must go on between the writes. Only the joined stream
// is compared, since Read shows no message borders.
void ExchangeFramed(CLink& link)
{
    std::vector<Bytes> sent;
    Bytes expected;
    // The lengths sit on both sides of the limits: 8 bytes are never compressed, 1024 fill one
    // frame and 8192 is the longest message.
    for (int length : {1, 8, 9, 1023, 1024, 1025, 8192, 300, 5000}) {
        for (unsigned seed = 0; seed < 2; ++seed) {
            sent.push_back(Message(length, length + seed));
            expected.insert(expected.end(), sent.back().begin(), sent.back().end());
        }
    }
    Bytes got;
    BYTE buffer[4096];
    size_t next = 0;
    DWORD start = GetTickCount();
    while ((next < sent.size() || got.size() < expected.size()) && GetTickCount() - start < 20000) {
        // A result of 0 means the queue is full; the index stays, and the same message is offered
        // again on the next turn.
        if (next < sent.size() && link.Write(sent[next].data(), (int)sent[next].size()) > 0)
            ++next;
        int n = link.Read(buffer, sizeof buffer);
        if (n > 0)
            got.insert(got.end(), buffer, buffer + n);
        else
            Sleep(1);
    }
    ASSERT_EQ(expected.size(), got.size());
    EXPECT_TRUE(expected == got);
}

// Once connected: the greeting raw, the host's sync, messages both ways,
// then the peer's close, which must set the lost event where the device can
// tell (a cable between two ports cannot).
void RunFramedSession(CLink& link, HANDLE lost, int crcOn, int encryptionOn,
                      std::function<Bytes(size_t, DWORD)> readExactly, bool closeIsSeen = true)
{
    // Options are accepted only while the link is stopped, so they are set before StartSync.
    ASSERT_EQ(kLinkOk, link.SetOptions(crcOn, encryptionOn, 3));
    link.StartSync();
    EXPECT_EQ((Bytes{'H', 'E', 'L', 'L', 'O'}), readExactly(5, 10000));
    DWORD start = GetTickCount();
    // Only Read is called while waiting for state 2, where framing runs. A byte it returns is
    // dropped, as none is expected between the greeting and the sync.
    while (link.State() < 2 && GetTickCount() - start < 10000) {
        BYTE b;
        link.Read(&b, 1);
        Sleep(1);
    }
    ASSERT_GE(link.State(), 2);
    ExchangeFramed(link);
    // Checked before the goodbye, so that the event found set further down can only come from the
    // peer's close.
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(lost, 0));
    const BYTE bye[3] = {'B', 'Y', 'E'};
    // Retries only on 0, a full queue; an error ends the loop too, and the checks below then tell.
    while (link.Write(bye, 3) == 0)
        Sleep(1);
    if (!closeIsSeen)
        return;
    start = GetTickCount();
    bool isLost = false;
    while (!isLost && GetTickCount() - start < 10000) {
        LinkStatus status = {};
        link.GetStatus(&status);
        isLost = WaitForSingleObject(lost, 5) == WAIT_OBJECT_0;
    }
    EXPECT_TRUE(isLost) << "the peer's close sets the lost event";
    // A peer that hangs up in order sets the event but does not mark the link broken; that is kept
    // for failures such as a message that cannot be decoded.
    EXPECT_FALSE(link.IsBroken());
}

TEST_F(LinkDriver, PlacesACallExchangesAndSeesThePeerClose)
{
    StartPeer("listen", "framed");
    // 'F' is 0x46, and the low six bits give 6, the index that other tests pass directly.
    ASSERT_EQ(kLinkOk, link.LoadDriver('F' & 0x3F));
    ASSERT_EQ(kLinkOk, link.Open(kLinkModeCall, &block));
    ASSERT_TRUE(WaitFor(connected, 10000));
    RunFramedSession(link, lost, 0, 1, [this](size_t n, DWORD ms) { return ReadExactly(n, ms); });
}

// The cable driver over a named pipe: the framed link with CRC on.
TEST_F(LinkDriver, SerialDriverOverAPipeWithCrc)
{
    std::string pipeName = "\\\\.\\pipe\\LinkPeer" + std::to_string(port);
    StartPeer("pipe", "framed", pipeName);
    block.params.deviceType = 0x80;
    std::strcpy(block.params.deviceName, pipeName.c_str());
    // 0x80 masked with 0x3F is 0, the index of the cable driver.
    ASSERT_EQ(kLinkOk, link.LoadDriver(0x80 & 0x3F));
    ASSERT_EQ(kLinkOk, link.Open(kLinkModeCall, &block));
    ASSERT_TRUE(WaitFor(connected, 10000));
    RunFramedSession(link, lost, 1, 0, [this](size_t n, DWORD ms) { return ReadExactly(n, ms); });
}

// The cable driver waiting for the host's call on a COM port: COM7 and COM8
// are the two ends of a pseudo-terminal pair that the test set-up makes
// (tests/serial-pty.sh); the peer plays the host on COM8.
TEST_F(LinkDriver, SerialPortWaitsForTheHostsCall)
{
    block.params.deviceType = 0x80;
    std::strcpy(block.params.deviceName, "\\\\.\\COM9");
    ASSERT_EQ(kLinkOk, link.LoadDriver(0));
    // A failed Open leaves the driver loaded and the link closed, so the second Open below needs
    // no new LoadDriver.
    EXPECT_EQ(kLinkNotOpen, link.Open(kLinkModeWait, &block)) << "no such port";
    std::strcpy(block.params.deviceName, "\\\\.\\COM7");
    ASSERT_EQ(kLinkOk, link.Open(kLinkModeWait, &block));
    EXPECT_FALSE(WaitFor(connected, 500)) << "nobody has called yet";
    StartPeer("serial", "framed", "COM8");
    ASSERT_TRUE(WaitFor(connected, 10000));
    RunFramedSession(link, lost, 1, 0, [this](size_t n, DWORD ms) { return ReadExactly(n, ms); }, false);
    // The close cannot be seen over the cable, so the peer's own exit is the proof that the
    // session reached its end.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(peer.hProcess, 10000)) << "the host had every message";
    // Preset to a failure, so that a GetExitCodeProcess that does not fill it in cannot pass for
    // success.
    DWORD exitCode = 1;
    GetExitCodeProcess(peer.hProcess, &exitCode);
    EXPECT_EQ(0u, exitCode);
}

// The same cable with the client placing the call: the port is open at
// once, and reads of a port with nothing in it return at once.
TEST_F(LinkDriver, SerialPortPlacesACall)
{
    block.params.deviceType = 0x80;
    std::strcpy(block.params.deviceName, "\\\\.\\COM7");
    // The peer must have COM8 open before the link calls, the reverse of the waiting test above.
    StartPeer("serial", "framed", "COM8");
    ASSERT_EQ(kLinkOk, link.LoadDriver(0));
    ASSERT_EQ(kLinkOk, link.Open(kLinkModeCall, &block));
    ASSERT_TRUE(WaitFor(connected, 10000));
    RunFramedSession(link, lost, 1, 0, [this](size_t n, DWORD ms) { return ReadExactly(n, ms); }, false);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(peer.hProcess, 10000)) << "the host had every message";
}

// Neither SetOptions nor StartSync is called, so the bytes travel without frames and Write may
// take just part of what it is given.
TEST_F(LinkDriver, WaitsForTheCallAndMovesRawBytes)
{
    ASSERT_EQ(kLinkOk, link.LoadDriver(6));
    ASSERT_EQ(kLinkOk, link.Open(kLinkModeWait, &block));
    StartPeer("connect", "raw");
    ASSERT_TRUE(WaitFor(connected, 10000));
    // 100 KB raw, honouring partial counts.
    Bytes data = Message(100 * 1024, 7);
    Bytes got;
    BYTE buffer[8192];
    size_t written = 0;
    DWORD start = GetTickCount();
    while (got.size() < data.size() && GetTickCount() - start < 20000) {
        if (written < data.size()) {
            // Offers up to 4096 bytes and moves on by what was taken, so the 102400 bytes need at
            // least 25 writes. A count of 0 is no error; the loop goes on to read and tries again.
            int n = link.Write(data.data() + written, (int)std::min<size_t>(4096, data.size() - written));
            ASSERT_GE(n, 0);
            written += n;
        }
        int n = link.Read(buffer, sizeof buffer);
        if (n > 0)
            got.insert(got.end(), buffer, buffer + n);
    }
    EXPECT_TRUE(data == got);
    // Closed here and not left to TearDown, because the peer's exit is what the next line waits
    // for.
    link.Close();
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(peer.hProcess, 10000)) << "the peer saw our close";
}

// No peer is started, so nothing listens on the port. Open still succeeds; the failure comes later
// as a message to the status window, and the connected event must stay unset.
TEST_F(LinkDriver, UnreachablePortReportsNoHost)
{
    ASSERT_EQ(kLinkOk, link.LoadDriver(6));
    ASSERT_EQ(kLinkOk, link.Open(kLinkModeCall, &block));
    bool told = false;
    DWORD start = GetTickCount();
    while (!told && GetTickCount() - start < 15000) {
        MSG message;
        // Empties the whole queue on each turn, since other status messages may come before the
        // one looked for.
        while (PeekMessageA(&message, statusWindow, 0, 0, PM_REMOVE))
            if (message.message == WM_RC_NETWORK_STATUS && message.wParam == kNoHostFound)
                told = true;
        Sleep(5);
    }
    EXPECT_TRUE(told);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(connected, 0));
}

TEST_F(LinkDriver, CableToNobodyReportsAFailedCall)
{
    block.params.deviceType = 0x80;
    std::strcpy(block.params.deviceName, "\\\\.\\pipe\\NobodyListensHere");
    block.maxSearchTime = 1;
    ASSERT_EQ(kLinkOk, link.LoadDriver(0));
    ASSERT_EQ(kLinkOk, link.Open(kLinkModeCall, &block));
    bool told = false;
    DWORD start = GetTickCount();
    while (!told && GetTickCount() - start < 10000) {
        MSG message;
        // The |= keeps an earlier hit while the messages behind it are taken off the queue.
        while (PeekMessageA(&message, statusWindow, 0, 0, PM_REMOVE))
            told |= message.message == WM_RC_DIAL_STATUS && message.wParam == kDialEnded &&
                    message.lParam == kDialEndFailed;
        Sleep(5);
    }
    EXPECT_TRUE(told);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(connected, 0));
}

TEST_F(LinkDriver, AbsentDriverLibraryFailsToLoad)
{
    // 0x81 masked with 0x3F is 1, a valid index whose library is absent, so the result differs
    // from that for a bad index. The failed load leaves no driver behind, as the unload shows.
    EXPECT_EQ(kLinkLoadFailed, link.LoadDriver(0x81 & 0x3F));  // no KXTAPI.DLL here
    EXPECT_EQ(kLinkNoDriver, link.UnloadDriver());
}

// A driver library planted in the current folder is never loaded: drivers
// come from the program's own folder only.
TEST_F(LinkDriver, DriverPlantedInTheCurrentFolderIsNotLoaded)
{
    char program[MAX_PATH], temp[MAX_PATH], planted[MAX_PATH], previous[MAX_PATH];
    ASSERT_NE(0u, GetModuleFileNameA(nullptr, program, MAX_PATH));
    // Puts the library's name in place of the program's file name behind the last backslash, which
    // keeps the folder.
    strcpy(strrchr(program, '\\') + 1, "KXWINSCK.DLL");
    ASSERT_NE(0u, GetTempPathA(MAX_PATH, temp));
    // GetTempPathA returns a path that ends in a backslash, so none is added.
    snprintf(planted, sizeof planted, "%sKXTAPI.DLL", temp);
    // The planted file is a real driver under the absent one's name. A link that searched the
    // current folder would therefore load it with success, and the test would notice.
    ASSERT_TRUE(CopyFileA(program, planted, FALSE)) << planted;
    GetCurrentDirectoryA(MAX_PATH, previous);
    SetCurrentDirectoryA(temp);
    // Both results are kept and checked only after the folder is restored and the file deleted, so
    // a failure leaves neither behind for later tests.
    int planted_result = link.LoadDriver(0x81 & 0x3F);
    int own_result = link.LoadDriver(0x06);   // KXWINSCK from the program folder still loads
    SetCurrentDirectoryA(previous);
    DeleteFileA(planted);
    EXPECT_EQ(kLinkLoadFailed, planted_result);
    EXPECT_NE(kLinkLoadFailed, own_result);
    link.UnloadDriver();
}

} // namespace
