// The computer's own address as a loop-back connection to itself shows it:
// plain blocking sockets, so that nothing runs on the user-interface thread
// while it waits.
#ifdef _WIN32
#include <winsock2.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include "ClientUtilities.h"

#include <cstring>

#ifdef _WIN32
#include "AsyncSocket.h"
typedef SOCKET SocketHandle;
#else
typedef int SocketHandle;
// Gives POSIX the Windows name for a failed socket() result, so the validity test is written once.
const SocketHandle INVALID_SOCKET = -1;
#endif

namespace {

// Owns one TCP socket and closes it on scope exit, which lets FindLocalAddress return early at any
// step. Copying is deleted because two owners would close the same handle twice.
class CPlainSocket
{
public:
    CPlainSocket() : m_handle(::socket(AF_INET, SOCK_STREAM, 0)) {}
    ~CPlainSocket()
    {
        if (IsValid()) {
#ifdef _WIN32
            ::closesocket(m_handle);
#else
            ::close(m_handle);
#endif
        }
    }
    CPlainSocket(const CPlainSocket&) = delete;
    CPlainSocket& operator=(const CPlainSocket&) = delete;

    bool IsValid() const { return m_handle != INVALID_SOCKET; }
    SocketHandle Handle() const { return m_handle; }

private:
    SocketHandle m_handle;
};

sockaddr_in Address(in_addr host, WORD port)
{
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr = host;
    address.sin_port = htons(port);
    return address;
}

bool StartSockets()
{
#ifdef _WIN32
    // Winsock has to be started before any name lookup or socket call in this process.
    return AfxSocketInit() != FALSE;
#else
    return true;
#endif
}

bool ReadComputerName(char* name, int size)
{
#ifdef _WIN32
    DWORD length = (DWORD)size;
    return ::GetComputerNameA(name, &length) != 0;
#else
    if (::gethostname(name, (size_t)size) != 0)
        return false;
    // POSIX does not promise a terminator when the name is cut to fit.
    name[size - 1] = '\0';
    return true;
#endif
}

}

// Listens on the named host's address, connects a second socket to it and reads which local
// address the system gave that connection. strAddress stays empty on every failure.
BOOL FindLocalAddress(LPCTSTR lpszComputerName, CString& strAddress, WORD* pwListenPort)
{
    strAddress.Empty();
    if (lpszComputerName == nullptr || !StartSockets())
        return FALSE;
    // The listening socket is bound to the address the name resolves to,
    // not to every interface: the connection it waits for comes there.
    in_addr host;
    host.s_addr = ::inet_addr(lpszComputerName);
    // Dotted text is used as it is; anything else goes to the resolver, whose first IPv4 address
    // is taken.
    if (host.s_addr == INADDR_NONE) {
        hostent* entry = ::gethostbyname(lpszComputerName);
        if (entry == nullptr || entry->h_addrtype != AF_INET || entry->h_addr_list[0] == nullptr)
            return FALSE;
        std::memcpy(&host, entry->h_addr_list[0], sizeof host);
    }

    CPlainSocket listener;
    if (!listener.IsValid())
        return FALSE;
    WORD port = kFirstLocalProbePort;
    bool bBound = false;
    for (int i = 0; i < kLocalProbePortCount && !bBound; ++i) {
        // Tries 5414, 5424 and so on up to 5504 (5414 + 9 * 10), stopping at the first port that
        // binds; port then still holds that number for the connection and the caller.
        port = (WORD)(kFirstLocalProbePort + i * kLocalProbePortStep);
        sockaddr_in address = Address(host, port);
        bBound = ::bind(listener.Handle(), (const sockaddr*)&address, sizeof address) == 0;
    }
    if (!bBound || ::listen(listener.Handle(), 5) != 0)
        return FALSE;

    CPlainSocket client;
    sockaddr_in target = Address(host, port);
    // No accept is needed: the system completes the connection from the listen queue, so one
    // thread can play both ends. The listener must already be listening, or the connection would
    // be refused.
    if (!client.IsValid() || ::connect(client.Handle(), (const sockaddr*)&target, sizeof target) != 0)
        return FALSE;
    sockaddr_in own;
#ifdef _WIN32
    int length = sizeof own;
#else
    socklen_t length = sizeof own;
#endif
    // The client was never bound, so its local address is the one the system chose when
    // connecting.
    if (::getsockname(client.Handle(), (sockaddr*)&own, &length) != 0)
        return FALSE;
    // inet_ntoa returns a buffer that later calls reuse, so the text is copied at once.
    strAddress = ::inet_ntoa(own.sin_addr);
    if (pwListenPort != nullptr)
        *pwListenPort = port;
    return TRUE;
}

BOOL GetLocalIPAddress(CString& strAddress)
{
    strAddress.Empty();
    // A Windows computer name has at most 15 characters, plus the terminator.
    char name[16] = {};
    if (!ReadComputerName(name, sizeof name))
        return FALSE;
    return FindLocalAddress(name, strAddress);
}
