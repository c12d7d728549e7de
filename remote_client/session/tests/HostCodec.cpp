/*
 * Codes and decodes the compressed messages a second time in a plain way, for comparison with the
 * client's own codec. HostModel keeps an adaptive Huffman tree of 258 symbols in arrays ordered by
 * weight; the decoder and encoder each own one, together with a history of past bytes. LZ turns a
 * message into literals, runs and matches, and Huffman then codes those bytes, either stage being
 * optional. Both ends must count symbols, rescale, trim and reset at the same points, or later
 * messages decode wrongly. A refused stream can leave the model and history partly advanced.
 */
#include "HostCodec.h"

#include <algorithm>
#include <cstring>

// Puts symbol s on leaf 257 + s with weight 1 and builds the inner nodes above. Node p has
// children 2p + 1 and 2p + 2, so the loop runs downwards to have both child weights ready; the
// root ends at 258.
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

// Counts one use of a leaf and of each node above it. Before going up, a node trades places with
// the first of the nodes now lighter than it, which keeps the weights in order. In a fresh tree
// symbol 97 on node 354 rises to weight 2 and moves to 257, because node 256 already weighs 2.
void HostModel::Update(int node)
{
    while (true) {
        weight[node] += 1;
        int j = node;
        while (j - 1 > 0 && weight[j - 1] < weight[node])
            j--;
        if (j != node) {
            std::swap(weight[j], weight[node]);
            std::swap(child[j], child[node]);
            std::swap(symbol[j], symbol[node]);
            // Parent links belong to positions and are not swapped. What moved is the contents, so
            // each leaf's entry in nodeOf, or the parent links of the children, must be set to the
            // new place.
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

// Walks from the leaf up to the root and puts each bit in front, so the root's choice comes first.
// An odd node, the first of its pair, gives 1, which the decoder mirrors.
std::vector<int> HostModel::Code(int s) const
{
    std::vector<int> bits;
    for (int n = nodeOf[s]; n != 0; n = parent[n])
        bits.insert(bits.begin(), n % 2);
    return bits;
}

void HostModel::MaybeRescale(int in, int out)
{
    bool due = Code(256).size() >= 16 || weight[0] > 0x7FFFFFFFu;
    // The test on the difference avoids a division by zero. Division is whole: 1000 bytes in and
    // 900 out give 10, not yet due, while 910 out give 11 and a rescale.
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
    // w is the next node to fill and p the next pair without a parent. Nodes 513 and 514 keep
    // their weight of 1, so the first pair weighs 2.
    int w = 512, p = 513;
    uint32_t s = 2;
    for (auto& leaf : leaves) {
        // Halving rounds up, so a weight of 1 stays 1 and no leaf drops to zero.
        uint32_t h = (leaf.first + 1) / 2;
        while (s < h) {
            makeInternal(w, s, p);
            w--;
            p -= 2;
            // Here p equals w: half of the next pair is the inner node just made, and the other
            // half is the leaf about to be placed. With s = 2 and h = 3, node 512 gets 2, the leaf
            // goes to 511, and their parent will weigh 5.
            if (p <= w) {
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
    // With all leaves placed, the nodes left up to the root are inner ones. After the root takes
    // pair 1, p is -1 and there is no further pair to add up.
    for (; w >= 0; w--) {
        makeInternal(w, s, p);
        p -= 2;
        if (p > 0)
            s = weight[p] + weight[p + 1];
    }
    parent[0] = -1;
}

// --- decoder -----------------------------------------------------------------

void HostDecoder::ResetAll()
{
    history_.assign(2, 0);
    model_.Reset();
}

int HostDecoder::Decode(HostByte* out, const HostByte* in, int length)
{
    if (length < 1)
        return -1;
    int stages = in[0] & 3;
    if (stages == 0 || (stages & ~level_))
        return -1;
    std::vector<HostByte> lz;
    if (stages & 1) {
        std::vector<HostByte> decoded;
        // Codes start right after the two stage bits, within the first byte, and are read from the
        // low bit of each byte upwards.
        long long bit = 2, bits = 8LL * length;
        for (;;) {
            int n = 0;
            while (model_.child[n] >= 0) {
                if (bit >= bits)
                    return -1;
                int b = (in[bit >> 3] >> (bit & 7)) & 1;
                bit++;
                n = b ? model_.child[n] : model_.child[n] + 1;
            }
            if (model_.symbol[n] == 256)
                break;
            if (model_.symbol[n] > 256 || decoded.size() >= 8192)
                return -1;
            decoded.push_back((HostByte)model_.symbol[n]);
            // The leaf is counted after its symbol is read, because Update may move it, and after
            // decoding, because the encoder codes each byte with the tree as it was before
            // counting it.
            model_.Update(n);
        }
        // The encoder uses this stage when it makes the bytes fewer, stage byte included, so a
        // stream that does not grow here is refused.
        if ((int)decoded.size() <= length)
            return -1;
        model_.MaybeRescale((int)decoded.size(), length);
        if (!(stages & 2)) {
            std::copy(decoded.begin(), decoded.end(), out);
            // LZ was agreed but left out, which means the encoder dropped its history at this
            // message.
            if (level_ & 2)
                history_.assign(2, 0);
            return (int)decoded.size();
        }
        lz = decoded;
    } else {
        if (in[0] != 2)
            return -1;
        // LZ alone at a level with Huffman means the encoder gave up its Huffman result and reset
        // its tree.
        if (level_ & 1)
            model_.Reset();
        lz.assign(in + 1, in + length);
    }
    std::vector<HostByte> message;
    size_t at = 0;
    while (at < lz.size()) {
        int flags = lz[at++];
        for (int item = 0; item < 8 && at < lz.size(); ++item) {
            if (flags & (0x80 >> item)) {
                if (at + 3 > lz.size())
                    return -1;
                int count = lz[at] + 3, field = lz[at + 1] | (lz[at + 2] << 8);
                at += 3;
                if (message.size() + count > 8192)
                    return -1;
                for (int i = 0; i < count; ++i) {
                    HostByte b;
                    if ((field >> 8) == 0xFF) {
                        b = (HostByte)field;
                    } else {
                        // The history grows with each byte copied, so a match may overlap its own
                        // output: distance 2 and count 6 after "ab" give "ababab".
                        long from = (long)history_.size() - (field + 1);
                        if (from < 0)
                            return -1;
                        b = history_[from];
                    }
                    history_.push_back(b);
                    message.push_back(b);
                }
            } else {
                if (message.size() >= 8192)
                    return -1;
                history_.push_back(lz[at]);
                message.push_back(lz[at++]);
            }
            // Trimming waits until an item is finished, as in the encoder. The 12288 bytes kept
            // are well beyond the 2048 positions the encoder searches.
            if (history_.size() >= 16384)
                history_.erase(history_.begin(), history_.end() - 12288);
        }
    }
    std::copy(message.begin(), message.end(), out);
    return (int)message.size();
}

// --- encoder -----------------------------------------------------------------

void HostEncoder::ResetAll()
{
    history_.assign(2, 0);
    model_.Reset();
}

// Runs first, then the longest match among the last 2048 positions.
std::vector<HostByte> HostEncoder::Lz(const HostByte* in, int length)
{
    std::vector<HostByte> out;
    size_t flagAt = 0;
    int items = 0;
    int i = 0;
    while (i < length) {
        // A flag byte is reserved before each group of eight items and filled in as they are
        // chosen. It is found by index since out may move as it grows.
        if (items == 0) {
            flagAt = out.size();
            out.push_back(0);
        }
        int maxLength = std::min(258, length - i);
        int runLength = 0;
        while (runLength < maxLength && in[i + runLength] == in[i])
            runLength++;
        int bestLength = 0, bestFrom = 0;
        long here = (long)history_.size();
        for (long from = std::max(0L, here - 2048); from < here && maxLength >= 3; ++from) {
            int n = 0;
            // Compare against the history extended by the bytes being coded.
            while (n < maxLength) {
                long at = from + n;
                HostByte b = at < here ? history_[at] : in[i + (at - here)];
                if (b != in[i + n])
                    break;
                n++;
            }
            // The scan goes from the oldest position to the newest, so among equal lengths the
            // farthest match is kept.
            if (n > bestLength) {
                bestLength = n;
                bestFrom = (int)from;
            }
        }
        int count;
        // A run wins a tie with a match.
        if (runLength >= 3 && runLength >= bestLength) {
            out[flagAt] |= (HostByte)(0x80 >> items);
            out.insert(out.end(), {(HostByte)(runLength - 3), in[i], 0xFF});
            count = runLength;
        } else if (bestLength >= 3) {
            // The field is the distance less one, at most 2047, so its high byte cannot be the
            // 0xFF that marks a run.
            int field = (int)(here - bestFrom - 1);
            out[flagAt] |= (HostByte)(0x80 >> items);
            out.insert(out.end(), {(HostByte)(bestLength - 3), (HostByte)field, (HostByte)(field >> 8)});
            count = bestLength;
        } else {
            out.push_back(in[i]);
            count = 1;
        }
        history_.insert(history_.end(), in + i, in + i + count);
        i += count;
        items = (items + 1) % 8;
        if (history_.size() >= 16384)
            history_.erase(history_.begin(), history_.end() - 12288);
    }
    return out;
}

// Returns true with the stream in out, or false when the message is to go plain. Level 0 and
// messages of eight bytes or fewer leave the state untouched; a false after trying the stages
// follows a reset of those in use.
bool HostEncoder::Encode(std::vector<HostByte>& out, const HostByte* in, int length)
{
    if (level_ == 0 || length <= 8)
        return false;
    int stages = level_;
    std::vector<HostByte> stageInput(in, in + length);
    if (level_ & 2) {
        std::vector<HostByte> lz = Lz(in, length);
        // Without Huffman the stage byte has to be counted here; with it, the later comparison
        // includes that byte. If LZ does not help, its history is dropped and Huffman gets the
        // message itself.
        if ((int)lz.size() + ((level_ & 1) ? 0 : 1) >= length) {
            stages &= ~2;
            history_.assign(2, 0);
        } else {
            stageInput = lz;
        }
    }
    if (level_ & 1) {
        out.assign(1, (HostByte)stages);
        long long bit = 2;
        auto put = [&](int b) {
            if ((bit >> 3) >= (long long)out.size())
                out.push_back(0);
            out[bit >> 3] |= (HostByte)(b << (bit & 7));
            bit++;
        };
        for (HostByte b : stageInput) {
            for (int c : model_.Code(b))
                put(c);
            model_.Update(model_.nodeOf[b]);
        }
        // The end symbol is coded without being counted, so its weight stays 1.
        for (int c : model_.Code(256))
            put(c);
        if (out.size() < stageInput.size()) {
            model_.MaybeRescale((int)stageInput.size(), (int)out.size());
            return true;
        }
        // Huffman did not help, but its tree has already counted this message and must start
        // afresh. The LZ bytes may still go out alone if they and a stage byte are shorter than
        // the message.
        model_.Reset();
        stages &= ~1;
        if ((stages & 2) && (int)stageInput.size() + 1 < length) {
            out.assign(1, 2);
            out.insert(out.end(), stageInput.begin(), stageInput.end());
            return true;
        }
        history_.assign(2, 0);
        return false;
    }
    if (stages & 2) {
        out.assign(1, 2);
        out.insert(out.end(), stageInput.begin(), stageInput.end());
        return true;
    }
    return false;
}
