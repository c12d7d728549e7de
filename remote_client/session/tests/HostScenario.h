// Whole sessions played by the test host over a socket: the logon in raw
// mode (accepting, refusing, asking for a new ID and password, calling
// back), then the framed link with host records out and the client's input
// records in. Each scenario writes what it saw to a report, line by line.
#pragma once

#include <winsock2.h>

#include <cstdio>

struct HostScenarioArgs {
    const char* name;
    int callbackPort;     // where a callback scenario calls the client (0: from the client's options)
    FILE* report;
};

// The process exit code: 0 when the scenario ran as planned.
int RunHostScenario(SOCKET s, const HostScenarioArgs& args);

// Connects to 127.0.0.1, trying for 10 s; blocking.
SOCKET ConnectToLoopback(int port);

