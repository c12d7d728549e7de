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

// --- bit reader -----------------------------------------------------------

// The buffer is used up: the whole bytes still in the window go back to its
// front, and one Read fills the rest, so they can be handed back later.
void CFaxDataFilter::BitReader::Refill()
{
    if (m_pBuffer == NULL)
        return;
    int partial = m_nBits & 7;
    int whole = m_nBits >> 3;
    for (int i = 0; i < whole; ++i)
        m_pBuffer[i] = BYTE(m_acc >> (partial + 8 * i));
    m_acc &= (uint64_t(1) << partial) - 1;
    m_nBits = partial;
    UINT got = m_filter.Read(m_pBuffer + whole, UINT(m_filter.m_nBufSize - whole));
    m_nPos = 0;
    m_nCount = whole + int(got);
    Load();
}

// --- decoding -------------------------------------------------------------

int CFaxDataFilter::DecodeRun(BitReader& bits, const T4::Entry* table)
{
    const uint32_t lookupMask = (1u << T4::kLookupBits) - 1;
    uint64_t acc = bits.m_acc;
    int available = bits.m_nBits;
    int sum = 0;
    for (;;) {
        if (available < T4::kLookupBits) {
            bits.m_acc = acc;
            bits.m_nBits = available;
            bits.Ensure(T4::kLookupBits);
            acc = bits.m_acc;
            available = bits.m_nBits;
        }
        const T4::Entry e = table[uint32_t(acc) & lookupMask];
        if (e.length > available) {
            bits.m_acc = acc;   // the data ends inside a code
            bits.m_nBits = available;
            return -2;
        }
        acc >>= e.length;
        available -= e.length;
        if (e.kind == T4::kTerminating) {
            bits.m_acc = acc;
            bits.m_nBits = available;
            return SaturatedAdd(sum, e.run);
        }
        if (e.kind == T4::kMakeUp) {
            sum = SaturatedAdd(sum, e.run);
        } else if (e.kind != T4::kInvalid) {   // invalid codes are dropped
            bits.m_acc = acc;
            bits.m_nBits = available;
            if (e.kind == T4::kEol)
                return -1;
            return bits.SkipZerosThroughOne() ? -1 : -2;   // T4::kZeros
        }
    }
}

CFaxDataFilter::DecodeResult CFaxDataFilter::DecodeLine1D(BitReader& bits)
{
    const T4::Entry* const* tables = m_pLookup;
    m_pPos[0] = 0;
    int entry = 1, x = 0, colour = T4::kWhite;
    for (;;) {
        int run = DecodeRun(bits, tables[colour]);
        if (run < 0) {
            m_nCount = entry;
            if (run == -2)
                return kEndOfData;
            m_nLastCode = -1;
            return kLineEnded;
        }
        x = SaturatedAdd(x, run);
        if (entry < m_nCapacity)
            m_pPos[entry++] = x;   // changes beyond the capacity are dropped
        colour ^= 1;
    }
}

BOOL CFaxDataFilter::ReadLine()
{
    if (m_nEolRun >= kEndOfPageEols || m_pPos == NULL)
        return FALSE;
    BitReader bits(*this);
    for (;;) {
        if (DecodeLine1D(bits) == kEndOfData) {
            // Data from other writers may end right after the last line's
            // codes: that line is still a line.
            m_nEolRun = kEndOfPageEols;
            if (m_nCount < 2)
                return FALSE;
            ++m_nLine;
            return TRUE;
        }
        if (m_nCount >= 2)
            break;
        if (++m_nEolRun >= kEndOfPageEols)
            return FALSE;
    }
    m_nEolRun = 1;
    ++m_nLine;
    return TRUE;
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
    uint64_t z11 = z8 & z2 << 8 & z << 10;   // bit i: bits i-10 .. i are zero
    uint64_t ends = x & z11 << 1 & BitsBelow(16 + valid) & BitsFrom(16);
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

long CFaxDataFilter::EolScan::ScanBuffer(const BYTE* p, int n, int stopLines)
{
    int i = 0;
    for (; i + 8 <= n; i += 6) {
        int bit = ScanBits(LoadLittleEndian64(p + i) & BitsBelow(48), 48, stopLines);
        if (bit >= 0)
            return 8L * i + bit;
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
            // Lines are counted at their EOL: the page ends before line n.
            m_nLine = startLine + scan.lines;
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
    if (colour < 0) {
        int fill = (8 - m_nPendingBits % 8) % 8;
        PutBits(1u << (15 + fill), 16 + fill);
        return;
    }
    const T4::Code* table = T4::EncodeTable(colour & 1);
    if (run < 0)
        run = 0;
    // Runs longer than the table's make-up codes take the extended make-up
    // codes of T.4, 2560 as often as needed.
    while (run >= T4::kLongestMakeUp + 64) {
        const T4::Code& c = T4::ExtendedMakeUp(T4::kLongestMakeUp);
        PutBits(c.bits, c.length);
        run -= T4::kLongestMakeUp;
    }
    if (run >= 64) {
        int makeUp = run / 64 * 64;
        const T4::Code& c = makeUp <= 1728 ? table[63 + makeUp / 64] : T4::ExtendedMakeUp(makeUp);
        PutBits(c.bits, c.length);
    }
    const T4::Code& term = table[run % 64];
    PutBits(term.bits, term.length);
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

int CFaxDataFilter::WriteLine1D(int count)
{
    for (int i = 0; i + 1 < count; ++i)
        WriteCode(m_pColor[i] & 1, m_pPos[i + 1] - m_pPos[i]);
    WriteCode(-1, 0);
    return count;
}

BOOL CFaxDataFilter::WriteLine()
{
    if (m_nCount < 2 || m_pPos == NULL)
        return FALSE;
    WriteLine1D(CodedEntryCount());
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
