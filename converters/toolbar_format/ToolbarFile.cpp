/*
 * Turns a toolbar file's bytes into a header and buttons, and back. Parse takes the header, then
 * for each button a record followed by the blocks whose lengths that record gives, so one wrong
 * length would shift everything after it. Serialize emits the same sequence but takes the count
 * and lengths from the vectors. Both build a local result and hand it over only on success.
 */
#include "ToolbarFile.h"

#include <cstring>

#include "ByteReader.h"

namespace {

// The caller has made sure that the whole block is there.
void ReadBlock(CByteReader& in, size_t length, std::vector<uint8_t>* block)
{
    block->resize(length);
    in.ReadBytes(block->data(), length);
}

void Append(std::vector<uint8_t>* out, const uint8_t* bytes, size_t n)
{
    out->insert(out->end(), bytes, bytes + n);
}

}  // namespace

ToolbarFileError ToolbarFile::Parse(const uint8_t* data, size_t size, ToolbarFile* out)
{
    if (size < ToolbarFileHeader::kSize)
        return ToolbarFileError::kShortHeader;

    ToolbarFile file;
    uint8_t headerBytes[ToolbarFileHeader::kSize];
    std::memcpy(headerBytes, data, sizeof headerBytes);
    file.header = ToolbarFileHeader::Parse(headerBytes);
    if (file.header.magic != kToolbarMagic)
        return ToolbarFileError::kBadMagic;
    // Must come before reserve, where a negative count cast to size_t would become enormous.
    if (file.header.buttonCount < 0)
        return ToolbarFileError::kNegativeCount;

    CByteReader in(data + ToolbarFileHeader::kSize, size - ToolbarFileHeader::kSize);
    file.buttons.reserve((size_t)file.header.buttonCount);
    for (int i = 0; i < file.header.buttonCount; ++i) {
        uint8_t recordBytes[ToolbarButtonRecord::kSize];
        if (in.Remaining() < sizeof recordBytes)
            return ToolbarFileError::kTruncated;
        in.ReadBytes(recordBytes, sizeof recordBytes);

        ToolbarButton button;
        button.record = ToolbarButtonRecord::Parse(recordBytes);
        // One test covers all three blocks, as ReadBlock requires: lengths 10, 5 and 0 with 14
        // bytes left give kTruncated.
        if (button.record.TrailingLength() > in.Remaining())
            return ToolbarFileError::kTruncated;
        ReadBlock(in, button.record.iconLength, &button.icon);
        ReadBlock(in, button.record.blockALength, &button.blockA);
        ReadBlock(in, button.record.blockBLength, &button.blockB);
        file.buttons.push_back(std::move(button));
    }
    // The count must account for every byte, since leftover bytes would be lost on writing.
    if (in.Remaining() != 0)
        return ToolbarFileError::kTrailingData;

    *out = std::move(file);
    return ToolbarFileError::kNone;
}

ToolbarFileError ToolbarFile::Serialize(std::vector<uint8_t>* out) const
{
    // Both limits are checked before the narrowing casts below; a block of 65536 bytes would
    // otherwise be recorded with length 0.
    if (buttons.size() > 0x7FFF)
        return ToolbarFileError::kTooManyButtons;
    for (const ToolbarButton& b : buttons) {
        if (b.icon.size() > 0xFFFF || b.blockA.size() > 0xFFFF || b.blockB.size() > 0xFFFF)
            return ToolbarFileError::kBlockTooLong;
    }

    std::vector<uint8_t> bytes;
    ToolbarFileHeader h = header;
    h.buttonCount = (int16_t)buttons.size();
    uint8_t headerBytes[ToolbarFileHeader::kSize];
    h.Write(headerBytes);
    Append(&bytes, headerBytes, sizeof headerBytes);

    for (const ToolbarButton& b : buttons) {
        // Only the copy's lengths are refreshed; the offsets and runtimeHandle go out as stored.
        ToolbarButtonRecord r = b.record;
        r.iconLength = (uint16_t)b.icon.size();
        r.blockALength = (uint16_t)b.blockA.size();
        r.blockBLength = (uint16_t)b.blockB.size();
        uint8_t recordBytes[ToolbarButtonRecord::kSize];
        r.Write(recordBytes);
        Append(&bytes, recordBytes, sizeof recordBytes);
        Append(&bytes, b.icon.data(), b.icon.size());
        Append(&bytes, b.blockA.data(), b.blockA.size());
        Append(&bytes, b.blockB.data(), b.blockB.size());
    }
    *out = std::move(bytes);
    return ToolbarFileError::kNone;
}
