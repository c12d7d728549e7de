// The local clipboard on its way to the host: which formats go, and the
// client clipboard records that carry them, one record per idle pass.
// Portable; the frame reads the clipboard and the session thread sends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum { kClipSendMaxSize = 0x8000, kClipPieceSize = 256, kClipNameMax = 255 };

// The formats to send, from the clipboard's formats in their order.
std::vector<uint32_t> SelectClipboardFormats(const std::vector<uint32_t>& formats);
// What of a locked block is sent: text and OEM text up to their zero byte
// (plus the zero), never past the block; other formats the whole block.
size_t ClipboardSendSize(uint32_t format, const uint8_t* block, size_t blockSize);

struct ClipSendItem {
    uint32_t format;           // registered formats: 0xC000-0xFFFF, with their name
    std::string name;
    std::vector<uint8_t> data;
    size_t sent = 0;
};

class CClipboardSendQueue
{
public:
    enum State { kIdle = 0, kReset = 1, kSending = 2 };

    void Start(std::vector<ClipSendItem> items);
    State GetState() const { return m_state; }
    // The record for this pass (empty when idle); RecordSent once the
    // link took it, else the same record goes next time.
    std::vector<uint8_t> NextRecord() const;
    void RecordSent();

private:
    State m_state = kIdle;
    std::vector<ClipSendItem> m_items;
    size_t m_next = 0;
};
