// Rendering a whole fine page (1728 x 2292, text-like) through the page
// display at 100 %, 50 %, 25 % and fit-to-width, plain and four-grey: its
// lines scaled by the page display and painted into a band by the display
// filter, beside netpbm's pamscale scaling the same page in the same run.
// Prints milliseconds per page. Not a test: build it optimised (see
// run_render_benchmark.sh).
// usage: fax_render_bench [REPEATS [FIT_WIDTH]]
#include "DisplayFakes.h"
#include "PageDisplay.h"
#include "PageImage.h"
#include "RenderFakes.h"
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

double Best(int repeats, const std::function<double()>& run)
{
    double best = 1e9;
    for (int i = 0; i < repeats; ++i)
        best = std::min(best, run());
    return best;
}

// One whole page rendered by the page display into a band.
double RenderOnce(const std::vector<std::vector<int>>& rows, int width, CZoomRatio zoom, bool gray)
{
    FakePage page(CSize(width, int(rows.size())));
    CPageDisplay display(&page, NULL);
    display.SetZoom(zoom.m_nNum, zoom.m_nDen);
    display.SetAntiAlias(gray);
    FakeLineSource* source = new FakeLineSource(rows, width);
    display.SetSource(source);
    double start = Now();
    CDisplayFilter* filter = NewDisplayFilter(gray, 0).release();
    display.SetDisplayFilter(filter);
    filter->AllocBand(CRect(0, 0, display.GetWidth(), display.GetHeight()));
    filter->BeginWrite(source->m_nCapacity);
    display.SetRenderRect(display.GetClientImageRect());
    while (!display.RenderBand(display.GetRenderRect().bottom)) {
    }
    filter->EndWrite();
    filter->FreeBand();
    double elapsed = Now() - start;
    if (source->reads != int(rows.size())) {
        std::fprintf(stderr, "rendered %d of %d lines\n", source->reads, int(rows.size()));
        std::exit(1);
    }
    return elapsed;
}

}  // namespace

int main(int argc, char** argv)
{
    int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    int fitWidth = argc > 2 ? std::max(1, atoi(argv[2])) : 1000;
    const int width = 1728, height = 2292;
    const char* pbm = "/tmp/lumaret_render_bench.pbm";
    bool havePamscale = std::system("command -v pamscale >/dev/null 2>&1") == 0;
    PageImage page = MakePage(PageKind::Text, width, height, 1);
    std::vector<std::vector<int>> rows;
    for (const auto& row : page.rows)
        rows.push_back(RowToEntries(row));
    WriteFileBytes(pbm, ToPbm(page));

    struct Zoom {
        CZoomRatio ratio;
        std::string name, pamscale;
    } zooms[] = {{{1, 1}, "100 %", "1"},
                 {{1, 2}, "50 %", "-reduce 2"},
                 {{1, 4}, "25 %", "-reduce 4"},
                 {{fitWidth, width}, "fit " + std::to_string(fitWidth), "-width " + std::to_string(fitWidth)}};
    std::printf("%-10s %10s %10s %10s %8s %8s\n", "zoom", "plain ms", "grey ms", "pamscale", "x plain", "x grey");
    for (const Zoom& z : zooms) {
        double plain = Best(repeats, [&] { return RenderOnce(rows, width, z.ratio, false); });
        double grey = z.ratio.ToInt() < 1 ? Best(repeats, [&] { return RenderOnce(rows, width, z.ratio, true); }) : 0;
        double tool = 0;
        if (havePamscale) {
            // The whole program, start-up included, as a user would run it.
            std::string command = "pamscale -quiet " + z.pamscale + " " + pbm + " > /dev/null";
            tool = Best(repeats, [&] {
                double start = Now();
                if (std::system(command.c_str()) != 0)
                    return 1e9;
                return Now() - start;
            });
        }
        std::printf("%-10s %10.2f %10s %10.2f %8.1f %8s\n", z.name.c_str(), plain * 1e3,
                    grey > 0 ? std::to_string(grey * 1e3).substr(0, 6).c_str() : "-", tool * 1e3,
                    tool > 0 ? tool / plain : 0.0,
                    grey > 0 && tool > 0 ? std::to_string(tool / grey).substr(0, 4).c_str() : "-");
    }
    std::remove(pbm);
    return 0;
}
