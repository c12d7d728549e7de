// TCP/IP link driver: places a call to the network address and port of the
// open block (mode 2) or waits for one on that port (mode 1). A worker
// thread connects or accepts; read and write never block. Connected and
// lost are manual-reset events of the open block; a call that finds no host
// is told to the status window, so that nobody waits for it forever.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "LinkDriver.h"

#include <cstring>

namespace {

enum DriverFlags : DWORD { kFlagConnected = 1, kFlagLost = 2 };
constexpr DWORD kDefaultSearchSeconds = 30;
constexpr int kPollMs = 50;

// The worker thread fills in `peer` and then raises `connected`; the exported calls test
// `connected` before they touch `peer`, so the flag is what hands the socket over. `stop` runs the
// other way, from the closing thread to the worker.
struct Driver {
    LinkOpenBlock* block = nullptr;
    SOCKET listener = INVALID_SOCKET;
    SOCKET peer = INVALID_SOCKET;
    HANDLE worker = nullptr;
    int mode = 0;
    sockaddr_in address = {};
    volatile LONG stop = 0;
    volatile LONG connected = 0;
    volatile LONG lost = 0;
    bool winsockStarted = false;
};

void SignalEvent(HANDLE event)
{
    if (event)
        SetEvent(event);
}

// The exchange lets only the first caller through, so a read and a write that both meet the broken
// link signal the lost event once per open.
void MarkLost(Driver* driver)
{
    if (!InterlockedExchange(&driver->lost, 1))
        SignalEvent(driver->block->lostEvent);
}

void TellNoHost(Driver* driver)
{
    if (driver->block->statusWindow)
        PostMessageA(driver->block->statusWindow, WM_RC_NETWORK_STATUS, kNoHostFound, 0);
}

void MakeNonBlocking(SOCKET s)
{
    u_long on = 1;
    ioctlsocket(s, FIONBIO, &on);
}

// Waits for `s` to become readable or writable, in short slices so that a
// close stops the wait. False on stop, error or time-out.
bool WaitSocket(Driver* driver, SOCKET s, bool forWrite, DWORD timeoutMs)
{
    DWORD waited = 0;
    // `waited` grows by 50 for each empty slice: a 30000 ms limit is 600 slices. With 0xFFFFFFFF
    // the sum wraps from 4294967250 to 4 and stays below the limit, so such a wait has no
    // time-out.
    while (!driver->stop && waited < timeoutMs) {
        fd_set set, errors;
        // select overwrites the sets with its result, so they are filled again for each slice.
        FD_ZERO(&set);
        FD_ZERO(&errors);
        FD_SET(s, &set);
        FD_SET(s, &errors);
        timeval slice = {0, kPollMs * 1000};
        // Winsock ignores the first argument. A non-blocking connect that fails shows up in the
        // error set, not in the write set, so without that set a refused call would wait out the
        // whole search time.
        int ready = select(0, forWrite ? nullptr : &set, forWrite ? &set : nullptr, &errors, &slice);
        if (ready == SOCKET_ERROR || FD_ISSET(s, &errors))
            return false;
        if (ready > 0)
            return true;
        waited += kPollMs;
    }
    return false;
}

DWORD SearchTimeMs(const Driver* driver)
{
    // A search time of 0 means the default: 30 seconds, returned as 30000.
    DWORD seconds = driver->block->maxSearchTime ? driver->block->maxSearchTime : kDefaultSearchSeconds;
    return seconds * 1000;
}

// Runs on the worker thread for both modes. An accepted socket becomes non-blocking here; a
// calling one already is.
void Connected(Driver* driver, SOCKET s)
{
    MakeNonBlocking(s);
    BOOL noDelay = TRUE;
    // Small frames go out at once instead of being held back to be joined with later ones.
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, (const char*)&noDelay, sizeof noDelay);
    // The order matters: the socket first, then the flag that permits its use, then the event, so
    // that a thread woken by the event can read and write straight away.
    driver->peer = s;
    InterlockedExchange(&driver->connected, 1);
    SignalEvent(driver->block->connectedEvent);
}

