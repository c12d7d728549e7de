/*
 * Drives CLink against a scripted host over an in-process pipe, on a simulated clock, so that
 * seconds of time-outs pass at once. Most tests build a LinkHarness, which opens the link and
 * starts the sync watch, then call StartFraming and move both ends with Step. Where a test
 * advances the clock, polls the status and pumps the host by hand, it does so to keep the client
 * from reading, which lets the receive ring fill. Frames sent with SendFrame or read with PipeRead
 * go around the host's normal flow to set up a single exact case. The tests run from result codes
 * through raw bytes and framed traffic to faults.
 */
#include "GoldenVectors.h"
#include "LinkHarness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// The seed fixes the content, and its remainder by 3 the kind: 0 gives noise, 1 a repeated 12-byte
// text, 2 runs of 50 equal bytes. Tests choose seeds for this: 3 gives noise that does not shrink,
// while 1, 4 and 7 give text that does.
Bytes Pattern(int length, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes message(length);
    int kind = seed % 3;
    for (int i = 0; i < length; ++i)
        message[i] = kind == 0 ? (BYTE)random() : kind == 1 ? (BYTE)("row of text "[i % 12])
                                                            : (BYTE)(i / 50);
    return message;
}

// Read delivers a stream without message borders, so what the client got is compared with the sent
// messages joined.
Bytes Concatenate(const std::vector<Bytes>& messages)
{
    Bytes all;
    for (const Bytes& m : messages)
        all.insert(all.end(), m.begin(), m.end());
    return all;
}

// --- API results ------------------------------------------------------------

TEST(LinkApi, ResultTable)
{
    // Wired by hand because a LinkHarness would already have loaded, opened and started the link.
    // The calls below walk one link through its whole life, and each result depends on the calls
    // before it.
    PipeEnd end, peer;
    end.peer = &peer;
    peer.peer = &end;
    PipeLibrary::nextEnd = &end;
    CLink link(100, PipeLoader(), PipeClock);
    LinkOpenBlock block{};
    // Indexes 0 and 6 load further down; these two lie just outside the range.
    EXPECT_EQ(kLinkBadDriverIndex, link.LoadDriver(7));
    EXPECT_EQ(kLinkBadDriverIndex, link.LoadDriver(-1));
    EXPECT_EQ(kLinkNoDriver, link.Open(kLinkModeCall, &block));
    EXPECT_EQ(kLinkNoDriver, link.UnloadDriver());
    EXPECT_EQ(kLinkOk, link.LoadDriver(6));
    // Loading the driver that is already loaded counts as success; another index is refused until
    // the first is unloaded.
    EXPECT_EQ(kLinkOk, link.LoadDriver(6));
    EXPECT_EQ(kLinkOtherDriverLoaded, link.LoadDriver(0));
    EXPECT_EQ(kLinkNotOpen, link.Close());
    EXPECT_EQ(kLinkOk, link.Open(kLinkModeCall, &block));
    EXPECT_EQ(kLinkAlreadyOpen, link.Open(kLinkModeCall, &block));
    // An open link keeps its driver, so Close has to come before UnloadDriver.
    EXPECT_EQ(kLinkStillOpen, link.UnloadDriver());
    EXPECT_EQ(kLinkOk, link.SetOptions(1, 0, 3));
    link.StartSync();
    EXPECT_EQ(1, link.State());
    EXPECT_EQ(kLinkNotStopped, link.SetOptions(1, 0, 3)) << "only while stopped";
    link.Stop();
    EXPECT_EQ(0, link.Close());
    EXPECT_EQ(kLinkNotOpen, link.Close());
    EXPECT_EQ(kLinkOk, link.UnloadDriver());
    EXPECT_FALSE(end.created) << "destroy ran before the library was freed";
}

TEST(LinkApi, SetOptionsRefusedUnlessStopped)
{
    // The harness has already called StartSync, so the first check meets the link watching for the
    // sync and the second meets it framing.
    LinkHarness pair({});
    EXPECT_EQ(kLinkNotStopped, pair.link->SetOptions(1, 1, 3));
    pair.StartFraming();
    EXPECT_EQ(kLinkNotStopped, pair.link->SetOptions(1, 1, 3));
}

