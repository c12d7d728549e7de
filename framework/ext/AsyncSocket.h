// Windows Sockets for the programs: the start-up of the socket layer and a
// socket object whose network events arrive as calls of its own
// overridables, through a hidden window of the thread that made it.
#pragma once

#include <winsock2.h>

#include "FrameworkWin.h"

// Starts the socket layer (version 1.1) once per process; it is shut down
// at exit. FALSE when the system has none. lpwsaData, when given, receives
// what the system reported.
BOOL AfxSocketInit(WSADATA* lpwsaData = NULL);

class CAsyncSocket : public CObject {
    DECLARE_DYNAMIC(CAsyncSocket)
public:
    CAsyncSocket();
    ~CAsyncSocket() override;

    // A socket bound to the port (0: any) and address (NULL: any local
    // one). lEvent names the events wanted as calls of the overridables,
    // which makes the socket non-blocking; with 0 the socket blocks, and
    // e.g. Connect waits for the connection.
    BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM,
                long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE,
                LPCTSTR lpszSocketAddress = NULL);
    BOOL Listen(int nConnectionBacklog = 5);
    // The host is a dotted address or a name the socket layer resolves.
    BOOL Connect(LPCTSTR lpszHostAddress, UINT nHostPort);
    // The socket's own address, in dotted form, and port.
    BOOL GetSockName(CString& rSocketAddress, UINT& rSocketPort);
    // Events still queued for a closed socket are dropped.
    void Close();

    static int GetLastError() { return ::WSAGetLastError(); }

    SOCKET m_hSocket;

protected:
    virtual void OnReceive(int nErrorCode);
    virtual void OnSend(int nErrorCode);
    virtual void OnOutOfBandData(int nErrorCode);
    virtual void OnAccept(int nErrorCode);
    virtual void OnConnect(int nErrorCode);
    virtual void OnClose(int nErrorCode);

private:
    friend LRESULT CALLBACK AfxSocketWndProc(HWND, UINT, WPARAM, LPARAM);
    BOOL Bind(UINT nSocketPort, LPCTSTR lpszSocketAddress);
    BOOL AsyncSelect(long lEvent);
    void DispatchEvent(int nEvent, int nErrorCode);
};
