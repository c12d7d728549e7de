// Compression ratio and speed of each level on screen-update-like data next
// to zlib levels 1 and 6, and the framed link's throughput between two
// CLinks over an in-process pipe. Prints figures; asserts nothing.
#include "Compressor.h"
#include "Decompressor.h"
#include "Link.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

typedef std::vector<BYTE> Bytes;

// Elapsed time in fractional seconds. steady_clock never runs backwards, so setting the system
// clock during a run does not disturb the figure.
double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Display updates: rows repeated down a window, runs of background, text
// drawn as small glyph patterns, a little noise (an image).
Bytes ScreenUpdates(int totalBytes)
{
    // The seed is fixed and the standard fixes mt19937's sequence, so each run works on the same
    // bytes and its ratios can be compared with earlier ones.
    std::mt19937 random(42);
    Bytes data;
    const int width = 640;
    Bytes row(width);
    while ((int)data.size() < totalBytes) {
        int kind = random() % 10;
        for (int x = 0; x < width; ++x) {
            if (kind < 4)
                row[x] = (BYTE)(x < 20 || x > width - 20 ? 0x08 : 0xFF);         // window body
            else if (kind < 8)
                row[x] = (BYTE)(((x / 7) * 31 + (x % 7 == 0 ? 0 : 0x3C)) & 0x7F); // text
            else
                row[x] = (BYTE)((x * 3 + random() % 8) & 0xFF);                    // picture
        }
        int repeats = 1 + random() % 12;
        for (int r = 0; r < repeats; ++r)
            data.insert(data.end(), row.begin(), row.end());
    }
    // The loop adds whole rows and can run past the size asked for; the excess is cut, in the
    // middle of a row if need be.
    data.resize(totalBytes);
    return data;
}

// Result of one run. ratio is input bytes over packed bytes, so larger is better; the speed counts
// input bytes, 1e6 to the megabyte, over the time for packing and unpacking together.
struct Figures {
    double ratio;
    double megabytesPerSecond;
};

// Feeds the data through one compressor and one decompressor in messages of 8192 bytes. Both
// objects live for the whole run, so a message can draw on what earlier ones left in them.
Figures BenchmarkLevel(const Bytes& data, int level)
{
    CCompressor compressor(8192, level);
    CDecompressor decompressor(level);
    Bytes out(8192), back(8192);
    size_t packed = 0;
    auto start = std::chrono::steady_clock::now();
    for (size_t at = 0; at < data.size(); at += 8192) {
        int n = (int)std::min<size_t>(8192, data.size() - at);
        int m = compressor.Compress(out.data(), data.data() + at, n);
        if (m < n) {
            packed += m;
            decompressor.Decompress(back.data(), out.data(), m);
        } else {
            // A message that did not shrink counts at its full size, as if sent unpacked. The
            // decompressor never sees it, so its history and model are reset before the next
            // packed message.
            packed += n;
            decompressor.ResetHistory();
            decompressor.ResetModel();
        }
    }
    double seconds = Seconds(start);
    // The cast is needed: both sizes are integers, and without it a ratio of 3.7 would come out as
    // 3.
    return {(double)data.size() / packed, data.size() / seconds / 1e6};
}

// Same messages and timing as BenchmarkLevel, but a message always counts at its deflated size,
// even where that exceeds the input.
Figures BenchmarkZlib(const Bytes& data, int level)
{
    // Zeroed fields make zlib use its own allocator; the init calls read them, so they must be set
    // first.
    z_stream stream = {};
    deflateInit(&stream, level);
    // deflate is called once per message, so out must take the whole flush in that call; twice the
    // message size leaves ample room.
    Bytes out(16384), back(8192);
    z_stream inflater = {};
    inflateInit(&inflater);
    size_t packed = 0;
    auto start = std::chrono::steady_clock::now();
    for (size_t at = 0; at < data.size(); at += 8192) {
        int n = (int)std::min<size_t>(8192, data.size() - at);
        stream.next_in = const_cast<BYTE*>(data.data() + at);
        stream.avail_in = n;
        stream.next_out = out.data();
        stream.avail_out = (uInt)out.size();
        deflate(&stream, Z_SYNC_FLUSH);  // one message at a time, history kept
        // avail_out holds the space left over, so the difference is what this call produced,
        // including the empty block that ends a sync flush.
        size_t m = out.size() - stream.avail_out;
        packed += m;
        inflater.next_in = out.data();
        inflater.avail_in = (uInt)m;
        inflater.next_out = back.data();
        inflater.avail_out = (uInt)back.size();
        inflate(&inflater, Z_SYNC_FLUSH);
    }
    double seconds = Seconds(start);
    deflateEnd(&stream);
    inflateEnd(&inflater);
    return {(double)data.size() / packed, data.size() / seconds / 1e6};
}

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the middle two:
// 1, 2, 4, 9 gives 3. The list must not be empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A lossless in-process pipe: what one end writes the other reads.
struct FastPipe {
    Bytes data;
    size_t readAt = 0;
    FastPipe* peer = nullptr;
};
// Create has no argument, so BenchmarkLink names the end to hand out here before each LoadDriver.
FastPipe* g_next = nullptr;

