/*
 * Turns page images, in which a nonzero pixel is black, into the bytes of BMP, PCX and .fax files.
 * The BMP and PCX builders return a whole file as a string, while the .fax writer puts a main file
 * and one file per page on disk. Block sizes come before the data they measure, so the inner
 * blocks are built first and then wrapped.
 */
#include "FaxFixtures.h"

#include "FaxFileFilter.h"
#include "TestSupport.h"

namespace {

std::string Le16(unsigned v)
{
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)};
}

std::string Le32(unsigned long v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = char((v >> (8 * i)) & 0xFF);
    return s;
}

const char* kChunkHeader = "4b 57 46 49 10 00 01 00 00 00 00 00 00 00 00 00";

} // namespace

std::string BmpFile(const PageImage& page, bool blackFirst, int xDpm, int yDpm)
{
    // BMP rows are padded to four bytes: a width of 33 gives 64 / 32 * 4 = 8.
    int stride = (page.width + 31) / 32 * 4;
    std::string bits;
    // A positive height in the header means that the bottom row is stored first.
    for (int y = page.Height() - 1; y >= 0; --y) {
        std::string row(stride, '\0');
        for (int x = 0; x < page.width; ++x) {
            bool black = page.rows[y][x] != 0;
            // A set bit picks palette entry 1, which is white when blackFirst is true and black
            // otherwise.
            if (black != blackFirst)
                row[x / 8] |= char(0x80 >> (x % 8));
        }
        bits += row;
    }
    std::string palette = blackFirst ? std::string("\0\0\0\0\xff\xff\xff\0", 8)
                                     : std::string("\xff\xff\xff\0\0\0\0\0", 8);
    std::string info = Le32(40) + Le32(page.width) + Le32(page.Height()) + Le16(1) + Le16(1) +
                       Le32(0) + Le32(bits.size()) + Le32(xDpm) + Le32(yDpm) + Le32(2) + Le32(2);
    std::string header = "BM" + Le32(14 + 40 + 8 + bits.size()) + Le32(0) + Le32(14 + 40 + 8);
    return header + info + palette + bits;
}

std::string PcxFile(const PageImage& page, int xDpi, int yDpi)
{
    // PCX rows take an even number of bytes: a width of 33 gives 48 / 16 * 2 = 6.
    int stride = (page.width + 15) / 16 * 2;
    std::string header;
    header += char(10);   // manufacturer
    header += char(5);    // version
    header += char(1);    // run-length encoding
    header += char(1);    // bits per pixel
    header += Le16(0) + Le16(0) + Le16(page.width - 1) + Le16(page.Height() - 1);
    header += Le16(xDpi) + Le16(yDpi);
    std::string colours(48, '\0');
    colours[3] = colours[4] = colours[5] = char(0xFF);   // 0 black, 1 white
    header += colours;
    header += char(0);    // reserved
    header += char(1);    // planes
    header += Le16(stride) + Le16(1) + Le16(0) + Le16(0);
    header += std::string(128 - header.size(), '\0');
    std::string data;
    for (const auto& pixels : page.rows) {
        // Starting from all ones leaves the padding bits white.
        std::string row(stride, '\xff');
        for (int x = 0; x < page.width; ++x)
            if (pixels[x])
                row[x / 8] &= char(~(0x80 >> (x % 8)));
        for (size_t i = 0; i < row.size();) {
            size_t run = 1;
            while (i + run < row.size() && row[i + run] == row[i] && run < 63)
                ++run;
            // A count byte has its top two bits set and the run in the low six, hence the limit of
            // 63. A lone byte with those bits set needs a count too: 0xFF becomes C1 FF, while a
            // lone 0x3F goes out as it is.
            if (run > 1 || (uint8_t(row[i]) & 0xC0) == 0xC0)
                data += char(0xC0 | run);
            data += row[i];
            i += run;
        }
    }
    return header + data;
}

void WriteFaxDocument(const std::string& mainFile, const std::vector<FaxPageSpec>& pages)
{
    WriteFaxDocument(mainFile, int(pages.size()), [&](int i) { return pages[i]; });
}

void WriteFaxDocument(const std::string& mainFile, int count, const std::function<FaxPageSpec(int)>& pageAt)
{
    // Page 0 is fetched before the loop because the main file describes it, and kept so that
    // pageAt runs once per page. There must be at least one page.
    FaxPageSpec first = pageAt(0);
    int mask = first.coding;
    std::string record = Le16(count) + Le16(first.image.width) + Le16(first.xDpi) + Le16(first.yDpi) +
                         Le16(0) + Le16(mask);
    std::string body = Le32(0x20000000) + Le32(2) + Le16(0) + Le32(1) + Le32(12) + record;
    WriteFileBytes(mainFile, Hex(kChunkHeader) + Le32(0xF0434F44) + Le32(body.size()) + body);
    for (int i = 0; i < count; ++i) {
        FaxPageSpec p = i == 0 ? first : pageAt(i);
        std::string list;
        for (int coding : {1, 2}) {
            if (p.coding & coding) {
                std::string data = EncodePage(p.image, coding == 2, p.yDpi);
                list += Le32(coding) + Le32(data.size()) + data;
            }
        }
        // The height is stored per page, but the width only in the main file, taken from the first
        // page.
        std::string page = Le32(0) + Le32(2) + Le16(p.image.Height()) + Le32(0xF000000A) + Le32(list.size()) + list;
        if (!p.annotations.empty())
            page += Le32(0xF000001E) + Le32(p.annotations.size()) + p.annotations;
        WriteFileBytes((LPCTSTR)CFaxFileFilter::PageFileName(mainFile.c_str(), i),
                       Hex(kChunkHeader) + Le32(0xF0474150) + Le32(page.size()) + page);
    }
}

