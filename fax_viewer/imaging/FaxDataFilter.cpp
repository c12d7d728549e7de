#include "FaxDataFilter.h"

#include "Fax1DFormat.h"
#include "T4Codes.h"

#include <climits>

IMPLEMENT_DYNCREATE(CFaxDataFilter, CDataFilter)

CFaxDataFilter::CFaxDataFilter()
    : m_nCurByte(0), m_nBitsLeft(0), m_pending(0), m_nPendingBits(0), m_nTrailerBits(1),
      m_nEolRun(0), m_nLastCode(-1)
{
    m_nBufSize = 4096;
    m_pLookup[T4::kWhite] = T4::LookupTable(T4::kWhite);
    m_pLookup[T4::kBlack] = T4::LookupTable(T4::kBlack);
    m_pModes = T4::ModeTable();
}

// --- bit window -----------------------------------------------------------

void CFaxDataFilter::TakeBytes(BitWindow& bits)
{
    while (bits.count <= 55 && m_nReadPos < m_nBufCount) {
        bits.acc |= uint64_t(m_pBuffer[m_nReadPos++]) << bits.count;
        bits.count += 8;
    }
}

// When the buffer is used up, the whole bytes still in the window go back
// to its front and one Read fills the rest, so they can be handed back
// later.
CFaxDataFilter::BitWindow CFaxDataFilter::EnsureFromTail(BitWindow bits, int n)
{
    TakeBytes(bits);
    if (bits.count >= n || m_nReadPos < m_nBufCount || m_pBuffer == NULL)
        return bits;
    int partial = bits.count & 7;
    int whole = bits.count >> 3;
    for (int i = 0; i < whole; ++i)
        m_pBuffer[i] = BYTE(bits.acc >> (partial + 8 * i));
    bits.acc &= (uint64_t(1) << partial) - 1;
    bits.count = partial;
    UINT got = Read(m_pBuffer + whole, UINT(m_nBufSize - whole));
    m_nReadPos = 0;
    m_nBufCount = whole + int(got);
    if (m_nReadPos + 8 <= m_nBufCount)
        TakeWord(bits);
    else
        TakeBytes(bits);
    return bits;
}

// --- decoding -------------------------------------------------------------

CFaxDataFilter::BitWindow CFaxDataFilter::DecodeLine1D(BitWindow bits, DecodeResult& result)
{
    if (m_nWidth < T4::kRunCodeRuns) {
        const T4::RunCode& white = T4::RunCodeTable(T4::kWhite)[m_nWidth];
        if ((white.bits >> (white.length - 1)) & 1 && TakeWhiteLine(bits, white.bits, int(white.length))) {
            result = kLineEnded;
            return bits;
        }
    }
    int* pos = m_pPos;
    const int capacity = m_nCapacity, width = m_nWidth;
    pos[0] = 0;
    int entry = 1, x = 0, colour = T4::kWhite;
    LineState line{0, false};
    int run;
    while ((run = DecodeRun(bits, m_pLookup[colour], line)) >= 0) {
        x += run;   // both far below overflow
        if (x > width) {
            x = width;
            line.damaged = true;
        }
        if (entry < capacity)
            pos[entry++] = x;   // changes beyond the capacity are dropped
        colour ^= 1;
    }
    m_nCount = entry;
    if (line.damaged)
        EndDamagedLine();
    result = run == -2 ? kEndOfData : kLineEnded;
    if (result == kLineEnded)
        m_nLastCode = -1;
    return bits;
}

// The last entry is the line's end: a white last run is taken to the width,
// after a black one a white run is added.
void CFaxDataFilter::EndDamagedLine()
{
    int last = m_nCount - 1;
    if (m_pPos[last] >= m_nWidth)
        return;
    if (last & 1)
        m_pPos[last] = m_nWidth;
    else if (m_nCount < m_nCapacity)
        m_pPos[m_nCount++] = m_nWidth;
}

// The lines of the page, EOL runs skipped.
BOOL CFaxDataFilter::ReadLine()
{
    if (m_nEolRun >= kEndOfPageEols || m_pPos == NULL)
        return FALSE;
    BOOL got;
    CloseWindow(NextLine1D(OpenWindow(), got));
    return got;
}

CFaxDataFilter::BitWindow CFaxDataFilter::NextLine1D(BitWindow bits, BOOL& got)
{
    got = FALSE;
    for (;;) {
        DecodeResult result;
        bits = DecodeLine1D(bits, result);
        if (result == kEndOfData) {
            // Data from other writers may end right after the last line's
            // codes: that line is still a line.
            m_nEolRun = kEndOfPageEols;
            got = m_nCount >= 2;
            break;
        }
        if (m_nCount >= 2) {
            m_nEolRun = 1;
            got = TRUE;
            break;
        }
        if (++m_nEolRun >= kEndOfPageEols)
            break;
    }
    if (got)
        ++m_nLine;
    return bits;
}

