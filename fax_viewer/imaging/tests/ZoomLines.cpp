#include "ZoomLines.h"

#include "GrayDisplayFilter0.h"
#include "GrayDisplayFilter180.h"
#include "GrayDisplayFilter270.h"
#include "GrayDisplayFilter90.h"
#include "MonoDisplayFilter0.h"
#include "MonoDisplayFilter180.h"
#include "MonoDisplayFilter270.h"
#include "MonoDisplayFilter90.h"

#include <algorithm>

namespace {

int Scale(int v, int num, int den) { return int(int64_t(v) * num / den); }

// Display column i covers source pixels edge[i] .. edge[i + 1] - 1.
std::vector<int> Edges(int displayWidth, int num, int den)
{
    std::vector<int> edge(size_t(displayWidth) + 1);
    for (int i = 0; i <= displayWidth; ++i)
        edge[size_t(i)] = Scale(i, den, num);
    return edge;
}

// Display row of source row y, and the source rows of display row Y.
int RowOf(int y, int num, int den) { return Scale(y, num, den); }

}  // namespace

int ZoomExtent(int pixels, int num, int den)
{
    return Scale(pixels, num, den);
}

void ZoomPage(const PageImage& page, int num, int den, bool gray,
              const std::function<void(const ZoomLine&)>& sink)
{
    std::vector<std::vector<int>> rows;
    for (const auto& row : page.rows)
        rows.push_back(RowToEntries(row));
    ZoomEntries(rows, page.width, num, den, gray, sink);
}

// Positions scaled by shifts at powers of two, as the page display does,
// else by a multiply and a truncating divide.
struct Scaler {
    int num, den, down = -1, up = -1;
    Scaler(int n, int d) : num(n), den(d)
    {
        for (int k = 0; k < 8; ++k) {
            if (int64_t(n) << k == d)
                down = k;
            if (int64_t(d) << k == n)
                up = k;
        }
    }
    int operator()(int v) const
    {
        return down >= 0 ? v >> down : up >= 0 ? v << up : Scale(v, num, den);
    }
};

namespace {

// One display row of the grey reduction: the share of black of each display
// column over the source rows that fall into the row, in four levels.
class GrayRow
{
public:
    GrayRow(int width, int num, int den)
        : m_scale(num, den), m_width(width), m_edge(Edges(width, num, den)),
          m_span(size_t(width) + 1, 0), m_black(size_t(width) + 1, 0), m_level(size_t(width)),
          m_pos(size_t(width) + 3), m_color(size_t(width) + 3)
    {
        for (int c = 0; c < width; ++c)
            m_span[size_t(c)] = m_edge[size_t(c) + 1] - m_edge[size_t(c)];
    }
    // A source row, as entries.
    void Add(const std::vector<int>& entries);
    // The display line of the rows added, with the columns cleared for the
    // next one.
    void Take(ZoomLine& out);

private:
    void AddRun(int a, int b);
    int FirstColumn(int x) const;
    int Level(int c) const;

    Scaler m_scale;
    int m_width;
    std::vector<int> m_edge;
    // Source pixels and black source pixels per display column, with a
    // spare column past the right edge that stays empty.
    std::vector<int> m_span;
    std::vector<int> m_black;
    std::vector<int> m_level;
    int m_lines = 0, m_first = 0, m_last = 0;   // columns m_first .. m_last - 1 got black
    std::vector<int> m_pos, m_color;
};

int GrayRow::FirstColumn(int x) const
{
    if (m_scale.down >= 0)
        return x >> m_scale.down;
    return int(std::upper_bound(m_edge.begin(), m_edge.end(), x) - m_edge.begin()) - 1;
}

void GrayRow::Add(const std::vector<int>& entries)
{
    if (m_lines++ == 0) {
        m_first = m_width;
        m_last = 0;
    }
    for (size_t i = 1; i + 1 < entries.size(); i += 2)
        AddRun(entries[i], std::min(entries[i + 1], m_edge[size_t(m_width)]));
}

// Black from a to b - 1, b at most the display's right edge. Everything past
// the first column goes to the second, which is right when the run ends
// there (a run ending in its first column adds nothing to the next one,
// which may be the spare column past the edge); a longer run then moves
// what lies past each column on to the next.
void GrayRow::AddRun(int a, int b)
{
    int c = FirstColumn(a);
    m_first = std::min(m_first, c);
    if (a >= b) {   // nothing left inside the display
        m_last = std::max(m_last, c);
        return;
    }
    int last = FirstColumn(b - 1);
    int inFirst = std::min(b, m_edge[size_t(c) + 1]) - a;
    m_black[size_t(c)] += inFirst;
    m_black[size_t(c) + 1] += b - a - inFirst;
    for (int k = c + 1; k < last; ++k) {
        int past = b - m_edge[size_t(k) + 1];
        m_black[size_t(k)] -= past;
        m_black[size_t(k) + 1] += past;
    }
    m_last = std::max(m_last, last + 1);
}

// Coverage times 3 rounded up, without a divide or a branch (a column of a
// reduction covers at least one source pixel).
inline int GrayRow::Level(int c) const
{
    int area = m_span[size_t(c)] * m_lines;
    int covered = 3 * m_black[size_t(c)];
    return (covered > 0) + (covered > area) + (covered > 2 * area);
}

// The levels first, in a loop without dependences from column to column,
// then the changes of level.
void GrayRow::Take(ZoomLine& out)
{
    for (int c = m_first; c < m_last; ++c) {
        m_level[size_t(c)] = Level(c);
        m_black[size_t(c)] = 0;
    }
    int* pos = m_pos.data();
    int* color = m_color.data();
    int n = 0, previous = 0;
    pos[n] = 0;
    color[n++] = 0;
    for (int c = m_first; c < m_last; ++c) {
        int level = m_level[size_t(c)];
        pos[n] = c;   // kept when the level changes
        color[n] = level;
        n += level != previous;
        previous = level;
    }
    if (previous != 0) {   // paper from the last black column on
        pos[n] = m_last;
        color[n++] = 0;
    }
    pos[n] = m_width;
    color[n++] = 0;
    out.pos.assign(pos, pos + n);
    out.color.assign(color, color + n);
    out.vertFactor = 1;
    m_lines = 0;
}

// Plain lines, and enlarged lines of either kind: each source row on its
// own, its black runs scaled (reduced runs keep every black pixel).
void ZoomEachRow(const std::vector<std::vector<int>>& rows, int width, int num, int den,
                 const std::function<void(const ZoomLine&)>& sink)
{
    Scaler scale(num, den);
    int height = int(rows.size());
    ZoomLine out;
    for (int n = 0; n < height; ++n) {
        int y0 = RowOf(n, num, den), y1 = RowOf(n + 1, num, den);
        if (y1 <= y0 && num >= den)
            continue;
        out.pos.clear();
        out.color.clear();
        out.line = y0;
        out.vertFactor = std::max(y1 - y0, 1);
        out.pos.push_back(0);
        const std::vector<int>& entries = rows[size_t(n)];
        for (size_t i = 1; i + 1 < entries.size(); i += 2) {
            int a = entries[i], b = entries[i + 1];
            int x0 = scale(a);
            int x1 = num >= den ? scale(b) : scale(b - 1) + 1;
            if (out.pos.size() >= 3 && out.pos.back() >= x0) {
                out.pos.back() = std::max(out.pos.back(), x1);
                continue;
            }
            out.pos.push_back(x0);
            out.pos.push_back(x1);
        }
        out.pos.push_back(width);
        for (size_t i = 0; i < out.pos.size(); ++i)
            out.color.push_back(int(i & 1));
        sink(out);
    }
}

// Reduced grey lines: one display line from all the source rows of its row.
void ZoomGrayRows(const std::vector<std::vector<int>>& rows, int width, int num, int den,
                  const std::function<void(const ZoomLine&)>& sink)
{
    int height = int(rows.size());
    GrayRow row(width, num, den);
    ZoomLine out;
    for (int n = 0; n < height;) {
        out.line = RowOf(n, num, den);
        for (; n < height && RowOf(n, num, den) == out.line; ++n)
            row.Add(rows[size_t(n)]);
        row.Take(out);
        sink(out);
    }
}

}  // namespace

