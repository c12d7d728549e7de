// Page images for the tests: rows of pixels (1 = black), the classes of
// page that matter for fax coding, and conversion to and from the
// changing-element line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PageImage {
    int width = 0;
    std::vector<std::vector<uint8_t>> rows;

    int Height() const { return int(rows.size()); }
    bool operator==(const PageImage& other) const
    {
        return width == other.width && rows == other.rows;
    }
};

enum class PageKind {
    Blank,        // all white
    Text,         // short black strokes in lines of "characters", about 5 % black
    Dense,        // about 50 % black in short runs (a dithered grey)
    LeftBorder,   // black borders on the left edge and right edge, some rows starting black
    FullLines,    // full-width black lines between white ones
    Random        // runs of random lengths, colours and starts
};

PageImage MakePage(PageKind kind, int width, int height, unsigned seed = 1);
const char* PageKindName(PageKind kind);

// Entries (positions; colours alternate from white) of one row.
std::vector<int> RowToEntries(const std::vector<uint8_t>& row);
// One row from entries, positions clipped to [0, width].
std::vector<uint8_t> EntriesToRow(const std::vector<int>& entries, int width);

// Netpbm's raw bitmap form (P4): most significant bit first, 1 = black.
std::string ToPbm(const PageImage& page);
bool FromPbm(const std::string& data, PageImage& page);

// A one-strip TIFF around raw data, as libtiff reads fax strips:
// little-endian, FillOrder 2, Photometric 0; compression 3 with the given
// T4Options, or 1 (uncompressed, most significant bit first) for `raw`.
std::string WrapTiff(const std::string& strip, int width, int height, int compression,
                     int t4Options, int yResolution = 196);
std::string UncompressedTiff(const PageImage& page);
// The strips of a TIFF file's first image, joined, with its width, height,
// compression, fill order and T4Options; false when it cannot be parsed.
struct TiffInfo {
    int width = 0, height = 0, compression = 1, fillOrder = 1, t4Options = 0;
    std::string data;
};
bool ReadTiffStrips(const std::string& file, TiffInfo& info);

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Reverses the bit order of every byte.
std::string ReverseBits(const std::string& data);
