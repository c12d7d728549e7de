/*
 * Decodes fax data one line at a time into lists of positions where the colour changes, starting
 * from white. The constructor marks where each EOL ends. NextLine then picks one- or
 * two-dimensional decoding for each line, and both draw run lengths from Run, which matches bits
 * against the code strings. All steps share one bit position that only moves forward, so an object
 * reads its data once. Each line returned becomes the reference for the next two-dimensional one,
 * and a count of successive EOLs decides where the page ends.
 */
#include "ReferenceDecoder.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// T.4 Tables 1-3 as printed, run by run.
const char* const kWhiteTerm[64] = {
    "00110101", "000111", "0111", "1000", "1011", "1100", "1110", "1111",
    "10011", "10100", "00111", "01000", "001000", "000011", "110100", "110101",
    "101010", "101011", "0100111", "0001100", "0001000", "0010111", "0000011", "0000100",
    "0101000", "0101011", "0010011", "0100100", "0011000", "00000010", "00000011", "00011010",
    "00011011", "00010010", "00010011", "00010100", "00010101", "00010110", "00010111", "00101000",
    "00101001", "00101010", "00101011", "00101100", "00101101", "00000100", "00000101", "00001010",
    "00001011", "01010010", "01010011", "01010100", "01010101", "00100100", "00100101", "01011000",
    "01011001", "01011010", "01011011", "01001010", "01001011", "00110010", "00110011", "00110100"};
// Entry i stands for a run of 64 * (i + 1) pixels, so the 27 codes cover 64 to 1728.
const char* const kWhiteMakeUp[27] = {
    "11011", "10010", "010111", "0110111", "00110110", "00110111", "01100100", "01100101",
    "01101000", "01100111", "011001100", "011001101", "011010010", "011010011", "011010100",
    "011010101", "011010110", "011010111", "011011000", "011011001", "011011010", "011011011",
    "010011000", "010011001", "010011010", "011000", "010011011"};
const char* const kBlackTerm[64] = {
    "0000110111", "010", "11", "10", "011", "0011", "0010", "00011",
    "000101", "000100", "0000100", "0000101", "0000111", "00000100", "00000111", "000011000",
    "0000010111", "0000011000", "0000001000", "00001100111", "00001101000", "00001101100",
    "00000110111", "00000101000", "00000010111", "00000011000", "000011001010", "000011001011",
    "000011001100", "000011001101", "000001101000", "000001101001", "000001101010",
    "000001101011", "000011010010", "000011010011", "000011010100", "000011010101",
    "000011010110", "000011010111", "000001101100", "000001101101", "000011011010",
    "000011011011", "000001010100", "000001010101", "000001010110", "000001010111",
    "000001100100", "000001100101", "000001010010", "000001010011", "000000100100",
    "000000110111", "000000111000", "000000100111", "000000101000", "000001011000",
    "000001011001", "000000101011", "000000101100", "000001011010", "000001100110",
    "000001100111"};
const char* const kBlackMakeUp[27] = {
    "0000001111", "000011001000", "000011001001", "000001011011", "000000110011",
    "000000110100", "000000110101", "0000001101100", "0000001101101", "0000001001010",
    "0000001001011", "0000001001100", "0000001001101", "0000001110010", "0000001110011",
    "0000001110100", "0000001110101", "0000001110110", "0000001110111", "0000001010010",
    "0000001010011", "0000001010100", "0000001010101", "0000001011010", "0000001011011",
    "0000001100100", "0000001100101"};
// Make-up codes for 1792 to 2560 in steps of 64, entered in the sets of both colours.
const char* const kExtended[13] = {
    "00000001000", "00000001100", "00000001101", "000000010010", "000000010011",
    "000000010100", "000000010101", "000000010110", "000000010111", "000000011100",
    "000000011101", "000000011110", "000000011111"};

// The codes of one colour, with their proper prefixes kept apart so that a reader can tell an
// unfinished code from a string that can never become one. Adding "0111" puts "0", "01" and "011"
// in prefixes and the whole code in runs.
struct CodeSet {
    std::map<std::string, int> runs;
    std::set<std::string> prefixes;
    void Add(const std::string& code, int run)
    {
        runs[code] = run;
        for (size_t n = 1; n < code.size(); ++n)
            prefixes.insert(code.substr(0, n));
    }
};

