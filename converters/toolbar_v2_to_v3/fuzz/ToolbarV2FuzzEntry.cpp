#include "ToolbarV2FuzzEntry.h"

#include <cstring>
#include <vector>

#include "MemoryStream.h"
#include "ToolbarFile.h"
#include "ToolbarV2ToV3.h"

std::string RunToolbarV2FuzzInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> source(data, data + size);
    MemorySource in(source);
    MemorySink out;
    if (!ConvertToolbarV2ToV3(in, out))
        return "";
    const std::vector<uint8_t>& target = out.Bytes();
    if (target.size() > size)
        return "more written than read";

    // What was written is a whole file of the buttons the header counts
    // (the header is copied as it stands, a foreign magic too).
    ToolbarFile file;
    uint8_t headerBytes[ToolbarFileHeader::kSize];
    std::memcpy(headerBytes, target.data(), sizeof headerBytes);
    const ToolbarFileHeader header = ToolbarFileHeader::Parse(headerBytes);
    if (header.magic == kToolbarMagic && header.buttonCount >= 0) {
        const size_t count = (size_t)header.buttonCount;
        if (ToolbarFile::Parse(target.data(), target.size(), &file) != ToolbarFileError::kNone)
            return "a converted file does not parse";
        if (file.buttons.size() != count)
            return "a converted file holds another number of buttons";
    }

    // A disk that fills up before the end fails the conversion.
    MemorySource again(source);
    MemorySink full(target.size() / 2);
    if (ConvertToolbarV2ToV3(again, full) && full.Bytes().size() < target.size())
        return "a conversion onto a full disk succeeded";
    return "";
}
