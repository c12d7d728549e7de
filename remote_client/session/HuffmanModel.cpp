/*
 * Keeps an adaptive Huffman tree in flat arrays, where the two children of a node sit at
 * neighbouring indices and weights never rise from the root at 0 to the last node. Counting a
 * symbol raises its leaf and then each ancestor, swapping nodes forward where the order would
 * break. Rescaling later halves the leaf weights and rebuilds the tree in the same arrays. Ties
 * and rounding decide the shape, so changing either changes the codes.
 */
#include "HuffmanModel.h"

#include "CompressionFormat.h"

#include <utility>

void HuffmanModel::Reset()
{
    // Leaves fill nodes 257 to 514 with weight 1. The second loop runs downward so that the
    // children are ready first: node 256 sums 513 and 514 to weight 2.
    for (int symbol = 0; symbol < kSymbols; ++symbol)
        PlaceLeaf(kSymbols - 1 + symbol, 1, symbol);
    for (int node = kSymbols - 2; node >= 0; --node)
        PlaceInternal(node, weight_[2 * node + 1] + weight_[2 * node + 2], 2 * node + 1);
    parent_[kRoot] = -1;
}

void HuffmanModel::PlaceLeaf(int node, uint32_t weight, int symbol)
{
    // parent_ is not set here; PlaceInternal sets it when the pair gets its parent.
    weight_[node] = weight;
    content_[node] = symbol;
    isLeaf_[node] = 1;
    leafOf_[symbol] = node;
}

void HuffmanModel::PlaceInternal(int node, uint32_t weight, int firstChild)
{
    weight_[node] = weight;
    content_[node] = firstChild;
    isLeaf_[node] = 0;
    parent_[firstChild] = node;
    parent_[firstChild + 1] = node;
}

void HuffmanModel::SwapNodes(int a, int b)
{
    std::swap(weight_[a], weight_[b]);
    std::swap(content_[a], content_[b]);
    std::swap(isLeaf_[a], isLeaf_[b]);
    // parent_ belongs to the position and is not swapped. What moved is the content, so the links
    // pointing back at it are renewed: leafOf_ for a leaf, the children's parent_ for an internal
    // node.
    for (int node : {a, b}) {
        if (isLeaf_[node]) {
            leafOf_[content_[node]] = node;
        } else {
            parent_[content_[node]] = node;
            parent_[content_[node] + 1] = node;
        }
    }
}

void HuffmanModel::UpdateModel(int node)
{
    for (;;) {
        // Takes a node index from LeafOf, not a symbol. If nodes 5 to 8 all weigh 3 and node 4
        // weighs more, raising node 8 to 4 swaps it with node 5, and the climb goes on from the
        // parent of 5.
        uint32_t weight = ++weight_[node];
        int lowest = node;
        // The first node of 1..node-1 lighter than the new weight: a few
        // steps back, then (the weights there do not increase) by halves.
        for (int step = 0; step < 8 && lowest > 1 && weight_[lowest - 1] < weight; ++step)
            --lowest;
        if (lowest > 1 && weight_[lowest - 1] < weight) {
            // Node lowest - 1 is known to be lighter, so the search always ends on a lighter node,
            // the first one.
            int low = 1, high = lowest - 1;
            while (low < high) {
                int middle = (low + high) / 2;
                if (weight_[middle] < weight)
                    high = middle;
                else
                    low = middle + 1;
            }
            lowest = low;
        }
        if (lowest != node) {
            SwapNodes(lowest, node);
            node = lowest;
        }
        node = parent_[node];
        if (node == kRoot)
            break;
    }
    ++weight_[kRoot];
}

int HuffmanModel::CodeLength(int symbol) const
{
    int length = 0;
    for (int node = leafOf_[symbol]; node != kRoot; node = parent_[node])
        ++length;
    return length;
}

void HuffmanModel::RescaleIfDue(int inLength, int outLength)
{
    bool due = CodeLength(kEndSymbol) >= 16 || weight_[kRoot] > 0x7FFFFFFFu;
    // A coded message is always shorter than its input; guard anyway.
    if (!due && inLength > outLength)
        due = inLength / (inLength - outLength) > kRescaleRatio;
    if (due)
        Rescale();
}

// Halves the leaf weights and rebuilds the tree from the bottom up, merging
// the lowest pair whenever it is lighter than the next leaf. The leaves of
// symbols 256 and 257 stay at the last two nodes.
void HuffmanModel::Rescale()
{
    // New nodes can land on indices whose old leaves have not been read yet, hence the copies.
    uint32_t oldWeight[kNodes];
    int oldSymbol[kNodes];
    BYTE oldLeaf[kNodes];
    for (int node = 0; node < kNodes; ++node) {
        oldWeight[node] = weight_[node];
        oldSymbol[node] = content_[node];
        oldLeaf[node] = isLeaf_[node];
    }

    const int lastPair = kNodes - 2;  // 513
    int fill = lastPair - 1;          // 512
    int pair = lastPair;
    uint32_t pairWeight = weight_[pair] + weight_[pair + 1];
    for (int old = lastPair - 1; old >= 1; --old) {
        if (!oldLeaf[old])
            continue;
        // Rounding up keeps each leaf at 1 or more: 1 stays 1, 5 becomes 3.
        uint32_t halved = (oldWeight[old] + 1) / 2;
        while (pairWeight < halved) {
            PlaceInternal(fill, pairWeight, pair);
            --fill;
            pair -= 2;
            if (pair <= fill) {
                // The node just placed is one half of the next pair, and the leaf about to go to
                // fill is the other. The pair's weight is therefore known before that leaf is
                // stored.
                pairWeight += halved;
                break;
            }
            pairWeight = weight_[pair] + weight_[pair + 1];
        }
        PlaceLeaf(fill, halved, oldSymbol[old]);
        --fill;
    }
    // With the leaves used up, the remaining pairs are joined until node 0 takes the pair at 1 and
    // 2.
    for (; fill >= 0; --fill) {
        PlaceInternal(fill, pairWeight, pair);
        pair -= 2;
        if (pair >= 1)
            pairWeight = weight_[pair] + weight_[pair + 1];
    }
    parent_[kRoot] = -1;
}
