// Loads a version-3 toolbar file into one bar of a bar set.
#pragma once
#include "BarHost.h"
#include "BarSet.h"
#include "ByteStream.h"

enum class BarReadError {
    kNone,
    kShortHeader,
    kBadMagic,
    kNegativeCount,
    kTruncated,         // a record, icon or block is cut short
    kIconTooLong,       // longer than the icon read buffer
    kIconBufferFull,    // an icon would lie beyond 16-bit offsets
    kTextBufferFull,    // a block would lie beyond 16-bit offsets
    kIconNotStored,
    kIconNotExtracted,  // the icon could not be written where it is extracted from
    kNoMemory,          // the bar's buttons or texts could not be allocated
};

// The icon read buffer holds this much; longer icons are refused.
constexpr uint16_t kIconReadBufferSize = 2056;
// Positions in the text and icon buffers are 16-bit.
constexpr uint32_t kBarBufferLimit = 0x10000;

// Replaces bar `barIndex` of `set` with the file's buttons, laid out anew.
// On failure the bar is left empty.
BarReadError ReadToolbarV3(ByteSource& source, BarHost& host, BarSet& set, int barIndex);

// Frees a bar's buttons, display icons and buffers, and the icon buffer.
void ReleaseBar(BarEntry* bar, BarHost& host);