// Builds both colours' sets on the first call and returns references to them afterwards; colour is
// 0 for white and 1 for black.
const CodeSet& Codes(int colour)
{
    static CodeSet sets[2];
    static bool built = false;
    if (!built) {
        for (int c = 0; c < 2; ++c) {
            for (int r = 0; r < 64; ++r)
                sets[c].Add(c ? kBlackTerm[r] : kWhiteTerm[r], r);
            for (int i = 0; i < 27; ++i)
                sets[c].Add(c ? kBlackMakeUp[i] : kWhiteMakeUp[i], 64 * (i + 1));
            for (int i = 0; i < 13; ++i)
                sets[c].Add(kExtended[i], 1792 + 64 * i);
        }
        built = true;
    }
    return sets[colour];
}

// Sums are held within this bound so that a long chain of make-up codes cannot overflow an int.
// Callers widen to long long before adding.
const int kLimit = 1 << 24;
int Sat(long long v)
{
    return v > kLimit ? kLimit : v < -kLimit ? -kLimit : int(v);
}

}  // namespace

// Scanning by position, without regard to codes, leaves m_eolEnds in ascending order, which the
// binary search in TakeEol relies on. The zero count restarts at each 1, so zeros beyond eleven
// are fill belonging to the same EOL.
ReferenceDecoder::ReferenceDecoder(const std::string& data, int width, bool twoDimensional)
    : m_data(data), m_width(width), m_capacity(width + 2), m_twoDim(twoDimensional)
{
    int zeros = 0;
    for (size_t i = 0; i < m_data.size() * 8; ++i) {
        if (BitAt(i) == 0) {
            ++zeros;
            continue;
        }
        if (zeros >= 11)
            m_eolEnds.push_back(i);
        zeros = 0;
    }
}

// The lowest bit of a byte comes first: 0x01 reads as a 1 and then seven zeros.
int ReferenceDecoder::BitAt(size_t i) const
{
    return (uint8_t(m_data[i / 8]) >> (i % 8)) & 1;
}

int ReferenceDecoder::Bit()
{
    if (m_bit >= m_data.size() * 8)
        return -1;
    return BitAt(m_bit++);
}

// Zeros already consumed by the code before still count towards the eleven, because the EOL ends
// were found over the whole data. When it returns false the position is unchanged.
bool ReferenceDecoder::TakeEol()
{
    auto next = std::lower_bound(m_eolEnds.begin(), m_eolEnds.end(), m_bit);
    if (next == m_eolEnds.end())
        return false;
    for (size_t i = m_bit; i < *next; ++i)
        if (BitAt(i))
            return false;
    m_bit = *next + 1;
    return true;
}

void ReferenceDecoder::Add(std::vector<int>& entries, int x) const
{
    // Width + 2 entries hold the fullest line: the starting 0, a second 0 when the line begins
    // black, then a change at every position from 1 to width. Further entries, such as those of
    // endless zero-length runs, are dropped.
    if (int(entries.size()) < m_capacity)
        entries.push_back(x);
}

// White from the last entry to the width: a white last run goes on, a
// black one is followed by a white run.
void ReferenceDecoder::EndDamaged(std::vector<int>& entries) const
{
    if (entries.back() >= m_width)
        return;
    // An even count means the last entry ended a white run. With width 10, {0, 4} becomes {0, 10},
    // while {0, 4, 6} becomes {0, 4, 6, 10}.
    if (entries.size() % 2 == 0)
        entries.back() = m_width;
    else
        Add(entries, m_width);
}

// Marking such a line damaged makes EndDamaged turn it into a white line, so this has to run
// first. Trailing zeros alone leave just the starting entry, which NextLine does not count as a
// line.
void ReferenceDecoder::EndOfData(std::vector<int>& entries, bool& damaged) const
{
    if (entries.size() >= 2)
        return;
    for (size_t i = m_lineStart; i < m_bit; ++i)
        damaged = damaged || BitAt(i) == 1;
}

