// The host's record stream: records written here from their layouts, fed
// whole, split and hostile, into the parser and the record handlers.
#include "HostRecordRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<uint8_t> Bytes;

// Builds a type byte, a 16-bit payload length with the low byte first, and the payload. The length
// leaves out the three header bytes and can't express more than 65535.
Bytes Record(uint8_t type, const Bytes& payload)
{
    Bytes r{type, uint8_t(payload.size() & 0xFF), uint8_t(payload.size() >> 8)};
    r.insert(r.end(), payload.begin(), payload.end());
    return r;
}

// Appends to its own copy of the left operand, so a chain of + gives the records in sending order
// and leaves the named ones unchanged.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Low byte first: 0xC123 becomes 23 C1 00 00.
void PutU32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// Control subtype 5, operation 1: format, size, name length, name + zero, data.
Bytes ClipFormat(uint32_t format, uint32_t size, const std::string& name, const Bytes& data = {})
{
    Bytes p{5, 1};
    PutU32(p, format);
    PutU32(p, size);
    // The name length leaves out the terminating zero, and an empty name sends no zero at all. One
    // byte holds it, so names can have up to 255 characters.
    p.push_back(uint8_t(name.size()));
    if (!name.empty()) {
        p.insert(p.end(), name.begin(), name.end());
        p.push_back(0);
    }
    // The data has no length of its own and runs to the end of the record. It may be shorter than
    // the announced size, with the rest following in operation 2 records.
    return Record(kHostRecordControl, p + data);
}

// The tests use operation 0 to drop the collected formats, 2 to add data to the latest format and
// 3 to commit the list.
Bytes ClipOp(uint8_t op, const Bytes& data = {}) { return Record(kHostRecordControl, Bytes{5, op} + data); }

// Writes each call into one string, so a single comparison checks the calls, their order and their
// data.
struct FakeSpooler : IHostSpooler {
    bool OpenJob() override
    {
        // Logged before the result is returned, so a refused attempt to open a job shows up too.
        log += "open;";
        return !failOpen;
    }
    void WritePage(const uint8_t* bytes, uint32_t count) override
    {
        log += "page:" + std::string(reinterpret_cast<const char*>(bytes), count) + ";";
    }
    void EndJob() override { log += "end;"; }
    bool failOpen = false;
    std::string log;
};

// Records the router's calls as text in the order they arrive. Print calls go to the spooler's
// separate log, so the tests can't see how they interleave with the rest.
struct FakeSink : IHostRecordSink {
    bool OnDisplayOrders(const uint8_t* bytes, uint32_t count) override
    {
        // Logged even when the orders are then refused, which lets a test tell a refused record
        // from one that never arrived.
        log += "orders:" + std::string(reinterpret_cast<const char*>(bytes), count) + ";";
        return acceptOrders;
    }
    void OnTransferData(const uint8_t* bytes, uint32_t count) override
    {
        log += "xfer:" + std::string(reinterpret_cast<const char*>(bytes), count) + ";";
    }
    void OnHostEnded(uint8_t reason) override { log += "ended:" + std::to_string(reason) + ";"; }
    void OnHostState(int state) override { log += "state:" + std::to_string(state) + ";"; }
    void OnDisplayShown(bool shown) override { log += shown ? "shown;" : "hidden;"; }
    bool OnHostClipboard(const std::vector<HostClipEntry>& entries) override
    {
        // Keeps a copy, so the tests can inspect the entries after the router has emptied its own
        // list.
        committed = entries;
        log += "clip:" + std::to_string(entries.size()) + ";";
        return true;
    }
    // The spooler is a member of the sink, so the sink must outlive the router, which may still
    // end a print job while it is being destroyed.
    IHostSpooler* Spooler() override { return &spooler; }
    FakeSpooler spooler;
    bool acceptOrders = true;
    std::string log;
    std::vector<HostClipEntry> committed;
};

// Leaves out the terminating zero, so the expected data holds just the visible characters.
Bytes Text(const char* s) { return Bytes(s, s + std::string(s).size()); }

}  // namespace