TEST(LinkApi, LoadFailures)
{
    // Each case makes one stage of loading fail: the library itself, one of its entries by ordinal
    // (0 for none missing), or the driver's create call.
    struct Case {
        bool failLoad;
        int missing;
        bool failCreate;
        int expected;
    } cases[] = {
        {true, 0, false, kLinkLoadFailed},
        {false, 5, false, kLinkEntryMissing},
        {false, 9, false, kLinkEntryMissing},
        {false, 0, true, -1},
    };
    for (const Case& c : cases) {
        PipeEnd end;
        PipeLibrary::nextEnd = &end;
        PipeLibrary::failLoad = c.failLoad;
        PipeLibrary::missingOrdinal = c.missing;
        PipeLibrary::failCreate = c.failCreate;
        // The counters are static and run on from case to case, so only their growth is compared.
        int loadsBefore = PipeLibrary::loads, releasesBefore = PipeLibrary::releases;
        CLink link(16384, PipeLoader(), PipeClock);
        EXPECT_EQ(c.expected, link.LoadDriver(0));
        EXPECT_EQ(PipeLibrary::loads - loadsBefore, PipeLibrary::releases - releasesBefore)
            << "a library that failed is freed";
        EXPECT_EQ(kLinkNoDriver, link.UnloadDriver());
        // The comma expression first clears all three failures and then loads on the same link. It
        // shows that a failed load can be tried again, and it leaves the static switches clean for
        // later tests.
        EXPECT_EQ(kLinkOk, (PipeLibrary::failLoad = false, PipeLibrary::missingOrdinal = 0,
                            PipeLibrary::failCreate = false, link.LoadDriver(0)));
        EXPECT_EQ(kLinkOk, link.UnloadDriver());
    }
}

// --- raw mode and the sync watch ---------------------------------------------

struct SyncCase {
    const char* name;
    Bytes sent;
    // The bytes that Read must hand out; a run that starts framing is swallowed whole, with its
    // FS.
    Bytes delivered;
    bool framing;
};

// Framing starts at an FS (0x1C) behind ten or more ESC (0x1B). With fewer, the held ESC bytes
// must come out as data, in order, as soon as another byte decides the matter.
TEST(LinkRaw, SyncWatchTable)
{
    const Bytes nineEsc(9, 0x1B), tenEsc(10, 0x1B), elevenEsc(11, 0x1B);
    auto join = [](Bytes a, const Bytes& b) { a.insert(a.end(), b.begin(), b.end()); return a; };
    const SyncCase cases[] = {
        {"9 ESC + FS are data", join(nineEsc, {0x1C}), join(nineEsc, {0x1C}), false},
        {"10 ESC + FS start framing", join(tenEsc, {0x1C}), {}, true},
        {"11 ESC + FS start framing", join(elevenEsc, {0x1C}), {}, true},
        {"ESC run then a letter", join(Bytes(5, 0x1B), {'x', 'y'}), join(Bytes(5, 0x1B), {'x', 'y'}), false},
        {"text passes", {'O', 'P', 0x00, 0xFF}, {'O', 'P', 0x00, 0xFF}, false},
    };
    for (const SyncCase& c : cases) {
        LinkHarness pair({});
        pair.host->SendRaw(c.sent);
        // Only 3 ms pass, far less than the 250 ms after which a held ESC is released, so the
        // bytes come out because of what followed them and not because of the timer.
        for (int i = 0; i < 3; ++i)
            pair.Step(1);
        EXPECT_EQ(c.delivered, pair.readStream) << c.name;
        EXPECT_EQ(c.framing, pair.link->State() >= 2) << c.name;
    }
}

TEST(LinkRaw, TrailingEscIsDeliveredOnceTheLineIsQuiet)
{
    LinkHarness pair({});
    pair.host->SendRaw({'O', 'K', 0x1B});
    pair.Step(1);
    EXPECT_EQ((Bytes{'O', 'K'}), pair.readStream) << "held while it may start a sync";
    // 300 ms of silence, past the 250 ms for which the ESC is held.
    for (int i = 0; i < 60; ++i)
        pair.Step(5);
    EXPECT_EQ((Bytes{'O', 'K', 0x1B}), pair.readStream);
    // The sync that follows later still starts framing.
    pair.StartFraming();
    // The released ESC is out of the count and must not be delivered a second time when the real
    // sync arrives.
    EXPECT_GE(pair.link->State(), 2);
    EXPECT_EQ((Bytes{'O', 'K', 0x1B}), pair.readStream);
}

// The held ESC is released by the clock, also when its 250 ms run across
// the wrap of the tick counter.
TEST(LinkRaw, HeldEscTimerAcrossTheTickWrap)
{
    LinkHarness pair({});
    // Set after the harness is built, 101 ms before the counter reaches 0. With 1 ms and then 48
    // steps of 5 ms it ends at 140, which a plain comparison of times would take for the past.
    g_pipeNow = 0xFFFFFFFFu - 100;
    pair.host->SendRaw({'O', 'K', 0x1B});
    pair.Step(1);
    for (int i = 0; i < 48; ++i)
        pair.Step(5);  // 241 ms after the ESC, the counter has wrapped
    EXPECT_LT(g_pipeNow, 0x1000u);
    EXPECT_EQ((Bytes{'O', 'K'}), pair.readStream) << "still held";
    // Another 20 ms bring the wait to 261 ms, past the limit.
    for (int i = 0; i < 4; ++i)
        pair.Step(5);
    EXPECT_EQ((Bytes{'O', 'K', 0x1B}), pair.readStream);
}

