#include "ToolbarFuzzEntries.h"

#include <vector>

#include "IconImage.h"
#include "ToolbarFile.h"

std::string RunToolbarFileFuzzInput(const uint8_t* data, size_t size)
{
    ToolbarFile file;
    if (ToolbarFile::Parse(data, size, &file) != ToolbarFileError::kNone)
        return "";
    // A file that parses is complete: writing it gives its bytes back.
    std::vector<uint8_t> written;
    if (file.Serialize(&written) != ToolbarFileError::kNone)
        return "a parsed file cannot be written";
    if (written != std::vector<uint8_t>(data, data + size))
        return "a parsed file is written with other bytes";
    return "";
}

namespace {

uint32_t Le16(const uint8_t* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8; }
uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }
uint64_t RowBytes(uint64_t width, uint64_t bitCount) { return (width * bitCount + 31) / 32 * 4; }

// Reads every byte an icon loader takes from one image: the header, the
// colour table, the colour rows and the mask rows.
std::string LoadImage(const uint8_t* image, uint32_t entryBytes)
{
    const uint32_t headerSize = Le32(image);
    const uint32_t width = Le32(image + 4);
    const uint32_t rows = Le32(image + 8) / 2;
    const uint32_t bitCount = Le16(image + 14);
    const uint32_t used = Le32(image + 32);
    const uint64_t colours = bitCount <= 8 ? (used != 0 ? used : 1u << bitCount) : 0;
    const uint64_t span = headerSize + colours * 4 + RowBytes(width, bitCount) * rows + RowBytes(width, 1) * rows;
    if (span > entryBytes)
        return "an accepted image runs past its directory entry";
    volatile uint8_t sum = 0;
    for (uint64_t k = 0; k < span; ++k)
        sum = sum + image[k];
    return "";
}

}  // namespace

std::string RunIconImageFuzzInput(const uint8_t* data, size_t size)
{
    // An exact copy, so that a read past the data is a read past the block.
    std::vector<uint8_t> icon(data, data + size);
    if (!IsIconImage(icon.data(), icon.size()))
        return "";
    const uint32_t count = Le16(icon.data() + 4);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = icon.data() + 6 + 16 * i;
        std::string fault = LoadImage(icon.data() + Le32(entry + 12), Le32(entry + 8));
        if (!fault.empty())
            return fault;
    }
    return "";
}
