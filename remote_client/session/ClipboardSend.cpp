/*
 * Picks the clipboard formats that go to the host and packs the chosen blocks into control
 * records, one per call. The queue goes from a reset record through the pieces of its items to a
 * commit record, and is idle after that. NextRecord only builds the record for the current state;
 * RecordSent alone moves on, so a record that did not go out is built again unchanged. Both work
 * out the piece size by the same formula and must keep doing so.
 */
#include "ClipboardSend.h"

#include <algorithm>
#include <cstring>

namespace {

enum : uint32_t { kText = 1, kBitmap = 2, kMetafile = 3, kOemText = 7, kDib = 8, kPalette = 9, kUnicode = 13,
                  kEnhMetafile = 14, kOwnerDisplay = 0x80, kRegisteredFirst = 0xC000 };
enum : uint8_t { kControl = 0x1F, kClipTransfer = 4, kOpReset = 0, kOpFormat = 1, kOpData = 2, kOpCommit = 3 };

std::vector<uint8_t> ClipRecord(uint8_t op, const std::vector<uint8_t>& body)
{
    // The length counts the type byte, the operation byte and the body, low byte first: 256 bytes
    // of data give 258, sent as 02 01.
    size_t length = 2 + body.size();
    std::vector<uint8_t> r{kControl, uint8_t(length), uint8_t(length >> 8), kClipTransfer, op};
    r.insert(r.end(), body.begin(), body.end());
    return r;
}

void PutU32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

std::vector<uint32_t> SelectClipboardFormats(const std::vector<uint32_t>& formats)
{
    std::vector<uint32_t> taken;
    bool text = false, bitmap = false, metafile = false;
    for (size_t i = 0; i < formats.size(); ++i) {
        uint32_t f = formats[i];
        if ((f >= 0x200 && f <= 0x2FF) || f == kOwnerDisplay || f == kPalette)
            continue;
        if (f == kText || f == kOemText || f == kUnicode) {
            if (!text)
                taken.push_back(f);
            text = true;
        } else if (f == kBitmap) {
            // A bitmap is taken only when a DIB comes right after it, and then as that DIB; the
            // extra step of i keeps the DIB from being looked at twice. Formats 2, 8 give 8, while
            // 2 alone gives nothing.
            if (!bitmap && i + 1 < formats.size() && formats[i + 1] == kDib) {
                taken.push_back(kDib);
                bitmap = true;
                ++i;
            }
        } else if (f == kDib) {
            if (!bitmap)
                taken.push_back(kDib);
            bitmap = true;
        } else if (f == kMetafile || f == kEnhMetafile) {
            if (!metafile)
                taken.push_back(f);
            metafile = true;
        } else {
            taken.push_back(f);
        }
    }
    return taken;
}

size_t ClipboardSendSize(uint32_t format, const uint8_t* block, size_t blockSize)
{
    if (format != kText && format != kOemText)
        return blockSize;
    const void* zero = std::memchr(block, 0, blockSize);
    return zero ? size_t(static_cast<const uint8_t*>(zero) - block) + 1 : blockSize;
}

void CClipboardSendQueue::Start(std::vector<ClipSendItem> items)
{
    m_items = std::move(items);
    m_next = 0;
    m_state = kReset;
}

std::vector<uint8_t> CClipboardSendQueue::NextRecord() const
{
    if (m_state == kIdle)
        return {};
    if (m_state == kReset)
        return ClipRecord(kOpReset, {});
    if (m_next >= m_items.size())
        return ClipRecord(kOpCommit, {});
    const ClipSendItem& item = m_items[m_next];
    size_t piece = std::min<size_t>(kClipPieceSize, item.data.size() - item.sent);
    std::vector<uint8_t> body;
    uint8_t op = kOpData;
    if (item.sent == 0) {
        op = kOpFormat;
        // A registered format's number holds only on this system, so the name travels with it and
        // the number is given as 0xC000.
        bool registered = item.format >= kRegisteredFirst && item.format <= 0xFFFF;
        PutU32(body, registered ? kRegisteredFirst : item.format);
        PutU32(body, uint32_t(item.data.size()));
        std::string name = registered ? item.name.substr(0, kClipNameMax) : std::string();
        body.push_back(uint8_t(name.size()));
        if (!name.empty()) {
            body.insert(body.end(), name.begin(), name.end());
            body.push_back(0);
        }
    }
    body.insert(body.end(), item.data.begin() + item.sent, item.data.begin() + item.sent + piece);
    return ClipRecord(op, body);
}

void CClipboardSendQueue::RecordSent()
{
    if (m_state == kReset) {
        m_state = kSending;
        return;
    }
    if (m_state != kSending)
        return;
    if (m_next >= m_items.size()) {
        m_items.clear();
        m_state = kIdle;
        return;
    }
    ClipSendItem& item = m_items[m_next];
    item.sent += std::min<size_t>(kClipPieceSize, item.data.size() - item.sent);
    // An empty item is done after its one format record, which carries the size and no data.
    if (item.sent >= item.data.size()) {
        std::vector<uint8_t>().swap(item.data);
        ++m_next;
    }
}
