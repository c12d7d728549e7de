/*
 * Shortens a message by an LZ pass, a Huffman pass or both, as the level bits say. Compress runs
 * RunLz over the window, hands its output (or the plain input, if LZ gained nothing) to
 * RunHuffman, and returns the length unchanged when the message should go plain. Window, hash
 * chains and Huffman model carry over from message to message and must keep step with the
 * receiver's, so a stage whose output is not sent has its state reset.
 */
#include "Compressor.h"

#include "BitWriter.h"
#include "LzEmitter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

CCompressor::CCompressor(int bufferSize, int level)
    : level_(level & (kStageLz | kStageHuffman)),
      intermediate_(new BYTE[bufferSize + bufferSize / 8]),
      head_(new WORD[kHashSize]),
      chain_(new WORD[kWindowBytes]),
      window_(new BYTE[kWindowBytes])
{
    ResetWindow();
}

CCompressor::~CCompressor()
{
    delete[] intermediate_;
    delete[] head_;
    delete[] chain_;
    delete[] window_;
}

void CCompressor::ResetWindow()
{
    // kNoPosition is odd and stored links are doubled positions, hence even, so the low bit alone
    // marks the end of a chain.
    std::fill(head_, head_ + kHashSize, kNoPosition);
    std::fill(chain_, chain_ + kWindowBytes, kNoPosition);
    window_[0] = window_[1] = 0;
    position_ = kHistoryZeroBytes;
}

void CCompressor::Insert(int position)
{
    int hash = Hash(window_ + position);
    chain_[position] = head_[hash];
    // The window has 24576 bytes, so the largest doubled position is 49150 and fits a WORD.
    head_[hash] = (WORD)(2 * position);
}

// Same points as the receiver: after every item, once the position reaches
// 16384, keep the last 12288 bytes before it (and the look-ahead after it).
void CCompressor::SlideIfDue(int& position, int& end)
{
    if (position < kHistorySlidePosition)
        return;
    int shift = position - kHistoryKeptBytes;
    std::memmove(window_, window_ + shift, end - shift);
    std::memmove(chain_, chain_ + shift, (end - shift) * sizeof(WORD));
    const WORD doubledShift = (WORD)(2 * shift);
    auto rebase = [doubledShift](WORD& value) {
        // Links to dropped bytes end their chain; the rest move down with the window. At position
        // 16400 the shift is 4112, and links below 8224 are dropped.
        value = ((value & 1) || value < doubledShift) ? kNoPosition : (WORD)(value - doubledShift);
    };
    std::for_each(head_, head_ + kHashSize, rebase);
    std::for_each(chain_, chain_ + (end - shift), rebase);
    position -= shift;
    end -= shift;
}

namespace {

// How many of the first `limit` bytes of a and b agree, eight at a time.
inline int CommonLength(const BYTE* a, const BYTE* b, int limit)
{
    int length = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    while (length + 8 <= limit) {
        uint64_t x, y;
        std::memcpy(&x, a + length, 8);
        std::memcpy(&y, b + length, 8);
        if (x != y)
            return length + __builtin_ctzll(x ^ y) / 8;   // the first byte that differs
        length += 8;
    }
#endif
    while (length < limit && a[length] == b[length])
        ++length;
    return length;
}

}  // namespace

CCompressor::Match CCompressor::FindMatch(int position, int end) const
{
    Match best = {0, 0};
    const int maxLength = std::min(kMaxMatch, end - position);
    if (maxLength < kMinMatch)
        return best;
    const BYTE* here = window_ + position;
    // A repeated byte needs no source in the history, so the text is compared with itself one byte
    // on: four bytes of 0x41 give length 4 and field 0xFF41.
    if (here[0] == here[1]) {
        int run = 1 + CommonLength(here, here + 1, maxLength - 1);
        if (run >= kMinMatch) {
            best = {run, (kRunFieldMarker << 8) | here[0]};
            if (run == maxLength)
                return best;
        }
    }
    // The whole message is already in the chains, but a link leads only to earlier positions.
    WORD link = chain_[position];
    for (int step = 0; step < kMaxChainSteps && !(link & 1); ++step) {
        const int candidate = link / 2;
        link = chain_[candidate];
        const BYTE* there = window_ + candidate;
        // To beat a length of 10 a candidate must agree at bytes 8 to 10 as well; one that does
        // not is dropped before the full comparison.
        if (best.length > kMinMatch &&
            std::memcmp(there + best.length - 2, here + best.length - 2, 3) != 0)
            continue;
        int length = CommonLength(there, here, maxLength);
        if (length > best.length) {
            // The field is the distance less one: source 100 for position 110 gives 9. It stays
            // below 0x6000, so it cannot look like a run.
            best = {length, position - candidate - 1};
            if (length == maxLength)
                break;
        }
    }
    if (best.length < kMinMatch)
        best.length = 0;
    return best;
}

