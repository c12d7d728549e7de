// A whole toolbar file in memory: the header and, per button, its record,
// icon data, block A and block B. The bytes the converters do not interpret
// are kept as they were read, so a file survives a round trip unchanged.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ToolbarButtonRecord.h"
#include "ToolbarFileHeader.h"

enum class ToolbarFileError {
    kNone,
    kShortHeader,     // fewer than 48 bytes
    kBadMagic,
    kNegativeCount,   // the button count is signed in the file; below 0 it means nothing
    kTruncated,       // a record, icon or block runs past the end of the data
    kTrailingData,    // bytes follow the last button's blocks
    kBlockTooLong,    // (writing) a block longer than a 16-bit length holds
    kTooManyButtons,  // (writing) more buttons than the signed count holds
};

struct ToolbarButton {
    ToolbarButtonRecord record;
    std::vector<uint8_t> icon;
    std::vector<uint8_t> blockA;
    std::vector<uint8_t> blockB;
};

class ToolbarFile {
public:
    ToolbarFileHeader header;
    std::vector<ToolbarButton> buttons;

    // Parses a complete file; on failure `out` is left as it was.
    static ToolbarFileError Parse(const uint8_t* data, size_t size, ToolbarFile* out);

    // Writes the file; the button count and the three lengths of every
    // record are taken from what the file holds.
    ToolbarFileError Serialize(std::vector<uint8_t>* out) const;
};
