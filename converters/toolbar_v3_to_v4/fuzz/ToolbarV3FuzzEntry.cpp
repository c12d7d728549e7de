/*
 * Runs one input through the whole conversion: ReadToolbarV3 fills bar 0, MapBarCommands renumbers
 * it, CheckWritten writes it and parses the result, and ReleaseBar frees it. FuzzBarHost takes the
 * place of the toolbar library throughout and counts display icons, which is how a leaked or
 * doubly released icon is noticed. An input the reader refuses is checked too: it must leave the
 * bar empty and no icon alive.
 */
#include "ToolbarV3FuzzEntry.h"

#include <vector>

#include "BarReader.h"
#include "BarWriter.h"
#include "CommandMapV3ToV4.h"
#include "IconImage.h"
#include "MemoryStream.h"
#include "ToolbarFile.h"

namespace {

// A bar host over memory with the toolbar library's rules: the icon buffer
// takes no icon once it holds more than 16-bit offsets reach, and only icon
// data that is a well-formed icon becomes a display icon.
class FuzzBarHost : public BarHost {
public:
    // All display icons share one handle value, so releases are checked by count: one more release
    // than icons made sets releasedUnknown.
    int liveIcons = 0;
    bool releasedUnknown = false;

    void ClearIcons() override { icons_.clear(); }
    bool StoreIcon(const uint8_t* icon, uint16_t length, uint16_t* offset) override
    {
        // Tested before the insert, so an icon may start at 65535 and run past it, but at a size
        // of 65536 the offset would be cut to 0.
        if (icons_.size() > 0xFFFF)
            return false;
        *offset = (uint16_t)icons_.size();
        icons_.insert(icons_.end(), icon, icon + length);
        return true;
    }
    const uint8_t* IconBytes(uint16_t offset, uint16_t length) const override
    {
        return (size_t)offset + length <= icons_.size() ? icons_.data() + offset : nullptr;
    }
    bool MakeDisplayIcon(const uint8_t* icon, uint16_t length, IconHandle* displayIcon) override
    {
        *displayIcon = nullptr;
        // A heap copy of exactly the icon's length lets a memory checker such as AddressSanitizer
        // catch a read even one byte past its end.
        const std::vector<uint8_t> exact(icon, icon + length);
        if (IsIconImage(exact.data(), exact.size())) {
            ++liveIcons;
            *displayIcon = (IconHandle)&icons_;
        }
        return true;
    }
    void ReleaseDisplayIcon(IconHandle displayIcon) override
    {
        // The default icon has another address, so releasing it counts as a fault.
        if (displayIcon != (IconHandle)&icons_ || liveIcons == 0)
            releasedUnknown = true;
        else
            --liveIcons;
    }
    IconHandle DefaultIcon(BarSet*, int32_t) override { return (IconHandle)&kDefaultIcon; }
    uint32_t ButtonValue(BarSet*, ButtonModelRecord*) override { return 1; }

private:
    static const int kDefaultIcon = 0;
    std::vector<uint8_t> icons_;
};

// DefaultIcon takes the address of this member, which therefore needs a definition outside the
// class.
const int FuzzBarHost::kDefaultIcon;

std::string CheckWritten(const BarEntry& bar, const FuzzBarHost& host)
{
    MemorySink out;
    if (!WriteToolbarV4(bar, host, out))
        return "a loaded bar cannot be written";
    ToolbarFile file;
    if (ToolbarFile::Parse(out.Bytes().data(), out.Bytes().size(), &file) != ToolbarFileError::kNone)
        return "a written bar does not parse";
    if (file.buttons.size() != bar.buttons.size())
        return "a written bar holds another number of buttons";
    // Half the room is too little for any output that is not empty, so here the writer must report
    // failure.
    MemorySink full(out.Bytes().size() / 2);
    if (WriteToolbarV4(bar, host, full))
        return "a bar was written onto a full disk";
    return "";
}

}  // namespace

std::string RunToolbarV3FuzzInput(const uint8_t* data, size_t size)
{
    FuzzBarHost host;
    BarSet set;
    set.buttonWidth = 24;
    set.buttonHeight = 22;
    MemorySource in(std::vector<uint8_t>(data, data + size));
    std::string fault;
    BarEntry& bar = set.bars[0];
    if (ReadToolbarV3(in, host, set, 0) == BarReadError::kNone) {
        if (bar.buttons.size() != (size_t)bar.header.buttonCount)
            fault = "a bar holds another number of buttons than its file";
        else if (bar.text.size() > kBarBufferLimit)
            fault = "a bar's texts reach past 16-bit offsets";
        MapBarCommands(&bar);
        if (fault.empty())
            fault = CheckWritten(bar, host);
        ReleaseBar(&bar, host);
    } else if (!bar.buttons.empty() || !bar.text.empty()) {
        fault = "a bar that could not be read is not empty";
    }
    // ReleaseBar is not called for a refused input, so this also demands that the reader released
    // the icons it had already made.
    if (fault.empty() && (host.liveIcons != 0 || host.releasedUnknown))
        fault = "display icons were not released once each";
    return fault;
}
