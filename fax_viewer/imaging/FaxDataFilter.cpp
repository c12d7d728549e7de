#include "FaxDataFilter.h"

#include "Fax1DFormat.h"
#include "T4Codes.h"

IMPLEMENT_DYNCREATE(CFaxDataFilter, CDataFilter)

CFaxDataFilter::CFaxDataFilter()
    : m_nCurByte(0), m_nBitsLeft(0), m_pending(0), m_nPendingBits(0), m_nTrailerBits(1),
      m_nEolRun(0), m_nLastCode(-1)
{
    m_nBufSize = 4096;
}

// --- bit reader -----------------------------------------------------------

CFaxDataFilter::BitReader::BitReader(CFaxDataFilter& filter)
    : m_filter(filter), m_acc(uint64_t(filter.m_nCurByte)), m_nBits(filter.m_nBitsLeft),
      m_pBuffer(filter.m_pBuffer), m_nPos(filter.m_nReadPos), m_nCount(filter.m_nBufCount)
{
}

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

bool CFaxDataFilter::BitReader::SkipZerosThroughOne()
{
    for (;;) {
        if (!Ensure(1))
            return false;
        if (m_acc == 0) {
            Skip(m_nBits);
            continue;
        }
        int zeros = __builtin_ctzll(m_acc);
        Skip(zeros + 1);
        return true;
    }
}

void CFaxDataFilter::BitReader::Sync()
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

// --- decoding -------------------------------------------------------------

int CFaxDataFilter::DecodeRun(BitReader& bits, int colour)
{
    const T4::Entry* table = T4::LookupTable(colour);
    int sum = 0;
    for (;;) {
        if (!bits.Ensure(T4::kLookupBits) && bits.Available() == 0)
            return -2;
        const T4::Entry& e = table[bits.Peek() & ((1u << T4::kLookupBits) - 1)];
        if (e.length > bits.Available())
            return -2;   // the data ends inside a code
        bits.Skip(e.length);
        switch (e.kind) {
        case T4::kTerminating:
            return SaturatedAdd(sum, e.run);
        case T4::kMakeUp:
            sum = SaturatedAdd(sum, e.run);
            break;
        case T4::kInvalid:
            break;   // dropped: go on at the root of the same colour
        case T4::kEol:
            return -1;
        default:   // T4::kZeros
            return bits.SkipZerosThroughOne() ? -1 : -2;
        }
    }
}

CFaxDataFilter::DecodeResult CFaxDataFilter::DecodeLine1D(BitReader& bits)
{
    m_pPos[0] = 0;
    int entry = 1, x = 0, colour = T4::kWhite;
    for (;;) {
        int run = DecodeRun(bits, colour);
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

int CFaxDataFilter::EolScan::Feed(int b)
{
    int found = 0;
    int lowest = b & -b;
    if (lowest != 0 && (window >> 5) < unsigned(lowest)) {
        // At least eleven zeros precede this bit: an EOL ends here.
        if (lineSeen) {
            ++lines;
            eolRun = 1;
        } else {
            ++eolRun;
        }
        lineSeen = false;
        dataMask = ~((lowest << trailerBits) - 1);
        found = lowest;
    }
    window = (window >> 8) + unsigned(b) * 256;
    if (b & dataMask)
        lineSeen = true;
    dataMask >>= 8;   // arithmetic: the following bytes count in full
    return found;
}

void CFaxDataFilter::StartDecodingAfter(int eolByte, int eolBit)
{
    int index = __builtin_ctz(unsigned(eolBit));
    m_nCurByte = eolByte >> (index + 1);
    m_nBitsLeft = 7 - index;
    m_nLastCode = -1;
}

BOOL CFaxDataFilter::SeekLine(int n)
{
    int target = n - 1;
    if (m_nLine == target)
        return m_nEolRun < kEndOfPageEols;
    if (m_pBuffer == NULL)
        return FALSE;

    EolScan scan;
    scan.dataMask = -1;
    scan.lines = 0;
    scan.trailerBits = m_nTrailerBits;
    if (target < m_nLine) {
        Reset();
        Seek(m_lDataStart, CFile::begin);
        scan.window = 0xFFFF;
        scan.lineSeen = false;
    } else {
        // The used bits of the current byte read as ones: they hold the
        // final 1 of the last EOL, and no zeros before it may count.
        int used = 8 - m_nBitsLeft;
        int current = ((m_nCurByte << used) | ((1 << used) - 1)) & 0xFF;
        scan.window = unsigned(current) * 256 + 0xFF;
        scan.lineSeen = m_nLastCode != -1 || (m_nCurByte >> (m_nTrailerBits - 1)) != 0;
    }
    scan.eolRun = m_nEolRun;

    int startLine = m_nLine;
    int lastEolByte = -1, lastEolBit = 0;
    while (startLine + scan.lines < target && scan.eolRun < kEndOfPageEols) {
        int b = GetByte();
        if (b < 0) {
            // Lines are counted at their EOL: the page ends before line n.
            m_nLine = startLine + scan.lines;
            m_nCurByte = m_nBitsLeft = 0;
            m_nEolRun = kEndOfPageEols;
            m_nLastCode = -1;
            return FALSE;
        }
        if (int bit = scan.Feed(b)) {
            lastEolByte = b;
            lastEolBit = bit;
        }
    }
    m_nLine = startLine + scan.lines;
    m_nEolRun = scan.eolRun;
    if (lastEolByte >= 0)
        StartDecodingAfter(lastEolByte, lastEolBit);
    m_nLastCode = -1;
    return m_nEolRun < kEndOfPageEols;
}

int CFaxDataFilter::GetLineCount()
{
    DWORD saved = GetPosition();
    Seek(m_lDataStart, CFile::begin);
    EolScan scan = {0xFFFF, -1, false, 0, 0, m_nTrailerBits};
    BYTE* buffer = new BYTE[m_nBufSize];
    try {
        while (scan.eolRun < kEndOfPageEols) {
            UINT got = Read(buffer, UINT(m_nBufSize));
            if (got == 0) {
                if (scan.lineSeen)
                    ++scan.lines;   // a last line with no EOL after it
                break;
            }
            for (UINT i = 0; i < got && scan.eolRun < kEndOfPageEols; ++i)
                scan.Feed(buffer[i]);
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
