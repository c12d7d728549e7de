/*
 * Makes repeatable test pages and converts them between the forms the tests compare. A page holds
 * one byte per pixel, 1 for black; from there it goes to a list of colour changes, to PBM, or to a
 * one-strip TIFF, and the first two can be turned back into pixels. Packed rows start on a fresh
 * byte with the leftmost pixel in the top bit. The TIFF reader collects the strips' bytes as
 * stored and leaves decoding to the caller.
 */
#include "PageImage.h"

#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

const char* PageKindName(PageKind kind)
{
    switch (kind) {
    case PageKind::Blank: return "blank";
    case PageKind::Text: return "text";
    case PageKind::Dense: return "dense";
    case PageKind::LeftBorder: return "border";
    case PageKind::FullLines: return "fulllines";
    case PageKind::Random: return "random";
    }
    return "?";
}

namespace {

// Blackens from up to but not including to, clipped to the row at both ends, so callers may pass
// strokes that run over an edge.
void Fill(std::vector<uint8_t>& row, int from, int to)
{
    for (int x = from; x < to && x < int(row.size()); ++x)
        if (x >= 0)
            row[x] = 1;
}

}  // namespace

// The same arguments give the same page with one standard library; another library may draw
// different numbers, since the standard fixes mt19937's sequence but not the distributions'
// results.
PageImage MakePage(PageKind kind, int width, int height, unsigned seed)
{
    PageImage page;
    page.width = width;
    page.rows.assign(height, std::vector<uint8_t>(width, 0));
    std::mt19937 rng(seed);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int y = 0; y < height; ++y) {
        std::vector<uint8_t>& row = page.rows[y];
        switch (kind) {
        case PageKind::Blank:
            break;
        case PageKind::Text: {
            // Lines of text 24 rows high with 8-row gaps; "glyphs" of a few
            // strokes each.
            int band = y % 32;
            if (band >= 24)
                break;
            // Seeded by the text line's number, not taken from rng, so the 24 rows of a band draw
            // identical glyph widths, gaps and shapes. Drawing from rng would tear the glyphs
            // apart from row to row.
            std::mt19937 line(seed * 7919u + unsigned(y / 32));
            for (int x = 40; x < width - 40;) {
                int glyph = std::uniform_int_distribution<int>(8, 16)(line);
                if (std::uniform_int_distribution<int>(0, 6)(line) == 0) {
                    x += glyph * 2;   // a space
                    continue;
                }
                unsigned shape = line();
                // Up to three strokes, 2 pixels wide, start at thirds of the glyph: at x, x + 4
                // and x + 8 for width 12. A shape bit switches a stroke for three rows at a time;
                // row 10 of the band with s = 2 tests bit 10 / 3 + 10 = 13.
                for (int s = 0; s < 3; ++s)
                    if ((shape >> ((band / 3 + s * 5) % 24)) & 1)
                        Fill(row, x + s * glyph / 3, x + s * glyph / 3 + 2);
                x += glyph + 2;
            }
            break;
        }
        case PageKind::Dense:
            for (int x = 0; x < width;) {
                // Neighbouring pieces may get the same colour and merge, so real runs can be
                // longer than 4.
                int run = uniform(1, 4);
                if (uniform(0, 1))
                    Fill(row, x, x + run);
                x += run;
            }
            break;
        case PageKind::LeftBorder:
            // Four rows in five start black at column 0, which gives a white run of length zero at
            // the start of the line. The other two conditions add a run touching the right edge
            // and a very long one, up to 1500 pixels.
            if (y % 5 != 4)
                Fill(row, 0, 30 + (y % 7));
            if (y % 3 == 0)
                Fill(row, width - 25, width);
            if (y % 11 == 0)
                Fill(row, 100 + y % 50, 1600 < width ? 1600 : width);
            break;
        case PageKind::FullLines:
            // In each group of eight rows, 0, 1, 4 and 5 are fully black, 3 is black except for
            // its first and last pixel, and 2, 6 and 7 stay white.
            if (y % 4 < 2)
                Fill(row, 0, width);
            else if (y % 8 == 3)
                Fill(row, 1, width - 1);
            break;
        case PageKind::Random:
            // About half the rows may start black at column 0. A run's upper limit is either 1 or
            // 901, so single pixels are frequent among long runs, and the gap of at least 1 keeps
            // runs from merging.
            for (int x = uniform(0, 1) ? 0 : uniform(1, 300); x < width;) {
                int run = uniform(1, 1 + uniform(0, 1) * 900);
                Fill(row, x, x + run);
                x += run + uniform(1, 400);
            }
            break;
        }
    }
    return page;
}

