/*
 * Undoes up to two stages on each message: Huffman decoding into stageOutput_, then LZ decoding
 * through the history into the caller's buffer. The low two bits of the first byte say which
 * stages were used. Model and history carry over between messages, so messages must be decoded in
 * the order sent, with none left out. A message that bypasses a stage resets that stage's state if
 * the level includes it.
 */
#include "Decompressor.h"

#include "BitReader.h"
#include "ByteReader.h"

#include <cstring>

CDecompressor::CDecompressor(int level)
    : level_(level & (kStageLz | kStageHuffman)),
      stageOutput_(new BYTE[kMaxMessageBytes]),
      history_(new BYTE[kHistoryBytes])
{
    ResetHistory();
}

CDecompressor::~CDecompressor()
{
    delete[] stageOutput_;
    delete[] history_;
}

void CDecompressor::ResetHistory()
{
    // Older bytes stay in the buffer, but at or past position_, where no match can start.
    history_[0] = history_[1] = 0;
    position_ = kHistoryZeroBytes;
}

// Decodes the Huffman stage into stageOutput_; returns its length or -1.
int CDecompressor::DecodeHuffman(const BYTE* in, int length)
{
    BitReader reader(in, length);
    // Skips the two stage bits; the codes begin in the same byte, so the whole message is passed
    // in.
    reader.Get();
    reader.Get();
    int produced = 0;
    for (;;) {
        int node = HuffmanModel::kRoot;
        while (!model_.IsLeaf(node)) {
            int bit = reader.Get();
            if (bit < 0)
                return -1;  // no end symbol
            // An inner node's content is its child for a 1 bit; the child for 0 is the next index.
            node = model_.Content(node) + (bit ? 0 : 1);
        }
        int symbol = model_.Content(node);
        if (symbol == HuffmanModel::kEndSymbol)
            break;
        if (symbol > HuffmanModel::kEndSymbol || produced == kMaxMessageBytes)
            return -1;
        stageOutput_[produced++] = (BYTE)symbol;
        // The tree adapts after each data byte, so the next code must be read with the changed
        // tree.
        model_.UpdateModel(node);
    }
    // A conforming sender only sends a coded stage that is shorter.
    if (produced <= length)
        return -1;
    model_.RescaleIfDue(produced, length);
    return produced;
}

// Decodes an LZ stream into the history and copies the message out.
int CDecompressor::DecodeLz(BYTE* out, const BYTE* in, int length)
{
    int start = position_;
    int produced = 0;
    CByteReader stream(in, size_t(length));
    while (stream.Remaining() != 0) {
        BYTE flags = stream.ReadU8();
        for (int item = 0; item < 8 && stream.Remaining() != 0; ++item) {
            // Flags run from the top bit down: 0 is a literal byte, 1 a three-byte match. The
            // stream may end before all eight are used.
            if (!(flags & (0x80 >> item))) {
                if (produced == kMaxMessageBytes)
                    return -1;
                history_[position_++] = stream.ReadU8();
                ++produced;
            } else {
                if (!stream.Has(3))
                    return -1;
                int count = stream.ReadU8() + kMinMatch;
                int field = stream.ReadU16();
                if (produced + count > kMaxMessageBytes)
                    return -1;
                if ((field >> 8) == kRunFieldMarker) {
                    std::memset(history_ + position_, field & 0xFF, count);
                } else {
                    // Field 0 means the previous byte. After "AB", field 1 with count 6 appends
                    // "ABABAB".
                    int from = position_ - (field + 1);
                    if (from < 0)
                        return -1;  // before the kept history
                    if (from + count <= position_)
                        std::memcpy(history_ + position_, history_ + from, count);
                    else   // overlapping: bytes repeat from the ones just copied
                        for (int i = 0; i < count; ++i)
                            history_[position_ + i] = history_[from + i];
                }
                position_ += count;
                produced += count;
            }
            // Checked after each item, so the next one starts below the slide position, with
            // kMaxMatch bytes beyond it for overrun.
            if (position_ >= kHistorySlidePosition) {
                int shift = position_ - kHistoryKeptBytes;
                std::memmove(history_, history_ + shift, kHistoryKeptBytes);
                position_ -= shift;
                start -= shift;
            }
        }
    }
    std::memcpy(out, history_ + start, produced);
    return produced;
}

int CDecompressor::Decompress(BYTE* out, const BYTE* in, int length)
{
    if (level_ == 0 || length < 1)
        return kDecompressError;
    const BYTE stages = in[0] & 3;
    if (stages == 0 || (stages & ~level_))
        return kDecompressError;
    const BYTE* lzStream = in + 1;
    int lzLength = length - 1;
    if (stages & kStageHuffman) {
        int decoded = DecodeHuffman(in, length);
        if (decoded < 0)
            return kDecompressError;
        if (!(stages & kStageLz)) {
            std::memcpy(out, stageOutput_, decoded);
            if (level_ & kStageLz)
                ResetHistory();
            return decoded;
        }
        lzStream = stageOutput_;
        lzLength = decoded;
    } else {
        // Without Huffman the first byte carries nothing but stage bits, so any higher bit is
        // refused.
        if (in[0] != kStageLz)
            return kDecompressError;
        if (level_ & kStageHuffman)
            ResetModel();
    }
    int produced = DecodeLz(out, lzStream, lzLength);
    return produced < 0 ? kDecompressError : produced;
}
