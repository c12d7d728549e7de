// A CLink over the in-process pipe driver with the test host on the far end.
#pragma once

#include "Link.h"
#include "PipeDriver.h"
#include "TestHost.h"

#include <memory>

struct LinkHarness {
    PipeEnd clientEnd;
    PipeEnd hostEnd;
    std::unique_ptr<CLink> link;
    std::unique_ptr<TestHost> host;
    LinkOpenBlock block{};
    Bytes readStream;

    explicit LinkHarness(HostOptions options)
    {
        clientEnd.peer = &hostEnd;
        hostEnd.peer = &clientEnd;
        PipeLibrary::nextEnd = &clientEnd;
        link.reset(new CLink(16384, PipeLoader(), PipeClock));
        HostTransport transport;
        PipeEnd* end = &hostEnd;
        transport.read = [end](HostByte* b, int n) { return PipeRead(end, b, n); };
        transport.write = [end](const HostByte* b, int n) { return PipeWrite(end, b, n, 1); };
        host.reset(new TestHost(transport, [] { return g_pipeNow; }, options));
        link->LoadDriver(6);
        link->Open(kLinkModeCall, &block);
        link->SetOptions(options.crcOn, options.encryptionOn, (BYTE)options.level);
        link->StartSync();
    }

    ~LinkHarness()
    {
        link->Stop();
        link->Close();
        link->UnloadDriver();
    }

    void StartFraming()
    {
        host->SendSync();
        for (int i = 0; i < 10 && link->State() < 2; ++i)
            Step();
        Step();
    }

    // One turn of both ends: the client polls its status and reads all it can.
    void Step(int milliseconds = 5)
    {
        g_pipeNow += milliseconds;
        LinkStatus status{};
        link->GetStatus(&status);
        Drain();
        host->Pump();
    }

    void Drain()
    {
        BYTE buffer[4096];
        for (;;) {
            int n = link->Read(buffer, sizeof buffer);
            if (n <= 0)
                break;
            readStream.insert(readStream.end(), buffer, buffer + n);
        }
    }

    // Writes a message, retrying while the queue is full, as the session does.
    bool WriteMessage(const Bytes& message, int maxSteps = 20000)
    {
        for (int i = 0; i < maxSteps; ++i) {
            int n = link->Write(message.data(), (int)message.size());
            if (n == (int)message.size())
                return true;
            if (n < 0)
                return false;
            Step();
        }
        return false;
    }
};
