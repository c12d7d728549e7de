// The adaptive Huffman model of the compression stage: 258 leaves (bytes,
// end of message 256, the never-sent 257) and 257 internal nodes, kept with
// weights non-increasing by node index. Both ends run the same updates and
// rescales, so the rules here are part of the wire format.
#pragma once

#include "WinTypes.h"

#include <cstdint>

class HuffmanModel {
public:
    static constexpr int kSymbols = 258;
    static constexpr int kNodes = 2 * kSymbols - 1;
    static constexpr int kEndSymbol = 256;
    static constexpr int kRoot = 0;

    HuffmanModel() { Reset(); }

    void Reset();
    // Adds one to the weight of a leaf, keeping the order of weights.
    void UpdateModel(int leaf);
    int CodeLength(int symbol) const;
    // After every message coded with the Huffman stage; inLength is the
    // stage's input, outLength the coded message.
    void RescaleIfDue(int inLength, int outLength);

    int LeafOf(int symbol) const { return leafOf_[symbol]; }
    bool IsLeaf(int node) const { return isLeaf_[node] != 0; }
    int Content(int node) const { return content_[node]; }
    int Parent(int node) const { return parent_[node]; }
    uint32_t Weight(int node) const { return weight_[node]; }

private:
    void SwapNodes(int a, int b);
    void PlaceLeaf(int node, uint32_t weight, int symbol);
    void PlaceInternal(int node, uint32_t weight, int firstChild);
    void Rescale();

    int leafOf_[kSymbols];
    int content_[kNodes];
    int parent_[kNodes];
    uint32_t weight_[kNodes];
    BYTE isLeaf_[kNodes];
};
