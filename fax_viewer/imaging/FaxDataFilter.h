// The T.4 one-dimensional (Modified Huffman) line codec, and the bit-level
// machinery the two-dimensional codec shares: bit reader and writer, code
// writer, one-dimensional line decoder, EOL scan for counting and seeking.
#pragma once

#include "DataFilter.h"
#include "T4Codes.h"

#include <cstdint>
#include <cstring>

// Eight bytes of coded data as one word, the first byte lowest.
inline uint64_t LoadLittleEndian64(const BYTE* p)
{
    uint64_t word;
    memcpy(&word, p, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

class CFaxDataFilter : public CDataFilter
{
    DECLARE_DYNCREATE(CFaxDataFilter)
public:
    CFaxDataFilter();

    CFile* Detach() override;
    void Reset() override;
    BOOL IsFormatSupported(CFormat* pFormat, UINT nOpenFlags) override;
    BOOL Attach(CFormat* pFormat, CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete) override;
    BOOL IsEndOfPage() override;
    BOOL SeekLine(int n) override;
    BOOL ReadLine() override;
    BOOL WriteLine() override;
    int GetLineCount() override;

    // The code of a run of `run` pixels in colour 0 (white) or 1 (black);
    // a negative colour writes an EOL whose final 1 is bit 7 of a byte.
    void WriteCode(int colour, int run);
    // The `count` low bits of `bits`, first bit first.
    void PutBits(uint32_t bits, int count);

    enum { kEndOfPageEols = 6, kTrailingEols = 5 };

protected:
    // The coder's pending bits held in registers while a line is coded,
    // handed to the buffer 32 bits at a time; Open and Close move them from
    // and to the filter.
    struct BitSink
    {
        uint64_t acc;
        int count;
        CFaxDataFilter* filter;

        // At most 32 bits.
        void Put(uint32_t bits, int n)
        {
            acc |= uint64_t(bits) << count;
            count += n;
            if (count >= 32) {
                filter->PutWord(uint32_t(acc));
                acc >>= 32;
                count -= 32;
            }
        }
        void PutRun(const T4::RunCode* table, int run)
        {
            if (run < 0)
                run = 0;
            // Longer runs than the table's take 2560 as often as needed.
            while (run >= T4::kRunCodeRuns) {
                const T4::Code& c = T4::ExtendedMakeUp(T4::kLongestMakeUp);
                Put(c.bits, c.length);
                run -= T4::kLongestMakeUp;
            }
            Put(table[run].bits, table[run].length);
        }
        // An EOL whose final 1 is bit 7 of a byte.
        void PutEol()
        {
            int fill = (8 - count % 8) % 8;
            Put(1u << (15 + fill), 16 + fill);
        }
    };
    BitSink OpenSink() { return BitSink{m_pending, m_nPendingBits, this}; }
    void CloseSink(const BitSink& sink);
    void PutWord(uint32_t word)
    {
        if (m_nBufCount + 4 <= m_nBufSize) {
            BYTE* p = m_pBuffer + m_nBufCount;
            p[0] = BYTE(word);
            p[1] = BYTE(word >> 8);
            p[2] = BYTE(word >> 16);
            p[3] = BYTE(word >> 24);
            m_nBufCount += 4;
            return;
        }
        for (int i = 0; i < 4; ++i)
            PutByte(BYTE(word >> (8 * i)));
    }

    // Up to 63 bits of coded data, the first in bit 0: the bits of the
    // current byte not yet used and the whole bytes taken after it. Those
    // bytes are always the last ones taken from the shared buffer, so they
    // can be handed back to it at the end of a line. A plain value, so that
    // a decoder's copy of it stays in registers; the filter fills it.
    struct BitWindow
    {
        uint64_t acc;
        int count;

        uint32_t Peek() const { return uint32_t(acc); }
        void Skip(int n)
        {
            acc >>= n;
            count -= n;
        }
    };
    // The window after the bits used so far, and back: its whole bytes
    // return to the buffer.
    BitWindow OpenWindow() const;
    void CloseWindow(const BitWindow& bits);
    // TRUE when `n` (at most 56) bits are there; fewer only at the end of
    // the data. Eight bytes at a time where the buffer has them.
    bool Ensure(BitWindow& bits, int n);
    // Fills the window from the buffer: eight bytes at once, or the last
    // ones a byte at a time; then one Read when the buffer is used up.
    void TakeWord(BitWindow& bits);
    void TakeBytes(BitWindow& bits);
    BitWindow EnsureFromTail(BitWindow bits, int n);
    // Skips fill zeros up to and including the next 1; false at the end of
    // the data.
    bool SkipZerosThroughOne(BitWindow& bits);

    // The decoders take the window and give it back by value, so that it
    // passes between them in registers.
    enum DecodeResult { kLineEnded, kEndOfData };
    // One line of run codes up to its EOL; m_nCount holds the entries
    // found, also when the data ends first. Positions stay within
    // 0..m_nWidth.
    BitWindow DecodeLine1D(BitWindow bits, DecodeResult& result);
    // A white line is most of a page: when the window starts with the
    // `length` bits `code` and an EOL right after them, takes them and sets
    // the line to one white run (as the decoders would); otherwise takes
    // nothing. `code` must end with a 1.
    bool TakeWhiteLine(BitWindow& bits, uint32_t code, int length);
    // What a line decoder knows besides its entries: the zeros the bits
    // used so far end with (for finding EOLs), and whether anything in the
    // line was not what a coder writes.
    struct LineState
    {
        int zeros;
        bool damaged;
    };
    static bool AtEol(const BitWindow& bits, int zeros);
    // Decodes the runs of one colour up to a terminating code: the run, or
    // -1 for an EOL, -2 at the end of the data.
    int DecodeRun(BitWindow& bits, const T4::Entry* table, LineState& line);
    // A damaged line keeps what was decoded; the rest of it is white.
    void EndDamagedLine();
    // The next line that has runs, the EOLs before it counted.
    BitWindow NextLine1D(BitWindow bits, BOOL& got);

    // Writes the line's first `count` entries, up to the first that goes
    // backwards, and its EOL.
    void WriteLine1D(BitSink& sink, int count);
    int CodedEntryCount() const;
    void WriteEols(int n);
    void FlushBits();

    // EOL scan: counts coded lines without decoding runs. An EOL ends at a
    // 1 with at least eleven zeros before it; the scan takes a 64-bit word
    // at a time, so a line costs a few word operations, and steps EOL by
    // EOL (48 bits at a time with the 16 before them) only through words
    // with an EOL run or the EOL it stops at. A line is counted at its EOL
    // when any of its bits other than an EOL's trailer (final 1, tag bit)
    // is set.
    struct EolScan
    {
        unsigned history;   // the 16 bits before the next chunk, the latest in bit 15
        int skip;           // trailer bits of the last EOL still to come in the next chunk
        bool lineSeen;
        int eolRun;
        int lines;
        int trailerBits;    // the final 1 of an EOL, and the tag bit in two-dimensional coding

        EolScan(unsigned startHistory, bool seen, int run, int trailer)
            : history(startHistory), skip(0), lineSeen(seen), eolRun(run), lines(0),
              trailerBits(trailer) {}
        // Scans n (1 to 6) bytes. Stops at the EOL that brings `lines` to
        // stopLines or the EOL run to 6 and returns its bit index in the
        // bytes; -1 when it went through all of them.
        int Scan(const BYTE* p, int n, int stopLines);
        int ScanBits(uint64_t chunk, int valid, int stopLines);
        // Both with and without the tag bit in the trailer (trailerBits 2
        // or 1), so that one-dimensional pages pay nothing for it.
        template <bool kTagBit>
        bool ScanAllLines(uint64_t bits, uint64_t ends, int valid, int stopLines);
        // Whole words from offset i on while every EOL in them ends a line;
        // returns the offset of the first word that does not, or past them.
        template <bool kTagBit>
        int ScanWords(const BYTE* p, int i, int n, int stopLines);
        static uint64_t EndsInWord(uint64_t word, uint64_t before);
        // Scans a whole buffer the same way; returns the index of the
        // stopping EOL's bit counted from p, or -1.
        long ScanBuffer(const BYTE* p, int n, int stopLines);
    };
    void StartDecodingAfter(int eolByte, int eolBit);

public:
    // Bit state, kept between lines and between read phases.
    int m_nCurByte;      // reading: bits of the current byte not yet used, first in bit 0
    int m_nBitsLeft;     // reading: how many (0-7)
    uint64_t m_pending;  // writing: coded bits not yet stored, first in bit 0
    int m_nPendingBits;  // writing: how many
    int m_nTrailerBits;  // bits of an EOL from its final 1 on that are not line data
    int m_nEolRun;       // EOLs met since the last coded line; 6 ends the page
    int m_nLastCode;     // -1 after an EOL

protected:
    const T4::Entry* m_pLookup[2];   // the decode lookups, white and black
    const T4::ModeEntry* m_pModes;
};

// Largest position a decoder keeps: far beyond any page, far below overflow.
enum { kPositionLimit = 1 << 24 };
inline int SaturatedAdd(int a, int b)
{
    long long sum = (long long)a + b;
    if (sum > kPositionLimit)
        return kPositionLimit;
    if (sum < -kPositionLimit)
        return -kPositionLimit;
    return int(sum);
}

// The decoders' inner pieces, inline so that the window stays in registers
// in the loops that use them (the two-dimensional decoder among them).

inline CFaxDataFilter::BitWindow CFaxDataFilter::OpenWindow() const
{
    return BitWindow{uint64_t(m_nCurByte), m_nBitsLeft};
}

inline void CFaxDataFilter::CloseWindow(const BitWindow& bits)
{
    m_nReadPos -= bits.count >> 3;
    m_nBitsLeft = bits.count & 7;
    m_nCurByte = int(bits.acc & ((1u << m_nBitsLeft) - 1));
}

inline void CFaxDataFilter::TakeWord(BitWindow& bits)
{
    // At most 63 bits, so that no skip shifts by the window's width.
    uint64_t word = LoadLittleEndian64(m_pBuffer + m_nReadPos);
    int take = (63 - bits.count) >> 3;
    int count = bits.count + 8 * take;
    bits.acc = (bits.acc | word << bits.count) & ((uint64_t(1) << count) - 1);
    bits.count = count;
    m_nReadPos += take;
}

inline bool CFaxDataFilter::Ensure(BitWindow& bits, int n)
{
    if (bits.count >= n)
        return true;
    if (m_nReadPos + 8 > m_nBufCount) {
        bits = EnsureFromTail(bits, n);
        return bits.count >= n;
    }
    TakeWord(bits);
    return true;
}

inline bool CFaxDataFilter::SkipZerosThroughOne(BitWindow& bits)
{
    for (;;) {
        if (!Ensure(bits, 1))
            return false;
        if (bits.acc != 0)
            break;
        bits.count = 0;   // all zeros: fill
    }
    bits.Skip(__builtin_ctzll(bits.acc) + 1);
    return true;
}

inline bool CFaxDataFilter::TakeWhiteLine(BitWindow& bits, uint32_t code, int length)
{
    if (m_nCapacity < 2 || !Ensure(bits, 40))
        return false;
    uint64_t mask = (uint64_t(1) << length) - 1;
    uint64_t rest = bits.acc >> length;
    if ((bits.acc & mask) != code || rest == 0)
        return false;
    int zeros = __builtin_ctzll(rest);
    if (zeros < T4::kEolZeros || length + zeros + 1 > bits.count)
        return false;
    bits.Skip(length + zeros + 1);
    m_pPos[0] = 0;
    m_pPos[1] = m_nWidth;
    m_nCount = 2;
    m_nLastCode = -1;
    return true;
}

// TRUE when an EOL begins here: `zeros` zeros before the window and its
// leading zeros make eleven.
inline bool CFaxDataFilter::AtEol(const BitWindow& bits, int zeros)
{
    return zeros + __builtin_ctzll(bits.acc | uint64_t(1) << bits.count) >= T4::kEolZeros;
}

inline int CFaxDataFilter::DecodeRun(BitWindow& bits, const T4::Entry* table, LineState& line)
{
    const uint32_t lookupMask = (1u << T4::kLookupBits) - 1;
    int sum = 0;
    bool makeUp = false;
    for (;;) {
        Ensure(bits, T4::kLookupBits);
        if (AtEol(bits, line.zeros)) {
            // Whatever code was under way, the line ends at this EOL.
            line.damaged |= makeUp;
            line.zeros = 0;
            return SkipZerosThroughOne(bits) ? -1 : -2;
        }
        const T4::Entry e = table[bits.Peek() & lookupMask];
        if (e.length > bits.count) {
            line.damaged |= makeUp || bits.acc != 0;   // a code cut off by the end
            return -2;
        }
        bits.Skip(e.length);
        line.zeros = e.zeros;
        if (e.kind == T4::kTerminating)
            return SaturatedAdd(sum, e.run);
        if (e.kind == T4::kMakeUp) {
            sum = SaturatedAdd(sum, e.run);
            makeUp = true;
        } else {
            line.damaged = true;   // an invalid code, dropped
        }
    }
}
