// Display filters of 4 bits per pixel with four grey levels (anti-aliased
// reduction): a nibble is the level, 0 paper to 3 full ink.
#pragma once

#include "DisplayFilter.h"

class CGrayDisplayFilter : public CDisplayFilter
{
    DECLARE_DYNAMIC(CGrayDisplayFilter)
public:
    int GetColorCount() override { return 4; }
    void SetReverse(BOOL bReverse) override;

protected:
    CGrayDisplayFilter();
    BOOL PaintLine() override;
#ifdef _WIN32
    void PaintDirectRun(const DirectRun& run) override;
#endif
    void PaintRowRuns(BYTE* row, int extent, bool mirrored) const override;
    void PaintColumn(int column, int extent, bool mirrorRows) const;
};