// The bits of one code, as a string; eight to ten zeros and a 1, or a
// string no code starts with, is invalid and dropped.
int ReferenceDecoder::Run(int colour, bool& damaged)
{
    const CodeSet& codes = Codes(colour);
    int sum = 0;
    bool makeUp = false;
    std::string code;
    for (;;) {
        if (code.empty() && TakeEol()) {
            // A make-up code still waiting for its terminating code is lost here, and its length
            // is not returned.
            damaged |= makeUp;
            return kEol;
        }
        int bit = Bit();
        if (bit < 0) {
            damaged |= makeUp || code.find('1') != std::string::npos;
            return kEnd;
        }
        code += char('0' + bit);
        if (code.size() >= 9 && code.back() == '1' &&
            code.find('1') == code.size() - 1) {
            code.clear();   // 8, 9 or 10 zeros and a 1
            damaged = true;
            continue;
        }
        auto found = codes.runs.find(code);
        if (found != codes.runs.end()) {
            // Make-up codes add up until a terminating code below 64 closes the run: white 11011
            // then 00010101 gives 64 + 36 = 100.
            sum = Sat((long long)sum + found->second);
            code.clear();
            if (found->second < 64)
                return sum;
            makeUp = true;
            continue;
        }
        // A string of zeros alone is kept even when no code starts with it, so zero padding at the
        // end of the data is not taken for damage. Dropping a string keeps the sum and the colour.
        if (!codes.prefixes.count(code) && code.find('1') != std::string::npos) {
            code.clear();
            damaged = true;
        }
    }
}

// Reads runs until an EOL or the end of the data, not until the width is reached. An EOL met at
// once leaves only the starting 0, which is how NextLine recognises a bare EOL.
int ReferenceDecoder::Line1D(std::vector<int>& entries)
{
    entries.assign(1, 0);
    bool damaged = false;
    int x = 0, run;
    for (int colour = 0;; colour ^= 1) {
        run = Run(colour, damaged);
        if (run == kEnd)
            EndOfData(entries, damaged);
        if (run == kEnd || run == kEol)
            break;
        x = Sat((long long)x + run);
        if (x > m_width) {
            x = m_width;
            damaged = true;
        }
        Add(entries, x);
    }
    if (damaged)
        EndDamaged(entries);
    return run;
}

