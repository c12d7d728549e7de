// Receiving side of the message compression. Input comes from the host, so
// every stream is checked: a stream that a conforming sender cannot produce
// is refused, and after a refusal the state no longer matches the sender's.
#pragma once

#include "CompressionFormat.h"
#include "HuffmanModel.h"

class CDecompressor {
public:
    explicit CDecompressor(int level);
    ~CDecompressor();
    CDecompressor(const CDecompressor&) = delete;
    CDecompressor& operator=(const CDecompressor&) = delete;

    // Decodes one compressed message into `out` (room for 8192 bytes).
    // Returns its length, or kDecompressError.
    int Decompress(BYTE* out, const BYTE* in, int length);

    void ResetHistory();
    void ResetModel() { model_.Reset(); }
    const HuffmanModel& Model() const { return model_; }

    static constexpr int kDecompressError = -1;

private:
    static constexpr int kHistoryBytes = kHistorySlidePosition + kMaxMatch;

    int DecodeHuffman(const BYTE* in, int length);
    int DecodeLz(BYTE* out, const BYTE* in, int length);

    int level_;
    int position_;
    HuffmanModel model_;
    BYTE* stageOutput_;
    BYTE* history_;
};