TEST(HostRecords, RecordsSplitAnyWayAreDispatchedInOrder)
{
    // The bytes 40 and 3 stand alone, without length or payload. They and the ignored record must
    // leave no trace in the log, yet be consumed exactly, or the records after them would be
    // misread.
    Bytes stream = Record(kHostRecordOrders, Text("abc")) + Bytes{40} + Record(kHostRecordIgnored, Text("zz")) +
                   Record(kHostRecordTransfer, Text("T")) + Bytes{3} + Record(kHostRecordControl, {7}) +
                   Record(kHostRecordControl, {0});
    const char* expected = "orders:abc;xfer:T;shown;ended:0;";
    // The stream is 25 bytes long, so pieces of 2 end with a single byte, and pieces of 1 split
    // each header and payload. Each size gets a new router, so no state carries over.
    for (size_t piece : {size_t(1), size_t(2), size_t(5), stream.size()}) {
        FakeSink sink;
        CHostRecordRouter router(sink);
        for (size_t at = 0; at < stream.size(); at += piece)
            ASSERT_TRUE(router.Feed(stream.data() + at, std::min(piece, stream.size() - at)));
        EXPECT_EQ(expected, sink.log) << "pieces of " << piece;
        EXPECT_TRUE(router.HostEnded());
    }
}

// An end record without a reason byte reports reason 0, and subtype 3 reports state 0. Subtypes 4
// and 200 are skipped without a call, and the stream stays usable.
TEST(HostRecords, ControlSubtypes)
{
    struct Case {
        Bytes payload;
        const char* log;
    } cases[] = {
        {{0, 9}, "ended:9;"}, {{0}, "ended:0;"}, {{1}, "state:1;"}, {{2}, "state:2;"},
        {{3}, "state:0;"},    {{6}, "hidden;"},  {{7}, "shown;"},   {{4}, ""}, {{200, 1, 2}, ""},
    };
    for (const Case& c : cases) {
        FakeSink sink;
        CHostRecordRouter router(sink);
        // The temporary record lives until the whole expression ends, so its pointer is valid
        // throughout Feed. The 3 added to the size is the record header.
        EXPECT_TRUE(router.Feed(Record(kHostRecordControl, c.payload).data(), c.payload.size() + 3));
        EXPECT_EQ(c.log, sink.log) << "subtype " << int(c.payload[0]);
    }
}

// The record is complete with its third byte, so it must be dispatched without waiting for
// another. Empty is fine for orders, but an error for control and print records.
TEST(HostRecords, EmptyOrderRecordIsDispatchedAtOnce)
{
    FakeSink sink;
    CHostRecordRouter router(sink);
    Bytes r = Record(kHostRecordOrders, {});
    EXPECT_TRUE(router.Feed(r.data(), r.size()));
    EXPECT_EQ("orders:;", sink.log);
}

