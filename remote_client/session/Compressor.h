// Sending side of the message compression: an LZ stage (LZ77 over a
// history that spans messages, hash chains, lazy matching) and an adaptive
// Huffman stage, used alone or together by the link's level bits.
#pragma once

#include "CompressionFormat.h"
#include "HuffmanModel.h"

class CCompressor {
public:
    CCompressor(int bufferSize, int level);
    ~CCompressor();
    CCompressor(const CCompressor&) = delete;
    CCompressor& operator=(const CCompressor&) = delete;

    // Compresses a message of 8 < length <= 8192 bytes. The result is used
    // only when it is shorter than `length`; otherwise the message goes plain
    // and the state has already been reset as the receiver will reset its own.
    int Compress(BYTE* out, const BYTE* in, int length);

    void ResetWindow();
    void ResetModel() { model_.Reset(); }
    const HuffmanModel& Model() const { return model_; }

private:
    struct Match {
        int length;
        int field;
    };

    static constexpr int kHashSize = 4096;
    static constexpr int kWindowBytes = kHistorySlidePosition + kMaxMessageBytes;
    static constexpr WORD kNoPosition = 0xFFFF;
    static constexpr int kLazyThreshold = 15;
    static constexpr int kMaxChainSteps = 255;

    static int Hash(const BYTE* at) { return ((at[0] << 8) ^ (at[1] << 4) ^ at[2]) & 0xFFF; }
    void Insert(int position);
    void SlideIfDue(int& position, int& end);
    Match FindMatch(int position, int end) const;
    int RunLz(const BYTE* in, int length, BYTE* out, int limit);
    int RunHuffman(BYTE* out, BYTE stages, const BYTE* in, int length);
    bool PutCode(class BitWriter& writer, int symbol);

    int level_;
    BYTE* intermediate_;
    int position_;  // next free byte of the window, counted from its start
    HuffmanModel model_;
    WORD* head_;
    WORD* chain_;
    BYTE* window_;
};