TEST(LinkRaw, RawWritePassesTheDriversCount)
{
    // Before framing, Write adds no header and returns what the driver took. The bytes are read
    // straight from the pipe, so the host plays no part in the check.
    LinkHarness pair({});
    const Bytes logon = Pattern(166, 4);
    EXPECT_EQ(166, pair.link->Write(logon.data(), 166));
    BYTE buffer[200];
    EXPECT_EQ(166, PipeRead(&pair.hostEnd, buffer, 200));
    EXPECT_EQ(0, std::memcmp(buffer, logon.data(), 166));
}

// --- framed round trips ------------------------------------------------------

class LinkRoundTrip : public ::testing::TestWithParam<std::tuple<int, bool>> {};

// Sends 21 messages each way at the same time, for every compression level with and without
// encryption.
TEST_P(LinkRoundTrip, MessageSizesBothWays)
{
    HostOptions options;
    options.level = std::get<0>(GetParam());
    options.encryptionOn = std::get<1>(GetParam());
    LinkHarness pair(options);
    pair.StartFraming();
    std::vector<Bytes> sent;
    for (int length : {1, 8, 9, 1023, 1024, 1025, 8192}) {
        for (unsigned kind = 0; kind < 3; ++kind) {
            // Length times 3 leaves no remainder, so the kind alone decides the content: every
            // length goes out as noise, as text and as runs.
            Bytes message = Pattern(length, length * 3 + kind);
            sent.push_back(message);
            ASSERT_TRUE(pair.WriteMessage(message)) << length;
            pair.host->QueueMessage(message);
        }
    }
    for (int i = 0; i < 400 && (pair.host->received.size() < sent.size() ||
                                pair.readStream.size() < Concatenate(sent).size()); ++i)
        pair.Step();
    ASSERT_EQ(sent.size(), pair.host->received.size());
    // The host keeps messages apart, so borders are checked on this side; the client's side is
    // compared as one stream.
    for (size_t i = 0; i < sent.size(); ++i)
        ASSERT_EQ(sent[i], pair.host->received[i]) << "message " << i;
    EXPECT_EQ(Concatenate(sent), pair.readStream);
    EXPECT_EQ(0, pair.host->decodeErrors);
    EXPECT_FALSE(pair.link->IsBroken());
}

INSTANTIATE_TEST_SUITE_P(Levels, LinkRoundTrip,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3), ::testing::Bool()));

TEST(LinkFraming, WriteRefusesLengthsOutsideAMessage)
{
    LinkHarness pair({});
    pair.StartFraming();
    // One byte longer than the longest message, so that even the refused count of 8193 lies within
    // the buffer.
    Bytes buffer(8193, 'w');
    for (int count : {8193, 0, -1})
        EXPECT_EQ(kLinkBadArgument, pair.link->Write(buffer.data(), count)) << count;
    EXPECT_EQ(8192, pair.link->Write(buffer.data(), 8192));
    for (int i = 0; i < 20; ++i)
        pair.Step();
    ASSERT_EQ(1u, pair.host->received.size()) << "nothing of the refused writes was queued";
    EXPECT_EQ(Bytes(8192, 'w'), pair.host->received[0]);
}

// The host acknowledges at once when asked; the client's acknowledgement
// never asks back, or two ends would answer each other for ever.
TEST(LinkFraming, AcknowledgementDoesNotAskBack)
{
    LinkHarness pair({});
    pair.StartFraming();
    for (int i = 0; i < 5; ++i)
        pair.Step();
    // Start-up has already brought control frames, so only those after this point are judged.
    const size_t before = pair.host->controlFrameFlags.size();
    // In the flag word 0x4000 asks for an acknowledgement, 0x2000 marks the end of a message, and
    // the low bits hold the length, here 4.
    pair.host->SendFrame(1, 0, 0x6000 | 4, 64, {'d', 'a', 't', 'a'}, false);  // asks for an ack
    // Three simulated seconds, enough for an answer to an answer to show up.
    for (int i = 0; i < 300; ++i)
        pair.Step(10);
    EXPECT_EQ(1, pair.host->lastAckSeen);
    ASSERT_GT(pair.host->controlFrameFlags.size(), before) << "the client acknowledged";
    for (size_t i = before; i < pair.host->controlFrameFlags.size(); ++i)
        EXPECT_EQ(0, pair.host->controlFrameFlags[i]) << "frame " << i << " carries only its acknowledgement";
}

