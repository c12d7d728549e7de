// Decodes and encodes the same pages with our T.4 codecs, with libtiff's and
// (encoding) with Ghostscript's CCITTFaxEncode filter, and prints the ratio
// of our speed to theirs per page class and coding: the median over the
// repetitions with the lowest and highest. Within each repetition the two
// sides of a comparison are called in turn, page by page, so that both meet
// the same moments of a shared machine (Ghostscript, a process of its own,
// right before ours); also GetLineCount and SeekLine against a full decode.
// Before timing, every page makes a pixel-exact round trip through each
// coder and decoder involved.
//
// Our encoder takes the changing-element line (its interface); libtiff's
// and Ghostscript's take pixel rows (theirs). Both decoders end with their
// own line form: our entries, libtiff's pixel rows.
#include "Fax1DFormat.h"
#include "Fax2DDataFilter.h"
#include "Fax2DFormat.h"
#include "PageImage.h"
#include "SampleDocuments.h"
#include "TestSupport.h"

#include <tiffio.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

const int kWidth = 1728;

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
    int lines = int(packed.size() / ((kWidth + 7) / 8));
    out.bytes.clear();
    TIFF* tif = OpenTiff(out, "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, lines);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, lines);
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

// A grey picture of slow slanted waves over the whole page, the kind of
// image a photograph sent by fax turns into, as halftone dots: 8 x 8
// clustered dots (as printers make) or Floyd-Steinberg error diffusion (as
// scanners do). No row is an even mid grey all along: libtiff's 1D decoder
// refuses a row of 1728 one-pixel runs.
double Grey(int x, int y)
{
    return 0.5 + 0.45 * std::sin(x / 97.0 + y / 151.0) * std::cos(y / 131.0 - x / 263.0);
}

PageImage Halftone(int height, bool diffused)
{
    PageImage page;
    page.width = kWidth;
    page.rows.assign(height, std::vector<uint8_t>(kWidth, 0));
    // A spiral order of the 8 x 8 cell: dots grow from the middle.
    static const int kCell[8][8] = {
        {62, 57, 48, 36, 37, 49, 58, 63}, {56, 47, 35, 21, 22, 38, 50, 59},
        {46, 34, 20, 10, 11, 23, 39, 51}, {33, 19, 9, 3, 0, 12, 24, 40},
        {32, 18, 8, 2, 1, 13, 25, 41}, {45, 31, 17, 7, 6, 14, 26, 52},
        {55, 44, 30, 16, 15, 27, 42, 53}, {61, 54, 43, 29, 28, 28, 60, 62}};
    std::vector<double> error(size_t(kWidth) + 2, 0.0), next(size_t(kWidth) + 2, 0.0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!diffused) {
                page.rows[y][x] = Grey(x, y) * 64 > kCell[y % 8][x % 8] + 0.5;
                continue;
            }
            double want = Grey(x, y) + error[size_t(x) + 1];
            bool black = want > 0.5;
            page.rows[y][x] = black;
            double e = want - (black ? 1.0 : 0.0);
            error[size_t(x) + 2] += e * 7 / 16;
            next[size_t(x)] += e * 3 / 16;
            next[size_t(x) + 1] += e * 5 / 16;
            next[size_t(x) + 2] += e * 1 / 16;
        }
        error.swap(next);
        std::fill(next.begin(), next.end(), 0.0);
    }
    return page;
}

PageImage FromSample(const CSamplePage& sample)
{
    PageImage page;
    page.width = sample.Width();
    page.rows.assign(sample.Height(), std::vector<uint8_t>(sample.Width(), 0));
    for (int y = 0; y < sample.Height(); ++y)
        for (int x = 0; x < sample.Width(); ++x)
            page.rows[y][x] = sample.IsBlack(x, y);
    return page;
}

struct Page {
    std::string name;
    PageImage image;
    LineList lines;
    std::string packed;
    std::string ours[2];      // our 1D and 2D data
    MemoryTiff tiff[2];       // libtiff's 1D and 2D files
    std::string rawFile;      // the packed rows for Ghostscript
    int Lines() const { return image.Height(); }
};