// Hostile records break the stream with a clear status; nothing after them
// is dispatched, even a well-formed "host ended".
TEST(HostRecords, HostileRecordsBreakTheStream)
{
    // All 8193 payload bytes really follow, so the failure comes from the announced length and not
    // from missing data.
    Bytes tooLong{kHostRecordOrders, 0x01, 0x20};   // 8193
    tooLong.resize(3 + 8193, kHostRecordControl);
    // Has no payload of its own, so the router must refuse it from the header without waiting for
    // 65535 bytes.
    Bytes maxLong{kHostRecordPrint, 0xFF, 0xFF};
    // Announces a name of 200 bytes while only three are left in the record.
    Bytes badName = Record(kHostRecordControl, Bytes{5, 1, 1, 0, 0, 0, 4, 0, 0, 0, 200, 'a', 'b', 0});
    Bytes noZero = ClipFormat(0xC000, 4, "Name");
    // No data follows the name, so the last byte of the record is the name's terminating zero.
    noZero[noZero.size() - 1] = 'x';
    Bytes innerZero = ClipFormat(0xC000, 4, "Na");
    // Skips the 3 header bytes, then 2 for subtype and operation, 4 each for format and size and 1
    // for the name length, which lands on the first character of the name.
    innerZero[3 + 11] = 0;
    // In the short format case the payload ends right after a zero name length, at 11 bytes. That
    // still counts as short, so a nameless format in these tests carries at least one byte of
    // data.
    struct Case {
        const char* what;
        Bytes record;
        HostRecordStatus status;
    } cases[] = {
        {"length 8193", tooLong, kRecordTooLong},
        {"length 65535", maxLong, kRecordTooLong},
        {"empty control", Record(kHostRecordControl, {}), kRecordEmpty},
        {"empty print", Record(kHostRecordPrint, {}), kRecordEmpty},
        {"clipboard without operation", Record(kHostRecordControl, {5}), kRecordShort},
        {"format header short", Record(kHostRecordControl, Bytes{5, 1, 1, 0, 0, 0, 4, 0, 0, 0, 0}), kRecordShort},
        {"name past record", badName, kRecordNameOverrun},
        {"name not terminated", noZero, kRecordNameOverrun},
        {"zero inside name", innerZero, kRecordNameOverrun},
    };
    for (const Case& c : cases) {
        FakeSink sink;
        sink.acceptOrders = true;
        CHostRecordRouter router(sink);
        // The valid end record behind the bad one would show up in the log and in HostEnded if the
        // router carried on after the error.
        Bytes stream = c.record + Record(kHostRecordControl, {0});
        EXPECT_FALSE(router.Feed(stream.data(), stream.size())) << c.what;
        EXPECT_EQ(c.status, router.Status()) << c.what;
        EXPECT_FALSE(router.HostEnded()) << c.what;
        EXPECT_EQ(sink.log.find("ended"), std::string::npos) << c.what;
        // A separate Feed with a good record must fail as well: the broken state lasts beyond the
        // call that caused it.
        Bytes more = Record(kHostRecordControl, {0});
        EXPECT_FALSE(router.Feed(more.data(), more.size())) << c.what << ": nothing taken once broken";
        EXPECT_STRNE("ok", HostRecordStatusText(router.Status()));
    }
}

// The sink sees the orders once and returns false, which must stop the stream before the end
// record behind them.
TEST(HostRecords, OrdersThePaneRefusesBreakTheStream)
{
    FakeSink sink;
    sink.acceptOrders = false;
    CHostRecordRouter router(sink);
    Bytes stream = Record(kHostRecordOrders, Text("x")) + Record(kHostRecordControl, {0});
    EXPECT_FALSE(router.Feed(stream.data(), stream.size()));
    EXPECT_EQ(kRecordRefused, router.Status());
    EXPECT_EQ("orders:x;", sink.log);
}

TEST(HostClipboard, FormatsPiecesAndCommit)
{
    FakeSink sink;
    CHostRecordRouter router(sink);
    // Data before the first format is dropped without breaking the stream. "hel" and "lo" fill 5
    // of 6 bytes; the 8 bytes of "TOO MUCH" don't fit in the one left and are dropped whole, not
    // cut to size.
    Bytes stream = ClipOp(2, Text("lost")) +                        // data before any format
                   ClipFormat(1, 6, "", Text("hel")) + ClipOp(2, Text("lo")) +
                   ClipOp(2, Text("TOO MUCH")) +                     // beyond the size: not stored
                   ClipFormat(0xC123, 3, "Rich Text Format", Text("rtf")) + ClipOp(3);
    ASSERT_TRUE(router.Feed(stream.data(), stream.size()));
    // Must stop the test on failure, as the lines below index both entries.
    ASSERT_EQ(2u, sink.committed.size());
    EXPECT_EQ(1u, sink.committed[0].format);
    EXPECT_EQ(Bytes({'h', 'e', 'l', 'l', 'o', 0}), sink.committed[0].data);   // zero-filled tail
    EXPECT_EQ(5u, sink.committed[0].received);
    EXPECT_EQ("Rich Text Format", sink.committed[1].name);
    EXPECT_EQ(Text("rtf"), sink.committed[1].data);
    EXPECT_TRUE(router.PendingClipboard().empty());
}