// Lists where runs start, beginning with white at 0 and ending with the width. Pixels 0 1 1 0 give
// 0, 1, 3, 4. A row that starts black repeats the zero: 1 1 0 0 gives 0, 0, 2, 4. So an odd index,
// other than the closing width, starts a black run.
std::vector<int> RowToEntries(const std::vector<uint8_t>& row)
{
    std::vector<int> entries{0};
    int colour = 0;
    for (int x = 0; x < int(row.size()); ++x) {
        if (row[x] != colour) {
            entries.push_back(x);
            colour = row[x];
        }
    }
    entries.push_back(int(row.size()));
    return entries;
}

std::vector<uint8_t> EntriesToRow(const std::vector<int>& entries, int width)
{
    std::vector<uint8_t> row(width, 0);
    // Entry i starts a run that entry i + 1 ends, and odd runs are black. Writing the test as i +
    // 1 < size keeps an empty list from wrapping below zero; it gives a white row.
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        if (!(i & 1))
            continue;
        // Clamped so that entries outside the line cannot write outside the row.
        int from = entries[i] < 0 ? 0 : entries[i];
        int to = entries[i + 1] > width ? width : entries[i + 1];
        for (int x = from; x < to; ++x)
            row[x] = 1;
    }
    return row;
}

std::string ToPbm(const PageImage& page)
{
    std::ostringstream out;
    out << "P4\n" << page.width << " " << page.Height() << "\n";
    int stride = (page.width + 7) / 8;
    for (const auto& row : page.rows) {
        std::string bytes(stride, '\0');
        // Pixel 10, for example, sets 0x80 >> 2 = 0x20 in byte 1. Unused bits at the end of a row
        // stay 0.
        for (int x = 0; x < page.width; ++x)
            if (row[x])
                bytes[x / 8] |= char(0x80 >> (x % 8));
        out << bytes;
    }
    return out.str();
}

bool FromPbm(const std::string& data, PageImage& page)
{
    std::istringstream in(data);
    std::string magic;
    int width = 0, height = 0;
    in >> magic >> width >> height;
    // A number that fails to parse leaves width or height at 0, so a broken width is refused here.
    // A height of 0 is accepted as an empty page.
    if (magic != "P4" || width <= 0 || height < 0)
        return false;
    // Takes exactly one separator byte. Skipping whitespace instead could swallow pixel bytes that
    // happen to look like spaces or newlines.
    in.get();
    int stride = (width + 7) / 8;
    page.width = width;
    page.rows.assign(height, std::vector<uint8_t>(width, 0));
    std::string bytes(stride, '\0');
    for (int y = 0; y < height; ++y) {
        // Data that ends early fails, with the rows read so far already stored in page.
        if (!in.read(&bytes[0], stride))
            return false;
        for (int x = 0; x < width; ++x)
            page.rows[y][x] = (uint8_t(bytes[x / 8]) >> (7 - x % 8)) & 1;
    }
    return true;
}

