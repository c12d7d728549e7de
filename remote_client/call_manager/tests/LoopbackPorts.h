// Listening sockets on 127.0.0.1 that a test holds, to take ports away from
// the code under test; and the computer's name as the system resolves it.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cstring>
#include <string>
#include <vector>

class CLoopbackPorts
{
public:
#ifdef _WIN32
    typedef SOCKET Handle;
    static void CloseHandle(Handle h) { ::closesocket(h); }
    static bool Valid(Handle h) { return h != INVALID_SOCKET; }
#else
    typedef int Handle;
    static void CloseHandle(Handle h) { ::close(h); }
    static bool Valid(Handle h) { return h >= 0; }
#endif

    CLoopbackPorts() { Start(); }
    ~CLoopbackPorts()
    {
        for (Handle h : m_held)
            CloseHandle(h);
    }

    bool Hold(unsigned short port)
    {
        Handle h = Listen(port);
        if (!Valid(h))
            return false;
        m_held.push_back(h);
        return true;
    }

    // Probes by listening and closing at once, so the answer holds for that moment: another
    // process may take the port right after.
    static bool IsFree(unsigned short port)
    {
        Start();
        Handle h = Listen(port);
        if (!Valid(h))
            return false;
        CloseHandle(h);
        return true;
    }

    static std::string ComputerName()
    {
#ifdef _WIN32
        char name[64] = {};
        DWORD size = sizeof name;
        ::GetComputerNameA(name, &size);
        return name;
#else
        // Leaving out the last byte keeps a zero at the end even if the name is cut. The result is
        // held to 15 characters, the longest name GetComputerNameA gives.
        char name[256] = {};
        ::gethostname(name, sizeof name - 1);
        return std::string(name).substr(0, 15);
#endif
    }

    // The first IPv4 address of a name, dotted; "" when it has none.
    static std::string Resolve(const std::string& name)
    {
        Start();
        hostent* entry = ::gethostbyname(name.c_str());
        if (entry == nullptr || entry->h_addrtype != AF_INET || entry->h_addr_list[0] == nullptr)
            return std::string();
        in_addr address;
        std::memcpy(&address, entry->h_addr_list[0], sizeof address);
        return ::inet_ntoa(address);
    }

    static bool ResolvesToLoopback(const std::string& name) { return Resolve(name).rfind("127.", 0) == 0; }

private:
    static void Start()
    {
#ifdef _WIN32
        static bool started = false;
        WSADATA data;
        // The flag turns true only on success, so a failed startup is tried again at the next
        // call.
        if (!started)
            started = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
#endif
    }

    static Handle Listen(unsigned short port)
    {
        Handle h = ::socket(AF_INET, SOCK_STREAM, 0);
        if (!Valid(h))
            return h;
        sockaddr_in address;
        std::memset(&address, 0, sizeof address);
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        if (::bind(h, (const sockaddr*)&address, sizeof address) != 0 || ::listen(h, 1) != 0) {
            CloseHandle(h);
#ifdef _WIN32
            return INVALID_SOCKET;
#else
            return -1;
#endif
        }
        return h;
    }

    std::vector<Handle> m_held;
};
