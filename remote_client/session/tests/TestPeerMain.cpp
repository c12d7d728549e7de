// The test peer: a separate program that plays the host over real TCP.
//   session_test_peer listen|connect <port> <ready event> framed|raw
//   session_test_peer pipe <pipe name> <ready event> framed   (CRC on, as on a cable)
//   session_test_peer host <port> <ready event> <scenario> <report file> [callback port]
//   session_test_peer host-call <port> <ready event> <scenario> <report file>
//   session_test_peer serial <COM port> <ready event> framed  (CRC on, the host's end of a cable)
// framed: sends "HELLO" raw, then the sync, then echoes every message until
// one reads "BYE"; raw: echoes bytes until the client closes. Then it closes
// its socket and ends. Only loopback addresses are used.
#include <winsock2.h>

#include "HostScenario.h"
#include "TestHost.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr DWORD kRunLimitMs = 30000;

SOCKET Listen(int port, HANDLE ready)
{
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons((u_short)port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, (sockaddr*)&address, sizeof address) != 0 || listen(listener, 1) != 0)
        return INVALID_SOCKET;
    SetEvent(ready);
    fd_set set;
    FD_ZERO(&set);
    FD_SET(listener, &set);
    timeval wait = {15, 0};
    if (select(0, &set, nullptr, nullptr, &wait) != 1)
        return INVALID_SOCKET;
    SOCKET s = accept(listener, nullptr, nullptr);
    closesocket(listener);
    return s;
}

SOCKET Connect(int port, HANDLE ready)
{
    SetEvent(ready);
    return ConnectToLoopback(port);
}

int RunRawEcho(SOCKET s)
{
    char buffer[8192];
    DWORD start = GetTickCount();
    while (GetTickCount() - start < kRunLimitMs) {
        int n = recv(s, buffer, sizeof buffer, 0);
        if (n == 0)
            return 0;
        if (n < 0) {
            if (WSAGetLastError() != WSAEWOULDBLOCK)
                return 0;
            Sleep(1);
            continue;
        }
        for (int at = 0; at < n;) {
            int sent = send(s, buffer + at, n - at, 0);
            if (sent > 0)
                at += sent;
            else
                Sleep(1);
        }
    }
    return 3;
}

HostTransport SocketTransport(SOCKET s)
{
    HostTransport transport;
    transport.read = [s](HostByte* b, int n) {
        int got = recv(s, (char*)b, n, 0);
        return got > 0 ? got : 0;
    };
    transport.write = [s](const HostByte* b, int n) {
        int sent = send(s, (const char*)b, n, 0);
        return sent > 0 ? sent : 0;
    };
    return transport;
}

HostTransport PipeTransport(HANDLE pipe)
{
    HostTransport transport;
    transport.read = [pipe](HostByte* b, int n) {
        DWORD available = 0, done = 0;
        if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) || available == 0)
            return 0;
        if (!ReadFile(pipe, b, available < (DWORD)n ? available : (DWORD)n, &done, nullptr))
            return 0;
        return (int)done;
    };
    transport.write = [pipe](const HostByte* b, int n) {
        DWORD done = 0;
        return WriteFile(pipe, b, (DWORD)n, &done, nullptr) ? (int)done : 0;
    };
    return transport;
}

// A port opened so that reads return at once with what has arrived.
HostTransport PortTransport(HANDLE port)
{
    HostTransport transport;
    transport.read = [port](HostByte* b, int n) {
        DWORD done = 0;
        return ReadFile(port, b, (DWORD)n, &done, nullptr) ? (int)done : 0;
    };
    transport.write = [port](const HostByte* b, int n) {
        DWORD done = 0;
        return WriteFile(port, b, (DWORD)n, &done, nullptr) ? (int)done : 0;
    };
    return transport;
}

int RunFramed(HostTransport transport, bool crcOn)
{
    HostOptions options;
    options.level = 3;
    options.encryptionOn = !crcOn;
    options.crcOn = crcOn;
    TestHost host(transport, [] { return (uint32_t)GetTickCount(); }, options);
    host.SendRaw({'H', 'E', 'L', 'L', 'O'});
    Sleep(300);  // the client reads the greeting before the sync arrives
    host.SendSync();
    size_t answered = 0;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < kRunLimitMs) {
        host.Pump();
        for (; answered < host.received.size(); ++answered) {
            const Bytes& message = host.received[answered];
            if (message == Bytes{'B', 'Y', 'E'}) {
                for (int i = 0; i < 50; ++i) {
                    host.Pump();
                    Sleep(10);
                }
                return 0;
            }
            host.QueueMessage(message);
        }
        Sleep(1);
    }
    return 3;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]);
    if (std::strcmp(argv[1], "serial") == 0) {
        std::string device = std::string("\\\\.\\") + argv[2];
        HANDLE port = CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
        if (port == INVALID_HANDLE_VALUE)
            return 1;
        COMMTIMEOUTS timeouts = {MAXDWORD, 0, 0, 0, 0};
        SetCommTimeouts(port, &timeouts);
        SetEvent(ready);
        Sleep(500);  // the client waits for the call before it arrives
        int result = RunFramed(PortTransport(port), true);
        CloseHandle(port);
        return result;
    }
    if (std::strcmp(argv[1], "pipe") == 0) {
        HANDLE pipe = CreateNamedPipeA(argv[2], PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536,
                                       65536, 0, nullptr);
        if (pipe == INVALID_HANDLE_VALUE)
            return 1;
        SetEvent(ready);
        if (!ConnectNamedPipe(pipe, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED)
            return 1;
        int result = RunFramed(PipeTransport(pipe), true);
        FlushFileBuffers(pipe);
        DisconnectNamedPipe(pipe);
        CloseHandle(pipe);
        return result;
    }
    int port = std::atoi(argv[2]);
    bool whole = std::strcmp(argv[1], "host") == 0 || std::strcmp(argv[1], "host-call") == 0;
    if (whole && argc < 6)
        return 2;
    bool listens = std::strcmp(argv[1], "listen") == 0 || std::strcmp(argv[1], "host") == 0;
    SOCKET s = listens ? Listen(port, ready) : Connect(port, ready);
    if (s == INVALID_SOCKET)
        return 1;
    u_long on = 1;
    ioctlsocket(s, FIONBIO, &on);
    int result;
    if (whole) {
        FILE* report = std::fopen(argv[5], "wb");
        if (!report)
            return 1;
        setvbuf(report, nullptr, _IONBF, 0);
        HostScenarioArgs args = {argv[4], argc > 6 ? std::atoi(argv[6]) : 0, report};
        result = RunHostScenario(s, args);
        std::fprintf(report, "exit %d\n", result);
        std::fclose(report);
    } else {
        result = std::strcmp(argv[4], "raw") == 0 ? RunRawEcho(s) : RunFramed(SocketTransport(s), false);
    }
    shutdown(s, SD_BOTH);
    closesocket(s);
    WSACleanup();
    return result;
}