void PlaceCall(Driver* driver)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        TellNoHost(driver);
        return;
    }
    // Set before connect, which then returns at once with WSAEWOULDBLOCK and leaves the waiting to
    // WaitSocket, where a close can end it.
    MakeNonBlocking(s);
    int result = connect(s, (const sockaddr*)&driver->address, sizeof driver->address);
    bool ok = result == 0;
    if (!ok && WSAGetLastError() == WSAEWOULDBLOCK && WaitSocket(driver, s, true, SearchTimeMs(driver))) {
        int error = 0;
        int size = sizeof error;
        // A socket that became writable has finished connecting, and SO_ERROR tells whether it
        // succeeded.
        ok = getsockopt(s, SOL_SOCKET, SO_ERROR, (char*)&error, &size) == 0 && error == 0;
    }
    if (!ok || driver->stop) {
        closesocket(s);
        // A call ended by a close is not reported as a missing host.
        if (!driver->stop)
            TellNoHost(driver);
        return;
    }
    Connected(driver, s);
}

// Takes one caller per open and then ends the thread; the listener stays open until StopWorker
// closes it.
void AwaitCall(Driver* driver)
{
    while (!driver->stop) {
        if (!WaitSocket(driver, driver->listener, false, 0xFFFFFFFFu))
            continue;
        SOCKET s = accept(driver->listener, nullptr, nullptr);
        if (s != INVALID_SOCKET) {
            Connected(driver, s);
            return;
        }
    }
}

DWORD WINAPI Worker(void* parameter)
{
    Driver* driver = static_cast<Driver*>(parameter);
    if (driver->mode == kLinkModeCall)
        PlaceCall(driver);
    else
        AwaitCall(driver);
    return 0;
}

