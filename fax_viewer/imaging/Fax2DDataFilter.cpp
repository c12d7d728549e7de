#include "Fax2DDataFilter.h"

#include "Fax2DFormat.h"
#include "T4Codes.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CFax2DDataFilter, CFaxDataFilter)

namespace {

// b1 and b2 as T.4 defines them: b1 is the first changing element of the
// reference line right of a0 with the colour opposite to a0's, b2 the next
// one. `b` moves forwards only, after each mode.
struct ReferenceCursor {
    const int* ref;
    int last;   // index of the reference line's end entry
    int b = 0;

    void Advance(int a0)
    {
        while (b < last && ref[b] <= a0)
            ++b;
    }
    // Index of b1 when a0 has the colour of entry c.
    int IndexOfB1(int c) const { return ((b & 1) == (c & 1) && b < last) ? b + 1 : b; }
    int B1(int c) const { return ref[IndexOfB1(c)]; }
    int B2(int c) const
    {
        int i = IndexOfB1(c);
        return i < last ? ref[i + 1] : ref[i];
    }
};

}  // namespace

CFax2DDataFilter::CFax2DDataFilter()
    : m_nK(4), m_nRefCount(0), m_pRefLine(NULL), m_hReference(NULL), m_nRefCapacity(0)
{
    m_nTrailerBits = 2;   // the EOL's final 1 and the tag bit
}

CFax2DDataFilter::~CFax2DDataFilter()
{
    FreeReference();
}

BOOL CFax2DDataFilter::IsFormatSupported(CFormat* pFormat, UINT)
{
    return pFormat->GetRuntimeClass() == RUNTIME_CLASS(CFax2DFormat) &&
           pFormat->GetNumColors() == 2;
}

BOOL CFax2DDataFilter::Attach(CFormat* pFormat, CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete)
{
    if (!CFaxDataFilter::Attach(pFormat, pFile, nOpenFlags, bAutoDelete))
        return FALSE;
    m_nK = 4 / m_nVertFactor;   // the factor is 1..4, checked at attach
    return TRUE;
}

CFile* CFax2DDataFilter::Detach()
{
    FreeReference();
    m_nK = 4;
    m_nRefCount = 0;
    return CFaxDataFilter::Detach();
}

// --- the reference block --------------------------------------------------

void CFax2DDataFilter::FreeReference()
{
    if (m_hReference != NULL) {
        if (m_pRefLine != NULL)
            GlobalUnlock(m_hReference);
        GlobalFree(m_hReference);
    }
    m_hReference = NULL;
    m_pRefLine = NULL;
    m_nRefCapacity = 0;
}

BOOL CFax2DDataFilter::LockReference()
{
    if (m_hReference != NULL && m_pRefLine == NULL) {
        m_pRefLine = static_cast<int*>(GlobalLock(m_hReference));
        if (m_pRefLine == NULL) {
            FreeReference();
            return FALSE;   // discarded
        }
    }
    if (m_hReference == NULL || m_nRefCapacity < m_nCapacity) {
        // A larger line than before: a bigger block, the reference kept.
        int capacity = m_nCapacity > 0 ? m_nCapacity : 2;
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, SIZE_T(capacity) * sizeof(int));
        int* line = h != NULL ? static_cast<int*>(GlobalLock(h)) : NULL;
        if (line == NULL) {
            if (h != NULL)
                GlobalFree(h);
            AfxThrowMemoryException();
        }
        int keep = m_hReference != NULL ? m_nRefCount : 0;
        if (keep > capacity)
            keep = capacity;
        if (keep > 0)
            memcpy(line, m_pRefLine, size_t(keep) * sizeof(int));
        FreeReference();
        m_hReference = h;
        m_pRefLine = line;
        m_nRefCapacity = capacity;
        m_nRefCount = keep;
    }
    return TRUE;
}

void CFax2DDataFilter::SaveReference(int count)
{
    if (m_pRefLine == NULL)
        return;
    if (count > m_nRefCapacity)
        count = m_nRefCapacity;
    m_nRefCount = count;
    for (int i = 0; i < count; ++i)   // mostly a few entries: no call
        m_pRefLine[i] = m_pPos[i];
}

// A line coded against no reference yet reads as if the line above were
// white.
const int* CFax2DDataFilter::ReferenceLine(int& count)
{
    if (m_pRefLine != NULL && m_nRefCount >= 2) {
        count = m_nRefCount;
        return m_pRefLine;
    }
    m_whiteLine[0] = 0;
    m_whiteLine[1] = m_nWidth;
    count = 2;
    return m_whiteLine;
}

void CFax2DDataFilter::BeginRead()
{
    CFaxDataFilter::BeginRead();
    if (!LockReference()) {
        // The system took the reference line: decode again from the top.
        Reset();
        Seek(m_lDataStart, CFile::begin);
        m_nRefCount = 0;
        LockReference();
    }
}

