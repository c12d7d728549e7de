// What loading and writing a bar needs from the toolbar library and the
// platform: the bar set's icon buffer and the buttons' display icons.
#pragma once
#include <cstdint>

#include "BarSet.h"

class BarHost {
public:
    virtual ~BarHost() = default;

    // Empties the icon buffer.
    virtual void ClearIcons() = 0;
    // Appends an icon to the icon buffer; false when it could not be stored.
    virtual bool StoreIcon(const uint8_t* icon, uint16_t length, uint16_t* offset) = 0;
    // The bytes of a stored icon, or null when they lie outside the buffer.
    virtual const uint8_t* IconBytes(uint16_t offset, uint16_t length) const = 0;

    // The display icon made from a button's icon data (null when the data
    // holds no well-formed icon); false when the data could not be put where
    // it is read from.
    virtual bool MakeDisplayIcon(const uint8_t* icon, uint16_t length, IconHandle* displayIcon) = 0;
    virtual void ReleaseDisplayIcon(IconHandle displayIcon) = 0;
    // For a button without an icon of its own.
    virtual IconHandle DefaultIcon(BarSet* set, int32_t secondCommand) = 0;
    virtual uint32_t ButtonValue(BarSet* set, ButtonModelRecord* button) = 0;
};