// Text and dense are drawn by the tests' page maker; the letter and the
// form (a test chart) are the viewer's sample pages; the halftones are
// drawn above; the stack is four letters and a form one above the other,
// the length of a multi-page transmission coded as one page.
std::vector<std::unique_ptr<Page>> MakePages()
{
    std::vector<SampleDocument> samples = SampleDocuments();
    PageImage letter = FromSample(samples[0].pages[0].image);
    PageImage form = FromSample(samples[1].pages[0].image);
    PageImage stack = letter;
    for (int i = 0; i < 3; ++i)
        stack.rows.insert(stack.rows.end(), letter.rows.begin(), letter.rows.end());
    stack.rows.insert(stack.rows.end(), form.rows.begin(), form.rows.end());
    std::vector<std::pair<std::string, PageImage>> images = {
        {"blank", MakePage(PageKind::Blank, kWidth, 2200, 1)},
        {"text", MakePage(PageKind::Text, kWidth, 2200, 1)},
        {"letter", letter},
        {"form", form},
        {"dense", MakePage(PageKind::Dense, kWidth, 2200, 1)},
        {"cluster", Halftone(2200, false)},
        {"diffuse", Halftone(2200, true)},
        {"stack", stack},
    };
    std::vector<std::unique_ptr<Page>> pages;
    for (auto& named : images) {
        std::unique_ptr<Page> page(new Page);
        page->name = named.first;
        page->image = named.second;
        page->lines = PageLines(page->image);
        page->packed = PackRows(page->image);
        for (int d = 0; d < 2; ++d) {
            page->ours[d] = EncodeLines(page->lines, kWidth, d == 1);
            TiffEncode(page->tiff[d], page->packed, d == 1);
        }
        pages.push_back(std::move(page));
    }
    return pages;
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

volatile long g_sink;   // keeps results alive

int OursDecode(OurReader& r)
{
    r.codec.BeginRead();
    r.codec.SeekLine(0);
    int lines = 0;
    while (r.codec.ReadLine())
        ++lines;
    r.codec.EndRead();
    return lines;
}

void TiffDecode(TIFF* tif, std::string& rows)
{
    TIFFReadEncodedStrip(tif, 0, &rows[0], tsize_t(rows.size()));
    g_sink = rows[rows.size() / 2];
}

void OursEncode(const Page& page, bool twoDim, CFile& file)
{
    CFax1DFormat format1;
    CFax2DFormat format2;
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
}

std::string OursEncode(const Page& page, bool twoDim)
{
    CTestMemFile file;
    OursEncode(page, twoDim, file);
    return file.Bytes();
}

// --- Ghostscript ------------------------------------------------------------

std::string g_folder;   // temporary files for Ghostscript

std::string GsCommand(const Page& page, bool twoDim, const std::string& tail)
{
    std::ostringstream s;
    s << "gs -q -dNODISPLAY -dBATCH -dNOPAUSE --permit-file-read=" << g_folder << "/"
      << " --permit-file-write=" << g_folder << "/ --permit-file-write=/dev/null"
      << " -sInput=" << page.rawFile << " -dColumns=" << kWidth << " -dRows=" << page.Lines()
      << " -dK=" << (twoDim ? 4 : 0) << " " << tail << " " << GS_ENCODE_PS;
    return s.str();
}

std::string Run(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buf[256];
    while (fgets(buf, sizeof buf, pipe))
        out += buf;
    pclose(pipe);
    return out;
}

// Lines per second of Ghostscript's encoder, timed inside Ghostscript (its
// start and the page's loading left out).
double GsEncodeRate(const Page& page, bool twoDim, double minSeconds)
{
    std::string out = Run(GsCommand(page, twoDim, "-dMinMs=" + std::to_string(int(minSeconds * 1000))));
    return atof(out.c_str());
}

std::string GsEncode(const Page& page, bool twoDim)
{
    std::string path = g_folder + "/gs.out";
    Run(GsCommand(page, twoDim, "-sOutput=" + path));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Ghostscript writes the first bit of the code in the high bit of a
    // byte, our decoder expects it in the low bit.
    for (char& c : bytes) {
        unsigned char b = static_cast<unsigned char>(c), r = 0;
        for (int i = 0; i < 8; ++i)
            r = static_cast<unsigned char>(r | (((b >> i) & 1) << (7 - i)));
        c = char(r);
    }
    return bytes;
}

// --- round trips --------------------------------------------------------------

bool Check(bool ok, const Page& page, bool twoDim, const char* what)
{
    if (!ok)
        fprintf(stderr, "round trip failed: %s %s %s\n", page.name.c_str(), twoDim ? "2d" : "1d",
                what);
    return ok;
}

bool RoundTrips(const Page& page, bool twoDim)
{
    bool ok = Check(Render(DecodeAll(page.ours[twoDim], kWidth, twoDim), kWidth) == page.image,
                    page, twoDim, "ours -> ours");
    ok &= Check(OursEncode(page, twoDim) == page.ours[twoDim], page, twoDim, "our encoder");
    MemoryTiff copy = page.tiff[twoDim];
    TIFF* tif = OpenTiff(copy, "r");
    std::string rows(page.packed.size(), '\0');
    ok &= Check(tif && TIFFReadEncodedStrip(tif, 0, &rows[0], tsize_t(rows.size())) ==
                               tsize_t(rows.size()) && rows == page.packed,
                page, twoDim, "libtiff -> libtiff");
    if (tif)
        TIFFClose(tif);
    ok &= Check(Render(DecodeAll(GsEncode(page, twoDim), kWidth, twoDim), kWidth) == page.image,
                page, twoDim, "Ghostscript -> ours");
    return ok;
}

// --- timing ------------------------------------------------------------------

// Lines per second of `work` (one page of `lines` lines a call), run for at
// least `minSeconds` after one call to warm up.
double Rate(int lines, double minSeconds, const std::function<void()>& work)
{
    typedef std::chrono::steady_clock Clock;
    work();
    long calls = 0;
    Clock::time_point start = Clock::now();
    double elapsed = 0;
    do {
        work();
        ++calls;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < minSeconds);
    return double(calls) * lines / elapsed;
}

// Lines per second of two pieces of work (one page of `lines` lines a call
// each), called in turn until each has run for at least `minSeconds`, so
// that both meet the same moments of the machine.
std::pair<double, double> RatePair(int lines, double minSeconds, const std::function<void()>& a,
                                   const std::function<void()>& b)
{
    typedef std::chrono::steady_clock Clock;
    a();
    b();
    double time[2] = {0, 0};
    long calls[2] = {0, 0};
    const std::function<void()>* work[2] = {&a, &b};
    while (time[0] < minSeconds || time[1] < minSeconds) {
        for (int i = 0; i < 2; ++i) {
            Clock::time_point start = Clock::now();
            (*work[i])();
            time[i] += std::chrono::duration<double>(Clock::now() - start).count();
            ++calls[i];
        }
    }
    return {double(calls[0]) * lines / time[0], double(calls[1]) * lines / time[1]};
}

struct Ratios {
    std::vector<double> ours, theirs, ratio;
    void Add(double o, double t)
    {
        ours.push_back(o);
        theirs.push_back(t);
        ratio.push_back(t > 0 ? o / t : 0.0);
    }
};

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Print(const std::string& page, bool twoDim, const char* what, const char* against,
           const Ratios& r)
{
    if (r.ratio.empty())
        return;
    printf("%-8s %-3s %-10s %-8s %13.0f %13.0f %6.2f  %5.2f-%.2f\n", page.c_str(),
           twoDim ? "2d" : "1d", what, against, Median(r.ours), Median(r.theirs), Median(r.ratio),
           *std::min_element(r.ratio.begin(), r.ratio.end()),
           *std::max_element(r.ratio.begin(), r.ratio.end()));
}

bool Wanted(const std::string& filter, const std::string& page, bool twoDim)
{
    return filter.empty() || (page + "/" + (twoDim ? "2d" : "1d")).find(filter) != std::string::npos;
}

}  // namespace

