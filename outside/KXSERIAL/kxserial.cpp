// Direct-cable link driver over the device named in the link parameters:
// a COM port, or a named pipe ("\\.\pipe\..."), which stands in for the
// cable in tests. Mode 2 opens the device. Mode 1 waits for the other end:
// on a pipe for its connection; on a port, which is open from the start, for
// the host to show itself by raising DSR or carrier (where the port reports
// its lines) or by its first bytes, which are then read first. Reads take
// only what is there; writes go into a buffer that a writer thread drains,
// so neither ever blocks.
#include <windows.h>

#include "LinkDriver.h"

#include <cstring>
#include <vector>

namespace {

enum DriverFlags : DWORD { kFlagConnected = 1, kFlagLost = 2 };
constexpr DWORD kDefaultSearchSeconds = 30;
constexpr int kDefaultBufferBytes = 16384;

struct Driver {
    LinkOpenBlock* block = nullptr;
    char device[128] = {};
    bool isPipe = false;
    int mode = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    HANDLE connector = nullptr;
    HANDLE writer = nullptr;
    HANDLE wakeWriter = nullptr;
    HANDLE stopEvent = nullptr;
    CRITICAL_SECTION lock;  // guards the outgoing buffer between write and the writer thread
    std::vector<BYTE> outgoing;
    std::vector<BYTE> early;  // what the host sent while a port waited for it
    size_t earlyRead = 0;
    int capacity = kDefaultBufferBytes;
    volatile LONG connected = 0;
    volatile LONG lost = 0;
};

void MarkLost(Driver* driver)
{
    if (!InterlockedExchange(&driver->lost, 1) && driver->block->lostEvent)
        SetEvent(driver->block->lostEvent);
}

void TellFailed(Driver* driver)
{
    if (driver->block->statusWindow)
        PostMessageA(driver->block->statusWindow, WM_RC_DIAL_STATUS, kDialEnded, kDialEndFailed);
}

bool Stopping(Driver* driver, DWORD ms) { return WaitForSingleObject(driver->stopEvent, ms) == WAIT_OBJECT_0; }

// Waits for an overlapped operation; false when stopped or failed.
bool Complete(Driver* driver, OVERLAPPED* overlapped, DWORD* done)
{
    HANDLE waits[2] = {overlapped->hEvent, driver->stopEvent};
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
        CancelIo(driver->file);
        GetOverlappedResult(driver->file, overlapped, done, TRUE);
        return false;
    }
    return GetOverlappedResult(driver->file, overlapped, done, FALSE) != 0;
}

DWORD WINAPI Writer(void* parameter)
{
    Driver* driver = static_cast<Driver*>(parameter);
    OVERLAPPED overlapped = {};
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::vector<BYTE> chunk;
    HANDLE waits[2] = {driver->wakeWriter, driver->stopEvent};
    while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0) {
        for (;;) {
            EnterCriticalSection(&driver->lock);
            chunk.assign(driver->outgoing.begin(), driver->outgoing.end());
            if (chunk.empty())
                ResetEvent(driver->wakeWriter);
            LeaveCriticalSection(&driver->lock);
            if (chunk.empty())
                break;
            ResetEvent(overlapped.hEvent);
            DWORD done = 0;
            BOOL ok = WriteFile(driver->file, chunk.data(), (DWORD)chunk.size(), &done, &overlapped);
            if (!ok && GetLastError() == ERROR_IO_PENDING)
                ok = Complete(driver, &overlapped, &done);
            if (!ok || done == 0) {
                MarkLost(driver);
                CloseHandle(overlapped.hEvent);
                return 0;
            }
            EnterCriticalSection(&driver->lock);
            driver->outgoing.erase(driver->outgoing.begin(), driver->outgoing.begin() + done);
            LeaveCriticalSection(&driver->lock);
        }
    }
    CloseHandle(overlapped.hEvent);
    return 0;
}

void Connected(Driver* driver)
{
    driver->writer = CreateThread(nullptr, 0, Writer, driver, 0, nullptr);
    InterlockedExchange(&driver->connected, 1);
    if (driver->block->connectedEvent)
        SetEvent(driver->block->connectedEvent);
}

void ConfigurePort(Driver* driver)
{
    DCB dcb = {};
    dcb.DCBlength = sizeof dcb;
    if (GetCommState(driver->file, &dcb)) {
        if (driver->block->params.baudRate)
            dcb.BaudRate = driver->block->params.baudRate;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        SetCommState(driver->file, &dcb);
    }
    COMMTIMEOUTS timeouts = {MAXDWORD, 0, 0, 0, 0};  // reads return at once
    SetCommTimeouts(driver->file, &timeouts);
    // Bytes left in the port from before it was opened belong to no call of ours.
    PurgeComm(driver->file, PURGE_RXCLEAR | PURGE_TXCLEAR);
}

