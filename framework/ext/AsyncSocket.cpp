/*
 * Wraps a Winsock socket in an object and turns its network events into calls of virtual handlers.
 * AsyncSelect enters the socket in a table shared by all threads and has Winsock post its events
 * to a hidden window of the calling thread. The window procedure looks the handle up and passes
 * the event to DispatchEvent, which picks the handler. AfxSocketInit has to succeed before sockets
 * are used, and a thread that asks for events must run a message loop to receive them.
 */
#include "AsyncSocket.h"

#include <cstdlib>
#include <map>
#include <mutex>

IMPLEMENT_DYNAMIC(CAsyncSocket, CObject)

namespace {

const UINT WM_SOCKET_NOTIFY = WM_USER + 1;
const TCHAR kSocketWndClass[] = _T("AfxSocketNotify");

// The sockets whose events are wanted, by handle; the events come to the
// hidden window of the thread that asked for them.
std::mutex g_socketsLock;
// The pointers are not owned: AsyncSelect enters a socket and Close, which the destructor also
// calls, takes it out.
std::map<SOCKET, CAsyncSocket*> g_sockets;

void CleanupSockets()
{
    ::WSACleanup();
}

// The lock covers only the lookup and is released before the handler runs. The mutex is not
// recursive, so a handler that calls Close or AsyncSelect would otherwise block on it.
CAsyncSocket* FindSocket(SOCKET hSocket)
{
    std::lock_guard<std::mutex> lock(g_socketsLock);
    auto it = g_sockets.find(hSocket);
    return it != g_sockets.end() ? it->second : NULL;
}

}

LRESULT CALLBACK AfxSocketWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_SOCKET_NOTIFY)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    // The message carries the socket handle in wParam, and the event and error code in the two
    // halves of lParam. A message still queued when its socket was closed finds no entry and is
    // dropped.
    CAsyncSocket* pSocket = FindSocket((SOCKET)wParam);
    if (pSocket != NULL)
        pSocket->DispatchEvent(WSAGETSELECTEVENT(lParam), WSAGETSELECTERROR(lParam));
    return 0;
}

namespace {

// The hidden window of this thread, made at its first use.
HWND SocketWindow()
{
    // One window for each thread, because a window's messages are handled by the thread that
    // created it. If the window has been destroyed since, a new one is made.
    static thread_local HWND t_hWnd = NULL;
    if (t_hWnd != NULL && ::IsWindow(t_hWnd))
        return t_hWnd;
    WNDCLASS wc = {};
    // The window class belongs to the process, so a second thread finds it registered already.
    if (!::GetClassInfo(AfxGetInstanceHandle(), kSocketWndClass, &wc)) {
        wc.lpfnWndProc = AfxSocketWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = kSocketWndClass;
        ::RegisterClass(&wc);
    }
    // HWND_MESSAGE makes a window that is never shown and only receives messages.
    t_hWnd = ::CreateWindowEx(0, kSocketWndClass, _T(""), 0, 0, 0, 0, 0, HWND_MESSAGE, NULL,
                              AfxGetInstanceHandle(), NULL);
    return t_hWnd;
}

}

BOOL AfxSocketInit(WSADATA* lpwsaData)
{
    static WSADATA s_data;
    // Initialising a static runs WSAStartup once, even if several threads arrive together; later
    // calls return the stored result. Cleanup is set up only after a successful start, as each
    // WSACleanup must match one.
    static const int s_nResult = [] {
        int nResult = ::WSAStartup(MAKEWORD(1, 1), &s_data);
        if (nResult == 0)
            std::atexit(CleanupSockets);
        return nResult;
    }();
    if (lpwsaData != NULL)
        *lpwsaData = s_data;
    return s_nResult == 0;
}

CAsyncSocket::CAsyncSocket() : m_hSocket(INVALID_SOCKET)
{
}

CAsyncSocket::~CAsyncSocket()
{
    Close();
}

BOOL CAsyncSocket::Create(UINT nSocketPort, int nSocketType, long lEvent, LPCTSTR lpszSocketAddress)
{
    m_hSocket = ::socket(AF_INET, nSocketType, 0);
    if (m_hSocket == INVALID_SOCKET)
        return FALSE;
    // With lEvent 0 no events are asked for, and the socket stays blocking and out of the table.
    if (Bind(nSocketPort, lpszSocketAddress) && (lEvent == 0 || AsyncSelect(lEvent)))
        return TRUE;
    // The error is kept across Close, whose own calls could replace it, so the caller sees why
    // Create failed.
    int nError = GetLastError();
    Close();
    ::WSASetLastError(nError);
    return FALSE;
}

