/*
 * Plays the host's side of one session on a socket: raw pieces (hello, logon, options) go through
 * Raw first, then a TestHost runs the framed phase on the socket. RunHostScenario picks the
 * answers by the scenario's name, and the Take helpers each wait for one kind of piece, report it
 * and tell the caller whether to go on. TakeHello leaves its result in g_hello, from which
 * RunFramed takes the link settings, so a hello has to come first. Reads are polled, so the time
 * limits hold only on a non-blocking socket.
 */
#include "HostScenario.h"

#include "HostLogon.h"
#include "TestHost.h"

#include <string>

using hostlogon::Bytes;
using hostlogon::Piece;

namespace {

// The limit for one piece, not for a whole scenario: NextOf starts a new count after each piece it
// skips.
constexpr DWORD kStepLimitMs = 20000;
const char kExpectedId[] = "user";
const char kExpectedPassword[] = "secret";

// Bytes read from the socket collect in `reader` until they make a whole piece. The socket is
// borrowed: Raw has no destructor that closes it.
struct Raw {
    explicit Raw(SOCKET socket) : s(socket) {}
    SOCKET s;
    hostlogon::RawReader reader;
    bool closed = false;

    void Send(const Bytes& bytes)
    {
        // send may take only part of the bytes. If it takes 60 of 100, `at` becomes 60 and the
        // next call offers the remaining 40.
        size_t at = 0;
        while (at < bytes.size()) {
            int n = send(s, (const char*)bytes.data() + at, (int)(bytes.size() - at), 0);
            if (n > 0)
                at += n;
            else
                Sleep(1);
        }
    }
    // The next whole piece of the client's raw stream, or false on time-out or close.
    bool Next(Piece* piece, DWORD limitMs = kStepLimitMs)
    {
        // Taken once per call, so a client that trickles bytes without finishing a piece still
        // runs into the limit. The unsigned difference stays right when the tick counter wraps.
        DWORD start = GetTickCount();
        // The reader is asked before the socket, so pieces that came together in one recv are
        // handed out one by one, even after the client has closed.
        while (!reader.Next(piece)) {
            if (closed || GetTickCount() - start > limitMs)
                return false;
            char buffer[2048];
            int n = recv(s, buffer, sizeof buffer, 0);
            if (n == 0)
                closed = true;
            else if (n > 0)
                reader.Feed((const HostByte*)buffer, n);
            else if (WSAGetLastError() == WSAEWOULDBLOCK)
                Sleep(2);
            else
                closed = true;
        }
        return true;
    }
    // Pieces of other kinds that arrive before the wanted one are dropped and can't be read again.
    bool NextOf(hostlogon::Kind kind, Piece* piece)
    {
        while (Next(piece)) {
            if (piece->kind == kind)
                return true;
        }
        return false;
    }
};

// Two lower-case digits a byte, high half first: 0x1F gives "1f". A `from` at or past the end
// gives an empty string.
std::string Hex(const Bytes& bytes, size_t from = 0)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = from; i < bytes.size(); ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

hostlogon::Hello g_hello;   // the last hello: the framed phase runs at its level and scrambling

// Hello, then its answer; false when the client's hello was wrong.
bool TakeHello(Raw& raw, FILE* report, const Bytes& answer)
{
    Piece piece;
    if (!raw.NextOf(hostlogon::kHello, &piece)) {
        std::fprintf(report, "no-hello\n");
        return false;
    }
    hostlogon::Hello hello = hostlogon::ParseHello(piece.bytes);
    // Kept before the validity is known. That does no harm to the framed phase, which is entered
    // only after a TakeHello that returned true.
    g_hello = hello;
    std::fprintf(report, "hello valid=%d crc=%d level=%d enc=%d value=%lu\n", hello.valid, hello.crcOn, hello.level,
                 hello.encryptionOn, (unsigned long)hello.helloValue);
    // A hello with a wrong sum or layout is refused, as a host does.
    raw.Send(hello.valid ? answer : hostlogon::Nak(9));
    return hello.valid;
}

// The return value says only that a logon piece came. Whether it was the expected one goes to
// `right`, so that the caller can answer a wrong logon and wait for another.
bool TakeLogon(Raw& raw, FILE* report, bool* right)
{
    Piece piece;
    if (!raw.NextOf(hostlogon::kLogon, &piece)) {
        std::fprintf(report, "no-logon\n");
        return false;
    }
    hostlogon::Logon logon = hostlogon::ParseLogon(piece.bytes);
    // The password itself is never written down, only whether it matched.
    *right = logon.valid && logon.logonId == kExpectedId && logon.password == kExpectedPassword;
    std::fprintf(report, "logon valid=%d computer=%s id=%s password-ok=%d\n", logon.valid,
                 logon.computerName.c_str(), logon.logonId.c_str(), logon.password == kExpectedPassword);
    return true;
}

// Unlike TakeLogon this fails on a malformed piece too, since there is no second try for the
// options.
bool TakeClientOptions(Raw& raw, FILE* report, hostlogon::ClientOptions* options)
{
    Piece piece;
    if (!raw.NextOf(hostlogon::kOptions, &piece)) {
        std::fprintf(report, "no-options\n");
        return false;
    }
    *options = hostlogon::ParseClientOptions(piece.bytes);
    std::fprintf(report, "options valid=%d fonts=%d cursors=%d maxfonts=%d cache=%d lock=%d cb=%d dev=%d port=%lu number=%s\n",
                 options->valid, options->fonts, options->cursors, options->maxFonts, options->cacheUnits,
                 options->lockKeys, options->callbackRequested, options->callbackDevice,
                 (unsigned long)options->callbackPort, options->callbackNumber.c_str());
    return options->valid;
}

// The lambdas keep the pointer `closed`, so the flag has to outlive the transport. A read of 0
// bytes can mean "nothing yet" or "closed"; only the flag tells them apart.
HostTransport Transport(SOCKET s, bool* closed)
{
    HostTransport transport;
    transport.read = [s, closed](HostByte* b, int n) {
        int got = recv(s, (char*)b, n, 0);
        if (got == 0 || (got < 0 && WSAGetLastError() != WSAEWOULDBLOCK))
            *closed = true;
        return got > 0 ? got : 0;
    };
    transport.write = [s](const HostByte* b, int n) {
        // A full send buffer comes back as 0 bytes taken, which leaves it to the user of the
        // transport to offer the data again.
        int sent = send(s, (const char*)b, n, 0);
        return sent > 0 ? sent : 0;
    };
    return transport;
}

// Layout: type, payload length in two bytes with the low one first, payload. A payload of 300
// bytes (0x012C) gets the length bytes 2C 01. The length field holds at most 65535.
Bytes Record(HostByte type, const Bytes& payload)
{
    Bytes record = {type, (HostByte)payload.size(), (HostByte)(payload.size() >> 8)};
    record.insert(record.end(), payload.begin(), payload.end());
    return record;
}

// The client's input records, one report line each; false on a malformed one.
bool SplitInput(Bytes& stream, FILE* report, int* endRequests)
{
    while (!stream.empty()) {
        // The whole record's size with its type byte. Types 2 to 5 have fixed sizes; 0x1F carries
        // a length, so 1F 03 00 0A 02 20 is 3 + 3 = 6 bytes.
        size_t size;
        switch (stream[0]) {
        case 2: case 3: size = 2; break;
        case 4: size = 9; break;
        case 5: size = 6; break;
        case 0x1F:
            if (stream.size() < 3)
                return true;
            size = 3 + (size_t)(stream[1] | stream[2] << 8);
            break;
        default:
            std::fprintf(report, "bad-input %02x\n", stream[0]);
            return false;
        }
        if (stream.size() < size)
            return true;
        Bytes record(stream.begin(), stream.begin() + size);
        stream.erase(stream.begin(), stream.begin() + size);
        std::fprintf(report, "input %s\n", Hex(record).c_str());
        // The request to end is exactly 1F 01 00 00: a one-byte payload of 0. A longer payload
        // that starts with 0 is not counted.
        if (record[0] == 0x1F && size == 4 && record[3] == 0)
            ++*endRequests;
    }
    return true;
}

// Framed phase: host records out, then the client's input until it asks to
// end (the host then ends), or the client closes, or `dropAfterRecords`.
int RunFramed(SOCKET s, FILE* report, bool dropAfterRecords, int windowUnits)
{
    // Declared before `host`, whose transport writes to it, so it is destroyed after it.
    bool closed = false;
    HostOptions options;
    options.window = windowUnits;
    options.level = g_hello.level;
    options.encryptionOn = g_hello.encryptionOn != 0;
    options.crcOn = g_hello.crcOn != 0;
    TestHost host(Transport(s, &closed), [] { return (uint32_t)GetTickCount(); }, options);
    Sleep(100);
    host.SendSync();
    // The values run from 0 to 255 and then from 0 to 43, so every byte value has to get through
    // the framing.
    Bytes screen(300);
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = (HostByte)i;
    Bytes first = Record(26, {'S', 'C', 'R', 'N'});
    Bytes more = Record(29, {1, 2});
    // Added after the record was built, so it lies past the length of 2 and the message goes on
    // for one byte after that record.
    more.push_back(40);
    Bytes print = Record(25, {7, 'P', 'A', 'G', 'E'});
    Bytes printEnd = Record(25, {7});
    Bytes control = Record(31, {6});
    Bytes control2 = Record(31, {7});
    // 303 bytes with the header. The first message takes 100 of them, so it breaks off 97 bytes
    // into the payload; the other 203 open the next message, with four more records behind them.
    Bytes big = Record(26, screen);
    host.QueueMessage(first);
    host.QueueMessage(more);
    host.QueueMessage(Bytes(big.begin(), big.begin() + 100));   // one record over two messages
    Bytes rest(big.begin() + 100, big.end());
    rest.insert(rest.end(), print.begin(), print.end());
    rest.insert(rest.end(), printEnd.begin(), printEnd.end());
    rest.insert(rest.end(), control.begin(), control.end());
    rest.insert(rest.end(), control2.begin(), control2.end());
    host.QueueMessage(rest);

    Bytes input;
    size_t seen = 0;
    int endRequests = 0;
    bool ended = false;
    DWORD start = GetTickCount(), endedAt = 0;
    while (GetTickCount() - start < 60000) {
        host.Pump();
        // Messages are joined before splitting, because a record of the client need not end where
        // its message ends. `seen` keeps a message from being added twice.
        for (; seen < host.received.size(); ++seen) {
            const Bytes& message = host.received[seen];
            input.insert(input.end(), message.begin(), message.end());
        }
        if (!SplitInput(input, report, &endRequests))
            return 4;
        // Waits for the host's queue to empty and for at least one message from the client, so the
        // drop hits a session that is running both ways.
        if (dropAfterRecords && host.Idle() && seen > 0) {
            std::fprintf(report, "host-drops\n");
            return 0;  // the caller closes the socket without a word
        }
        // `ended` makes sure that the end record is queued once, however often the client asks.
        if (endRequests > 0 && !ended) {
            host.QueueMessage(Record(31, {0, 5}));   // the host ends, reason 5
            ended = true;
            endedAt = GetTickCount();
        }
        // Leaves the client 300 ms to react after the end record is out. A client that closes
        // within that time is reported as closed-by-client instead.
        if (ended && host.Idle() && GetTickCount() - endedAt > 300) {
            std::fprintf(report, "host-ended\n");
            return 0;
        }
        // Tested after the input was split, so records received in the same pass still reach the
        // report.
        if (closed) {
            std::fprintf(report, "frames sent=%d received=%d preambles=%d messages=%d\n", host.framesSent,
                         host.framesReceived, host.preamblesReceived, (int)host.received.size());
            std::fprintf(report, "closed-by-client\n");
            return 0;
        }
        // A busy host takes its time, so that the client's link fills up
        // however lightly the machine is loaded.
        Sleep(windowUnits < 64 ? 20 : 1);
    }
    std::fprintf(report, "frames sent=%d received=%d preambles=%d messages=%d\n", host.framesSent,
                 host.framesReceived, host.preamblesReceived, (int)host.received.size());
    std::fprintf(report, "framed-timeout\n");
    return 3;
}

} // namespace

