// Moves one page image from a source stream in one format to a destination
// stream in another: the bytes as they are when the two formats describe
// the same coding, size, resolution and palette order, otherwise line by
// line through a reader and a writer codec, cutting or padding lines to the
// destination width, dropping or repeating lines between vertical
// resolutions and inverting colours between palettes of opposite order.
#pragma once

#include "Framework.h"

class CFilterRegistry;
class CFormat;

// The progress a long copy reports and the cancel it checks.
class CTranscodeProgress
{
public:
    virtual ~CTranscodeProgress() = default;
    virtual BOOL CheckCancel() = 0;
    virtual int GetPartRange() const = 0;
    virtual void SetPartPos(int nPos) = 0;
};

class CPageTranscoder
{
public:
    explicit CPageTranscoder(const CFilterRegistry& registry) : m_registry(registry) {}

    // Both files are used from their current positions. Cancel throws a
    // user exception; a format no codec takes, an archive exception 5.
    void Transcode(CFile* pDest, CFormat* pDestFormat, CFile* pSource, CFormat* pSourceFormat,
                   CTranscodeProgress* pProgress) const;

    static BOOL IsRawCopy(const CFormat* pDestFormat, const CFormat* pSourceFormat);
    // Whether colour 1 of the palette sorts below colour 0.
    static BOOL IsDarkFirst(const CFormat* pFormat);

private:
    static void CopyRaw(CFile* pDest, CFile* pSource, CTranscodeProgress* pProgress);
    void TranscodeLines(CFile* pDest, CFormat* pDestFormat, CFile* pSource, CFormat* pSourceFormat,
                        BOOL bInvert, CTranscodeProgress* pProgress) const;

    const CFilterRegistry& m_registry;
};
