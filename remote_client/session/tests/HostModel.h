// The test host's adaptive Huffman model, written straight from the rules.
// It is part of the test host's own, deliberately plain version of the message
// compression, which shares no code with the client's compressor.
#pragma once

#include <cstdint>
#include <vector>

typedef unsigned char HostByte;

class HostModel {
public:
    HostModel() { Reset(); }
    void Reset();
    void Update(int node);
    void MaybeRescale(int inLength, int outLength);
    std::vector<int> Code(int symbol) const;

    uint32_t weight[515];
    int child[515];   // first child, or -1 for a leaf
    int symbol[515];
    int parent[515];
    int nodeOf[258];

private:
    void Rescale();
};
