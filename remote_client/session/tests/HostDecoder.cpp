/*
 * Turns one compressed message back into plain bytes, undoing an adaptive Huffman stage, a
 * match-and-run stage or both, as the low two bits of the first byte say. With both set, the
 * Huffman output is the input of the second stage. Model and history carry over between messages,
 * so each message must be decoded once, in the order of encoding.
 */
#include "HostDecoder.h"

#include <algorithm>

void HostDecoder::ResetAll()
{
    history_.assign(2, 0);
    model_.Reset();
}

// The caller's buffer needs room for 8192 bytes, the most that either stage lets through.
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
            model_.Update(n);
        }
        if ((int)decoded.size() <= length)
            return -1;
        // Takes the same two sizes as the encoder's call, so both models rescale after the same
        // message.
        model_.MaybeRescale((int)decoded.size(), length);
        if (!(stages & 2)) {
            std::copy(decoded.begin(), decoded.end(), out);
            // A message that skipped matching restarts the history, as the encoder does when it
            // drops that stage.
            if (level_ & 2)
                history_.assign(2, 0);
            return (int)decoded.size();
        }
        lz = decoded;
    } else {
        if (in[0] != 2)
            return -1;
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
                        // Field 0 means the last byte of the history. Each copied byte joins the
                        // history at once, so a copy may overlap itself: after "ab", field 1 with
                        // count 5 gives "ababa".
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
            if (history_.size() >= 16384)
                history_.erase(history_.begin(), history_.end() - 12288);
        }
    }
    std::copy(message.begin(), message.end(), out);
    return (int)message.size();
}
