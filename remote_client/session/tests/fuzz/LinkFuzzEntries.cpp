/*
 * Feeds arbitrary bytes to the receiving side of the link and aborts when a result breaks its
 * bounds, which a fuzzer or a smoke run sees as a crash. One entry drives a decompressor directly
 * and carries its state from message to message; the other opens a whole link over two joined pipe
 * ends and plays the host. The second uses the global pipe end and clock, so its runs must not
 * overlap in one process.
 */
#include "LinkFuzzEntries.h"

#include "Decompressor.h"
#include "Link.h"
#include "PipeDriver.h"

#include <cstdlib>

namespace {

constexpr BYTE kGuard = 0xA5;

} // namespace

void RunDecompressInput(const uint8_t* data, size_t size, std::vector<std::vector<BYTE>>* messages)
{
    if (size < 1)
        return;
    CDecompressor decompressor(1 + data[0] % 3);
    std::vector<BYTE> out(kMaxMessageBytes + 64, kGuard);
    size_t at = 1;
    // at never passes size, because length is cut below, so the subtraction cannot wrap. A single
    // byte left at the end is ignored.
    while (size - at >= 2) {
        const uint16_t header = (uint16_t)(data[at] | (data[at + 1] << 8));
        at += 2;
        size_t length = header & kFuzzLengthMask;
        if (length > size - at)
            length = size - at;
        if (header & kFuzzPlainMessage) {
            decompressor.ResetHistory();
            decompressor.ResetModel();
        } else {
            int result = decompressor.Decompress(out.data(), data + at, (int)length);
            // This has to come before the copy below, which would otherwise run past the end of
            // out.
            if (result > kMaxMessageBytes)
                std::abort();
            for (size_t i = kMaxMessageBytes; i < out.size(); ++i)
                if (out[i] != kGuard)
                    std::abort();
            if (messages)
                messages->emplace_back(out.begin(), out.begin() + (result > 0 ? result : 0));
        }
        at += length;
    }
}

void RunFrameReceiverInput(const uint8_t* data, size_t size, std::vector<BYTE>* delivered)
{
    if (size < 1)
        return;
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
    auto read = [&]() {
        int n = link.Read(buffer, sizeof buffer);
        if (n > (int)sizeof buffer)
            std::abort();
        if (n > 0 && delivered)
            delivered->insert(delivered->end(), buffer, buffer + n);
        return n;
    };
    size_t at = 1;
    while (at < size) {
        // The byte that sets the length is also the first one sent: 0x1C is 28, so 29 bytes go
        // out. A piece has at least one byte, so the loop always advances.
        size_t piece = 1 + (data[at] % 64);
        if (piece > size - at)
            piece = size - at;
        PipeWrite(&hostEnd, data + at, (int)piece, kLinkWriteHeader);
        at += piece;
        g_pipeNow += 700;
        read();
        LinkStatus status{};
        link.GetStatus(&status);
        if (status.bytesWaiting > 16384)
            std::abort();
        BYTE out[300] = {};
        link.Write(out, 1 + (int)(data[at - 1] % 200));
        BYTE discard[4096];
        PipeRead(&hostEnd, discard, sizeof discard);
    }
    // The loop above reads at most 1000 bytes per piece, so data may still be waiting after the
    // last one.
    while (read() > 0) {
    }
    link.Stop();
    link.Close();
    link.UnloadDriver();
}
