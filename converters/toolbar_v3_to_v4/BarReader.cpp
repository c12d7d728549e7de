/*
 * Turns a version-3 file into the buttons, texts and icons of one bar. ReadToolbarV3 checks the
 * header, releases the bar's old content and lets a BarLoader read the buttons in file order, each
 * as record, icon, block A and block B. Texts are collected in the bar, while icons go to the
 * host's buffer, and the buttons keep 16-bit offsets into both. An error or a failed allocation
 * after the release ends in ReleaseBar, so no half-loaded bar remains.
 */
#include "BarReader.h"

#include <array>
#include <new>

namespace {

constexpr int32_t kFirstButtonLeft = 2;
constexpr int32_t kButtonTop = 3;
constexpr int32_t kButtonMargin = 6;

// Serves a single load: the position of the next button and the count of icon bytes carry over
// from button to button and start afresh with each object.
class BarLoader {
public:
    BarLoader(ByteSource& source, BarHost& host, BarSet& set, BarEntry& bar)
        : source_(source), host_(host), set_(set), bar_(bar) {}

    BarReadError Load(const ToolbarFileHeader& header, int barIndex)
    {
        if (header.buttonCount < 0)
            return BarReadError::kNegativeCount;
        bar_.header = header;
        bar_.header.barIndex = (uint16_t)barIndex;
        bar_.header.secondCount = (uint16_t)header.buttonCount;
        bar_.counters[0] = bar_.counters[1] = bar_.counters[2] = 0;
        // All buttons exist before the first is read. Those not reached on failure have icon
        // length 0 and a null display icon, so ReleaseBar passes over them.
        bar_.buttons.assign((size_t)header.buttonCount, ButtonModelRecord());
        for (ButtonModelRecord& button : bar_.buttons) {
            BarReadError error = LoadButton(&button);
            if (error != BarReadError::kNone)
                return error;
        }
        return BarReadError::kNone;
    }

private:
    BarReadError LoadButton(ButtonModelRecord* button)
    {
        uint8_t bytes[ToolbarButtonRecord::kSize];
        if (source_.Read(bytes, sizeof bytes) != sizeof bytes)
            return BarReadError::kTruncated;
        *button = ButtonModelRecord::Widen(ToolbarButtonRecord::Parse(bytes));
        // The file's values for these two flags are dropped; flag3 is kept.
        button->flag1 = button->flag2 = 0;
        button->libraryValue = 0;

        if (button->iconLength != 0) {
            BarReadError error = LoadButtonIcon(button);
            if (error != BarReadError::kNone)
                return error;
        } else {
            // The icon is set before ButtonValue is called, because that call is given the button
            // itself.
            button->displayIcon = host_.DefaultIcon(&set_, button->secondCommand);
            button->libraryValue = host_.ButtonValue(&set_, button);
        }
        LayOut(button);
        BarReadError error = LoadText(button->blockALength, &button->blockAOffset);
        if (error != BarReadError::kNone)
            return error;
        return LoadText(button->blockBLength, &button->blockBOffset);
    }

    BarReadError LoadButtonIcon(ButtonModelRecord* button)
    {
        const uint16_t length = button->iconLength;
        // Must come before the read, which would otherwise run past the end of the buffer.
        if (length > iconReadBuffer_.size())
            return BarReadError::kIconTooLong;
        if (source_.Read(iconReadBuffer_.data(), length) != length)
            return BarReadError::kTruncated;
        // With 65000 bytes stored, an icon of 600 would end at 65600, beyond 65536, and is
        // refused; one of 536 just fits.
        if (iconBytes_ + length > kBarBufferLimit)
            return BarReadError::kIconBufferFull;
        if (!host_.StoreIcon(iconReadBuffer_.data(), length, &button->iconOffset))
            return BarReadError::kIconNotStored;
        iconBytes_ += length;
        if (!host_.MakeDisplayIcon(iconReadBuffer_.data(), length, &button->displayIcon))
            return BarReadError::kIconNotExtracted;
        return BarReadError::kNone;
    }

    // Places buttons side by side in one row, ignoring the file's rectangles. With a width of 16
    // the first spans 2 to 2 + 16 + 6 = 24, and the next starts at 24.
    void LayOut(ButtonModelRecord* button)
    {
        button->left = x_;
        button->top = kButtonTop;
        button->right = button->left + set_.buttonWidth + kButtonMargin;
        button->bottom = button->top + set_.buttonHeight + kButtonMargin;
        x_ += set_.buttonWidth + kButtonMargin;
    }

    // Appends a block to the text buffer; a block of length 0 keeps the
    // offset it had.
    BarReadError LoadText(int32_t length, uint16_t* offset)
    {
        if (length == 0)
            return BarReadError::kNone;
        const size_t at = bar_.text.size();
        // Since the length is at least 1 here, passing this check means the block starts at 65535
        // or lower, so the cast to 16 bits below loses nothing.
        if (at + (size_t)length > kBarBufferLimit)
            return BarReadError::kTextBufferFull;
        bar_.text.resize(at + (size_t)length);
        if (source_.Read(bar_.text.data() + at, (size_t)length) != (size_t)length)
            return BarReadError::kTruncated;
        *offset = (uint16_t)at;
        return BarReadError::kNone;
    }

    ByteSource& source_;
    BarHost& host_;
    BarSet& set_;
    BarEntry& bar_;
    std::array<uint8_t, kIconReadBufferSize> iconReadBuffer_{};
    uint32_t iconBytes_ = 0;
    int32_t x_ = kFirstButtonLeft;
};

}  // namespace

// barIndex must be 0 to 3, as it is used as an index without a check.
BarReadError ReadToolbarV3(ByteSource& source, BarHost& host, BarSet& set, int barIndex)
{
    uint8_t bytes[ToolbarFileHeader::kSize];
    if (source.Read(bytes, sizeof bytes) != sizeof bytes)
        return BarReadError::kShortHeader;
    const ToolbarFileHeader header = ToolbarFileHeader::Parse(bytes);
    if (header.magic != kToolbarMagic)
        return BarReadError::kBadMagic;

    BarEntry& bar = set.bars[barIndex];
    // Also empties the icon buffer, which the loader's icon byte count, starting at 0, depends on.
    ReleaseBar(&bar, host);
    BarReadError error;
    try {
        error = BarLoader(source, host, set, bar).Load(header, barIndex);
    } catch (const std::bad_alloc&) {
        error = BarReadError::kNoMemory;
    }
    if (error != BarReadError::kNone)
        ReleaseBar(&bar, host);
    return error;
}

// The display icons must be released before the bar is overwritten, since its buttons hold the
// handles. An already empty bar is fine.
void ReleaseBar(BarEntry* bar, BarHost& host)
{
    for (const ButtonModelRecord& button : bar->buttons) {
        // Only extracted icons are the bar's own; default icons are shared.
        if (button.iconLength != 0 && button.displayIcon != nullptr)
            host.ReleaseDisplayIcon(button.displayIcon);
    }
    *bar = BarEntry();
    host.ClearIcons();
}
