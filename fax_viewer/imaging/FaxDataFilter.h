// The T.4 one-dimensional (Modified Huffman) line codec, and the bit-level
// machinery the two-dimensional codec shares: bit reader and writer, code
// writer, one-dimensional line decoder, EOL scan for counting and seeking.
#pragma once

#include "DataFilter.h"

#include <cstdint>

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
        bool SkipZerosThroughOne();
        void Sync();

    private:
        void Load()
        {
            while (m_nBits <= 56 && m_nPos < m_nCount) {
                m_acc |= uint64_t(m_pBuffer[m_nPos++]) << m_nBits;
                m_nBits += 8;
            }
        }
        void Refill();

        CFaxDataFilter& m_filter;
        uint64_t m_acc;
        int m_nBits;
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
    static int DecodeRun(BitReader& bits, int colour);

    // Writes the line's entries up to the first that goes backwards and
    // returns how many were coded.
    int WriteLine1D(int count);
    int CodedEntryCount() const;
    void WriteEols(int n);
    void FlushBits();

    // EOL scan over whole bytes: counts coded lines without decoding runs.
    struct EolScan
    {
        unsigned window;
        int dataMask;
        bool lineSeen;
        int eolRun;
        int lines;
        int trailerBits;
        // Takes one byte; returns the lowest set bit of the byte when an
        // EOL ends in it, else 0.
        int Feed(int b);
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
