// Two of our own links joined by the pipe driver, each following the same
// rules: after a fault or a stall both must recover and then fall silent.
#include "Crc16.h"
#include "Link.h"
#include "PipeDriver.h"
#include "TestMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

typedef std::vector<BYTE> Bytes;

Bytes Message(int length, unsigned seed) { return TestMessage(length, seed); }

struct Side {
    PipeEnd end;
    std::unique_ptr<CLink> link;
    LinkOpenBlock block{};
    Bytes readStream;
    Bytes written;  // every message queued, in order
};

struct LinkPair {
    Side a, b;  // a plays the host: it sends the sync that starts framing

    LinkPair(bool crcOn, BYTE level)
    {
        a.end.peer = &b.end;
        b.end.peer = &a.end;
        for (Side* side : {&a, &b}) {
            PipeLibrary::nextEnd = &side->end;
            side->link.reset(new CLink(16384, PipeLoader(), PipeClock));
            EXPECT_EQ(kLinkOk, side->link->LoadDriver(6));
            EXPECT_EQ(kLinkOk, side->link->Open(kLinkModeCall, &side->block));
            EXPECT_EQ(kLinkOk, side->link->SetOptions(crcOn, 0, level));
            side->link->StartSync();
        }
        // The host's sync, written raw: 16 ESC, then a header-only frame 0.
        Bytes sync(16, CLink::ESC);
        BYTE header[8] = {CLink::FS, 0, 0, 0, 0, 64, 0, 0};
        if (crcOn) {
            WORD crc = Crc16Update(header + 1, 5, 0);
            header[6] = (BYTE)crc;
            header[7] = (BYTE)(crc >> 8);
        }
        sync.insert(sync.end(), header, header + 8);
        EXPECT_EQ((int)sync.size(), a.link->Write(sync.data(), (int)sync.size()));
        for (int i = 0; i < 20; ++i)
            Step();
        EXPECT_GE(a.link->State(), 2);
        EXPECT_GE(b.link->State(), 2);
    }

    ~LinkPair()
    {
        for (Side* side : {&a, &b}) {
            side->link->Stop();
            side->link->Close();
            side->link->UnloadDriver();
        }
    }

    void Step(int milliseconds = 10)
    {
        g_pipeNow += milliseconds;
        for (Side* side : {&a, &b}) {
            LinkStatus status{};
            side->link->GetStatus(&status);
            BYTE buffer[4096];
            for (int n; (n = side->link->Read(buffer, sizeof buffer)) > 0;)
                side->readStream.insert(side->readStream.end(), buffer, buffer + n);
        }
    }

    bool Write(Side& side, const Bytes& message)
    {
        for (int i = 0; i < 2000; ++i) {
            int n = side.link->Write(message.data(), (int)message.size());
            if (n == (int)message.size()) {
                side.written.insert(side.written.end(), message.begin(), message.end());
                return true;
            }
            if (n < 0)
                return false;
            Step();
        }
        return false;
    }

    bool AllDelivered() const { return a.readStream == b.written && b.readStream == a.written; }

    // Runs until both read streams are complete, then lets trailing
    // acknowledgements settle; false when that does not happen in a minute.
    bool Settle()
    {
        for (int i = 0; i < 6000 && !AllDelivered(); ++i)
            Step();
        for (int i = 0; i < 300; ++i)
            Step();
        return AllDelivered();
    }

    // Frames written by both ends during ten quiet seconds.
    int FramesWhileIdle()
    {
        int before = a.end.unitsWritten + b.end.unitsWritten;
        for (int i = 0; i < 1000; ++i)
            Step();
        return a.end.unitsWritten + b.end.unitsWritten - before;
    }
};

TEST(LinkPair, FramingStartsAndFallsSilent)
{
    LinkPair pair(true, 0);
    EXPECT_EQ(0, pair.FramesWhileIdle());
}

struct CorruptionCase {
    const char* where;
    bool fromHostSide;
    int offset;  // byte of the frame (preamble included when it has one) that is flipped
};

void PrintTo(const CorruptionCase& c, std::ostream* out) { *out << c.where; }

class LinkPairCorruption : public ::testing::TestWithParam<CorruptionCase> {};

TEST_P(LinkPairCorruption, OneCorruptedFrameThenIdleGoesQuiet)
{
    const CorruptionCase c = GetParam();
    LinkPair pair(true, 3);
    Side& faulty = c.fromHostSide ? pair.a : pair.b;
    Side& other = c.fromHostSide ? pair.b : pair.a;
    for (int i = 0; i < 6; ++i) {
        if (i == 3) {
            faulty.end.Commit();  // the message's own frame is the next unit
            faulty.end.corruptNextAt = c.offset;
        }
        ASSERT_TRUE(pair.Write(faulty, Message(700 + 900 * i, i)));
        ASSERT_TRUE(pair.Write(other, Message(300 + 500 * i, 10 + i)));
        pair.Step();
    }
    ASSERT_EQ(-1, faulty.end.corruptNextAt) << "the fault was put in";
    ASSERT_TRUE(pair.Settle()) << c.where;
    EXPECT_GE(faulty.end.resets, 2) << "the lost frame came again by going back";
    EXPECT_EQ(0, pair.FramesWhileIdle()) << c.where;
    EXPECT_FALSE(pair.a.link->IsBroken());
    EXPECT_FALSE(pair.b.link->IsBroken());
}

INSTANTIATE_TEST_SUITE_P(Bytes, LinkPairCorruption,
                         ::testing::Values(CorruptionCase{"frame start", true, 0},
                                           CorruptionCase{"sequence number", true, 1},
                                           CorruptionCase{"length", true, 4},
                                           CorruptionCase{"length low byte", true, 3},
                                           CorruptionCase{"window", false, 5},
                                           CorruptionCase{"CRC", false, 6},
                                           CorruptionCase{"payload", false, 100},
                                           CorruptionCase{"last payload byte", true, 8 + 1023}));

TEST(LinkPair, FiveSecondStallThenIdleGoesQuiet)
{
    LinkPair pair(true, 0);
    ASSERT_TRUE(pair.Write(pair.a, Message(2500, 1)));
    ASSERT_TRUE(pair.Write(pair.b, Message(2500, 2)));
    pair.a.end.stalled = pair.b.end.stalled = true;
    ASSERT_TRUE(pair.Write(pair.a, Message(900, 3)));
    for (int i = 0; i < 600; ++i)
        pair.Step();  // six seconds in which nothing arrives either way
    pair.a.end.stalled = pair.b.end.stalled = false;
    ASSERT_TRUE(pair.Write(pair.b, Message(900, 4)));
    ASSERT_TRUE(pair.Settle());
    EXPECT_GE(pair.a.end.resets, 2) << "the silence made it go back";
    EXPECT_EQ(0, pair.FramesWhileIdle());
}

} // namespace