void ZoomEntries(const std::vector<std::vector<int>>& rows, int pageWidth, int num, int den, bool gray,
                 const std::function<void(const ZoomLine&)>& sink)
{
    int width = ZoomExtent(pageWidth, num, den);
    if (num >= den || !gray)
        ZoomEachRow(rows, width, num, den, sink);
    else
        ZoomGrayRows(rows, width, num, den, sink);
}

std::vector<std::vector<int>> ZoomReference(const PageImage& page, int num, int den, bool gray)
{
    int width = ZoomExtent(page.width, num, den);
    int height = ZoomExtent(page.Height(), num, den);
    std::vector<std::vector<int>> image(size_t(height), std::vector<int>(size_t(width), 0));
    if (num >= den) {
        for (int Y = 0; Y < height; ++Y)
            for (int X = 0; X < width; ++X) {
                // The source pixel that this display pixel repeats.
                int x = 0, y = 0;
                while (x + 1 < page.width && Scale(x + 1, num, den) <= X)
                    ++x;
                while (y + 1 < page.Height() && Scale(y + 1, num, den) <= Y)
                    ++y;
                image[size_t(Y)][size_t(X)] = page.rows[size_t(y)][size_t(x)];
            }
        return image;
    }
    std::vector<int> edge = Edges(width, num, den);
    std::vector<std::vector<int>> black(image), covered(image);
    for (int y = 0; y < page.Height(); ++y) {
        int Y = RowOf(y, num, den);
        if (Y >= height)
            continue;
        for (int x = 0; x < page.width; ++x) {
            int X = int(std::upper_bound(edge.begin(), edge.end(), x) - edge.begin()) - 1;
            if (X >= width)
                continue;
            black[size_t(Y)][size_t(X)] += page.rows[size_t(y)][size_t(x)];
            covered[size_t(Y)][size_t(X)] += 1;
        }
    }
    for (int Y = 0; Y < height; ++Y)
        for (int X = 0; X < width; ++X) {
            int b = black[size_t(Y)][size_t(X)], area = covered[size_t(Y)][size_t(X)];
            image[size_t(Y)][size_t(X)] = !gray ? (b > 0) : b < 1 ? 0 : (b * 3 - 1 + area) / area;
        }
    return image;
}

std::unique_ptr<CDisplayFilter> NewDisplayFilter(bool gray, int rotation)
{
    CDisplayFilter* f;
    switch (rotation & 3) {
    case 0: f = gray ? static_cast<CDisplayFilter*>(new CGrayDisplayFilter0) : new CMonoDisplayFilter0; break;
    case 1: f = gray ? static_cast<CDisplayFilter*>(new CGrayDisplayFilter90) : new CMonoDisplayFilter90; break;
    case 2: f = gray ? static_cast<CDisplayFilter*>(new CGrayDisplayFilter180) : new CMonoDisplayFilter180; break;
    default: f = gray ? static_cast<CDisplayFilter*>(new CGrayDisplayFilter270) : new CMonoDisplayFilter270; break;
    }
    return std::unique_ptr<CDisplayFilter>(f);
}