TEST(LinkFraming, FramesOfAMessage)
{
    LinkHarness pair({});
    pair.StartFraming();
    ASSERT_TRUE(pair.WriteMessage(Pattern(1024, 0)));
    for (int i = 0; i < 10; ++i)
        pair.Step();
    // 1024 bytes fill exactly one frame, so no empty second frame may follow.
    ASSERT_EQ(1u, pair.host->dataFrameFlags.size());
    EXPECT_EQ(0x6000 | 1024, pair.host->dataFrameFlags[0]) << "end of message and ack request";
    ASSERT_TRUE(pair.WriteMessage(Pattern(1025, 0)));
    for (int i = 0; i < 10; ++i)
        pair.Step();
    ASSERT_EQ(3u, pair.host->dataFrameFlags.size());
    // The mask 0x27FF keeps the end-of-message bit and the length and drops the acknowledgement
    // request, which this test leaves open. The 1025 bytes go as 1024 without the end mark and 1
    // with it.
    EXPECT_EQ(1024, pair.host->dataFrameFlags[1] & 0x27FF);
    EXPECT_EQ(0x2000 | 1, pair.host->dataFrameFlags[2] & 0x27FF);
}

TEST(LinkFraming, HeaderBytesOnTheWire)
{
    LinkHarness pair({});
    pair.StartFraming();
    for (int i = 0; i < 5; ++i)
        pair.Step();
    BYTE drain[256];
    // Takes what start-up left in the pipe, so that the next read begins with the header under
    // test.
    PipeRead(&pair.hostEnd, drain, sizeof drain);
    const BYTE payload[5] = {'h', 'e', 'l', 'l', 'o'};
    ASSERT_EQ(5, pair.link->Write(payload, 5));
    BYTE wire[64];
    // Read without a Step in between: Write itself puts the frame out, 8 header bytes and 5 of
    // payload.
    ASSERT_EQ(13, PipeRead(&pair.hostEnd, wire, sizeof wire));
    EXPECT_EQ(0, std::memcmp(wire, golden::kFrameHeader, 8));
    EXPECT_EQ(0, std::memcmp(wire + 8, payload, 5));
}

TEST(LinkFraming, ShortAndIncompressibleMessagesGoPlain)
{
    HostOptions options;
    options.level = 3;
    LinkHarness pair(options);
    pair.StartFraming();
    Bytes eight(8, 'a'), noise = Pattern(600, 3), text(600, 'x');
    for (const Bytes* message : {&eight, &noise, &text})
        ASSERT_TRUE(pair.WriteMessage(*message));
    for (int i = 0; i < 20; ++i)
        pair.Step();
    ASSERT_EQ(3u, pair.host->dataFrameFlags.size());
    // The bit 0x0800 in the flag word marks a compressed payload.
    EXPECT_EQ(0, pair.host->dataFrameFlags[0] & 0x0800) << "8 bytes are never compressed";
    EXPECT_EQ(0, pair.host->dataFrameFlags[1] & 0x0800) << "noise does not shrink";
    EXPECT_EQ(0x0800, pair.host->dataFrameFlags[2] & 0x0800);
    EXPECT_EQ(text, pair.host->received[2]);
}

TEST(LinkFraming, DuplicateFrameIsDroppedButItsAckCounts)
{
    LinkHarness pair({});
    pair.StartFraming();
    BYTE discard[4096];
    // Counts the bytes sent but not yet acknowledged. The status also includes what the driver
    // still holds, so that part is taken off.
    auto inFlight = [&pair]() {
        LinkStatus status{};
        pair.link->GetStatus(&status);
        return status.bytesQueued - (DWORD)pair.clientEnd.unit.size();  // less what the driver holds
    };
    const Bytes message = Pattern(100, 1);
    ASSERT_EQ(100, pair.link->Write(message.data(), 100));
    // Taking the frame out of the pipe here keeps it from the host, which would otherwise
    // acknowledge it and spoil the count.
    PipeRead(&pair.hostEnd, discard, sizeof discard);  // the host has not answered yet
    EXPECT_EQ(100u, inFlight());
    // The host's frame 1, twice; only the second copy acknowledges our frame 1.
    pair.host->SendFrame(1, 0, 0x2000 | 4, 64, {'d', 'a', 't', 'a'}, false);
    pair.Drain();
    EXPECT_EQ(100u, inFlight());
    // Same sequence number as before, but the acknowledgement field is now 1. The payload must be
    // dropped as already taken, while the acknowledgement still frees our 100 bytes.
    pair.host->SendFrame(1, 1, 0x2000 | 4, 64, {'d', 'a', 't', 'a'}, false);
    pair.Drain();
    EXPECT_EQ((Bytes{'d', 'a', 't', 'a'}), pair.readStream);
    EXPECT_EQ(0u, inFlight());
}

