// Decodes and encodes the same pages with our T.4 codecs and with libtiff's,
// in one run, and prints lines per second for both and their ratio per page
// class and coding; also GetLineCount and SeekLine against a full decode.
//
// Our encoder takes the changing-element line (its interface); libtiff's
// takes pixel rows (its interface). Both decoders end with their own line
// form: our entries, libtiff's pixel rows.
#include "Fax1DFormat.h"
#include "Fax2DDataFilter.h"
#include "Fax2DFormat.h"
#include "PageImage.h"
#include "TestSupport.h"

#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

const int kWidth = 1728;
const int kLines = 2200;   // a fine page

// --- libtiff in memory ----------------------------------------------------

struct MemoryTiff {
    std::string bytes;
    toff_t pos = 0;
};

tsize_t TiffRead(thandle_t h, tdata_t buf, tsize_t n)
{
    MemoryTiff* m = static_cast<MemoryTiff*>(h);
    tsize_t left = tsize_t(m->bytes.size() - std::min<size_t>(m->pos, m->bytes.size()));
    if (n > left)
        n = left;
    memcpy(buf, m->bytes.data() + m->pos, size_t(n));
    m->pos += toff_t(n);
    return n;
}

tsize_t TiffWrite(thandle_t h, tdata_t buf, tsize_t n)
{
    MemoryTiff* m = static_cast<MemoryTiff*>(h);
    if (m->pos + size_t(n) > m->bytes.size())
        m->bytes.resize(m->pos + size_t(n));
    memcpy(&m->bytes[m->pos], buf, size_t(n));
    m->pos += toff_t(n);
    return n;
}

toff_t TiffSeek(thandle_t h, toff_t off, int whence)
{
    MemoryTiff* m = static_cast<MemoryTiff*>(h);
    m->pos = whence == SEEK_SET ? off : whence == SEEK_CUR ? m->pos + off : m->bytes.size() + off;
    return m->pos;
}

int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t h) { return static_cast<MemoryTiff*>(h)->bytes.size(); }
int TiffMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void TiffUnmap(thandle_t, tdata_t, toff_t) {}

TIFF* OpenTiff(MemoryTiff& m, const char* mode)
{
    m.pos = 0;
    return TIFFClientOpen("memory", mode, &m, TiffRead, TiffWrite, TiffSeek, TiffClose,
                          TiffSize, TiffMap, TiffUnmap);
}

// Packed rows, most significant bit first, 1 = black (Photometric 0).
std::string PackRows(const PageImage& page)
{
    int stride = (page.width + 7) / 8;
    std::string bits(size_t(stride) * page.Height(), '\0');
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.rows[y][x])
                bits[size_t(y) * stride + x / 8] |= char(0x80 >> (x % 8));
    return bits;
}

void TiffEncode(MemoryTiff& out, const std::string& packed, bool twoDim)
{
    out.bytes.clear();
    TIFF* tif = OpenTiff(out, "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kLines);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, kLines);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_LSB2MSB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3);
    TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, twoDim ? 5 : 4);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, 196.0);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, 204.0);
    TIFFWriteEncodedStrip(tif, 0, const_cast<char*>(packed.data()), tsize_t(packed.size()));
    TIFFClose(tif);
}

// --- the pages ------------------------------------------------------------

struct Page {
    PageImage image;
    LineList lines;
    std::string packed;
    std::string ours[2];      // our 1D and 2D data
    MemoryTiff tiff[2];       // libtiff's 1D and 2D files
};

const PageKind kKinds[] = {PageKind::Blank, PageKind::Text, PageKind::Dense};

Page& GetPage(PageKind kind)
{
    static std::map<PageKind, std::unique_ptr<Page>> pages;
    std::unique_ptr<Page>& page = pages[kind];
    if (!page) {
        page.reset(new Page);
        page->image = MakePage(kind, kWidth, kLines, 1);
        page->lines = PageLines(page->image);
        page->packed = PackRows(page->image);
        for (int d = 0; d < 2; ++d) {
            page->ours[d] = EncodeLines(page->lines, kWidth, d == 1);
            TiffEncode(page->tiff[d], page->packed, d == 1);
        }
    }
    return *page;
}

// --- our codecs -----------------------------------------------------------

struct OurReader {
    CTestMemFile file;
    CFax1DFormat format1;
    CFax2DFormat format2;
    CFax2DDataFilter codec2;
    CFaxDataFilter codec1;
    CFaxDataFilter& codec;
    OurReader(const std::string& data, bool twoDim)
        : file(data), codec(twoDim ? static_cast<CFaxDataFilter&>(codec2) : codec1)
    {
        codec.Attach(twoDim ? static_cast<CFormat*>(&format2) : &format1, &file, CFile::modeRead,
                     FALSE);
    }
    ~OurReader() { codec.Detach(); }
};

void OursDecode(benchmark::State& state, PageKind kind, bool twoDim)
{
    Page& page = GetPage(kind);
    OurReader r(page.ours[twoDim], twoDim);
    for (auto _ : state) {
        r.codec.BeginRead();
        r.codec.SeekLine(0);
        int lines = 0;
        while (r.codec.ReadLine())
            ++lines;
        r.codec.EndRead();
        if (lines != kLines) {
            state.SkipWithError("wrong line count");
            break;
        }
    }
    state.SetItemsProcessed(long(state.iterations()) * kLines);
}

void TiffDecode(benchmark::State& state, PageKind kind, bool twoDim)
{
    Page& page = GetPage(kind);
    TIFF* tif = OpenTiff(page.tiff[twoDim], "r");
    std::string rows(page.packed.size(), '\0');
    for (auto _ : state) {
        TIFFReadEncodedStrip(tif, 0, &rows[0], tsize_t(rows.size()));
        benchmark::DoNotOptimize(rows.data());
    }
    TIFFClose(tif);
    state.SetItemsProcessed(long(state.iterations()) * kLines);
}

