// Band painting: a full fax page (1728 x 2200, text-like and dense) scaled
// and painted into bands at 12.5, 25, 50 and 100 %, plain and four-grey,
// in all four rotations, beside netpbm's pamscale reducing the same page by
// the same factor. Prints milliseconds per page and source megapixels per
// second. Not a test: build it optimised (see README-bands.md).
// usage: fax_band_bench [REPEATS [PAGE [ZOOM]]], PAGE text or dense, ZOOM
// a percentage (12.5, 25, 50, 100): only those cases.
#include "PageImage.h"
#include "ZoomLines.h"


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One page into one band: the scaling of the page display's lines and
// the painting, as the page display does them.
double RenderOnce(const std::vector<std::vector<int>>& rows, int width, int num, int den, bool gray, int rotation)
{
    double start = Now();
    std::unique_ptr<CDisplayFilter> f = NewDisplayFilter(gray, rotation);
    int uw = ZoomExtent(width, num, den), uh = ZoomExtent(int(rows.size()), num, den);
    f->AllocBand(rotation & 1 ? CRect(0, 0, uh, uw) : CRect(0, 0, uw, uh));
    f->BeginWrite(width + 4);
    ZoomEntries(rows, width, num, den, gray, [&](const ZoomLine& l) {
        f->m_nLine = l.line;
        f->m_nVertFactor = l.vertFactor;
        f->m_nCount = int(std::min<size_t>(l.pos.size(), size_t(f->m_nCapacity)));
        std::copy(l.pos.begin(), l.pos.begin() + f->m_nCount, f->m_pPos);
        std::copy(l.color.begin(), l.color.begin() + f->m_nCount, f->m_pColor);
        f->WriteLine();
    });
    f->EndWrite();
    f->FreeBand();
    return Now() - start;
}

double Best(int repeats, const std::function<double()>& run)
{
    double best = 1e9;
    for (int i = 0; i < repeats; ++i)
        best = std::min(best, run());
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::string onlyPage = argc > 2 ? argv[2] : "", onlyZoom = argc > 3 ? std::string(argv[3]) + " %" : "";
    const int width = 1728, height = 2200;
    const double megapixels = width * double(height) / 1e6;
    const char* pbm = "/tmp/lumaret_band_bench.pbm";
    bool havePamscale = std::system("command -v pamscale >/dev/null 2>&1") == 0;
    struct Zoom { int num, den; const char* name; } zooms[] = {
        {1, 8, "12.5 %"}, {1, 4, "25 %"}, {1, 2, "50 %"}, {1, 1, "100 %"}};
    std::printf("%-6s %-6s %-7s %-5s %9s %9s\n", "page", "zoom", "mode", "turn", "ms/page", "Mpx/s");
    for (PageKind kind : {PageKind::Text, PageKind::Dense}) {
        if (!onlyPage.empty() && onlyPage != PageKindName(kind))
            continue;
        PageImage page = MakePage(kind, width, height, 1);
        std::vector<std::vector<int>> rows;
        for (const auto& row : page.rows)
            rows.push_back(RowToEntries(row));
        WriteFileBytes(pbm, ToPbm(page));
        for (const Zoom& z : zooms) {
            if (!onlyZoom.empty() && onlyZoom != z.name)
                continue;
            for (bool gray : {false, true}) {
                if (gray && z.num >= z.den)
                    continue;
                for (int rotation = 0; rotation < 4; ++rotation) {
                    double t = Best(repeats, [&] { return RenderOnce(rows, width, z.num, z.den, gray, rotation); });
                    std::printf("%-6s %-6s %-7s %-5d %9.2f %9.0f\n", PageKindName(kind), z.name,
                                gray ? "grey" : "plain", rotation * 90, t * 1e3, megapixels / t);
                }
            }
            if (havePamscale && z.num < z.den) {
                // The whole program, start-up included, as a user would run it.
                std::string command = "pamscale -quiet -reduce " + std::to_string(z.den / z.num) + " " + pbm + " > /dev/null";
                double t = Best(repeats, [&] {
                    double start = Now();
                    if (std::system(command.c_str()) != 0)
                        return 1e9;
                    return Now() - start;
                });
                std::printf("%-6s %-6s %-7s %-5s %9.2f %9.0f\n", PageKindName(kind), z.name, "pamscale", "-",
                            t * 1e3, megapixels / t);
            }
        }
    }
    std::remove(pbm);
    return 0;
}