TEST(LinkFraming, SyncPreambleLeadsTheFirstFrame)
{
    LinkHarness pair({});
    pair.host->SendSync();
    pair.Step();
    pair.Step();
    EXPECT_GE(pair.host->preamblesReceived, 1);
    EXPECT_EQ(1, pair.clientEnd.resets) << "the driver is reset before the first frame";
}

// --- faults ------------------------------------------------------------------

struct StressCase {
    int level;
    bool encryption;
    // Seeds the messages and the faults of both pipe ends, so that a failing case can be run
    // again.
    unsigned seed;
    int messages;
};

class LinkStress : public ::testing::TestWithParam<StressCase> {};

// Each message must arrive once and in order although frames are lost, doubled, damaged, cut short
// and delayed both ways.
TEST_P(LinkStress, EveryMessageOnceInOrderThroughALossyPipe)
{
    const StressCase c = GetParam();
    HostOptions options;
    // Needed here: without a CRC a damaged payload byte would go unnoticed and the comparison
    // would fail.
    options.crcOn = true;
    options.level = c.level;
    options.encryptionOn = c.encryption;
    LinkHarness pair(options);
    pair.StartFraming();
    // Faults are switched on only once framing runs, so the start itself is not disturbed.
    PipeFaults faults;
    faults.dropPercent = 3;
    faults.duplicatePercent = 3;
    faults.corruptPercent = 3;
    faults.truncatePercent = 2;
    faults.delayPercent = 3;
    faults.partialWrites = true;
    pair.clientEnd.faults = faults;
    pair.hostEnd.faults = faults;
    pair.clientEnd.random.seed(c.seed);
    // Another seed for the host's end, so that the two directions do not fail at the same places.
    pair.hostEnd.random.seed(c.seed + 1);

    std::mt19937 random(c.seed);
    std::vector<Bytes> toHost, toClient;
    for (int i = 0; i < c.messages; ++i) {
        // About one message in ten may be up to 8192 bytes long and take several frames; the
        // others stay within 300 and fit in one.
        int length = random() % 10 == 0 ? 1 + random() % 8192 : 1 + random() % 300;
        toHost.push_back(Pattern(length, random()));
        toClient.push_back(Pattern(1 + random() % 2000, random()));
        pair.host->QueueMessage(toClient.back());
        ASSERT_TRUE(pair.WriteMessage(toHost.back()))
            << "message " << i << ", host has " << pair.host->received.size() << ", resyncs "
            << pair.host->resyncRequestsReceived << ", go-backs " << pair.host->goBacks;
        pair.Step();
    }
    const size_t expectedBytes = Concatenate(toClient).size();
    // Longer steps let the time-outs that repair the last losses run sooner. The limit is only
    // there to end a link that never recovers.
    for (int i = 0; i < 200000 && (pair.host->received.size() < toHost.size() ||
                                   pair.readStream.size() < expectedBytes); ++i)
        pair.Step(20);
    ASSERT_FALSE(pair.link->IsBroken());
    ASSERT_EQ(toHost.size(), pair.host->received.size());
    for (size_t i = 0; i < toHost.size(); ++i)
        ASSERT_EQ(toHost[i], pair.host->received[i]) << "message " << i;
    EXPECT_EQ(Concatenate(toClient), pair.readStream);
    // Guards the test itself: without a single resync request the faults would have proved
    // nothing.
    EXPECT_GT(pair.host->resyncRequestsReceived, 0) << "the faults did reach the client";
}

INSTANTIATE_TEST_SUITE_P(Seeds, LinkStress,
                         ::testing::Values(StressCase{0, false, 101, 1500}, StressCase{1, true, 202, 600},
                                           StressCase{2, false, 303, 1500}, StressCase{3, true, 404, 1000},
                                           StressCase{3, false, 505, 1000}));

TEST(LinkFaults, OverlongFrameAsksForResyncAndTheHostResends)
{
    HostOptions options;
    options.crcOn = true;
    LinkHarness pair(options);
    pair.StartFraming();
    int before = pair.host->preamblesReceived;
    // One byte over the 1024 a frame may carry. The client must refuse it by its length and
    // deliver none of it.
    pair.host->SendFrame(1, 0, 0x2000 | 1025, 64, Bytes(1025, 'a'), false);
    for (int i = 0; i < 5; ++i)
        pair.Step();
    EXPECT_GE(pair.host->resyncRequestsReceived, 1);
    EXPECT_GT(pair.host->preamblesReceived, before) << "the request came behind a preamble";
    EXPECT_TRUE(pair.readStream.empty());
    // A normal message still arrives afterwards.
    pair.host->QueueMessage(Pattern(500, 1));
    for (int i = 0; i < 50; ++i)
        pair.Step();
    EXPECT_EQ(Pattern(500, 1), pair.readStream);
}

