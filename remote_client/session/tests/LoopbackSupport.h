// What the Wine tests that start the test peer share: a free loopback port
// and the folder the test programs sit in.
#pragma once

#include <winsock2.h>

#include <string>

inline int FreeLoopbackPort()
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, (sockaddr*)&address, sizeof address);
    int size = sizeof address;
    getsockname(s, (sockaddr*)&address, &size);
    closesocket(s);
    return ntohs(address.sin_port);
}

inline std::string ProgramFolder()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}