BOOL CAsyncSocket::Bind(UINT nSocketPort, LPCTSTR lpszSocketAddress)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = ::htons((u_short)nSocketPort);
    // Without an address the socket listens on every local interface. With port 0 the system picks
    // one, which GetSockName can then report.
    address.sin_addr.s_addr = ::htonl(INADDR_ANY);
    if (lpszSocketAddress != NULL) {
        address.sin_addr.s_addr = ::inet_addr(lpszSocketAddress);
        // inet_addr reads only dotted numbers, so a host name is refused here, unlike in Connect.
        if (address.sin_addr.s_addr == INADDR_NONE) {
            ::WSASetLastError(WSAEINVAL);
            return FALSE;
        }
    }
    return ::bind(m_hSocket, (const sockaddr*)&address, sizeof address) != SOCKET_ERROR;
}

BOOL CAsyncSocket::AsyncSelect(long lEvent)
{
    HWND hWnd = SocketWindow();
    if (hWnd == NULL)
        return FALSE;
    {
        std::lock_guard<std::mutex> lock(g_socketsLock);
        // Entered before the events are requested, so that the first one already finds its object.
        g_sockets[m_hSocket] = this;
    }
    // WSAAsyncSelect also makes the socket non-blocking.
    return ::WSAAsyncSelect(m_hSocket, hWnd, WM_SOCKET_NOTIFY, lEvent) != SOCKET_ERROR;
}

BOOL CAsyncSocket::Listen(int nConnectionBacklog)
{
    return ::listen(m_hSocket, nConnectionBacklog) != SOCKET_ERROR;
}

BOOL CAsyncSocket::Connect(LPCTSTR lpszHostAddress, UINT nHostPort)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = ::htons((u_short)nHostPort);
    address.sin_addr.s_addr = ::inet_addr(lpszHostAddress);
    if (address.sin_addr.s_addr == INADDR_NONE) {
        // Text that is not a dotted address is looked up as a host name, which blocks the calling
        // thread until it is answered; the first address found is used.
        const hostent* pHost = ::gethostbyname(lpszHostAddress);
        if (pHost == NULL || pHost->h_addrtype != AF_INET || pHost->h_addr_list[0] == NULL)
            return FALSE;
        address.sin_addr = *(const in_addr*)pHost->h_addr_list[0];
    }
    // On a non-blocking socket this normally gives FALSE with WSAEWOULDBLOCK while the connection
    // is still being made; the outcome comes later through OnConnect, if FD_CONNECT was asked for.
    return ::connect(m_hSocket, (const sockaddr*)&address, sizeof address) != SOCKET_ERROR;
}

BOOL CAsyncSocket::GetSockName(CString& rSocketAddress, UINT& rSocketPort)
{
    sockaddr_in address = {};
    int nLength = sizeof address;
    // On failure both output arguments keep their values.
    if (::getsockname(m_hSocket, (sockaddr*)&address, &nLength) == SOCKET_ERROR)
        return FALSE;
    rSocketAddress = ::inet_ntoa(address.sin_addr);
    rSocketPort = ::ntohs(address.sin_port);
    return TRUE;
}

void CAsyncSocket::Close()
{
    if (m_hSocket == INVALID_SOCKET)
        return;
    {
        std::lock_guard<std::mutex> lock(g_socketsLock);
        auto it = g_sockets.find(m_hSocket);
        // Only an entry that points to this object is removed. A socket that never asked for
        // events has none.
        if (it != g_sockets.end() && it->second == this)
            g_sockets.erase(it);
    }
    ::closesocket(m_hSocket);
    // Marks the object as closed, so a second Close, such as the destructor's, returns at once.
    m_hSocket = INVALID_SOCKET;
}

void CAsyncSocket::DispatchEvent(int nEvent, int nErrorCode)
{
    switch (nEvent) {
    case FD_READ: OnReceive(nErrorCode); break;
    case FD_WRITE: OnSend(nErrorCode); break;
    case FD_OOB: OnOutOfBandData(nErrorCode); break;
    case FD_ACCEPT: OnAccept(nErrorCode); break;
    case FD_CONNECT: OnConnect(nErrorCode); break;
    case FD_CLOSE: OnClose(nErrorCode); break;
    default: break;
    }
}

// The base handlers do nothing, so a derived class overrides only those for the events it asks
// for.
void CAsyncSocket::OnReceive(int)
{
}

void CAsyncSocket::OnSend(int)
{
}

void CAsyncSocket::OnOutOfBandData(int)
{
}

void CAsyncSocket::OnAccept(int)
{
}

void CAsyncSocket::OnConnect(int)
{
}

void CAsyncSocket::OnClose(int)
{
}