// A preamble where a header starts is the host going back: the frame
// behind it is taken and no resync is asked for. A preamble broken by
// another byte lost that frame, and the client asks.
TEST(LinkFaults, PreambleWhereAHeaderStarts)
{
    struct Case {
        const char* name;
        // Both leads are 16 bytes long; in the second an 'x' follows twelve ESC, so the run is
        // broken just before its end.
        Bytes lead;
        bool delivered;
    } cases[] = {
        {"whole preamble", Bytes(16, 0x1B), true},
        {"preamble with a stray byte", {0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B,
                                        0x1B, 'x', 0x1B, 0x1B, 0x1B}, false},
    };
    for (const Case& c : cases) {
        LinkHarness pair({});
        pair.StartFraming();
        for (int i = 0; i < 5; ++i)
            pair.Step();
        // Start-up may have brought requests of its own, so only the difference is checked.
        const int resyncsBefore = pair.host->resyncRequestsReceived;
        pair.host->SendRaw(c.lead);
        pair.host->SendFrame(1, 0, 0x2000 | 4, 64, {'d', 'a', 't', 'a'}, false);
        for (int i = 0; i < 5; ++i)
            pair.Step();
        EXPECT_EQ(c.delivered ? Bytes({'d', 'a', 't', 'a'}) : Bytes(), pair.readStream) << c.name;
        EXPECT_EQ(c.delivered ? 0 : 1, pair.host->resyncRequestsReceived - resyncsBefore) << c.name;
    }
}

TEST(LinkFaults, BogusAcknowledgementFreesNothing)
{
    LinkHarness pair({});
    pair.StartFraming();
    LinkStatus status{};
    pair.link->GetStatus(&status);
    // The reading before any bogus acknowledgement; the frames below must not change it.
    const DWORD idleQueued = status.bytesQueued;
    // Acks of frames never sent, in every position of the sequence space.
    for (int ack : {1, 7, 100, 200, 255})
        pair.host->SendFrame(0, (uint8_t)ack, 0, 64, {}, false);
    pair.Step();
    pair.link->GetStatus(&status);
    EXPECT_EQ(idleQueued, status.bytesQueued);
    // The queue still takes exactly seven messages before it is full.
    Bytes message = Pattern(100, 2);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(100, pair.link->Write(message.data(), 100)) << i;
    // With no room in the pipe the eighth message can only go to the queue, which is full, and
    // Write answers 0 rather than an error.
    pair.hostEnd.capacity = 0;
    EXPECT_EQ(0, pair.link->Write(message.data(), 100));
    pair.hostEnd.capacity = 1 << 20;
    for (int i = 0; i < 50; ++i)
        pair.Step();
    // The eighth message was refused and must not turn up here.
    EXPECT_EQ(7u, pair.host->received.size());
}

TEST(LinkFaults, AcknowledgementBeyondTheFramesSentIsIgnored)
{
    LinkHarness pair({});
    pair.StartFraming();
    BYTE discard[8192];
    auto inFlight = [&pair]() {
        LinkStatus status{};
        pair.link->GetStatus(&status);
        return status.bytesQueued - (DWORD)pair.clientEnd.unit.size();
    };
    // 1500 bytes go as 1024 and 476. Frame 2 is the last one sent, so an acknowledgement of 3 or
    // more names a frame that does not exist and must free nothing.
    const Bytes message = Pattern(1500, 1);  // frames 1 and 2
    ASSERT_EQ(1500, pair.link->Write(message.data(), 1500));
    PipeRead(&pair.hostEnd, discard, sizeof discard);
    ASSERT_EQ(1500u, inFlight());
    for (int ack : {3, 9, 128, 255}) {
        pair.host->SendFrame(0, (uint8_t)ack, 0, 64, {}, false);
        pair.Drain();
        EXPECT_EQ(1500u, inFlight()) << "ack " << ack;
    }
    // Acknowledges frame 1 alone, which leaves the 476 bytes of frame 2 waiting.
    pair.host->SendFrame(0, 1, 0, 64, {}, false);
    pair.Drain();
    EXPECT_EQ(476u, inFlight()) << "the first frame's 1024 bytes";
    pair.host->SendFrame(0, 2, 0, 64, {}, false);
    pair.Drain();
    EXPECT_EQ(0u, inFlight());
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(100, pair.link->Write(message.data(), 100)) << "seven slots free again, " << i;
}

