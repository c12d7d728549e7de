// Sockets on the loopback address: the events of a listening socket come
// through its thread's window as calls of its overridables; the other end
// of each connection is a plain socket of the system's own.
#include "AsyncSocket.h"
#include "TestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Create takes this mask, or 0 for a socket that asks for no events.
const long kAllEvents = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

class CListeningSocket : public CAsyncSocket {
public:
    // The vector belongs to the test and may outlive the socket, so it can still be read after the
    // listener is deleted.
    std::vector<int>* m_pAccepts = NULL;     // error codes of OnAccept

protected:
    void OnAccept(int nErrorCode) override
    {
        if (m_pAccepts != NULL)
            m_pAccepts->push_back(nErrorCode);
    }
};

// Runs the thread's messages until the condition holds or the time is up. Each round waits at most
// 20 ms for new input, so the condition is looked at again even when no message arrives.
bool PumpUntil(const std::function<bool()>& done, DWORD dwTimeoutMs = 5000)
{
    // The unsigned difference stays right when the tick count wraps: a start of 0xFFFFFFF0 and a
    // reading of 0x10 give 32 ms.
    DWORD dwStart = ::GetTickCount();
    while (!done() && ::GetTickCount() - dwStart < dwTimeoutMs) {
        PumpWaitingMessages();
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
    // Asked once more, so that an event handled in the last round still counts.
    return done();
}

// A socket of the system's own, closed at the end.
class PlainSocket {
public:
    // Needs Winsock to be started already, which the fixture's SetUp does before a test body runs.
    PlainSocket() : m_hSocket(::socket(AF_INET, SOCK_STREAM, 0)) {}
    ~PlainSocket() { ::closesocket(m_hSocket); }
    bool Listen(UINT nPort)
    {
        sockaddr_in address = Loopback(nPort);
        return ::bind(m_hSocket, (sockaddr*)&address, sizeof address) == 0 && ::listen(m_hSocket, 5) == 0;
    }
    bool Connect(UINT nPort)
    {
        sockaddr_in address = Loopback(nPort);
        return ::connect(m_hSocket, (sockaddr*)&address, sizeof address) == 0;
    }
    // Tells which port the system picked after Listen(0), turned from network to host byte order.
    UINT Port() const
    {
        sockaddr_in address = {};
        int nLength = sizeof address;
        ::getsockname(m_hSocket, (sockaddr*)&address, &nLength);
        return ::ntohs(address.sin_port);
    }
    static sockaddr_in Loopback(UINT nPort)
    {
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = ::htons((u_short)nPort);
        address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
        return address;
    }
    SOCKET m_hSocket;
};

class AsyncSocketTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AfxSocketInit()); }
};

TEST_F(AsyncSocketTest, StartsVersionOneOneOnceAndTellsWhatTheSystemSaid)
{
    WSADATA data = {};
    EXPECT_TRUE(AfxSocketInit(&data));
    // Both bytes are 1, which is version 1.1.
    EXPECT_EQ(MAKEWORD(1, 1), data.wVersion);
    EXPECT_TRUE(AfxSocketInit());
}

TEST_F(AsyncSocketTest, ListeningSocketHearsAConnectionThroughItsWindow)
{
    std::vector<int> accepts;
    CListeningSocket listener;
    listener.m_pAccepts = &accepts;
    // Port 0 lets the system pick a free port, and GetSockName below finds out which.
    ASSERT_TRUE(listener.Create(0, SOCK_STREAM, kAllEvents, _T("127.0.0.1")));
    CString address;
    UINT nPort = 0;
    ASSERT_TRUE(listener.GetSockName(address, nPort));
    EXPECT_STREQ("127.0.0.1", address);
    ASSERT_NE(0u, nPort);
    ASSERT_TRUE(listener.Listen(5));

    PlainSocket peer;
    // The system completes the connection from the backlog without an accept call. That is why a
    // blocking connect can run on the listener's own thread before any message is pumped.
    ASSERT_TRUE(peer.Connect(nPort)) << "the backlog takes the connection";
    ASSERT_TRUE(PumpUntil([&] { return !accepts.empty(); }));
    // The braces make a vector with one element of value 0: one OnAccept call, without an error.
    EXPECT_EQ(std::vector<int>{0}, accepts);
}

TEST_F(AsyncSocketTest, SocketWithoutEventsConnectsByAddressAndByName)
{
    PlainSocket server;
    ASSERT_TRUE(server.Listen(0));
    const char* hosts[] = {"127.0.0.1", "localhost"};
    for (const char* host : hosts) {
        CAsyncSocket client;
        // With an event mask of 0 the socket stays blocking, so Connect returns the final result
        // instead of WSAEWOULDBLOCK.
        ASSERT_TRUE(client.Create(0, SOCK_STREAM, 0)) << host;
        ASSERT_TRUE(client.Connect(host, server.Port())) << host << ": " << CAsyncSocket::GetLastError();
        CString address;
        UINT nPort = 0;
        ASSERT_TRUE(client.GetSockName(address, nPort)) << host;
        EXPECT_STREQ("127.0.0.1", address) << host;
        EXPECT_NE(0u, nPort);
        // The client has a local port of its own; the server's port here would mean that
        // GetSockName had told the peer's address.
        EXPECT_NE(server.Port(), nPort);
    }
}

TEST_F(AsyncSocketTest, TakenPortAndBadAddressAreRefused)
{
    PlainSocket taken;
    ASSERT_TRUE(taken.Listen(0));
    CAsyncSocket socket;
    EXPECT_FALSE(socket.Create(taken.Port(), SOCK_STREAM, kAllEvents));
    EXPECT_EQ(WSAEADDRINUSE, CAsyncSocket::GetLastError());
    // A failed Create leaves no handle behind, so the same object can be used for the next
    // attempt.
    EXPECT_EQ(INVALID_SOCKET, socket.m_hSocket);

    EXPECT_FALSE(socket.Create(0, SOCK_STREAM, 0, _T("not an address")));
    EXPECT_EQ(WSAEINVAL, CAsyncSocket::GetLastError());
    EXPECT_EQ(INVALID_SOCKET, socket.m_hSocket);
}

TEST_F(AsyncSocketTest, ClosedSocketHearsNothingMore)
{
    std::vector<int> accepts;
    CListeningSocket* pListener = new CListeningSocket;
    pListener->m_pAccepts = &accepts;
    ASSERT_TRUE(pListener->Create(0, SOCK_STREAM, kAllEvents, _T("127.0.0.1")));
    CString address;
    UINT nPort = 0;
    ASSERT_TRUE(pListener->GetSockName(address, nPort));
    ASSERT_TRUE(pListener->Listen(5));
    PlainSocket peer;
    // The accept event is now due, but nothing pumps messages between this call and the delete.
    ASSERT_TRUE(peer.Connect(nPort));
    // Closed and gone before its window has read the event.
    delete pListener;
    // The condition is never true, so this pumps for the full 300 ms and gives a stray event time
    // to arrive.
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(accepts.empty());
}

}