namespace {

void Put16(std::string& s, unsigned v)
{
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}

void Put32(std::string& s, unsigned v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

}  // namespace

std::string WrapTiff(const std::string& strip, int width, int height, int compression,
                     int t4Options, int yResolution)
{
    struct Tag { unsigned id, type, count, value; };
    const unsigned kShort = 3, kLong = 4, kRational = 5;
    // TIFF wants directory entries in ascending tag order, which is why 292 and 296 are appended
    // last. Fill order is 1 for uncompressed data and 2, lowest bit first, for the rest.
    std::vector<Tag> tags = {
        {256, kLong, 1, unsigned(width)},
        {257, kLong, 1, unsigned(height)},
        {258, kShort, 1, 1},
        {259, kShort, 1, unsigned(compression)},
        {262, kShort, 1, 0},
        {266, kShort, 1, compression == 1 ? 1u : 2u},
        {273, kLong, 1, 0},   // strip offset, patched below
        {277, kShort, 1, 1},
        {278, kLong, 1, unsigned(height)},
        {279, kLong, 1, unsigned(strip.size())},
        {282, kRational, 1, 0},   // x resolution, patched below
        {283, kRational, 1, 0},   // y resolution
    };
    if (compression == 3)
        tags.push_back({292, kLong, 1, unsigned(t4Options)});
    tags.push_back({296, kShort, 1, 2});
    // The layout is header, directory, two 8-byte rationals, strip. With compression 3 there are
    // 14 tags: the directory takes 2 + 168 + 4 = 174 bytes, the rationals start at 182 and the
    // strip at 198.
    unsigned ifdOffset = 8;
    unsigned ifdSize = 2 + 12 * unsigned(tags.size()) + 4;
    unsigned rationals = ifdOffset + ifdSize;
    unsigned dataOffset = rationals + 16;
    // Done once the tag list is complete, because its length moves all these offsets.
    for (Tag& t : tags) {
        if (t.id == 273)
            t.value = dataOffset;
        if (t.id == 282)
            t.value = rationals;
        if (t.id == 283)
            t.value = rationals + 8;
    }
    std::string s = "II";
    Put16(s, 42);
    Put32(s, ifdOffset);
    Put16(s, unsigned(tags.size()));
    for (const Tag& t : tags) {
        Put16(s, t.id);
        Put16(s, t.type);
        Put32(s, t.count);
        // A short sits in the first two bytes of the four-byte value field; the zero pads the
        // rest.
        if (t.type == kShort) {
            Put16(s, t.value);
            Put16(s, 0);
        } else {
            Put32(s, t.value);
        }
    }
    // Ends the chain of directories. The four numbers after it are the two rationals and must stay
    // 16 bytes long to match dataOffset.
    Put32(s, 0);
    Put32(s, 204);
    Put32(s, 1);
    Put32(s, unsigned(yResolution));
    Put32(s, 1);
    return s + strip;
}

std::string UncompressedTiff(const PageImage& page)
{
    int stride = (page.width + 7) / 8;
    std::string strip;
    for (const auto& row : page.rows) {
        std::string bytes(stride, '\0');
        for (int x = 0; x < page.width; ++x)
            if (row[x])
                bytes[x / 8] |= char(0x80 >> (x % 8));
        strip += bytes;
    }
    return WrapTiff(strip, page.width, page.Height(), 1, 0);
}

bool ReadTiffStrips(const std::string& f, TiffInfo& info)
{
    if (f.size() < 8 || f.compare(0, 2, "II") != 0)
        return false;   // the corpus and our tools write little-endian files
    // Reads beyond the end give 0 instead of touching memory outside the string.
    auto u16 = [&](size_t at) -> unsigned {
        return at + 2 <= f.size() ? unsigned(uint8_t(f[at])) | unsigned(uint8_t(f[at + 1])) << 8 : 0;
    };
    auto u32 = [&](size_t at) -> unsigned { return u16(at) | u16(at + 2) << 16; };
    size_t ifd = u32(4);
    unsigned count = u16(ifd);
    std::vector<unsigned> offsets, sizes;
    auto values = [&](size_t entry, std::vector<unsigned>& out) {
        unsigned type = u16(entry + 2), n = u32(entry + 4);
        unsigned size = type == 3 ? 2 : 4;
        // Values that fit in four bytes are stored in the entry itself, otherwise the entry holds
        // their offset: two shorts are inline, three are not.
        size_t at = n * size <= 4 ? entry + 8 : u32(entry + 8);
        for (unsigned i = 0; i < n; ++i)
            out.push_back(size == 2 ? u16(at + 2 * i) : u32(at + 4 * i));
    };
    for (unsigned i = 0; i < count; ++i) {
        size_t e = ifd + 2 + 12 * i;
        unsigned tag = u16(e);
        std::vector<unsigned> v;
        values(e, v);
        if (v.empty())
            continue;
        // A tag that is absent leaves the caller's value in info as it was.
        switch (tag) {
        case 256: info.width = int(v[0]); break;
        case 257: info.height = int(v[0]); break;
        case 259: info.compression = int(v[0]); break;
        case 266: info.fillOrder = int(v[0]); break;
        case 292: info.t4Options = int(v[0]); break;
        case 273: offsets = v; break;
        case 279: sizes = v; break;
        }
    }
    if (offsets.empty() || offsets.size() != sizes.size())
        return false;
    info.data.clear();
    for (size_t i = 0; i < offsets.size(); ++i) {
        // A strip reaching past the end of the file fails the call; strips before it are already
        // in info.data.
        if (size_t(offsets[i]) + sizes[i] > f.size())
            return false;
        info.data += f.substr(offsets[i], sizes[i]);
    }
    return true;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Mirrors the bits within each byte, so 0x01 becomes 0x80 and 0x16 becomes 0x68. Applying it twice
// restores the data.
std::string ReverseBits(const std::string& data)
{
    std::string out = data;
    for (char& c : out) {
        uint8_t b = uint8_t(c), r = 0;
        for (int i = 0; i < 8; ++i)
            if (b & (1 << i))
                r |= uint8_t(0x80 >> i);
        c = char(r);
    }
    return out;
}