TEST(LinkFaults, MessageLargerThanTheFreeRingWaitsWhole)
{
    HostOptions options;
    // Makes the host send more than the client has room for, so that the client's own limit is
    // what is tested.
    options.ignoreClientWindow = true;
    LinkHarness pair(options);
    pair.StartFraming();
    std::vector<Bytes> sent;
    for (int i = 0; i < 6; ++i) {
        sent.push_back(Pattern(5000, 10 + i));
        pair.host->QueueMessage(sent.back());
    }
    // The client does not read for a while: at most what fits is accepted.
    for (int i = 0; i < 400; ++i) {
        // Done by hand instead of with Step, which would read and so empty the ring.
        g_pipeNow += 10;
        LinkStatus status{};
        pair.link->GetStatus(&status);
        ASSERT_LE(status.bytesWaiting, 16384u);
        pair.host->Pump();
    }
    LinkStatus status{};
    pair.link->GetStatus(&status);
    // Three messages of 5000 bytes leave 1384 of the 16384 free, too little for a fourth, so it
    // must wait until the client reads.
    EXPECT_EQ(15000u, status.bytesWaiting) << "three whole messages, nothing in part";
    for (int i = 0; i < 2000 && pair.readStream.size() < 30000; ++i)
        pair.Step(20);
    EXPECT_EQ(Concatenate(sent), pair.readStream);
}

// Eight frames fill the 8192-byte assembly; a ninth without an end of
// message is refused and not acknowledged, and the link asks to resync.
TEST(LinkFaults, NinthFrameWithoutEndOfMessage)
{
    LinkHarness pair({});
    pair.StartFraming();
    for (int i = 0; i < 5; ++i)
        pair.Step();
    const int resyncsBefore = pair.host->resyncRequestsReceived;
    // The flag word holds just the length, without the end mark, so all nine frames belong to one
    // unfinished message: eight make 8192 bytes and the ninth has no place.
    for (uint8_t seq = 1; seq <= 9; ++seq)
        pair.host->SendFrame(seq, 0, 1024, 64, Bytes(1024, seq), false);
    for (int i = 0; i < 5; ++i)
        pair.Step();
    // The acknowledgement stops at 8, so a host would know that the ninth frame was not taken.
    EXPECT_EQ(8, pair.host->lastAckSeen);
    EXPECT_EQ(1, pair.host->resyncRequestsReceived - resyncsBefore);
    EXPECT_TRUE(pair.readStream.empty());
    EXPECT_FALSE(pair.link->IsBroken());
}

// Three messages leave 1384 bytes of the ring free: a message of 1524 bytes
// has its first frame taken, but not its last, which would overrun the ring;
// it comes whole once the client has read.
TEST(LinkFaults, LastFrameOfAMessageBeyondTheFreeRing)
{
    HostOptions options;
    options.ignoreClientWindow = true;
    LinkHarness pair(options);
    pair.StartFraming();
    // Each message of 5000 bytes takes five frames, so the last message begins with frame 16. That
    // frame's 1024 bytes fit in the 1384 left; with the other 500 the message no longer does.
    std::vector<Bytes> sent = {Pattern(5000, 1), Pattern(5000, 2), Pattern(5000, 3), Pattern(1524, 4)};
    for (const Bytes& message : sent)
        pair.host->QueueMessage(message);
    LinkStatus status{};
    for (int i = 0; i < 100; ++i) {
        g_pipeNow += 5;
        pair.link->GetStatus(&status);
        pair.host->Pump();
    }
    pair.link->GetStatus(&status);
    EXPECT_EQ(15000u, status.bytesWaiting);
    EXPECT_EQ(16, pair.host->lastAckSeen) << "the last message's first frame only";
    // Reading begins here and makes room, so the refused last frame can be taken when the host
    // sends it again.
    for (int i = 0; i < 1000 && pair.readStream.size() < 16524; ++i)
        pair.Step(10);
    EXPECT_EQ(Concatenate(sent), pair.readStream);
}

// A host that keeps to the advertised window may fill it with compressed
// messages even when less than a whole message's worth of ring is free: each
// is taken at once, with no wait for the host to time out and go back.
TEST(LinkFraming, CompressedMessagesFillTheAdvertisedWindow)
{
    HostOptions options;
    options.level = 3;
    LinkHarness pair(options);
    pair.StartFraming();
    std::vector<Bytes> sent;
    for (unsigned seed : {1u, 4u, 7u, 10u, 13u}) {  // text rows: they compress
        sent.push_back(Pattern(3000, seed));
        pair.host->QueueMessage(sent.back());
    }
    LinkStatus status{};
    for (int i = 0; i < 40; ++i) {  // 200 ms, well inside the host's resend time-out
        g_pipeNow += 5;
        pair.link->GetStatus(&status);
        pair.host->Pump();
    }
    pair.link->GetStatus(&status);
    // All five messages of 3000 bytes are in. Before the fifth only 4384 bytes were free, less
    // than the longest message of 8192, and it still had to be accepted.
    EXPECT_EQ(15000u, status.bytesWaiting);
    EXPECT_EQ(0, pair.host->goBacks);
    pair.Drain();
    EXPECT_EQ(Concatenate(sent), pair.readStream);
    EXPECT_FALSE(pair.link->IsBroken());
}