void* LINK_CALL Create() { return g_next; }
void LINK_CALL Destroy(void*) {}
int LINK_CALL OpenEntry(void*, int, LinkOpenBlock*) { return 1; }
int LINK_CALL CloseEntry(void*) { return 0; }
int LINK_CALL ReadEntry(void* handle, BYTE* buffer, int max)
{
    FastPipe* pipe = static_cast<FastPipe*>(handle);
    int n = (int)std::min<size_t>(max, pipe->data.size() - pipe->readAt);
    std::memcpy(buffer, pipe->data.data() + pipe->readAt, n);
    pipe->readAt += n;
    if (pipe->readAt == pipe->data.size()) {
        // Once all is read the vector starts over from index 0, so a long run reuses its storage
        // instead of growing.
        pipe->data.clear();
        pipe->readAt = 0;
    }
    return n;
}
int LINK_CALL WriteEntry(void* handle, const BYTE* buffer, int count, int)
{
    Bytes& to = static_cast<FastPipe*>(handle)->peer->data;
    to.insert(to.end(), buffer, buffer + count);
    return count;
}
int LINK_CALL StatusEntry(void*, LinkStatus*) { return 0; }
int LINK_CALL ResetEntry(void*) { return 0; }

int g_module;
void* Load(const char*) { return &g_module; }
// Ordinals count from 1, so 5 gives ReadEntry; 8 and 9 share ResetEntry. Only 1 to 9 are valid.
void* Entry(void*, int ordinal)
{
    void* entries[] = {(void*)Create, (void*)Destroy, (void*)OpenEntry, (void*)CloseEntry, (void*)ReadEntry,
                       (void*)WriteEntry, (void*)StatusEntry, (void*)ResetEntry, (void*)ResetEntry};
    return entries[ordinal - 1];
}
void Release(void*) {}
DWORD NoError() { return 0; }
const LinkDriverLoader kLoader = {Load, Entry, Release, NoError};

void BenchmarkLink()
{
    // Declared before the links, so they are destroyed after them and the handles stay valid for
    // the links' whole lives.
    FastPipe a, b;
    a.peer = &b;
    b.peer = &a;
    CLink sender(16384, &kLoader), receiver(16384, &kLoader);
    LinkOpenBlock block{};
    g_next = &a;
    sender.LoadDriver(6);
    g_next = &b;
    receiver.LoadDriver(6);
    sender.Open(2, &block);
    receiver.Open(1, &block);
    sender.StartSync();
    receiver.StartSync();
    // Each end hears a sync and an empty first frame from the other.
    const BYTE sync[24] = {0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B,
                           0x1B, 0x1B, 0x1B, 0x1B, 0x1C, 0, 0, 0, 0, 64, 0, 0};
    a.data.assign(sync, sync + 24);
    b.data.assign(sync, sync + 24);
    BYTE buffer[8192];
    sender.Read(buffer, 1);
    receiver.Read(buffer, 1);
    Bytes message(8192, 0x5A);
    const long long total = 256LL << 20;
    long long received = 0;
    auto start = std::chrono::steady_clock::now();
    while (received < total) {
        sender.Write(message.data(), (int)message.size());
        int n;
        // Both ends run on one thread, so the receiver drains the pipe after each write, before
        // the next message is added.
        while ((n = receiver.Read(buffer, sizeof buffer)) > 0)
            received += n;
        LinkStatus status;
        sender.GetStatus(&status);
    }
    double seconds = Seconds(start);
    std::printf("framed link, compression off: %.1f MB/s in process (%lld MB)\n", received / seconds / 1e6,
                received >> 20);
}

} // namespace

// Argument: repetitions (5). Level 1 runs once (it is slow); levels 2 and 3
// and zlib's run back to back in each repetition, so that the speed ratios
// against zlib level 1 compare runs that met the same load of the machine;
// the figures are medians, the ratios with their lowest and highest.
int main(int argc, char** argv)
{
    // atoi gives 0 for text that is not a number; max raises that and negative values to 1, so
    // Median gets at least one value.
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const Bytes data = ScreenUpdates(32 << 20);
    std::printf("%zu bytes of screen-update-like data in messages of 8192 bytes, %d repetitions\n",
                data.size(), repetitions);
    Figures level1 = BenchmarkLevel(data, 1);
    std::printf("level 1      ratio %5.2f   %7.1f MB/s (compress + decompress)\n", level1.ratio,
                level1.megabytesPerSecond);
    const char* names[] = {"level 2", "level 3", "zlib 1", "zlib 6"};
    std::vector<double> speed[4], against[4];
    double ratio[4] = {};
    for (int rep = 0; rep < repetitions; ++rep) {
        Figures f[4] = {BenchmarkLevel(data, 2), BenchmarkLevel(data, 3), BenchmarkZlib(data, 1),
                        BenchmarkZlib(data, 6)};
        for (int i = 0; i < 4; ++i) {
            ratio[i] = f[i].ratio;
            speed[i].push_back(f[i].megabytesPerSecond);
            // Index 2 is zlib level 1 from the same repetition, so its own row compares with
            // itself and shows 1.00.
            against[i].push_back(f[i].megabytesPerSecond / f[2].megabytesPerSecond);
        }
    }
    for (int i = 0; i < 4; ++i)
        std::printf("%-12s ratio %5.2f (%3.0f %% of zlib 1)  %7.1f MB/s  %.2f x zlib 1 (%.2f-%.2f)\n",
                    names[i], ratio[i], 100 * ratio[i] / ratio[2], Median(speed[i]),
                    Median(against[i]), *std::min_element(against[i].begin(), against[i].end()),
                    *std::max_element(against[i].begin(), against[i].end()));
    BenchmarkLink();
    return 0;
}
