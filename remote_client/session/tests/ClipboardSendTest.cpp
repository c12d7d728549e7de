// The local clipboard to the host: format choice by table, and the records
// read back here by their layout, reassembled as a host would.
#include "ClipboardSend.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

typedef std::vector<uint8_t> Bytes;
typedef std::vector<uint32_t> Formats;

// The lowest byte comes first. The top byte is widened to uint32_t before its shift, because a
// value of 0x80 or more shifted by 24 would not fit an int.
uint32_t U32(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24; }

// What a host makes of the records: ops seen and each format's bytes.
struct Reassembled {
    std::string ops;
    std::vector<std::pair<uint32_t, std::string>> formats;   // (format, name)
    std::vector<Bytes> data;
    std::vector<uint32_t> totals;
};

// Each record is read, checked and then acknowledged with RecordSent, which is what moves the
// queue on. The limit of 1000 passes ends the loop if the queue fails to reach idle.
Reassembled Reassemble(CClipboardSendQueue& queue)
{
    Reassembled out;
    for (int pass = 0; pass < 1000 && queue.GetState() != CClipboardSendQueue::kIdle; ++pass) {
        Bytes r = queue.NextRecord();
        EXPECT_EQ(0x1F, r.at(0));
        // Bytes 1 and 2 hold the length of what follows the three leading bytes, low byte first.
        EXPECT_EQ(r.size() - 3, size_t(r[1] | r[2] << 8));
        EXPECT_EQ(4, r.at(3));
        // The largest op 1 record: 5 leading bytes, 9 for format, total and name length, 256 for a
        // name of 255 with its zero, and 256 of data.
        EXPECT_LE(r.size(), 5u + 9 + 256 + 256);
        uint8_t op = r.at(4);
        out.ops += char('0' + op);
        if (op == 1) {
            uint8_t nameLength = r.at(13);
            std::string name(r.begin() + 14, r.begin() + 14 + nameLength);
            // The name length leaves out the zero after the name, and an empty name has no zero at
            // all. "HTML Format" has 11 characters, so its data starts at 14 + 11 + 1 = 26;
            // without a name it starts at 14.
            size_t data = 14 + nameLength + (nameLength ? 1 : 0);
            if (nameLength) {
                EXPECT_EQ(0, r.at(14 + nameLength));
            }
            out.formats.emplace_back(U32(r, 5), name);
            out.totals.push_back(U32(r, 9));
            out.data.emplace_back(r.begin() + data, r.end());
        } else if (op == 2) {
            // An op 2 record is taken to carry no format number, so its bytes belong to the format
            // opened last and the order of records matters.
            out.data.back().insert(out.data.back().end(), r.begin() + 5, r.end());
        }
        queue.RecordSent();
    }
    return out;
}

}  // namespace

TEST(ClipboardSend, FormatChoice)
{
    struct Case {
        Formats in, out;
    } cases[] = {
        {{1, 13, 7, 16}, {1, 16}},        // text and Unicode text: only the first
        {{13, 1}, {13}},
        {{2, 8, 9}, {8}},                  // bitmap with a DIB next: the DIB
        {{8, 2, 9}, {8}},
        {{2, 3}, {3}},                     // bitmap alone never goes
        {{3, 14}, {3}},
        {{0x80, 0x200, 0x2FF, 0x300, 0xC001}, {0x300, 0xC001}},
        {{9}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.out, SelectClipboardFormats(c.in));
}

TEST(ClipboardSend, TextSizeStopsAtTheBlock)
{
    const uint8_t terminated[] = {'a', 'b', 0, 'x'}, unterminated[] = {'a', 'b', 'c'};
    EXPECT_EQ(3u, ClipboardSendSize(1, terminated, 4));
    EXPECT_EQ(3u, ClipboardSendSize(7, unterminated, 3));   // never past the block
    // Format 13 is measured in two-byte units: 'a','b' and 0,'x' are both nonzero, so the single
    // zero byte ends nothing and the whole block counts.
    EXPECT_EQ(4u, ClipboardSendSize(13, terminated, 4));
}

TEST(ClipboardSend, RecordsCarryEveryFormatInPieces)
{
    Bytes text(300);
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = uint8_t('a' + i % 26);
    Bytes html(600, 'h');
    CClipboardSendQueue queue;
    queue.Start({ClipSendItem{1, "", text}, ClipSendItem{0xC0A1, "HTML Format", html}, ClipSendItem{16, "", {}}});
    Reassembled r = Reassemble(queue);
    // Read as 0, 12, 122, 1, 3: a start, the text in two pieces, the HTML in three, the empty
    // format with its op 1 record alone, and the end.
    EXPECT_EQ("01212213", r.ops);   // 300 = 256 + 44, 600 = 256 + 256 + 88
    ASSERT_EQ(3u, r.formats.size());
    EXPECT_EQ(std::make_pair(1u, std::string()), r.formats[0]);
    // The local number 0xC0A1 is not sent; a named format travels as 0xC000 and is known by its
    // name.
    EXPECT_EQ(std::make_pair(0xC000u, std::string("HTML Format")), r.formats[1]);
    EXPECT_EQ(text, r.data[0]);
    EXPECT_EQ(html, r.data[1]);
    EXPECT_EQ(300u, r.totals[0]);
    EXPECT_EQ(0u, r.totals[2]);
    EXPECT_EQ(CClipboardSendQueue::kIdle, queue.GetState());
}

TEST(ClipboardSend, ARecordNotTakenGoesAgain)
{
    CClipboardSendQueue queue;
    queue.Start({ClipSendItem{1, "", Bytes{'x', 0}}});
    Bytes reset = queue.NextRecord();
    EXPECT_EQ(reset, queue.NextRecord());
    queue.RecordSent();
    Bytes format = queue.NextRecord();
    EXPECT_EQ(1, format[4]);
    EXPECT_EQ(format, queue.NextRecord());
    queue.RecordSent();
    EXPECT_EQ(3, queue.NextRecord()[4]);
    queue.RecordSent();
    EXPECT_TRUE(queue.NextRecord().empty());
}