void CFax2DDataFilter::EndRead()
{
    if (m_hReference != NULL && m_pRefLine != NULL) {
        GlobalUnlock(m_hReference);
        m_pRefLine = NULL;
    }
    CFaxDataFilter::EndRead();
}

void CFax2DDataFilter::BeginWrite(int nEntries)
{
    CFaxDataFilter::BeginWrite(nEntries);
    if (m_nCapacity > 0 && !LockReference()) {
        m_nRefCount = 0;   // cannot happen while locked; start afresh
        LockReference();
    }
}

void CFax2DDataFilter::EndWrite()
{
    CFaxDataFilter::EndWrite();
}

// Going back decodes again from the top, where the first line is coded
// against a white line, not against the last line read.
BOOL CFax2DDataFilter::SeekLine(int n)
{
    if (n - 1 < m_nLine)
        m_nRefCount = 0;
    return CDataFilter::SeekLine(n);
}

// --- reading --------------------------------------------------------------

int CFax2DDataFilter::ReadBit()
{
    BitWindow bits = OpenWindow();
    if (!Ensure(bits, 1)) {
        CloseWindow(bits);
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    int bit = int(bits.Peek() & 1);
    bits.Skip(1);
    CloseWindow(bits);
    return bit;
}

namespace {

// A vertical mode's a1 or a pass's b2, kept from going back past a0 or out
// of the line (only damaged data does either).
inline int ClampedChange(int x, int a0, int width, bool& damaged)
{
    if (x < a0 || x > width) {
        damaged = true;
        return x < a0 ? a0 : width;
    }
    return x;
}

}  // namespace

CFaxDataFilter::BitWindow CFax2DDataFilter::DecodeLine2D(BitWindow bits, DecodeResult& result,
                                                         int zeros)
{
    int refCount;
    ReferenceCursor cursor{ReferenceLine(refCount), 0};
    // A white line under a white one: a single V0 (a 1) and the EOL.
    if (refCount == 2 && cursor.ref[1] == m_nWidth && TakeWhiteLine(bits, 1, 1)) {
        result = kLineEnded;
        return bits;
    }
    cursor.last = refCount - 1;
    const T4::ModeEntry* modes = m_pModes;
    int* pos = m_pPos;
    const int room = m_nCapacity - 1, width = m_nWidth;
    int a0 = 0, c = 0;
    bool passPending = false, coded = false;
    LineState line{zeros, false};
    pos[0] = 0;
    for (;;) {
        if (!Ensure(bits, T4::kModeBits) && bits.count == 0)
            goto endOfData;
        if (AtEol(bits, line.zeros)) {
            if (!SkipZerosThroughOne(bits))
                goto endOfData;
            goto endOfLine;
        }
        const T4::ModeEntry& m = modes[bits.Peek() & ((1u << T4::kModeBits) - 1)];
        if (m.length > bits.count) {
            line.damaged |= bits.acc != 0;   // a code cut off by the end
            goto endOfData;
        }
        bits.Skip(m.length);
        coded |= m.mode != T4::kModePrefix;   // every other mode code holds a 1
        if (T4::IsVertical(m.mode)) {   // the common case
            line.zeros = m.zeros;
            int a1 = ClampedChange(cursor.B1(c) + T4::VerticalOffset(m.mode), a0, width,
                                   line.damaged);
            a0 = a1;
            if (c < room)
                pos[++c] = a1;
            passPending = false;
            cursor.Advance(a0);
            continue;
        }
        switch (m.mode) {
        case T4::kModePass:
            line.zeros = m.zeros;
            a0 = ClampedChange(cursor.B2(c), a0, width, line.damaged);
            passPending = true;
            break;
        case T4::kModeHorizontal:
            line.zeros = m.zeros;
            for (int k = 0; k < 2; ++k) {
                int run = DecodeRun(bits, m_pLookup[c & 1], line);
                if (run == -2)
                    goto endOfData;
                if (run == -1) {
                    line.damaged = true;   // the EOL came before both runs
                    goto endOfLine;
                }
                a0 += run;   // both far below overflow
                if (a0 > width) {
                    a0 = width;
                    line.damaged = true;
                }
                if (c < room)
                    pos[++c] = a0;
                passPending = false;
            }
            break;
        case T4::kModePrefix: {
            line.zeros += m.length;   // the prefix is all zeros
            PrefixOutcome outcome;
            bits = DecodeAfterPrefix(bits, outcome, line);
            if (outcome == kPrefixEndOfData)
                goto endOfData;
            if (outcome == kPrefixEndOfLine)
                goto endOfLine;
            break;   // an extension (uncompressed mode is not supported): dropped
        }
        }
        cursor.Advance(a0);
    }
endOfData:
    // A line cut off after its first mode code is still a line.
    line.damaged |= coded && c == 0;
    m_nCount = c + 1;
    if (line.damaged)
        EndDamagedLine();
    result = kEndOfData;
    return bits;
endOfLine:
    if (passPending && c < room)
        pos[++c] = a0;
    m_nCount = c + 1;
    if (line.damaged)
        EndDamagedLine();
    m_nLastCode = -1;
    result = kLineEnded;
    return bits;
}

// After the prefix 000000, when it is no EOL: an extension code, or an
// invalid code, whose bits are dropped, and the table is walked again. An
// EOL can still come, wherever eleven zeros end; any 1 before it means the
// line is damaged (uncompressed mode included, which is not supported).
CFaxDataFilter::BitWindow CFax2DDataFilter::DecodeAfterPrefix(BitWindow bits,
                                                              PrefixOutcome& outcome,
                                                              LineState& line)
{
    int cell = 0;
    for (;;) {
        if (!Ensure(bits, 1)) {
            outcome = kPrefixEndOfData;
            return bits;
        }
        int bit = int(bits.Peek() & 1);
        bits.Skip(1);
        if (bit == 0 && ++line.zeros >= T4::kEolZeros) {
            outcome = SkipZerosThroughOne(bits) ? kPrefixEndOfLine : kPrefixEndOfData;
            line.zeros = 0;
            return bits;
        }
        if (bit == 1) {
            line.zeros = 0;
            line.damaged = true;   // only an EOL is coded data here
        }
        int next = T4::kAfterPrefix[cell + bit];
        if (next >= 0) {
            cell = next;
            continue;
        }
        if (next == T4::kPrefixExtension) {
            outcome = kPrefixExtension;
            return bits;
        }
        cell = 0;   // invalid, or a 1 after too few zeros: walk the table again
    }
}

BOOL CFax2DDataFilter::ReadLine()
{
    if (m_nEolRun >= kEndOfPageEols || m_pPos == NULL)
        return FALSE;
    BitWindow bits = OpenWindow();
    BOOL got = FALSE;
    DecodeResult result;
    if (m_nLine < 0 && m_nEolRun == 0) {
        // The page's leading EOL, read as a line of one-dimensional codes.
        // Data that starts with codes instead keeps that first line.
        bits = DecodeLine1D(bits, result);
        m_nEolRun = result == kEndOfData ? kEndOfPageEols : 1;
        got = m_nCount >= 2;
    }
    while (!got && m_nEolRun < kEndOfPageEols) {
        if (!Ensure(bits, 1)) {
            m_nEolRun = kEndOfPageEols;
            break;
        }
        int tag = int(bits.Peek() & 1);
        bits.Skip(1);
        bits = tag ? DecodeLine1D(bits, result) : DecodeLine2D(bits, result, 1);
        if (result == kEndOfData) {
            // Data from other writers may end right after the last line's
            // codes: that line is still a line.
            m_nEolRun = kEndOfPageEols;
            got = m_nCount >= 2;
        } else if (m_nCount < 2) {
            ++m_nEolRun;   // an EOL with no line: the EOL run grows
        } else {
            m_nEolRun = 1;
            got = TRUE;
        }
    }
    CloseWindow(bits);
    if (got) {
        ++m_nLine;
        SaveReference(m_nCount);
    }
    return got;
}

// --- writing --------------------------------------------------------------

void CFax2DDataFilter::WriteLine2D(BitSink& sink, int count)
{
    int refCount;
    ReferenceCursor cursor{ReferenceLine(refCount), 0};
    cursor.last = refCount - 1;
    const T4::RunCode* runCodes[2] = {T4::RunCodeTable(0), T4::RunCodeTable(1)};
    const int* pos = m_pPos;
    int a0 = 0, c = 0;
    while (c < count - 1) {
        int b1 = cursor.B1(c), b2 = cursor.B2(c);
        int a1 = pos[c + 1];
        if (b2 < a1 && b2 > a0) {
            sink.Put(T4::kPassCode.bits, T4::kPassCode.length);
            a0 = b2;
        } else if (a1 - b1 >= -3 && a1 - b1 <= 3) {
            const T4::Code& v = T4::kVerticalCode[a1 - b1 + 3];
            sink.Put(v.bits, v.length);
            ++c;
            a0 = a1;
        } else {
            sink.Put(T4::kHorizontalCode.bits, T4::kHorizontalCode.length);
            int a2 = c + 2 < count ? pos[c + 2] : a1;
            sink.PutRun(runCodes[c & 1], a1 - a0);
            sink.PutRun(runCodes[(c + 1) & 1], a2 - a1);
            c += 2;
            a0 = a2;
        }
        cursor.Advance(a0);
    }
    sink.PutEol();
}

BOOL CFax2DDataFilter::WriteLine()
{
    if (m_nCount < 2 || m_pPos == NULL)
        return FALSE;
    int count = CodedEntryCount();
    int k = m_nK > 0 ? m_nK : 1;
    BitSink sink = OpenSink();
    if ((m_nLine + 1) % k == 0) {
        sink.Put(1, 1);
        CFaxDataFilter::WriteLine1D(sink, count);
    } else {
        sink.Put(0, 1);
        WriteLine2D(sink, count);
    }
    CloseSink(sink);
    ++m_nLine;
    SaveReference(count);
    return TRUE;
}