// A host that ignores the window and sends a compressed message that only
// turns out too large for the ring once decoded: the link breaks; nothing of
// that message is delivered.
TEST(LinkFaults, CompressedMessageBeyondTheFreeRingBreaksTheLink)
{
    HostOptions options;
    options.level = 3;
    options.ignoreClientWindow = true;
    LinkHarness pair(options);
    pair.StartFraming();
    // The seeds 1, 4, 7 and so on all give text, so each message travels compressed and its frames
    // do not show its full size of 5000 bytes.
    for (int i = 0; i < 6; ++i)
        pair.host->QueueMessage(Pattern(5000, 1 + 3 * i));
    LinkStatus status{};
    for (int i = 0; i < 100; ++i) {
        g_pipeNow += 5;
        pair.link->GetStatus(&status);
        pair.host->Pump();
    }
    // A plain message too large for the ring is refused and sent again later, but here the size is
    // known only after decoding, and the link gives up instead.
    EXPECT_TRUE(pair.link->IsBroken());
    pair.link->GetStatus(&status);
    EXPECT_EQ(15000u, status.bytesWaiting) << "three whole messages, nothing in part";
}

TEST(LinkFaults, UndecodableMessageBreaksTheLink)
{
    struct Case {
        int level;
        Bytes stored;
    } cases[] = {
        {3, {0x02, 0x80, 0x00, 0x40, 0x00}},  // match before the history
        {0, {0x02, 0x80, 0x06, 0x61, 0xFF}},  // compressed while compression is off
        {1, {0x01}},                          // no end symbol
    };
    for (const Case& c : cases) {
        HostOptions options;
        options.level = c.level;
        LinkHarness pair(options);
        pair.StartFraming();
        // A good message goes first, to show that the link worked until the bad one came.
        pair.host->QueueMessage(Pattern(20, 0));
        for (int i = 0; i < 5; ++i)
            pair.Step();
        // Sent as it stands with the compressed bit set, so the client tries to decode it whatever
        // the level.
        pair.host->SendRawMessage(c.stored, 0x0800);
        pair.host->QueueMessage(Pattern(20, 1));
        for (int i = 0; i < 5; ++i)
            pair.Step();
        EXPECT_TRUE(pair.link->IsBroken()) << c.level;
        // The good message queued behind the bad one must not come through either.
        EXPECT_EQ(Pattern(20, 0), pair.readStream) << "only the good message came through";
        LinkStatus status{};
        // Once broken, the link answers both status and writes with the same error.
        EXPECT_EQ(kLinkBroken, pair.link->GetStatus(&status));
        BYTE b[4];
        EXPECT_EQ(kLinkBroken, pair.link->Write(b, 4));
    }
}

TEST(LinkFaults, TimeoutsAcrossTheTickWrap)
{
    LinkHarness pair({});
    // Leaves 616 ms before the counter wraps. Start-up uses only a small part of that, so the wrap
    // falls into the 3000 ms in which the message is being lost.
    g_pipeNow = 0xFFFFFFF0u - 600;
    pair.StartFraming();
    pair.hostEnd.faults.dropPercent = 100;  // the host hears nothing for a while
    ASSERT_TRUE(pair.WriteMessage(Pattern(300, 3)));
    for (int i = 0; i < 300; ++i)
        pair.Step(10);  // crosses 0xFFFFFFFF
    pair.hostEnd.faults.dropPercent = 0;
    pair.clientEnd.faults.dropPercent = 0;
    for (int i = 0; i < 1000 && pair.host->received.empty(); ++i)
        pair.Step(10);
    // Exactly one copy, however often the client had to send it.
    ASSERT_EQ(1u, pair.host->received.size());
    EXPECT_EQ(Pattern(300, 3), pair.host->received[0]);
}

TEST(LinkFraming, IdleLinkGoesQuiet)
{
    LinkHarness pair({});
    pair.StartFraming();
    ASSERT_TRUE(pair.WriteMessage(Pattern(3000, 1)));
    pair.host->QueueMessage(Pattern(3000, 2));
    // Two simulated seconds for the data and the last acknowledgements to settle before the frames
    // are counted.
    for (int i = 0; i < 200; ++i)
        pair.Step(10);
    ASSERT_EQ(1u, pair.host->received.size());
    int clientFrames = pair.clientEnd.unitsWritten, hostFrames = pair.host->framesSent;
    for (int i = 0; i < 1000; ++i)
        pair.Step(10);  // ten seconds with nothing to say
    // The counts must stand still: a frame that only answers an acknowledgement, or a resend of
    // something already acknowledged, would raise them.
    EXPECT_EQ(clientFrames, pair.clientEnd.unitsWritten);
    EXPECT_EQ(hostFrames, pair.host->framesSent);
}

} // namespace
