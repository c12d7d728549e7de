/*
 * Chooses between a byte copy and a recoding through two codecs. Transcode compares the formats;
 * if they match, CopyRaw moves the stream in blocks, otherwise TranscodeLines has a reader decode
 * each line, CopyLine fit it to the writer, and the writer encode it. Both paths poll for cancel
 * after writing, so a cancelled run leaves a partly written destination for the caller to deal
 * with.
 */
#include "PageTranscoder.h"

#include "ArchiveException.h"
#include "DataFilter.h"
#include "FilterRegistry.h"
#include "Format.h"
#include "UserException.h"

#include <vector>

BOOL CPageTranscoder::IsDarkFirst(const CFormat* pFormat)
{
    // A palette with fewer than two colours has no order to compare and counts as FALSE. Black (0)
    // followed by white (0xFFFFFF) gives TRUE, the reverse FALSE.
    if (pFormat->GetNumColors() < 2)
        return FALSE;
    return DWORD(pFormat->GetColor(1)) < DWORD(pFormat->GetColor(0)) ? FALSE : TRUE;
}

BOOL CPageTranscoder::IsRawCopy(const CFormat* pDestFormat, const CFormat* pSourceFormat)
{
    // The runtime class stands for the coding, so two formats of different classes are recoded
    // even when their sizes and palettes agree.
    return IsDarkFirst(pDestFormat) == IsDarkFirst(pSourceFormat) &&
           pDestFormat->GetResolution() == pSourceFormat->GetResolution() &&
           pDestFormat->GetPageSize() == pSourceFormat->GetPageSize() &&
           pDestFormat->GetRuntimeClass() == pSourceFormat->GetRuntimeClass();
}

void CPageTranscoder::Transcode(CFile* pDest, CFormat* pDestFormat, CFile* pSource,
                                CFormat* pSourceFormat, CTranscodeProgress* pProgress) const
{
    BOOL bInvert = IsDarkFirst(pDestFormat) != IsDarkFirst(pSourceFormat);
    if (IsRawCopy(pDestFormat, pSourceFormat))
        CopyRaw(pDest, pSource, pProgress);
    else
        TranscodeLines(pDest, pDestFormat, pSource, pSourceFormat, bInvert, pProgress);
}

void CPageTranscoder::CopyRaw(CFile* pDest, CFile* pSource, CTranscodeProgress* pProgress)
{
    std::vector<BYTE> buffer(4096);
    DWORD total = pSource->GetLength();
    for (;;) {
        UINT n = pSource->Read(buffer.data(), UINT(buffer.size()));
        if (n == 0)
            break;
        pDest->Write(buffer.data(), n);
        if (pProgress != NULL) {
            if (pProgress->CheckCancel())
                AfxThrowUserException();
            // An empty source length would divide by zero.
            if (total != 0)
                pProgress->SetPartPos(int(DWORD(pSource->GetPosition()) * DWORD(pProgress->GetPartRange()) / total));
        }
    }
}

namespace {

// Detaches and deletes the codecs on every way out.
struct CodecPair
{
    CDataFilter* pReader = NULL;
    CDataFilter* pWriter = NULL;
    void Release(bool bAbort)
    {
        // The writer goes first. Each pointer is cleared after its delete, so the destructor finds
        // nothing left after a normal release. If Detach throws with bAbort false, the pointer is
        // still set, and the destructor then detaches again, swallows the error and deletes both
        // codecs.
        for (CDataFilter** pp : {&pWriter, &pReader}) {
            if (*pp == NULL)
                continue;
            if (bAbort) {
                try {
                    (*pp)->Detach();
                } catch (CException* e) {
                    e->Delete();
                }
            } else {
                (*pp)->Detach();
            }
            delete *pp;
            *pp = NULL;
        }
    }
    // This may run while another exception is unwinding, so nothing may escape from it.
    ~CodecPair() { Release(true); }
};

// Copies the reader's line into the writer, cut at the writer's width and
// closed there; colours inverted between palettes of opposite order.
void CopyLine(const CDataFilter& reader, CDataFilter& writer, BOOL bInvert)
{
    int colors = writer.GetColorCount();
    int width = writer.m_nWidth;
    int k = 0;
    while (k < reader.m_nCount && k < writer.m_nCapacity) {
        writer.m_pPos[k] = reader.m_pPos[k];
        int color = reader.m_pColor[k];
        // With two colours, 0 becomes 1 and 1 becomes 0.
        writer.m_pColor[k] = bInvert ? colors - color - 1 : color;
        // At width 100, positions 40 and 120 become 40 and 100, and later entries are dropped.
        if (writer.m_pPos[k] >= width) {
            writer.m_pPos[k] = width;
            ++k;
            break;
        }
        ++k;
    }
    // A line that stops short is closed at the width: if its last colour equals its first and
    // there is room, an entry of the opposite colour is added there; otherwise the last entry is
    // moved there. A line without entries stays empty.
    if (k > 0 && writer.m_pPos[k - 1] < width) {
        if (k < writer.m_nCapacity && writer.m_pColor[k - 1] == writer.m_pColor[0]) {
            writer.m_pPos[k] = width;
            writer.m_pColor[k] = colors - writer.m_pColor[k - 1] - 1;
            ++k;
        } else {
            writer.m_pPos[k - 1] = width;
        }
    }
    writer.m_nCount = k;
}

} // namespace

void CPageTranscoder::TranscodeLines(CFile* pDest, CFormat* pDestFormat, CFile* pSource,
                                     CFormat* pSourceFormat, BOOL bInvert,
                                     CTranscodeProgress* pProgress) const
{
    CodecPair codecs;
    codecs.pReader = m_registry.CreateDataFilter(pSource, pSourceFormat, 0, FALSE);
    if (codecs.pReader == NULL)
        AfxThrowArchiveException(CArchiveException::badIndex);
    codecs.pWriter = m_registry.CreateDataFilter(pDest, pDestFormat, CFile::modeCreate, FALSE);
    if (codecs.pWriter == NULL)
        AfxThrowArchiveException(CArchiveException::badIndex);
    CDataFilter& reader = *codecs.pReader;
    CDataFilter& writer = *codecs.pWriter;

    // A format that gives no page height leaves the line count to the reader.
    int lines = int(pSourceFormat->GetPageSize().cy);
    if (lines < 1)
        lines = reader.GetLineCount();
    reader.BeginRead();
    writer.BeginWrite(reader.m_nCapacity);
    // Source factor 2 and destination factor 1 give 2 - 1 + 1 = 2 writes of each line. Factors 1
    // and 2 give one write, and the test in the loop keeps only lines with an even number.
    int repeat = reader.m_nVertFactor - std::min(reader.m_nVertFactor, writer.m_nVertFactor) + 1;
    while (reader.ReadLine() && reader.m_nLine < lines) {
        if ((reader.m_nLine * reader.m_nVertFactor) % writer.m_nVertFactor != 0)
            continue;
        CopyLine(reader, writer, bInvert);
        for (int r = 0; r < repeat; ++r)
            writer.WriteLine();
        if (pProgress != NULL) {
            if (pProgress->CheckCancel())
                AfxThrowUserException();
            pProgress->SetPartPos(int((long long)pProgress->GetPartRange() * (reader.m_nLine + 1) / lines));
        }
    }
    // Released here rather than by the destructor, so that an error while the writer detaches
    // reaches the caller.
    codecs.Release(false);
}
