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
    // Reads bits from the shared byte buffer through a 64-bit window. The
    // bytes in the window are always the last ones taken from the buffer,
    // so whole bytes can be handed back to it at the end of a line.
    class BitReader
    {
    public:
        explicit BitReader(CFaxDataFilter& filter);
        ~BitReader() { Sync(); }

        // TRUE when `n` bits are there; fewer only at the end of the data.
        bool Ensure(int n)
        {
            if (m_nBits >= n)
                return true;
            Load();
            if (m_nBits < n && m_nPos >= m_nCount)
                Refill();
            return m_nBits >= n;
        }
        uint32_t Peek() const { return uint32_t(m_acc); }
        int Available() const { return m_nBits; }
        void Skip(int n)
        {
            m_acc >>= n;
            m_nBits -= n;
        }
        // Skips fill zeros up to and including the next 1; false at the
        // end of the data.
        bool SkipZerosThroughOne()
        {
            for (;;) {
                if (!Ensure(1))
                    return false;
                if (m_acc == 0) {
                    m_nBits = 0;   // all zeros: fill
                    continue;
                }
                Skip(__builtin_ctzll(m_acc) + 1);
                return true;
            }
        }
        void Sync();

        // The window, open to the decoders' inner loops, which keep it in
        // registers between refills.
        uint64_t m_acc;
        int m_nBits;

    private:
        // At most 63 bits, so that no skip shifts by the window's width;
        // eight bytes at a time where the buffer has them.
        void Load()
        {
            if (m_nPos + 8 <= m_nCount) {
                uint64_t word = LoadLittleEndian64(m_pBuffer + m_nPos);
                int take = (63 - m_nBits) >> 3;
                m_acc = (m_acc | word << m_nBits) & ((uint64_t(1) << (m_nBits + 8 * take)) - 1);
                m_nPos += take;
                m_nBits += 8 * take;
                return;
            }
            while (m_nBits <= 55 && m_nPos < m_nCount) {
                m_acc |= uint64_t(m_pBuffer[m_nPos++]) << m_nBits;
                m_nBits += 8;
            }
        }

        void Refill();

        CFaxDataFilter& m_filter;
        BYTE* m_pBuffer;
        int m_nPos;
        int m_nCount;
    };
    friend class BitReader;

    enum DecodeResult { kLineEnded, kEndOfData };
    // One line of run codes up to its EOL; m_nCount holds the entries
    // found, also when the data ends first.
    DecodeResult DecodeLine1D(BitReader& bits);
    // Decodes the runs of one colour up to a terminating code: the run, or
    // -1 for an EOL, -2 at the end of the data.
    static int DecodeRun(BitReader& bits, const T4::Entry* table);

    // Writes the line's entries up to the first that goes backwards and
    // returns how many were coded.
    int WriteLine1D(int count);
    int CodedEntryCount() const;
    void WriteEols(int n);
    void FlushBits();

    // EOL scan: counts coded lines without decoding runs. An EOL ends at a
    // 1 with at least eleven zeros before it; the scan looks at 48 bits at
    // a time with the 16 bits before them, so a line costs a few word
    // operations. A line is counted at its EOL when any of its bits other
    // than an EOL's trailer (final 1, tag bit) is set.
    struct EolScan
    {
        unsigned history;   // the 16 bits before the next chunk, the latest in bit 15
        int skip;           // trailer bits of the last EOL still to come in the next chunk
        bool lineSeen;
        int eolRun;
        int lines;
        int trailerBits;

        EolScan(unsigned startHistory, bool seen, int run, int trailer)
            : history(startHistory), skip(0), lineSeen(seen), eolRun(run), lines(0),
              trailerBits(trailer) {}
        // Scans n (1 to 6) bytes. Stops at the EOL that brings `lines` to
        // stopLines or the EOL run to 6 and returns its bit index in the
        // bytes; -1 when it went through all of them.
        int Scan(const BYTE* p, int n, int stopLines);
        int ScanBits(uint64_t chunk, int valid, int stopLines);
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

inline CFaxDataFilter::BitReader::BitReader(CFaxDataFilter& filter)
    : m_acc(uint64_t(filter.m_nCurByte)), m_nBits(filter.m_nBitsLeft), m_filter(filter),
      m_pBuffer(filter.m_pBuffer), m_nPos(filter.m_nReadPos), m_nCount(filter.m_nBufCount)
{
}

inline void CFaxDataFilter::BitReader::Sync()
{
    int whole = m_nBits >> 3;
    m_nPos -= whole;
    m_nBits &= 7;
    m_acc &= (uint64_t(1) << m_nBits) - 1;
    m_filter.m_nReadPos = m_nPos;
    m_filter.m_nBufCount = m_nCount;
    m_filter.m_nCurByte = int(m_acc);
    m_filter.m_nBitsLeft = m_nBits;
}