int ReferenceDecoder::Line2D(std::vector<int>& entries)
{
    // With no usable line above, the reference is an all-white line whose only change is at the
    // width.
    std::vector<int> ref = m_reference.size() >= 2 ? m_reference : std::vector<int>{0, m_width};
    int last = int(ref.size()) - 1;
    entries.assign(1, 0);
    int a0 = 0, b = 0;
    bool pass = false, damaged = false;
    // The number of changes made so far; its lowest bit is the current colour, 0 for white.
    auto c = [&] { return int(entries.size()) - 1; };
    // A change behind a0 or past the width is damage, and kept inside.
    auto clamp = [&](int x) {
        if (x < a0 || x > m_width) {
            damaged = true;
            return x < a0 ? a0 : m_width;
        }
        return x;
    };
    auto finish = [&](int result) {
        if (result == kEnd)
            EndOfData(entries, damaged);
        // A pass moves a0 without recording a change, so a line that ends right after one needs a0
        // added to keep that run. This comes before EndDamaged, which extends from the last entry.
        if (result == kEol && pass)
            Add(entries, a0);
        if (damaged)
            EndDamaged(entries);
        return result;
    };
    for (;;) {
        // Odd reference entries start black and even ones start white, so b1 needs the parity
        // opposite to c(). With reference {0, 4, 6, 10} at the start, b and c() are both 0 and b1
        // is entry 1, at 4.
        int i = ((b & 1) == (c() & 1) && b < last) ? b + 1 : b;
        int b1 = ref[i], b2 = i < last ? ref[i + 1] : b1;
        static const std::map<std::string, int> modes = {
            {"0001", 100}, {"001", 101}, {"1", 0}, {"011", 1}, {"000011", 2}, {"0000011", 3},
            {"010", -1}, {"000010", -2}, {"0000010", -3}, {"000000", 102}};
        // Tested before any mode bits are read, since the zeros of an EOL would otherwise match
        // 000000.
        if (TakeEol())
            return finish(kEol);
        std::string code;
        int mode;
        // The mode strings leave no gap, so a match comes within seven bits unless the data ends.
        for (;;) {
            int bit = Bit();
            if (bit < 0) {
                damaged |= code.find('1') != std::string::npos;
                return finish(kEnd);
            }
            code += char('0' + bit);
            auto m = modes.find(code);
            if (m != modes.end()) {
                mode = m->second;
                break;
            }
        }
        if (mode == 100) {
            a0 = clamp(b2);
            pass = true;
        } else if (mode == 101) {
            // The first run has the current colour; adding its entry flips c(), which gives the
            // second the other colour. The first counts from a0, so it also takes in any distance
            // passed before.
            for (int k = 0; k < 2; ++k) {
                int run = Run(c() & 1, damaged);
                if (run == kEnd)
                    return finish(run);
                if (run == kEol) {
                    damaged = true;
                    return finish(run);
                }
                a0 = Sat((long long)a0 + run);
                if (a0 > m_width) {
                    a0 = m_width;
                    damaged = true;
                }
                Add(entries, a0);
                pass = false;
            }
        } else if (mode == 102) {
            // After 000000 only an EOL is coded data: 1111 or 001111 is an
            // extension code (uncompressed mode, not decoded), anything
            // else invalid; both are dropped.
            std::string rest;
            for (;;) {
                // Tested before every bit, so an EOL ends the line even in the middle of a
                // suspected extension code.
                if (TakeEol())
                    return finish(kEol);
                int bit = Bit();
                if (bit < 0)
                    return finish(kEnd);
                if (bit == 1)
                    damaged = true;
                rest += char('0' + bit);
                if (rest == "1111" || rest == "001111")
                    break;
                bool possible = std::string("1111").compare(0, rest.size(), rest) == 0 ||
                                std::string("001111").compare(0, rest.size(), rest) == 0 ||
                                rest.find('1') == std::string::npos;
                if (!possible)
                    rest.clear();
            }
        } else {
            // Mode is the signed offset from b1: with b1 at 4, 011 puts the change at 5 and 010 at
            // 3.
            a0 = clamp(Sat((long long)b1 + mode));
            Add(entries, a0);
            pass = false;
        }
        // Leaves b at the first reference entry right of a0, or at the last one. It is not run
        // before the first code, so a reference line that starts black can still offer its change
        // at 0 as b1.
        while (b < last && ref[b] <= a0)
            ++b;
    }
}

bool ReferenceDecoder::NextLine(std::vector<int>& entries)
{
    // A line's own EOL counts as the first of the six, so five bare EOLs after it end the page.
    while (m_eolRun < 6) {
        int result;
        m_lineStart = m_bit + (m_twoDim && m_started ? 1 : 0);
        // Whatever precedes the first EOL has no tag bit and is read as one-dimensional; normally
        // it is empty.
        if (m_twoDim && !m_started) {
            m_started = true;
            result = Line1D(entries);   // the leading EOL
            if (entries.size() < 2) {
                m_eolRun = result == kEnd ? 6 : 1;
                continue;
            }
        } else if (m_twoDim) {
            int tag = Bit();
            if (tag < 0) {
                m_eolRun = 6;
                return false;
            }
            result = tag ? Line1D(entries) : Line2D(entries);
        } else {
            result = Line1D(entries);
        }
        if (result == kEnd) {
            // A last line without an EOL is still returned, and the full count makes the next call
            // return false.
            m_eolRun = 6;
            if (entries.size() < 2)
                return false;
        } else if (entries.size() < 2) {
            ++m_eolRun;
            continue;
        } else {
            m_eolRun = 1;
        }
        // Bare EOLs never get here, so the reference stays the last line returned.
        m_reference = entries;
        ++m_lines;
        return true;
    }
    return false;
}

std::vector<std::vector<int>> ReferenceDecoder::AllLines()
{
    std::vector<std::vector<int>> lines;
    std::vector<int> entries;
    while (NextLine(entries))
        lines.push_back(entries);
    return lines;
}
