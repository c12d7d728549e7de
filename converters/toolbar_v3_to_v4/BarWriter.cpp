/*
 * Writes a loaded bar as a version-4 file: a rebuilt header, then for each button its record,
 * icon, block A and block B, the order in which the reader takes them. Icons come from the host's
 * buffer and texts from the bar's own. The first short write or bad offset stops everything,
 * leaving a partial output for the caller to discard.
 */
#include "BarWriter.h"

namespace {

ToolbarFileHeader Version4Header(const BarEntry& bar)
{
    ToolbarFileHeader h;   // every byte not set here is 0
    h.magic = bar.header.magic;
    h.barIndex = bar.header.barIndex;
    // The count comes from the header but the records from bar.buttons, so the two must agree, as
    // they do after a successful load.
    h.buttonCount = bar.header.buttonCount;
    h.secondCount = bar.header.secondCount;
    h.flags[0] = bar.header.flags[0];
    h.flags[1] = bar.header.flags[1];
    for (int i = 0; i < 4; ++i)
        h.barCounters[i] = bar.counters[i];
    return h;
}

bool WriteAll(ByteSink& target, const void* bytes, size_t length)
{
    return target.Write(bytes, length) == length;
}

bool WriteText(const BarEntry& bar, uint16_t offset, int32_t length, ByteSink& target)
{
    if (length == 0)
        return true;
    // Added as size_t, so an offset near 65535 plus a length can't wrap round to a small sum and
    // pass.
    if ((size_t)offset + (size_t)length > bar.text.size())
        return false;
    return WriteAll(target, bar.text.data() + offset, (size_t)length);
}

bool WriteButton(const BarEntry& bar, const ButtonModelRecord& button, const BarHost& host, ByteSink& target)
{
    uint8_t bytes[ToolbarButtonRecord::kSize];
    button.Narrow().Write(bytes);
    if (!WriteAll(target, bytes, sizeof bytes))
        return false;
    if (button.iconLength != 0) {
        const uint8_t* icon = host.IconBytes(button.iconOffset, button.iconLength);
        if (icon == nullptr || !WriteAll(target, icon, button.iconLength))
            return false;
    }
    return WriteText(bar, button.blockAOffset, button.blockALength, target) &&
           WriteText(bar, button.blockBOffset, button.blockBLength, target);
}

}  // namespace

bool WriteToolbarV4(const BarEntry& bar, const BarHost& host, ByteSink& target)
{
    uint8_t header[ToolbarFileHeader::kSize];
    Version4Header(bar).Write(header);
    if (!WriteAll(target, header, sizeof header))
        return false;
    for (const ButtonModelRecord& button : bar.buttons) {
        if (!WriteButton(bar, button, host, target))
            return false;
    }
    return true;
}