BOOL CFaxDataFilter::IsEndOfPage()
{
    return m_nEolRun >= kEndOfPageEols;
}

// --- EOL scan -------------------------------------------------------------

namespace {

inline uint64_t BitsFrom(int k)
{
    return k >= 64 ? 0 : ~uint64_t(0) << k;
}

inline uint64_t BitsBelow(int k)
{
    return k >= 64 ? ~uint64_t(0) : (uint64_t(1) << k) - 1;
}

// EOL ends lie at least twelve bits apart, so that a byte holds at most one
// of them: counting the bytes that hold one counts them. Adding 0x7F to a
// byte that holds one bit sets its top bit and carries into no other byte.
inline int EndCount(uint64_t ends)
{
    const uint64_t ones = 0x0101010101010101ull;
    uint64_t marks = (ends + 0x7F * ones) >> 7 & ones;
    return int(marks * ones >> 56);
}

}  // namespace

int CFaxDataFilter::EolScan::Scan(const BYTE* p, int n, int stopLines)
{
    uint64_t chunk = 0;
    for (int i = 0; i < n; ++i)
        chunk |= uint64_t(p[i]) << (8 * i);
    return ScanBits(chunk, 8 * n, stopLines);
}

inline int CFaxDataFilter::EolScan::ScanBits(uint64_t chunk, int valid, int stopLines)
{
    uint64_t x = uint64_t(history) | chunk << 16;
    uint64_t z = ~x;
    uint64_t z2 = z & z << 1;
    uint64_t z4 = z2 & z2 << 2;
    uint64_t z8 = z4 & z4 << 4;
    uint64_t z11 = z8 & z4 << 7;   // bit i: bits i-10 .. i are zero
    uint64_t ends = x & z11 << 1 & BitsBelow(16 + valid) & BitsFrom(16);
    int linesBefore = lines;
    bool allLines = trailerBits > 1 ? ScanAllLines<true>(x >> 16, ends >> 16, valid, stopLines)
                                    : ScanAllLines<false>(x >> 16, ends >> 16, valid, stopLines);
    if (allLines) {
        if (lines != linesBefore)
            eolRun = 1;
        history = unsigned(x >> valid) & 0xFFFF;
        return -1;
    }
    int from = 16 + skip;   // line data counts from this bit on
    while (ends != 0) {
        int end = __builtin_ctzll(ends);
        ends &= ends - 1;
        if (x & BitsFrom(from) & BitsBelow(end))
            lineSeen = true;
        if (lineSeen) {
            ++lines;
            eolRun = 1;
        } else {
            ++eolRun;
        }
        lineSeen = false;
        from = end + trailerBits;
        if (lines >= stopLines || eolRun >= kEndOfPageEols)
            return end - 16;
    }
    if (x & BitsFrom(from) & BitsBelow(16 + valid))
        lineSeen = true;
    skip = from > 16 + valid ? from - (16 + valid) : 0;
    history = unsigned(x >> valid) & 0xFFFF;
    return -1;
}

// The common chunk, without a step per EOL: every EOL in it ends a line
// (some data bit lies between it and the EOL before), so the lines are the
// EOLs. Data bits are the bits that are neither an EOL's final 1 nor its
// tag bit. An addition finds which EOLs have data before them: a data bit
// carries through the bits up to the next EOL and lands on it; a carry out
// of the top is data after the last EOL. Data before the chunk enters as a
// data bit at bit 0, which carries the same. The caller keeps `history`.
// Without a tag bit no trailer goes on into the next chunk: `skip` stays 0.
template <bool kTagBit>
inline bool CFaxDataFilter::EolScan::ScanAllLines(uint64_t bits, uint64_t ends, int valid,
                                                  int stopLines)
{
    uint64_t trailer = kTagBit ? ends | ends << 1 | uint64_t(skip) : ends;   // skip is 0 or 1
    uint64_t data = (bits & ~trailer & BitsBelow(valid)) | uint64_t(lineSeen);
    uint64_t open = ~ends;
    uint64_t sum = open + data;
    if ((sum & ends) != ends)
        return false;   // an EOL with no line: the EOL run grows
    int found = EndCount(ends);
    if (lines + found >= stopLines)
        return false;   // the scan stops inside this chunk (lines < stopLines before it)
    lines += found;   // the caller sets the EOL run to 1 when lines were found
    // The tag bit of an EOL at the chunk's end is the next chunk's first bit.
    if (kTagBit)
        skip = int(ends >> (valid - 1) & 1);
    lineSeen = sum < open;   // the carry out
    return true;
}

