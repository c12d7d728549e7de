// Fuzz target: whatever a hostile host sends after a valid sync reaches the
// link's frame receiver; the link must neither crash nor hand out more than
// it was given room for.
#include "Link.h"
#include "PipeDriver.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    PipeEnd clientEnd, hostEnd;
    clientEnd.peer = &hostEnd;
    hostEnd.peer = &clientEnd;
    PipeLibrary::nextEnd = &clientEnd;
    CLink link(16384, PipeLoader(), PipeClock);
    LinkOpenBlock block{};
    link.LoadDriver(0);
    link.Open(kLinkModeCall, &block);
    link.SetOptions(data[0] & 1, (data[0] >> 1) & 1, (BYTE)((data[0] >> 2) & 3));
    link.StartSync();
    const BYTE sync[11] = {0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1C};
    PipeWrite(&hostEnd, sync, 11, kLinkWriteHeader);
    BYTE buffer[1000];
    size_t at = 1;
    while (at < size) {
        size_t piece = 1 + (data[at] % 64);
        if (piece > size - at)
            piece = size - at;
        PipeWrite(&hostEnd, data + at, (int)piece, kLinkWriteHeader);
        at += piece;
        g_pipeNow += 700;
        if (link.Read(buffer, sizeof buffer) > (int)sizeof buffer)
            std::abort();
        LinkStatus status{};
        link.GetStatus(&status);
        if (status.bytesWaiting > 16384)
            std::abort();
        BYTE out[300] = {};
        link.Write(out, 1 + (int)(data[at - 1] % 200));
        BYTE discard[4096];
        PipeRead(&hostEnd, discard, sizeof discard);
    }
    link.Stop();
    link.Close();
    link.UnloadDriver();
    return 0;
}
