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

void ZoomEntries(const std::vector<std::vector<int>>& rows, int pageWidth, int num, int den, bool gray,
                 const std::function<void(const ZoomLine&)>& sink)
{
    Scaler scale(num, den);
    int width = ZoomExtent(pageWidth, num, den);
    int height = int(rows.size());
    ZoomLine out;
    if (num >= den || !gray) {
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
        return;
    }
    std::vector<int> edge = Edges(width, num, den);
    std::vector<int> acc(static_cast<size_t>(width), 0);
    for (int n = 0; n < height;) {
        int y0 = RowOf(n, num, den);
        int lines = 0, first = width, last = 0;   // columns that got any black
        for (; n < height && RowOf(n, num, den) == y0; ++n, ++lines) {
            const std::vector<int>& entries = rows[size_t(n)];
            for (size_t i = 1; i + 1 < entries.size(); i += 2) {
                int a = entries[i], b = entries[i + 1];
                int c = scale.down >= 0 ? a >> scale.down
                                        : int(std::upper_bound(edge.begin(), edge.end(), a) - edge.begin()) - 1;
                first = std::min(first, c);
                while (a < b && c < width) {
                    int e = edge[size_t(c) + 1];
                    acc[size_t(c)] += std::min(b, e) - a;
                    a = e;
                    ++c;
                }
                last = std::max(last, c);
            }
        }
        out.pos.clear();
        out.color.clear();
        out.line = y0;
        out.vertFactor = 1;
        out.pos.push_back(0);
        out.color.push_back(0);
        int previous = 0;
        for (int c = first; c < last; ++c) {
            // Coverage times 3 rounded up, without a divide per column.
            int area = (edge[size_t(c) + 1] - edge[size_t(c)]) * lines;
            int covered = acc[size_t(c)] * 3;
            int level = acc[size_t(c)] < 1 || area <= 0 ? 0 : covered <= area ? 1 : covered <= 2 * area ? 2 : 3;
            if (level != previous) {
                out.pos.push_back(c);
                out.color.push_back(level);
                previous = level;
            }
        }
        if (previous != 0) {   // paper from the last black column on
            out.pos.push_back(last);
            out.color.push_back(0);
        }
        out.pos.push_back(width);
        out.color.push_back(0);
        if (first < last)
            std::fill(acc.begin() + first, acc.begin() + last, 0);
        sink(out);
    }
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