// The address may fill its field without a terminator: read 127 at most.
bool ParseAddress(Driver* driver, const LinkOpenBlock* block)
{
    char text[128];
    int length = 0;
    while (length < 127 && block->networkAddress[length])
        ++length;
    std::memcpy(text, block->networkAddress, length);
    text[length] = 0;
    driver->address.sin_family = AF_INET;
    driver->address.sin_port = htons((u_short)block->params.tcpPort);
    if (length == 0) {
        driver->address.sin_addr.s_addr = htonl(driver->mode == kLinkModeCall ? INADDR_LOOPBACK : INADDR_ANY);
        return true;
    }
    driver->address.sin_addr.s_addr = inet_addr(text);
    // INADDR_NONE means the text is no dotted address, so it is looked up as a host name. The
    // lookup runs on the thread that called KxOpen and can hold it up.
    if (driver->address.sin_addr.s_addr != INADDR_NONE)
        return true;
    addrinfo hints = {};
    // Asking for IPv4 results only is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(text, nullptr, &hints, &found) != 0 || !found)
        return false;
    driver->address.sin_addr = ((sockaddr_in*)found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

// Called from KxOpen before the worker exists, so a port that cannot be bound fails the open
// itself.
bool StartListening(Driver* driver)
{
    driver->listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (driver->listener == INVALID_SOCKET)
        return false;
    if (bind(driver->listener, (const sockaddr*)&driver->address, sizeof driver->address) != 0 ||
        listen(driver->listener, 1) != 0) {
        closesocket(driver->listener);
        driver->listener = INVALID_SOCKET;
        return false;
    }
    return true;
}

// The worker is waited for before the sockets are closed, because it may still be using the
// listener or about to store `peer`. Also serves a driver that was never opened, or whose open
// failed halfway.
void StopWorker(Driver* driver)
{
    InterlockedExchange(&driver->stop, 1);
    if (driver->worker) {
        WaitForSingleObject(driver->worker, INFINITE);
        CloseHandle(driver->worker);
        driver->worker = nullptr;
    }
    if (driver->listener != INVALID_SOCKET)
        closesocket(driver->listener);
    if (driver->peer != INVALID_SOCKET)
        closesocket(driver->peer);
    driver->listener = driver->peer = INVALID_SOCKET;
    driver->connected = 0;
}

} // namespace

extern "C" {

__declspec(dllexport) void* WINAPI KxCreate()
{
    Driver* driver = new Driver;
    WSADATA data;
    driver->winsockStarted = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    if (!driver->winsockStarted) {
        delete driver;
        // Set after the delete, so that freeing the memory cannot change the error the caller
        // sees.
        SetLastError(ERROR_DLL_INIT_FAILED);
        return nullptr;
    }
    return driver;
}

__declspec(dllexport) void WINAPI KxDestroy(void* handle)
{
    Driver* driver = static_cast<Driver*>(handle);
    // The sockets must be closed before WSACleanup ends this driver's use of Winsock.
    StopWorker(driver);
    if (driver->winsockStarted)
        WSACleanup();
    delete driver;
}

// Non-zero when the call or the wait has started; 0 when it could not.
__declspec(dllexport) int WINAPI KxOpen(void* handle, int mode, LinkOpenBlock* block)
{
    Driver* driver = static_cast<Driver*>(handle);
    // The worker's handle is kept after its thread has ended, so a driver that was opened needs
    // KxClose before it can be opened again.
    if (!block || (mode != kLinkModeCall && mode != kLinkModeWait) || driver->worker)
        return 0;
    // Only the pointer is kept: the block has to stay valid until the driver is closed.
    driver->block = block;
    driver->mode = mode;
    driver->stop = driver->lost = driver->connected = 0;
    if (!ParseAddress(driver, block))
        return 0;
    if (mode == kLinkModeWait && !StartListening(driver))
        return 0;
    driver->worker = CreateThread(nullptr, 0, Worker, driver, 0, nullptr);
    if (!driver->worker) {
        StopWorker(driver);
        return 0;
    }
    return 1;
}

__declspec(dllexport) int WINAPI KxClose(void* handle)
{
    StopWorker(static_cast<Driver*>(handle));
    return 0;
}

__declspec(dllexport) int WINAPI KxRead(void* handle, BYTE* buffer, int maxCount)
{
    Driver* driver = static_cast<Driver*>(handle);
    if (!driver->connected || driver->lost || maxCount <= 0)
        return 0;
    int count = recv(driver->peer, (char*)buffer, maxCount, 0);
    if (count > 0) {
        u_long more = 0;
        // The event stays set while bytes remain: with 3000 waiting and room for 1024, 1976 are
        // left and it is signalled; a read that empties the socket resets it.
        ioctlsocket(driver->peer, FIONREAD, &more);
        if (more)
            SignalEvent(driver->block->dataAvailableEvent);
        else if (driver->block->dataAvailableEvent)
            ResetEvent(driver->block->dataAvailableEvent);
        return count;
    }
    // A count of 0 means the other end closed the connection, while WSAEWOULDBLOCK only means
    // nothing has arrived yet. Both return 0; the lost flag tells them apart.
    if (count == 0 || WSAGetLastError() != WSAEWOULDBLOCK)
        MarkLost(driver);
    return 0;
}

// Bytes the socket took, which may be fewer than asked.
__declspec(dllexport) int WINAPI KxWrite(void* handle, const BYTE* buffer, int count, int flag)
{
    Driver* driver = static_cast<Driver*>(handle);
    if (!driver->connected || driver->lost || count <= 0)
        return 0;
    int sent = send(driver->peer, (const char*)buffer, count, 0);
    if (sent > 0)
        return sent;
    // A full send buffer takes nothing and is no loss: the caller offers the same bytes again
    // later.
    if (WSAGetLastError() != WSAEWOULDBLOCK)
        MarkLost(driver);
    return 0;
}

__declspec(dllexport) int WINAPI KxStatus(void* handle, LinkStatus* status)
{
    Driver* driver = static_cast<Driver*>(handle);
    status->flags = (driver->connected ? (DWORD)kFlagConnected : 0u) | (driver->lost ? (DWORD)kFlagLost : 0u);
    status->bytesQueued = 0;  // the socket holds what it took
    // No thread watches for incoming data, so the data event for newly arrived bytes depends on
    // this call being made regularly.
    if (driver->connected && !driver->lost) {
        u_long waiting = 0;
        if (ioctlsocket(driver->peer, FIONREAD, &waiting) == 0 && waiting)
            SignalEvent(driver->block->dataAvailableEvent);
    }
    return 0;
}

// Nothing is buffered here, so there is nothing to throw away before a resend.
__declspec(dllexport) int WINAPI KxReset(void*) { return 0; }

__declspec(dllexport) int WINAPI KxReserved(void*) { return 0; }

} // extern "C"