// Arguments: --repetitions=N (7), --min-time=SECONDS (0.1 per measurement),
// --filter=TEXT (only page/coding names containing it, e.g. "blank/2d"),
// --dump=FOLDER (writes our coding of each page there, PAGE.1d and PAGE.2d,
// to compare coders byte for byte, and stops).
int main(int argc, char** argv)
{
    int repetitions = 7;
    double minTime = 0.1;
    std::string filter, dump;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--repetitions=", 0) == 0)
            repetitions = std::max(1, atoi(arg.c_str() + 14));
        else if (arg.rfind("--min-time=", 0) == 0)
            minTime = atof(arg.c_str() + 11);
        else if (arg.rfind("--filter=", 0) == 0)
            filter = arg.substr(9);
        else if (arg.rfind("--dump=", 0) == 0)
            dump = arg.substr(7);
        else {
            fprintf(stderr,
                    "usage: %s [--repetitions=N] [--min-time=S] [--filter=TEXT] [--dump=FOLDER]\n",
                    argv[0]);
            return 2;
        }
    }
    if (!dump.empty()) {
        for (auto& page : MakePages())
            for (bool twoDim : {false, true})
                std::ofstream(dump + "/" + page->name + (twoDim ? ".2d" : ".1d"), std::ios::binary)
                    << page->ours[twoDim];
        return 0;
    }
    char folder[] = "/tmp/fax_bench_XXXXXX";
    if (!mkdtemp(folder)) {
        perror("mkdtemp");
        return 1;
    }
    g_folder = folder;
    std::vector<std::unique_ptr<Page>> pages = MakePages();
    bool ok = true;
    for (auto& page : pages) {
        page->rawFile = g_folder + "/" + page->name + ".raw";
        std::ofstream(page->rawFile, std::ios::binary) << page->packed;
        for (bool twoDim : {false, true})
            if (Wanted(filter, page->name, twoDim))
                ok &= RoundTrips(*page, twoDim);
    }
    if (!ok)
        return 1;

    // results[page][coding][measure]
    std::map<std::string, std::map<std::string, Ratios>> results[2];
    for (int rep = 0; rep < repetitions; ++rep) {
        for (auto& p : pages) {
            Page& page = *p;
            int lines = page.Lines();
            for (bool twoDim : {false, true}) {
                if (!Wanted(filter, page.name, twoDim))
                    continue;
                std::map<std::string, Ratios>& r = results[twoDim][page.name];
                OurReader reader(page.ours[twoDim], twoDim);
                auto oursDecode = [&] {
                    if (OursDecode(reader) != lines)
                        abort();
                };
                MemoryTiff tiffFile = page.tiff[twoDim];
                TIFF* tif = OpenTiff(tiffFile, "r");
                std::string rows(page.packed.size(), '\0');
                auto decode = RatePair(lines, minTime, oursDecode, [&] { TiffDecode(tif, rows); });
                TIFFClose(tif);
                r["decode"].Add(decode.first, decode.second);

                auto oursEncode = [&] {
                    CMemFile file(1 << 16);
                    OursEncode(page, twoDim, file);
                    g_sink = long(file.GetLength());
                };
                MemoryTiff out;
                auto encode = RatePair(lines, minTime, oursEncode, [&] {
                    TiffEncode(out, page.packed, twoDim);
                    g_sink = long(out.bytes.size());
                });
                r["encode"].Add(encode.first, encode.second);
                // Ghostscript runs in its own process: right after ours.
                double gsEncode = GsEncodeRate(page, twoDim, minTime);
                double oursAgain = Rate(lines, minTime, oursEncode);
                r["encodegs"].Add(oursAgain, gsEncode);

                auto count = RatePair(lines, minTime, [&] { g_sink = reader.codec.GetLineCount(); },
                                      oursDecode);
                r["linecount"].Add(count.first, count.second);
                if (!twoDim) {
                    OurReader seeker(page.ours[twoDim], twoDim);
                    seeker.codec.BeginRead();
                    auto seek = RatePair(lines, minTime, [&] {
                        seeker.codec.SeekLine(lines - 1);
                        seeker.codec.SeekLine(0);
                    }, oursDecode);
                    seeker.codec.EndRead();
                    r["seekline"].Add(seek.first, seek.second);
                }
            }
        }
        fprintf(stderr, "repetition %d of %d done\n", rep + 1, repetitions);
    }

    printf("\n%d repetitions of at least %.2f s each; ratio = ours / theirs, median and range\n",
           repetitions, minTime);
    printf("%-8s %-3s %-10s %-8s %13s %13s %6s  %s\n", "page", "cod", "operation", "against",
           "ours lines/s", "their lines/s", "ratio", "range");
    for (auto& p : pages) {
        for (bool twoDim : {false, true}) {
            std::map<std::string, Ratios>& r = results[twoDim][p->name];
            Print(p->name, twoDim, "decode", "libtiff", r["decode"]);
            Print(p->name, twoDim, "encode", "libtiff", r["encode"]);
            Print(p->name, twoDim, "encode", "gs", r["encodegs"]);
            Print(p->name, twoDim, "linecount", "decode", r["linecount"]);
            Print(p->name, twoDim, "seekline", "decode", r["seekline"]);
        }
    }
    std::string cleanup = "rm -rf '" + g_folder + "'";
    return system(cleanup.c_str()) == 0 ? 0 : 1;
}