// How many received bytes the device holds; false when it is gone. A read
// is asked only for bytes that are there: an overlapped read of a port with
// nothing in it need not return at once, whatever its time-outs say.
bool BytesWaiting(Driver* driver, DWORD* available)
{
    if (driver->isPipe)
        return PeekNamedPipe(driver->file, nullptr, 0, nullptr, available, nullptr) != 0;
    DWORD errors = 0;
    COMSTAT status = {};
    if (!ClearCommError(driver->file, &errors, &status))
        return false;
    *available = status.cbInQue;
    return true;
}

// Reads bytes the device holds; -1 when the read failed.
int ReadAvailable(Driver* driver, BYTE* buffer, DWORD wanted)
{
    OVERLAPPED overlapped = {};
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD done = 0;
    BOOL ok = ReadFile(driver->file, buffer, wanted, &done, &overlapped);
    if (!ok && GetLastError() == ERROR_IO_PENDING)
        ok = GetOverlappedResult(driver->file, &overlapped, &done, TRUE);  // the bytes are there
    CloseHandle(overlapped.hEvent);
    return ok ? (int)done : -1;
}

bool HostRaisedItsLines(Driver* driver)
{
    DWORD lines = 0;
    return GetCommModemStatus(driver->file, &lines) && (lines & (MS_DSR_ON | MS_RLSD_ON));
}

// A port waiting for the host's call: polled until the host shows itself or
// the driver is closed.
void WaitForTheHostOnThePort(Driver* driver)
{
    BYTE buffer[1024];
    for (;;) {
        if (HostRaisedItsLines(driver))
            break;
        DWORD available = 0;
        int count = BytesWaiting(driver, &available) ? 0 : -1;
        if (available)
            count = ReadAvailable(driver, buffer, available < sizeof buffer ? available : sizeof buffer);
        if (count < 0) {
            TellFailed(driver);
            return;
        }
        if (count > 0) {
            driver->early.assign(buffer, buffer + count);
            break;
        }
        if (Stopping(driver, 50))
            return;
    }
    Connected(driver);
}

DWORD WINAPI Connector(void* parameter)
{
    Driver* driver = static_cast<Driver*>(parameter);
    if (driver->mode == kLinkModeWait && !driver->isPipe) {
        WaitForTheHostOnThePort(driver);
        return 0;
    }
    if (driver->mode == kLinkModeWait) {
        OVERLAPPED overlapped = {};
        overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        BOOL ok = ConnectNamedPipe(driver->file, &overlapped);
        DWORD done = 0;
        if (!ok && GetLastError() == ERROR_IO_PENDING)
            ok = Complete(driver, &overlapped, &done);
        else if (!ok && GetLastError() == ERROR_PIPE_CONNECTED)
            ok = TRUE;
        CloseHandle(overlapped.hEvent);
        if (ok)
            Connected(driver);
        return 0;
    }
    DWORD seconds = driver->block->maxSearchTime ? driver->block->maxSearchTime : kDefaultSearchSeconds;
    for (DWORD waited = 0; waited < seconds * 1000; waited += 100) {
        driver->file = CreateFileA(driver->device, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_OVERLAPPED, nullptr);
        if (driver->file != INVALID_HANDLE_VALUE) {
            if (!driver->isPipe)
                ConfigurePort(driver);
            Connected(driver);
            return 0;
        }
        if (Stopping(driver, 100))
            return 0;
    }
    TellFailed(driver);
    return 0;
}

void Shut(Driver* driver)
{
    if (driver->stopEvent)
        SetEvent(driver->stopEvent);
    for (HANDLE* thread : {&driver->connector, &driver->writer}) {
        if (*thread) {
            WaitForSingleObject(*thread, INFINITE);
            CloseHandle(*thread);
            *thread = nullptr;
        }
    }
    if (driver->file != INVALID_HANDLE_VALUE)
        CloseHandle(driver->file);
    driver->file = INVALID_HANDLE_VALUE;
    driver->connected = 0;
    driver->outgoing.clear();
    driver->early.clear();
    driver->earlyRead = 0;
    if (driver->stopEvent)
        ResetEvent(driver->stopEvent);
}

} // namespace