void OursEncode(benchmark::State& state, PageKind kind, bool twoDim)
{
    Page& page = GetPage(kind);
    CFax1DFormat format1;
    CFax2DFormat format2;
    for (auto _ : state) {
        CMemFile file(1 << 16);
        CFax2DDataFilter codec2;
        CFaxDataFilter codec1;
        CFaxDataFilter& codec = twoDim ? codec2 : codec1;
        codec.Attach(twoDim ? static_cast<CFormat*>(&format2) : &format1, &file,
                     CFile::modeCreate | CFile::modeWrite, FALSE);
        codec.BeginWrite(kWidth + 2);
        for (const auto& line : page.lines) {
            codec.m_nCount = int(line.size());
            memcpy(codec.m_pPos, line.data(), line.size() * sizeof(int));
            codec.WriteLine();
        }
        codec.EndWrite();
        codec.Detach();
        benchmark::DoNotOptimize(file.GetLength());
    }
    state.SetItemsProcessed(long(state.iterations()) * kLines);
}

void TiffEncodeBench(benchmark::State& state, PageKind kind, bool twoDim)
{
    Page& page = GetPage(kind);
    MemoryTiff out;
    for (auto _ : state) {
        TiffEncode(out, page.packed, twoDim);
        benchmark::DoNotOptimize(out.bytes.data());
    }
    state.SetItemsProcessed(long(state.iterations()) * kLines);
}

void OursLineCount(benchmark::State& state, PageKind kind, bool twoDim)
{
    Page& page = GetPage(kind);
    OurReader r(page.ours[twoDim], twoDim);
    for (auto _ : state)
        benchmark::DoNotOptimize(r.codec.GetLineCount());
    state.SetItemsProcessed(long(state.iterations()) * kLines);
}

// From the top to the last line and back: a full scan each time.
void OursSeekLast(benchmark::State& state, PageKind kind, bool)
{
    Page& page = GetPage(kind);
    OurReader r(page.ours[0], false);
    r.codec.BeginRead();
    for (auto _ : state) {
        r.codec.SeekLine(kLines - 1);
        r.codec.SeekLine(0);
    }
    r.codec.EndRead();
    state.SetItemsProcessed(long(state.iterations()) * kLines);
}

// Collects lines per second by benchmark name for the summary: the best of
// the repetitions, which is the figure least disturbed by other work on
// the machine.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> rate;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            auto it = run.counters.find("items_per_second");
            if (run.run_type != Run::RT_Iteration || it == run.counters.end())
                continue;
            double& best = rate[run.run_name.function_name];
            best = std::max(best, double(it->second.value));
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

std::string Name(const char* what, PageKind kind, bool twoDim, const char* who)
{
    return std::string(what) + "/" + PageKindName(kind) + "/" + (twoDim ? "2d" : "1d") + "/" + who;
}

}  // namespace

int main(int argc, char** argv)
{
    typedef void (*Bench)(benchmark::State&, PageKind, bool);
    struct Entry { const char* what; const char* who; Bench fn; };
    const Entry entries[] = {
        {"decode", "ours", OursDecode}, {"decode", "libtiff", TiffDecode},
        {"encode", "ours", OursEncode}, {"encode", "libtiff", TiffEncodeBench},
        {"linecount", "ours", OursLineCount},
    };
    for (PageKind kind : kKinds) {
        for (bool twoDim : {false, true}) {
            for (const Entry& e : entries)
                benchmark::RegisterBenchmark(Name(e.what, kind, twoDim, e.who).c_str(), e.fn, kind,
                                             twoDim);
        }
        benchmark::RegisterBenchmark(Name("seeklast", kind, false, "ours").c_str(), OursSeekLast,
                                     kind, false);
    }
    // Five repetitions unless told otherwise: the summary takes the best.
    // The repetitions of all benchmarks interleave, so that ours and
    // libtiff's meet the same moments of a shared machine.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, &repetitions[0]);
    args.insert(args.begin() + 2, &interleaving[0]);
    argc = int(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    printf("\n%-8s %-6s %-9s %14s %14s %8s\n", "page", "coding", "operation", "ours lines/s",
           "libtiff lines/s", "ratio");
    for (PageKind kind : kKinds) {
        for (bool twoDim : {false, true}) {
            for (const char* what : {"decode", "encode"}) {
                double ours = reporter.rate[Name(what, kind, twoDim, "ours")];
                double tiff = reporter.rate[Name(what, kind, twoDim, "libtiff")];
                printf("%-8s %-6s %-9s %14.0f %14.0f %8.2f\n", PageKindName(kind),
                       twoDim ? "2d" : "1d", what, ours, tiff, tiff > 0 ? ours / tiff : 0.0);
            }
            double count = reporter.rate[Name("linecount", kind, twoDim, "ours")];
            double decode = reporter.rate[Name("decode", kind, twoDim, "ours")];
            printf("%-8s %-6s %-9s %14.0f %14s %8.2f  (against our full decode)\n",
                   PageKindName(kind), twoDim ? "2d" : "1d", "linecount", count, "-",
                   decode > 0 ? count / decode : 0.0);
        }
        double seek = reporter.rate[Name("seeklast", kind, false, "ours")];
        double decode = reporter.rate[Name("decode", kind, false, "ours")];
        printf("%-8s %-6s %-9s %14.0f %14s %8.2f  (against our full decode)\n", PageKindName(kind),
               "1d", "seekline", seek, "-", decode > 0 ? seek / decode : 0.0);
    }
    return 0;
}
