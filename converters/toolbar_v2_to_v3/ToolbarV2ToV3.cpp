/*
 * Streams a toolbar file from source to target, changing only command ids. CopyToolbar passes the
 * header on and calls CopyButton once per counted button; that rewrites the record and hands its
 * three blocks to CopyBytes. The first short read or write ends the conversion with false, and
 * what was written by then stays in the target, so the caller has to discard it.
 */
#include "ToolbarV2ToV3.h"

#include <cstdint>
#include <new>
#include <vector>

#include "CommandMapV2ToV3.h"
#include "ToolbarButtonRecord.h"
#include "ToolbarFileHeader.h"

namespace {

bool CopyBytes(ByteSource& source, ByteSink& target, size_t length)
{
    if (length == 0)
        return true;
    // Block lengths are 16-bit fields, so a buffer holds at most 65535 bytes.
    std::vector<uint8_t> buffer(length);
    return source.Read(buffer.data(), length) == length && target.Write(buffer.data(), length) == length;
}

bool CopyButton(ByteSource& source, ByteSink& target)
{
    uint8_t bytes[ToolbarButtonRecord::kSize];
    if (source.Read(bytes, sizeof bytes) != sizeof bytes)
        return false;
    ToolbarButtonRecord record = ToolbarButtonRecord::Parse(bytes);
    if (record.kind == kButtonCommand)
        record.command = MapCommandV2ToV3(record.command);
    // A button drawn from its own icon keeps its second id.
    if (record.iconLength == 0)
        record.secondCommand = MapCommandV2ToV3(record.secondCommand);
    record.Write(bytes);
    // Icon, block A, block B is the stored order; the lengths are unchanged, so the rewritten
    // record still describes them.
    return target.Write(bytes, sizeof bytes) == sizeof bytes &&
           CopyBytes(source, target, record.iconLength) &&
           CopyBytes(source, target, record.blockALength) &&
           CopyBytes(source, target, record.blockBLength);
}

bool CopyToolbar(ByteSource& source, ByteSink& target)
{
    uint8_t header[ToolbarFileHeader::kSize];
    if (source.Read(header, sizeof header) != sizeof header || target.Write(header, sizeof header) != sizeof header)
        return false;

    // Version 2 files count their buttons unsigned.
    const unsigned count = (uint16_t)ToolbarFileHeader::Parse(header).buttonCount;
    unsigned copied = 0;
    while (copied < count && !source.AtEnd()) {
        if (!CopyButton(source, target))
            return false;
        ++copied;
    }
    // Bytes after the last counted button are not copied.
    return copied == count;
}

}  // namespace

bool ConvertToolbarV2ToV3(ByteSource& source, ByteSink& target)
{
    try {
        return CopyToolbar(source, target);
    } catch (const std::bad_alloc&) {
        return false;   // a block's buffer could not be allocated
    }
}
