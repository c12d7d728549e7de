// The host's clipboard and print records applied under Wine: the records
// are written here from their layouts, the platform's clipboard is read back
// with its own calls.
#include "InSessionRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

typedef std::vector<uint8_t> Bytes;

// The left operand is a copy, so a chain of + joins records in order and leaves the operands as
// they were.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The length is the payload's alone, low byte first: Control({5, 0}) has the length bytes 2 and 0.
Bytes Control(const Bytes& payload)
{
    Bytes r{kHostRecordControl, uint8_t(payload.size()), uint8_t(payload.size() >> 8)};
    r.insert(r.end(), payload.begin(), payload.end());
    return r;
}

// The payload is 5, 1, the format and the data size in four bytes each (low byte first), the
// name's length, the name, the data. The length leaves out the name's closing zero, and an empty
// name has no zero at all. "Luma Test Format" with "abc" gives 11 + 17 + 3 = 31 bytes.
Bytes Format(uint32_t format, const std::string& name, const std::string& data)
{
    Bytes p{5, 1};
    for (uint32_t v : {format, uint32_t(data.size())})
        for (int i = 0; i < 4; ++i)
            p.push_back(uint8_t(v >> (8 * i)));
    p.push_back(uint8_t(name.size()));
    if (!name.empty()) {
        p.insert(p.end(), name.begin(), name.end());
        p.push_back(0);
    }
    p.insert(p.end(), data.begin(), data.end());
    return Control(p);
}

// All calls go into one string, so a single comparison checks their order, their arguments and
// that no others came.
struct FrameLog : IInSessionFrame {
    void HostEnded(BYTE reason) override { log += "ended:" + std::to_string(reason) + ";"; }
    void SetHostState(int state) override { log += "state:" + std::to_string(state) + ";"; }
    void ShowDisplay(bool shown) override { log += shown ? "shown;" : "hidden;"; }
    void TransferData(const BYTE*, UINT count) override { log += "xfer:" + std::to_string(count) + ";"; }
    void HostClipboardArrived() override { log += "clip;"; }
    std::string log;
};

// Returns the whole memory block, which GlobalSize may report as larger than the data put in.
// Callers therefore compare only the beginning.
std::string ClipboardText(UINT format)
{
    std::string text;
    if (!::OpenClipboard(nullptr))
        return "<not open>";
    // The handle still belongs to the clipboard: it is unlocked after the copy but not freed.
    if (HANDLE h = ::GetClipboardData(format)) {
        const char* p = static_cast<const char*>(::GlobalLock(h));
        text.assign(p, ::GlobalSize(h));
        ::GlobalUnlock(h);
    } else {
        text = "<none>";
    }
    ::CloseClipboard();
    return text;
}

}  // namespace

TEST(InSessionRecords, HostClipboardReachesTheLocalClipboard)
{
    FrameLog frame;
    CInSessionRecords sink(&frame, "");
    CHostRecordRouter router(sink);
    std::string text = "from the host";
    // CF_TEXT data ends with a zero, so the zero is part of the 14 bytes sent.
    text.push_back('\0');
    Bytes stream = Control({5, 0});
    Bytes more[] = {Format(CF_TEXT, "", text), Format(0xC000, "Luma Test Format", "abc"),
                    Format(CF_BITMAP, "", "1234"), Format(CF_HDROP, "", "C:\\x"), Control({5, 3})};
    for (const Bytes& b : more)
        stream.insert(stream.end(), b.begin(), b.end());
    ASSERT_TRUE(router.Feed(stream.data(), stream.size()));
    // Four formats are offered and two are set: the text and the named one. The bitmap and the
    // file list are passed over without failing the feed.
    EXPECT_EQ(2u, sink.ClipboardFormatsSet());
    EXPECT_EQ("clip;", frame.log);
    EXPECT_EQ(text, ClipboardText(CF_TEXT).substr(0, text.size()));
    // Registering a name again gives the number it already has on this machine, which need not be
    // the 0xC000 that the host sent.
    UINT registered = ::RegisterClipboardFormatA("Luma Test Format");
    EXPECT_EQ("abc", ClipboardText(registered).substr(0, 3));
    EXPECT_EQ("<none>", ClipboardText(CF_BITMAP));
    EXPECT_EQ("<none>", ClipboardText(CF_HDROP));
}

TEST(InSessionRecords, FrameRecordsAndUnknownPrinter)
{
    FrameLog frame;
    CInSessionRecords sink(&frame, "No Such Printer");
    CHostRecordRouter router(sink);
    // Each record's trace can be read off the log: 3 gives state:0, 6 hidden, 7 shown, the
    // transfer its two bytes, and 0 with 4 ended:4. The print and orders records leave none.
    Bytes stream = Control({3}) + Control({6}) + Control({7}) + Bytes{kHostRecordTransfer, 2, 0, 'x', 'y'} +
                   Bytes{kHostRecordPrint, 3, 0, 1, 'p', 'q'} + Bytes{kHostRecordOrders, 1, 0, 0} + Control({0, 4});
    ASSERT_TRUE(router.Feed(stream.data(), stream.size()));   // the print record is dropped, the rest goes on
    EXPECT_EQ("state:0;hidden;shown;xfer:2;ended:4;", frame.log);
    EXPECT_FALSE(router.PrintJobOpen());
}
