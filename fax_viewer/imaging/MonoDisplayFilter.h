// Display filters of 1 bit per pixel: a set bit is ink (palette index 1).
#pragma once

#include "DisplayFilter.h"

class CMonoDisplayFilter : public CDisplayFilter
{
    DECLARE_DYNAMIC(CMonoDisplayFilter)
public:
    enum : DWORD { kBlackness = 0x00000042, kWhiteness = 0x00FF0062 };

    int GetColorCount() override { return 2; }
    void SetReverse(BOOL bReverse) override;

    DWORD m_dwRop;   // raster operation of direct drawing

protected:
    CMonoDisplayFilter();
    BOOL PaintLine() override;
#ifdef _WIN32
    void PaintDirectRun(const DirectRun& run) override;
#endif
    void PaintRowRuns(BYTE* row, int extent, bool mirrored) const override;
    void PaintColumns(int firstColumn, int columns, int extent, bool mirrorRows) const;
};
