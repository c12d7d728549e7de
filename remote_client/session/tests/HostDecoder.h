// The test host's reference decoder of compressed messages.
// It is part of the test host's own, deliberately plain version of the message
// compression, which shares no code with the client's compressor.
#pragma once

#include "HostModel.h"

class HostDecoder {
public:
    explicit HostDecoder(int level) : level_(level) { ResetAll(); }
    void ResetAll();
    // Message length, or -1.
    int Decode(HostByte* out, const HostByte* in, int length);

private:
    int level_;
    std::vector<HostByte> history_;
    HostModel model_;
};
