// A source of page lines and a display filter that records what it is
// given, for rendering tests and the rendering benchmark.
#pragma once

#include "DisplayFilter.h"

#include <vector>

// Lines given as entries (positions; colours alternate from white).
class FakeLineSource : public CDataFilter
{
public:
    FakeLineSource(std::vector<std::vector<int>> rows, int width, int vertFactor = 1)
        : m_rows(std::move(rows))
    {
        m_nWidth = width;
        m_nVertFactor = vertFactor;
        // ReadLine copies a row into this buffer without checking its length, so the rows given
        // must fit the space allocated here.
        AllocateLine(width + 2);
    }
    BOOL SeekLine(int n) override
    {
        ++seeks;
        // A line number equal to the row count is accepted: it places the source at the end, where
        // IsEndOfPage is true and ReadLine fails. A refused seek leaves the position alone but is
        // counted.
        if (failSeek || n < 0 || n > int(m_rows.size()))
            return FALSE;
        // The position is the line read last, so it is set one before n and the next ReadLine
        // delivers row n.
        m_nLine = n - 1;
        return TRUE;
    }
    BOOL ReadLine() override
    {
        if (m_nLine + 1 >= int(m_rows.size()))
            return FALSE;
        ++m_nLine;
        ++reads;
        const std::vector<int>& row = m_rows[size_t(m_nLine)];
        m_nCount = int(row.size());
        for (size_t i = 0; i < row.size(); ++i)
            m_pPos[i] = row[i];
        return TRUE;
    }
    BOOL IsEndOfPage() override { return m_nLine + 1 >= int(m_rows.size()); }

    int seeks = 0, reads = 0;
    bool failSeek = false;

private:
    std::vector<std::vector<int>> m_rows;
};

struct WrittenLine {
    int line, vertFactor;
    // The colours stay empty for a plain filter, whose entries alternate from white.
    std::vector<int> pos, color;
    bool operator==(const WrittenLine& o) const
    {
        return line == o.line && vertFactor == o.vertFactor && pos == o.pos && color == o.color;
    }
};

class RecordingDisplayFilter : public CDisplayFilter
{
public:
    RecordingDisplayFilter(bool gray, int capacity) : CDisplayFilter(gray ? 8 : 1), m_bGray(gray)
    {
        // Writing is begun here, so a test can hand lines to the filter straight after
        // constructing it.
        BeginWrite(capacity);
    }
    int GetColorCount() override { return m_bGray ? 4 : 2; }
    void SetReverse(BOOL) override {}
    BOOL WriteLine() override
    {
        // Copies the entries, so the record keeps its values when the line buffers are filled
        // again.
        WrittenLine l{m_nLine, m_nVertFactor, {}, {}};
        for (int i = 0; i < m_nCount; ++i) {
            l.pos.push_back(m_pPos[i]);
            if (m_bGray)
                l.color.push_back(m_pColor[i]);
        }
        lines.push_back(l);
        return TRUE;
    }
    // The display image the lines paint, `width` x `height` (unrotated):
    // plain 0/1 ORed, grey levels.
    std::vector<std::vector<int>> Paint(int width, int height) const
    {
        std::vector<std::vector<int>> image(size_t(height), std::vector<int>(size_t(width), 0));
        for (const WrittenLine& l : lines) {
            for (int y = l.line; y < l.line + l.vertFactor && y < height; ++y) {
                if (y < 0)
                    continue;
                std::vector<int>& row = image[size_t(y)];
                if (!m_bGray) {
                    // Runs start white, so black lies between entries 1 and 2, 3 and 4, and so on.
                    // Positions 0, 3, 5, 8 set pixels 3 and 4; the last entry has no partner and
                    // only ends the line. White runs are skipped, so black from an earlier line
                    // stays.
                    for (size_t i = 1; i + 1 < l.pos.size(); i += 2)
                        for (int x = std::max(l.pos[i], 0); x < std::min(l.pos[i + 1], width); ++x)
                            row[size_t(x)] = 1;
                } else {
                    // Here every run is painted with its own level, from its entry to the next, so
                    // a later line replaces what an earlier one left on the same row.
                    for (size_t i = 0; i + 1 < l.pos.size(); ++i)
                        for (int x = std::max(l.pos[i], 0); x < std::min(l.pos[i + 1], width); ++x)
                            row[size_t(x)] = l.color[i];
                }
            }
        }
        return image;
    }

    std::vector<WrittenLine> lines;

protected:
    int GetRotation() const override { return 0; }
    // The painting hooks draw nothing, since WriteLine above only records; Paint rebuilds the
    // image from those records when a test wants it.
    BOOL PaintLine() override { return TRUE; }
    void PaintRowRuns(BYTE*, int, bool) const override {}
#ifdef _WIN32
    void PaintDirectRun(const DirectRun&) override {}
#endif

private:
    bool m_bGray;
};
