/*
 * Compresses a message in up to two stages, matches and runs against a history and then adaptive
 * Huffman codes, and keeps a stage only if it saves space. A dropped stage has its state
 * restarted, which the decoder repeats from the stage bits in the first byte. When a message
 * longer than 8 bytes goes uncompressed, history and model end up as ResetAll leaves them; one of
 * 8 bytes or fewer leaves both untouched.
 */
#include "HostEncoder.h"

#include <algorithm>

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
                // Past the end of the history this reads the message itself, at bytes already
                // compared because from is below here, so a match may overlap its own output.
                HostByte b = at < here ? history_[at] : in[i + (at - here)];
                if (b != in[i + n])
                    break;
                n++;
            }
            if (n > bestLength) {
                bestLength = n;
                bestFrom = (int)from;
            }
        }
        int count;
        // A run wins a tie with a match. Five 'a' bytes become 2, 'a', 0xFF.
        if (runLength >= 3 && runLength >= bestLength) {
            out[flagAt] |= (HostByte)(0x80 >> items);
            out.insert(out.end(), {(HostByte)(runLength - 3), in[i], 0xFF});
            count = runLength;
        } else if (bestLength >= 3) {
            // At most 2047, given the 2048-byte search window, so the high byte stays at 7 or
            // below and can't be taken for the 0xFF that marks a run.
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

bool HostEncoder::Encode(std::vector<HostByte>& out, const HostByte* in, int length)
{
    if (level_ == 0 || length <= 8)
        return false;
    int stages = level_;
    std::vector<HostByte> stageInput(in, in + length);
    if (level_ & 2) {
        std::vector<HostByte> lz = Lz(in, length);
        // Without Huffman the header byte counts too: 100 bytes that shrink to 99 are dropped at
        // level 2 but go on to the next stage at level 3.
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
            // The code is read before the update because the decoder can update only once it knows
            // the symbol. The end mark 256 updates neither side.
            for (int c : model_.Code(b))
                put(c);
            model_.Update(model_.nodeOf[b]);
        }
        for (int c : model_.Code(256))
            put(c);
        if (out.size() < stageInput.size()) {
            model_.MaybeRescale((int)stageInput.size(), (int)out.size());
            return true;
        }
        // The codes in out are given up, so the model must forget the updates made for them; the
        // decoder resets its own model on a message without Huffman.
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