// Returns the LZ stream's length, or -1 when it would reach `limit`.
int CCompressor::RunLz(const BYTE* in, int length, BYTE* out, int limit)
{
    int position = position_;
    int end = position + length;
    std::memcpy(window_ + position, in, length);
    // Starts two bytes back because the last two positions of the previous message had no third
    // byte to hash yet.
    for (int at = std::max(0, position - 2); at + kMinMatch <= end; ++at)
        Insert(at);

    LzEmitter emitter(out, limit);
    bool haveNext = false;
    Match next = {0, 0};
    while (position < end) {
        Match match = haveNext ? next : FindMatch(position, end);
        haveNext = false;
        bool ok;
        if (match.length == 0) {
            ok = emitter.Literal(window_[position]);
            position += 1;
        } else {
            // A short match is held against the one a byte later: with 4 here and 6 there, this
            // byte goes out as a literal and the 6 is taken up on the next turn.
            if (match.length < kLazyThreshold && position + 1 < end) {
                next = FindMatch(position + 1, end);
                haveNext = next.length > match.length;
            }
            if (haveNext) {
                ok = emitter.Literal(window_[position]);
                position += 1;
            } else {
                ok = emitter.Match(match.length, match.field);
                position += match.length;
            }
        }
        if (!ok)
            return -1;
        int before = position;
        SlideIfDue(position, end);
        if (position != before)
            haveNext = false;  // a slide may have dropped the next match's source
    }
    // Stored on success only; after -1 the window is half changed and the caller must call
    // ResetWindow.
    position_ = position;
    return emitter.Length();
}

bool CCompressor::PutCode(BitWriter& writer, int symbol)
{
    // Walking up from the leaf, each bit lands below those of the nodes
    // beneath it: the root's bit, sent first, ends in bit 0.
    uint32_t code = 0;
    int length = 0;
    for (int node = model_.LeafOf(symbol); node != HuffmanModel::kRoot && length <= 32;
         node = model_.Parent(node), ++length)
        code = (code << 1) | uint32_t(node & 1);
    if (length <= 32)
        return writer.PutBits(code, length);
    // A longer code does not fit the 32-bit word, so its bits are collected from leaf to root and
    // put out in reverse.
    int path[HuffmanModel::kNodes];
    int depth = 0;
    for (int node = model_.LeafOf(symbol); node != HuffmanModel::kRoot; node = model_.Parent(node))
        path[depth++] = node & 1;
    while (depth > 0)
        if (!writer.Put(path[--depth]))
            return false;
    return true;
}

// Returns the coded message's length, or -1 when it is not shorter than
// its input.
int CCompressor::RunHuffman(BYTE* out, BYTE stages, const BYTE* in, int length)
{
    BitWriter writer(out, length);
    if (!writer.Put(stages & 1) || !writer.Put((stages >> 1) & 1))
        return -1;
    for (int i = 0; i < length; ++i) {
        if (!PutCode(writer, in[i]))
            return -1;
        // Updated only after the symbol is coded, since the receiver can update its model only
        // once it has decoded it.
        model_.UpdateModel(model_.LeafOf(in[i]));
    }
    if (!PutCode(writer, HuffmanModel::kEndSymbol))
        return -1;
    return writer.Bytes();
}

int CCompressor::Compress(BYTE* out, const BYTE* in, int length)
{
    if (level_ == 0 || length <= kNeverCompressedBytes || length > kMaxMessageBytes)
        return length;
    BYTE stages = (BYTE)level_;
    const bool huffmanFollows = (level_ & kStageHuffman) != 0;
    const BYTE* huffmanInput = in;
    int huffmanLength = length;
    int lzLength = -1;
    if (level_ & kStageLz) {
        BYTE* lzOut = huffmanFollows ? intermediate_ : out + 1;
        lzLength = RunLz(in, length, lzOut, huffmanFollows ? length : length - 1);
        if (lzLength < 0) {
            stages &= (BYTE)~kStageLz;
            ResetWindow();
        } else if (huffmanFollows) {
            huffmanInput = intermediate_;
            huffmanLength = lzLength;
        }
    }
    if (huffmanFollows) {
        int coded = RunHuffman(out, stages, huffmanInput, huffmanLength);
        if (coded >= 0) {
            model_.RescaleIfDue(huffmanLength, coded);
            return coded;
        }
        model_.Reset();
        stages &= (BYTE)~kStageHuffman;
        // An LZ stream of 98 bytes for a message of 100 goes as 99; one of 99 would save nothing,
        // and the message goes plain.
        if ((stages & kStageLz) && lzLength + 1 < length) {
            out[0] = kStageLz;
            std::memcpy(out + 1, intermediate_, lzLength);
            return lzLength + 1;
        }
        // The receiver will not see this LZ stream, so the history built with it cannot stay.
        ResetWindow();
        return length;
    }
    if (stages & kStageLz) {
        out[0] = kStageLz;
        return lzLength + 1;
    }
    return length;
}
