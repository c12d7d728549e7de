// The test host's own, deliberately plain version of the message
// compression: a reference decoder and a simple encoder (runs, brute-force
// matches, the adaptive Huffman model written straight from the rules).
// It shares no code with the client's compressor.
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
