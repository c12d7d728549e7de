#include "FrameRules.h"

#include <algorithm>

void RepairDockRecords(std::vector<DockRecord>& records)
{
    // A place kept for a bar belongs only in the dock bar it was last in.
    for (const DockRecord& a : records)
        for (DockRecord& b : records) {
            if (&a == &b || b.nBarId == a.nLastDockId || b.bars.empty())
                continue;
            for (size_t i = 0; i + 1 < b.bars.size(); ++i)
                if (b.bars[i] == a.nBarId + 0x10000)
                    b.bars[i] = 0;
        }
    for (DockRecord& r : records) {
        for (size_t i = 0; i < r.bars.size(); ++i)
            if (r.bars[i] != 0 && std::find(r.bars.begin(), r.bars.begin() + i, r.bars[i]) != r.bars.begin() + i)
                r.bars[i] = 0;
        while (!r.bars.empty() && r.bars.back() == 0)
            r.bars.pop_back();
        if (!r.bars.empty())
            r.bars.push_back(0);
    }
}