// The EOL ends of 64 new bits, with the word before them (or the bits
// before them at its top). It needs nothing of the scan's state, so the
// next word's ends can be found while this word's lines are counted.
inline uint64_t CFaxDataFilter::EolScan::EndsInWord(uint64_t word, uint64_t before)
{
    uint64_t z = ~word;
    uint64_t z2 = z & z << 1;
    uint64_t z4 = z2 & z2 << 2;
    uint64_t z8 = z4 & z4 << 4;
    uint64_t z11 = z8 & z4 << 7;   // bit i: bits i-10 .. i are zero (none below bit 0)
    uint64_t ends = word & z11 << 1;
    // The word's first 1, at bit f < 11, also ends an EOL when the top
    // 11 - f bits of `before` are zero: when they, as a number below 2^f,
    // are below the first 1 (one range check).
    uint64_t top = before >> 53;
    uint64_t firstOne = word & (0 - word);
    bool endsEol = firstOne - (top + 1) < 0x7FF - top;   // top < firstOne < 2^11
    return ends | (firstOne & (0 - uint64_t(endsEol)));
}

// Whole words where every EOL ends a line go through ScanAllLines with the
// scan's state in registers.
template <bool kTagBit>
inline int CFaxDataFilter::EolScan::ScanWords(const BYTE* p, int i, int n, int stopLines)
{
    EolScan fast = *this;
    uint64_t before = uint64_t(history) << 48;
    for (; i + 8 <= n; i += 8) {
        uint64_t word = LoadLittleEndian64(p + i);
        if (!fast.ScanAllLines<kTagBit>(word, EndsInWord(word, before), 64, stopLines))
            break;
        before = word;
    }
    fast.history = unsigned(before >> 48);
    if (fast.lines != lines)
        fast.eolRun = 1;
    *this = fast;
    return i;
}

// A word with an EOL run or the stopping EOL is stepped through EOL by EOL.
long CFaxDataFilter::EolScan::ScanBuffer(const BYTE* p, int n, int stopLines)
{
    int i = 0;
    for (;;) {
        i = trailerBits > 1 ? ScanWords<true>(p, i, n, stopLines)
                            : ScanWords<false>(p, i, n, stopLines);
        if (i + 8 > n)
            break;
        int bit = Scan(p + i, 6, stopLines);
        if (bit >= 0)
            return 8L * i + bit;
        bit = Scan(p + i + 6, 2, stopLines);
        if (bit >= 0)
            return 8L * (i + 6) + bit;
        i += 8;
    }
    for (; i < n; i += 6) {
        int bit = Scan(p + i, n - i < 6 ? n - i : 6, stopLines);
        if (bit >= 0)
            return 8L * i + bit;
    }
    return -1;
}

void CFaxDataFilter::StartDecodingAfter(int eolByte, int eolBit)
{
    m_nCurByte = eolByte >> (eolBit + 1);
    m_nBitsLeft = 7 - eolBit;
    m_nLastCode = -1;
}

BOOL CFaxDataFilter::SeekLine(int n)
{
    int target = n - 1;
    if (m_nLine == target)
        return m_nEolRun < kEndOfPageEols;

    unsigned history;
    bool seen;
    if (target < m_nLine) {
        Reset();
        Seek(m_lDataStart, CFile::begin);
        history = 0xFFFF;
        seen = false;
    } else if (m_nEolRun >= kEndOfPageEols) {
        return FALSE;   // the page has ended: what follows its RTC is no line of it
    } else {
        // The used bits of the current byte read as ones: they hold the
        // final 1 of the last EOL, and no zeros before it may count.
        int used = 8 - m_nBitsLeft;
        int current = ((m_nCurByte << used) | ((1 << used) - 1)) & 0xFF;
        history = unsigned(current) * 256 + 0xFF;
        seen = m_nLastCode != -1 || (m_nCurByte >> (m_nTrailerBits - 1)) != 0;
    }
    EolScan scan(history, seen, m_nEolRun, m_nTrailerBits);
    int startLine = m_nLine;
    if (startLine >= target) {
        m_nLastCode = -1;
        return m_nEolRun < kEndOfPageEols;
    }
    if (m_pBuffer == NULL)
        return FALSE;   // scanning needs a read phase
    for (;;) {
        if (m_nReadPos >= m_nBufCount && !FillBuffer()) {
            // Lines are counted at their EOL, and a last line the data ends
            // in without one counts too: the page ends before line n.
            m_nLine = startLine + scan.lines + (scan.lineSeen ? 1 : 0);
            m_nCurByte = m_nBitsLeft = 0;
            m_nEolRun = kEndOfPageEols;
            m_nLastCode = -1;
            return FALSE;
        }
        long bit = scan.ScanBuffer(m_pBuffer + m_nReadPos, m_nBufCount - m_nReadPos,
                                   target - startLine);
        if (bit >= 0) {
            // Decoding goes on right after the EOL's final 1.
            int eolByte = m_nReadPos + int(bit / 8);
            m_nReadPos = eolByte + 1;
            StartDecodingAfter(m_pBuffer[eolByte], int(bit % 8));
            break;
        }
        m_nReadPos = m_nBufCount;
    }
    m_nLine = startLine + scan.lines;
    m_nEolRun = scan.eolRun;
    return m_nEolRun < kEndOfPageEols;
}

