/*
 * Keeps a Huffman tree of 515 nodes in flat arrays, the root at 0, ordered so that weights never
 * rise with the index, and siblings side by side with the first at an odd index. Update restores
 * that order after a symbol is used, Code reads a code off the tree, and MaybeRescale halves the
 * weights between messages. Encoder and decoder must make the same changes in the same order, or
 * their codes stop matching.
 */
#include "HostModel.h"

#include <algorithm>

void HostModel::Reset()
{
    for (int s = 0; s < 258; ++s) {
        int node = 257 + s;
        weight[node] = 1;
        child[node] = -1;
        symbol[node] = s;
        nodeOf[s] = node;
    }
    for (int p = 256; p >= 0; --p) {
        child[p] = 2 * p + 1;
        weight[p] = weight[2 * p + 1] + weight[2 * p + 2];
        parent[2 * p + 1] = parent[2 * p + 2] = p;
        symbol[p] = -1;
    }
    parent[0] = -1;
}

void HostModel::Update(int node)
{
    while (true) {
        weight[node] += 1;
        int j = node;
        // Finds the front of the lighter nodes: with weights 5, 3, 3, 3 in nodes 10 to 13, raising
        // node 13 to 4 swaps it with node 11. The root never takes part.
        while (j - 1 > 0 && weight[j - 1] < weight[node])
            j--;
        if (j != node) {
            // The parent entries are not swapped, because they belong to the positions and not to
            // the subtrees that move.
            std::swap(weight[j], weight[node]);
            std::swap(child[j], child[node]);
            std::swap(symbol[j], symbol[node]);
            for (int n : {j, node}) {
                if (child[n] < 0) {
                    nodeOf[symbol[n]] = n;
                } else {
                    parent[child[n]] = n;
                    parent[child[n] + 1] = n;
                }
            }
            node = j;
        }
        if (parent[node] == 0)
            break;
        node = parent[node];
    }
    weight[0] += 1;
}

std::vector<int> HostModel::Code(int s) const
{
    std::vector<int> bits;
    // Climbs from leaf to root, so each bit goes in at the front. An odd index is a first child
    // and gives 1, matching the decoder's walk down.
    for (int n = nodeOf[s]; n != 0; n = parent[n])
        bits.insert(bits.begin(), n % 2);
    return bits;
}

void HostModel::MaybeRescale(int in, int out)
{
    bool due = Code(256).size() >= 16 || weight[0] > 0x7FFFFFFFu;
    // Integer division: 110 bytes packed into 100 give 11 and rescale, 100 into 90 give 10 and
    // don't. The first condition also prevents a division by zero.
    if (in - out > 0 && in / (in - out) > 10)
        due = true;
    if (due)
        Rescale();
}

// The halving and rebuilding as the rules tell it, on copies of the arrays.
void HostModel::Rescale()
{
    std::vector<std::pair<uint32_t, int>> leaves;  // (old weight, symbol), by old node 512..1
    for (int r = 512; r >= 1; --r)
        if (child[r] < 0)
            leaves.push_back({weight[r], symbol[r]});
    auto makeInternal = [&](int w, uint32_t s, int p) {
        weight[w] = s;
        child[w] = p;
        symbol[w] = -1;
        parent[p] = parent[p + 1] = w;
    };
    int w = 512, p = 513;
    // Nodes 513 and 514 hold symbols 256 and 257, which the coders never update, so their weights
    // of 1 need no halving and add up to 2.
    uint32_t s = 2;
    for (auto& leaf : leaves) {
        // Rounds up, so 1 stays 1, 5 becomes 3 and no weight reaches zero.
        uint32_t h = (leaf.first + 1) / 2;
        while (s < h) {
            makeInternal(w, s, p);
            w--;
            p -= 2;
            if (p <= w) {
                // Node p is still free and this leaf is about to fill it, so the next pair weighs
                // the internal node just made plus h.
                s = s + h;
                break;
            }
            s = weight[p] + weight[p + 1];
        }
        weight[w] = h;
        child[w] = -1;
        symbol[w] = leaf.second;
        nodeOf[leaf.second] = w;
        w--;
    }
    for (; w >= 0; w--) {
        makeInternal(w, s, p);
        p -= 2;
        if (p > 0)
            s = weight[p] + weight[p + 1];
    }
    parent[0] = -1;
}
