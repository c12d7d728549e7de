/*
 * Moves bytes between a stream and the codecs through one shared buffer and keeps the run line
 * they work on. A derived class has to override IsFormatSupported, since the base refuses whatever
 * it is given, and ReadLine or WriteLine. A phase runs from BeginRead to EndRead or from
 * BeginWrite to EndWrite, with m_nBufSize set beforehand; Detach ends one that is still open.
 */
#include "DataFilter.h"

#include "Format.h"

IMPLEMENT_DYNCREATE(CDataFilter, CFilter)

CDataFilter::CDataFilter()
    : m_nReadPos(0), m_nBufCount(0), m_nBufSize(0), m_lDataStart(0), m_pBuffer(NULL),
      m_nVertFactor(1), m_nWidth(0), m_nLine(-1), m_nCount(0), m_nCapacity(0),
      m_pPos(NULL), m_pColor(NULL)
{
}

CDataFilter::~CDataFilter()
{
    FreeLine();
    FreeBuffer();
}

void CDataFilter::Reset()
{
    m_nLine = -1;
    m_nReadPos = 0;
    m_nBufCount = 0;
}

BOOL CDataFilter::IsFormatSupported(CFormat*, UINT)
{
    return FALSE;
}

BOOL CDataFilter::IsResolutionUsable(const CFormat* pFormat)
{
    CSize dpi = pFormat->GetResolution();
    if (dpi.cx <= 0 || dpi.cy <= 0)
        return FALSE;
    // Integer division: 204 x 196 gives 1 and 204 x 98 gives 2, while 100 x 200 gives 0 and is
    // refused.
    int factor = int(dpi.cx / dpi.cy);
    return factor >= 1 && factor <= 4;
}

// Untrusted descriptors (a document record, a bitmap header) are checked
// here once: a resolution that cannot be scaled or a width that cannot be
// held is refused like any other unsupported format.
BOOL CDataFilter::Attach(CFormat* pFormat, CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete)
{
    if (!IsFormatSupported(pFormat, nOpenFlags) || !IsResolutionUsable(pFormat))
        return FALSE;
    CSize size = pFormat->GetPageSize();
    if (size.cx < 1 || size.cx > kMaxWidth)
        return FALSE;
    CFilter::Attach(pFile, nOpenFlags, bAutoDelete);
    CSize dpi = pFormat->GetResolution();
    m_nVertFactor = int(dpi.cx / dpi.cy);
    m_nWidth = int(size.cx);
    m_lDataStart = LONG(pFile->GetPosition());
    Reset();
    return TRUE;
}

CFile* CDataFilter::Detach()
{
    if (m_pFile != NULL) {
        if (IsWriting())
            EndWrite();
        else
            EndRead();
    }
    return CFilter::Detach();
}

int CDataFilter::GetColorCount()
{
    return 2;
}

COLORREF CDataFilter::GetColor(int index)
{
    return index < 1 ? 0xFFFFFF : 0x000000;
}

void CDataFilter::AllocateLine(int nEntries)
{
    FreeLine();
    m_nCount = 0;
    m_nCapacity = nEntries;
    if (nEntries <= 0)
        return;
    m_pPos = new int[nEntries];
    m_pColor = new int[nEntries];
    for (int i = 0; i < nEntries; ++i) {
        m_pPos[i] = 0;
        m_pColor[i] = i & 1;
    }
}

void CDataFilter::FreeLine()
{
    delete[] m_pPos;
    delete[] m_pColor;
    m_pPos = NULL;
    m_pColor = NULL;
}

void CDataFilter::FreeBuffer()
{
    delete[] m_pBuffer;
    m_pBuffer = NULL;
}

void CDataFilter::BeginRead()
{
    EndRead();
    // The worst line changes at each pixel and begins black: four pixels need the empty white run
    // at 0, four runs and the end position, which is 4 + 2 entries.
    AllocateLine(m_nWidth + 2);
    m_nReadPos = m_nBufCount = 0;
    if (m_nBufSize > 0)
        m_pBuffer = new BYTE[m_nBufSize];
}

// Ending twice does no harm, since the counts are cleared; BeginRead relies on this. With 512
// bytes buffered and 100 used, the stream goes back by 412.
void CDataFilter::EndRead()
{
    // Leave the stream right behind the last byte the codec used.
    if (m_nReadPos < m_nBufCount)
        Seek(LONG(m_nReadPos - m_nBufCount), CFile::current);
    FreeBuffer();
    FreeLine();
    m_nReadPos = m_nBufCount = m_nCapacity = 0;
}

void CDataFilter::BeginWrite(int nEntries)
{
    EndWrite();
    AllocateLine(nEntries);
    m_nBufCount = 0;
    if (m_nBufSize > 0)
        m_pBuffer = new BYTE[m_nBufSize];
}

void CDataFilter::EndWrite()
{
    if (m_nBufCount > 0)
        FlushBuffer();
    FreeBuffer();
    FreeLine();
    m_nBufCount = m_nCapacity = 0;
}

BOOL CDataFilter::FillBuffer()
{
    if (m_pBuffer == NULL)
        return FALSE;
    m_nReadPos = 0;
    m_nBufCount = int(Read(m_pBuffer, UINT(m_nBufSize)));
    return m_nBufCount > 0;
}

void CDataFilter::FlushBuffer()
{
    int n = m_nBufCount;
    // Cleared before the write, so that a later EndWrite does not repeat a write that threw.
    m_nBufCount = 0;
    Write(m_pBuffer, UINT(n));
}

BOOL CDataFilter::IsEndOfPage()
{
    return TRUE;
}

BOOL CDataFilter::SeekLine(int n)
{
    int target = n - 1;
    if (m_nLine == target)
        return !IsEndOfPage();
    if (target < m_nLine) {
        // Reset drops the buffered bytes along with the line number; otherwise GetByte would go on
        // with bytes from the old place.
        Reset();
        Seek(m_lDataStart, CFile::begin);
    }
    while (m_nLine < target)
        if (!ReadLine())
            return FALSE;
    return TRUE;
}

BOOL CDataFilter::ReadLine()
{
    return FALSE;
}

BOOL CDataFilter::WriteLine()
{
    return FALSE;
}

int CDataFilter::GetLineCount()
{
    return 0;
}