extern "C" {

__declspec(dllexport) void* WINAPI KxCreate()
{
    Driver* driver = new Driver;
    InitializeCriticalSection(&driver->lock);
    driver->stopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    driver->wakeWriter = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    return driver;
}

__declspec(dllexport) void WINAPI KxDestroy(void* handle)
{
    Driver* driver = static_cast<Driver*>(handle);
    Shut(driver);
    CloseHandle(driver->stopEvent);
    CloseHandle(driver->wakeWriter);
    DeleteCriticalSection(&driver->lock);
    delete driver;
}

__declspec(dllexport) int WINAPI KxOpen(void* handle, int mode, LinkOpenBlock* block)
{
    Driver* driver = static_cast<Driver*>(handle);
    if (!block || (mode != kLinkModeCall && mode != kLinkModeWait) || driver->connector)
        return 0;
    driver->block = block;
    driver->mode = mode;
    driver->lost = driver->connected = 0;
    int length = 0;
    while (length < 127 && block->params.deviceName[length])
        ++length;
    if (length == 0)
        return 0;
    std::memcpy(driver->device, block->params.deviceName, length);
    driver->device[length] = 0;
    driver->isPipe = _strnicmp(driver->device, "\\\\.\\pipe\\", 9) == 0;
    if (block->transmitBufferSize)
        driver->capacity = (int)block->transmitBufferSize;
    if (mode == kLinkModeWait && driver->isPipe) {
        driver->file = CreateNamedPipeA(driver->device, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 65536, 65536, 0,
                                        nullptr);
        if (driver->file == INVALID_HANDLE_VALUE)
            return 0;
    } else if (mode == kLinkModeWait) {
        // The port is ours while we wait: a port that cannot be opened fails the open.
        driver->file = CreateFileA(driver->device, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_OVERLAPPED, nullptr);
        if (driver->file == INVALID_HANDLE_VALUE)
            return 0;
        ConfigurePort(driver);
    }
    driver->connector = CreateThread(nullptr, 0, Connector, driver, 0, nullptr);
    if (!driver->connector) {
        Shut(driver);
        return 0;
    }
    return 1;
}

__declspec(dllexport) int WINAPI KxClose(void* handle)
{
    Shut(static_cast<Driver*>(handle));
    return 0;
}

__declspec(dllexport) int WINAPI KxRead(void* handle, BYTE* buffer, int maxCount)
{
    Driver* driver = static_cast<Driver*>(handle);
    if (!driver->connected || driver->lost || maxCount <= 0)
        return 0;
    if (driver->earlyRead < driver->early.size()) {
        size_t count = driver->early.size() - driver->earlyRead;
        if (count > (size_t)maxCount)
            count = (size_t)maxCount;
        std::memcpy(buffer, driver->early.data() + driver->earlyRead, count);
        driver->earlyRead += count;
        return (int)count;
    }
    DWORD available = 0;
    if (!BytesWaiting(driver, &available)) {
        MarkLost(driver);
        return 0;
    }
    if (available == 0)
        return 0;
    DWORD wanted = available < (DWORD)maxCount ? available : (DWORD)maxCount;
    int done = ReadAvailable(driver, buffer, wanted);
    if (done < 0) {
        MarkLost(driver);
        return 0;
    }
    if (driver->block->dataAvailableEvent)
        ResetEvent(driver->block->dataAvailableEvent);
    return done;
}

__declspec(dllexport) int WINAPI KxWrite(void* handle, const BYTE* buffer, int count, int flag)
{
    Driver* driver = static_cast<Driver*>(handle);
    if (!driver->connected || driver->lost || count <= 0)
        return 0;
    EnterCriticalSection(&driver->lock);
    int room = driver->capacity - (int)driver->outgoing.size();
    int taken = count < room ? count : (room > 0 ? room : 0);
    driver->outgoing.insert(driver->outgoing.end(), buffer, buffer + taken);
    LeaveCriticalSection(&driver->lock);
    if (taken)
        SetEvent(driver->wakeWriter);
    return taken;
}

__declspec(dllexport) int WINAPI KxStatus(void* handle, LinkStatus* status)
{
    Driver* driver = static_cast<Driver*>(handle);
    status->flags = (driver->connected ? (DWORD)kFlagConnected : 0u) | (driver->lost ? (DWORD)kFlagLost : 0u);
    EnterCriticalSection(&driver->lock);
    status->bytesQueued = (DWORD)driver->outgoing.size();
    LeaveCriticalSection(&driver->lock);
    if (driver->connected && !driver->lost) {
        DWORD available = 0;
        bool early = driver->earlyRead < driver->early.size();
        if ((early || (BytesWaiting(driver, &available) && available)) && driver->block->dataAvailableEvent)
            SetEvent(driver->block->dataAvailableEvent);
    }
    return 0;
}

// Bytes already handed over stay: a frame cut short would cost a resync.
__declspec(dllexport) int WINAPI KxReset(void*) { return 0; }

__declspec(dllexport) int WINAPI KxReserved(void*) { return 0; }

} // extern "C"
