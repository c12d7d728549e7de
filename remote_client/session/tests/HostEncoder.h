// The test host's simple encoder: runs, brute-force matches, the model.
// It is part of the test host's own, deliberately plain version of the message
// compression, which shares no code with the client's compressor.
#pragma once

#include "HostModel.h"

class HostEncoder {
public:
    explicit HostEncoder(int level) : level_(level) { ResetAll(); }
    void ResetAll();
    // Fills `out` and returns true when the message goes compressed.
    bool Encode(std::vector<HostByte>& out, const HostByte* in, int length);

private:
    std::vector<HostByte> Lz(const HostByte* in, int length);
    void Slide();
    int level_;
    std::vector<HostByte> history_;
    HostModel model_;
};