// A commit after a reset still reaches the sink, with an empty list, so the expected log is
// "clip:0;" and not an empty string.
TEST(HostClipboard, ResetDropsTheList)
{
    FakeSink sink;
    CHostRecordRouter router(sink);
    Bytes stream = ClipFormat(1, 2, "", Text("ab")) + ClipOp(0) + ClipOp(3);
    ASSERT_TRUE(router.Feed(stream.data(), stream.size()));
    EXPECT_EQ("clip:0;", sink.log);
}

// A refused format is left out of the commit but does not break the stream, so Feed must still
// succeed. The last case uses an allowed format number and is refused for its size alone.
TEST(HostClipboard, HandleFileAndHugeFormatsNeverReachTheClipboard)
{
    struct Case {
        uint32_t format;
        uint32_t size;
        const char* name;
        bool allowed;
    } cases[] = {
        {1, 2, "", true},           {13, 2, "", true},          {8, 2, "", true},
        {2, 2, "", false},          {3, 2, "", false},          {9, 2, "", false},
        {14, 2, "", false},         {15, 2, "", false},         {0x80, 2, "", false},
        {0x82, 2, "", false},       {0x300, 2, "", false},      {0x200, 2, "", false},
        {0xC000, 2, "HTML Format", true},
        {0xC000, 2, "FileNameW", false},
        {0xC000, 2, "shell idlist array", false},
        {1, 0xFFFFFFFFu, "", false},
    };
    for (const Case& c : cases) {
        FakeSink sink;
        CHostRecordRouter router(sink);
        // The later "cd" must not bring a refused format back. For an allowed one, "ab" already
        // fills the announced 2 bytes, so "cd" is dropped.
        Bytes stream = ClipFormat(c.format, c.size, c.name, Text("ab")) + ClipOp(2, Text("cd")) + ClipOp(3);
        ASSERT_TRUE(router.Feed(stream.data(), stream.size())) << c.format;
        EXPECT_EQ(c.allowed ? 1u : 0u, sink.committed.size()) << std::hex << c.format << " " << c.name;
    }
}

TEST(HostPrint, JobsPagesAndFailingPrinter)
{
    FakeSink sink;
    CHostRecordRouter router(sink);
    // The first payload byte is the job number and the rest is the page. The second record for job
    // 1 adds a page without opening again, while job 2 ends job 1 before it opens.
    Bytes stream = Record(kHostRecordPrint, Bytes{1} + Text("p1")) + Record(kHostRecordPrint, Bytes{1} + Text("p2")) +
                   Record(kHostRecordPrint, Bytes{2} + Text("q1")) +   // new job ends the open one
                   Record(kHostRecordPrint, {2});                       // job byte alone ends it
    ASSERT_TRUE(router.Feed(stream.data(), stream.size()));
    EXPECT_EQ("open;page:p1;page:p2;end;open;page:q1;end;", sink.spooler.log);
    EXPECT_FALSE(router.PrintJobOpen());

    FakeSink failing;
    // With no job open after a failure, each later record tries to open one again. No page is
    // written and no end is sent for a job that never opened.
    failing.spooler.failOpen = true;
    CHostRecordRouter dropped(failing);
    Bytes two = Record(kHostRecordPrint, Bytes{1} + Text("a")) + Record(kHostRecordPrint, Bytes{1} + Text("b"));
    ASSERT_TRUE(dropped.Feed(two.data(), two.size()));
    EXPECT_EQ("open;open;", failing.spooler.log);   // each record dropped, each tries again
}

// The inner block destroys the router while the sink is still alive. The job was never closed by a
// record, so the "end;" in the log must come from the router's destruction.
TEST(HostPrint, OpenJobEndsWithTheRouter)
{
    FakeSink sink;
    {
        CHostRecordRouter router(sink);
        Bytes r = Record(kHostRecordPrint, Bytes{7} + Text("x"));
        ASSERT_TRUE(router.Feed(r.data(), r.size()));
    }
    EXPECT_EQ("open;page:x;end;", sink.spooler.log);
}