int CFaxDataFilter::GetLineCount()
{
    DWORD saved = GetPosition();
    Seek(m_lDataStart, CFile::begin);
    EolScan scan(0xFFFF, false, 0, m_nTrailerBits);
    BYTE* buffer = new BYTE[m_nBufSize];
    try {
        for (;;) {
            UINT got = Read(buffer, UINT(m_nBufSize));
            if (got == 0) {
                if (scan.lineSeen)
                    ++scan.lines;   // a last line with no EOL after it
                break;
            }
            if (scan.ScanBuffer(buffer, int(got), INT_MAX) >= 0)
                break;   // the RTC
        }
    } catch (CException*) {
        delete[] buffer;
        throw;
    }
    delete[] buffer;
    Seek(LONG(saved), CFile::begin);
    return scan.lines;
}

// --- writing --------------------------------------------------------------

void CFaxDataFilter::PutBits(uint32_t bits, int count)
{
    m_pending |= uint64_t(bits) << m_nPendingBits;
    m_nPendingBits += count;
    while (m_nPendingBits >= 8) {
        PutByte(BYTE(m_pending));
        m_pending >>= 8;
        m_nPendingBits -= 8;
    }
}

void CFaxDataFilter::WriteCode(int colour, int run)
{
    BitSink sink = OpenSink();
    if (colour < 0)
        sink.PutEol();
    else
        sink.PutRun(T4::RunCodeTable(colour), run);
    CloseSink(sink);
}

void CFaxDataFilter::CloseSink(const BitSink& sink)
{
    m_pending = sink.acc;
    m_nPendingBits = sink.count;
    while (m_nPendingBits >= 8) {
        PutByte(BYTE(m_pending));
        m_pending >>= 8;
        m_nPendingBits -= 8;
    }
}

void CFaxDataFilter::WriteEols(int n)
{
    for (int i = 0; i < n; ++i)
        WriteCode(-1, 0);
}

void CFaxDataFilter::FlushBits()
{
    if (m_nPendingBits > 0) {
        PutByte(BYTE(m_pending));
        m_pending = 0;
        m_nPendingBits = 0;
    }
}

int CFaxDataFilter::CodedEntryCount() const
{
    for (int i = 1; i < m_nCount; ++i)
        if (m_pPos[i] < m_pPos[i - 1])
            return i;
    return m_nCount;
}

// Codes the entries up to `count` or the first that goes backwards.
void CFaxDataFilter::WriteLine1D(BitSink& sink, int count)
{
    const T4::RunCode* tables[2] = {T4::RunCodeTable(0), T4::RunCodeTable(1)};
    const int* pos = m_pPos;
    const int* colour = m_pColor;
    for (int i = 0; i + 1 < count && pos[i + 1] >= pos[i]; ++i)
        sink.PutRun(tables[colour[i] & 1], pos[i + 1] - pos[i]);
    sink.PutEol();
}

BOOL CFaxDataFilter::WriteLine()
{
    if (m_nCount < 2 || m_pPos == NULL)
        return FALSE;
    BitSink sink = OpenSink();
    WriteLine1D(sink, m_nCount);
    CloseSink(sink);
    ++m_nLine;
    return TRUE;
}

// --- attach and detach ----------------------------------------------------

void CFaxDataFilter::Reset()
{
    m_nCurByte = m_nBitsLeft = 0;
    m_pending = 0;
    m_nPendingBits = 0;
    m_nEolRun = 0;
    m_nLastCode = -1;
    CDataFilter::Reset();
}

BOOL CFaxDataFilter::IsFormatSupported(CFormat* pFormat, UINT)
{
    return pFormat->GetRuntimeClass() == RUNTIME_CLASS(CFax1DFormat) &&
           pFormat->GetNumColors() == 2;
}

BOOL CFaxDataFilter::Attach(CFormat* pFormat, CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete)
{
    if (!CDataFilter::Attach(pFormat, pFile, nOpenFlags, bAutoDelete))
        return FALSE;
    if (IsWriting()) {
        BeginWrite(0);
        WriteCode(-1, 0);   // the page's leading EOL
        EndWrite();
    }
    return TRUE;
}

CFile* CFaxDataFilter::Detach()
{
    if (m_pFile != NULL && IsWriting()) {
        BeginWrite(0);
        WriteEols(kTrailingEols);   // with the last line's EOL: the RTC
        FlushBits();
        EndWrite();
    }
    return CDataFilter::Detach();
}