// The caller owns the socket returned. INVALID_SOCKET means that 100 attempts failed.
SOCKET ConnectToLoopback(int port)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons((u_short)port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A new socket for each attempt, as one whose connect failed can't be relied on for
        // another try.
        SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (connect(s, (sockaddr*)&address, sizeof address) == 0)
            return s;
        closesocket(s);
        Sleep(100);
    }
    return INVALID_SOCKET;
}


// In the callback and drop scenarios the socket passed in may be closed on return, so the caller's
// copy of the handle is then stale. Otherwise it stays open.
int RunHostScenario(SOCKET s, const HostScenarioArgs& args)
{
    std::string name = args.name;
    FILE* report = args.report;
    Raw raw(s);
    if (name == "silent") {
        Piece piece;
        int hellos = 0;
        // No answer is ever sent here. The loop ends when the client closes or stays quiet for 30
        // s, and the count shows how often it repeated its hello.
        while (raw.Next(&piece, 30000))
            hellos += piece.kind == hostlogon::kHello;
        std::fprintf(report, "silent hellos=%d\n", hellos);
        return 0;
    }
    if (name == "encryption") {
        TakeHello(raw, report, hostlogon::Nak(2));
        return 0;
    }
    if (name == "refuse-hello") {
        // The result is ignored on purpose: whatever the first hello was, it has been refused, and
        // the second one decides.
        TakeHello(raw, report, hostlogon::Nak(5));   // then accepts the repeated one
        if (!TakeHello(raw, report, hostlogon::Ack()))
            return 1;
    } else if (!TakeHello(raw, report, hostlogon::Ack())) {
        return 1;
    }
    bool right = false;
    if (!TakeLogon(raw, report, &right))
        return 1;
    if (name == "reject") {
        raw.Send(hostlogon::Nak(7));
        Piece piece;
        // Holds the connection for up to 3 s, or until the client sends a piece or closes, so that
        // the refusal can be read.
        raw.Next(&piece, 3000);
        return 0;
    }
    if (name == "wait-then-accept") {
        // No new logon is awaited after this answer; the one already read is judged after the
        // pause.
        raw.Send(hostlogon::Nak(0x80));
        Sleep(500);
    }
    // A wrong ID or password gets "invalid" until the user gives the right one.
    for (int attempt = 0; !right; ++attempt) {
        if (attempt == 3)
            return 1;
        raw.Send(hostlogon::Nak(3));
        if (!TakeLogon(raw, report, &right))
            return 1;
    }
    hostlogon::HostOptionsSpec spec;
    spec.lastByte = 0x1B;   // the last byte is an ESC: the client must not sit on it
    if (name == "callback") {
        spec.callbackMode = 2;
        spec.clientChooses = 1;
    }
    if (name == "forged-name")
        spec.hostName = "EVIL\r\nLost connection with NOBODY";   // must not forge a log line
    raw.Send(hostlogon::OptionsReply(spec));
    hostlogon::ClientOptions options;
    if (!TakeClientOptions(raw, report, &options))
        return 1;
    if (name == "callback") {
        if (!options.callbackRequested || options.callbackDevice != 'F')
            return 1;
        // The first call must be gone before the host calls back. From here on `raw` holds a dead
        // socket, so the rest has to use the new one.
        shutdown(s, SD_BOTH);
        closesocket(s);
        Sleep(300);
        int port = args.callbackPort ? args.callbackPort : (int)options.callbackPort;
        s = ConnectToLoopback(port);
        if (s == INVALID_SOCKET) {
            std::fprintf(report, "callback-failed\n");
            return 1;
        }
        u_long on = 1;
        // ConnectToLoopback returns a blocking socket, on which Raw::Next would hang in recv past
        // its limit.
        ioctlsocket(s, FIONBIO, &on);
        std::fprintf(report, "called-back port=%d\n", port);
        // A fresh reader, so nothing left over from the first call can mix with the second.
        Raw second(s);
        if (!TakeHello(second, report, hostlogon::Ack()))
            return 1;
        Piece piece;
        // The logon was done on the first call, so half a second is spent watching for a repeated
        // one. `piece` is only looked at when something came.
        bool stray = second.Next(&piece, 500);
        std::fprintf(report, "after-callback-hello logon=%d\n", stray && piece.kind == hostlogon::kLogon);
    }
    // "busy" gets a window of 4 in place of 64, which also selects the long pause in RunFramed's
    // loop.
    int result = RunFramed(s, report, name == "drop", name == "busy" ? 4 : 64);
    if (name == "callback" || name == "drop") {
        closesocket(s);
    }
    return result;
}
