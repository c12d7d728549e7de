// The pane's colours: the host names colours by index into its palette; the
// client keeps a palette of its own (16 or 256 entries, the system's static
// colours at both ends), a map from host index to local palette entry, the
// RGB tables of its own 4-bit and 8-bit bitmap headers, and the colour
// tables and masks of the host's bitmap headers, which the host loads.
#pragma once

#include "DisplayOrder.h"

struct PaletteColour {
    BYTE red, green, blue, flags;
};

class CColourModel {
public:
    // Words of the host headers' tables: 1-bit 0-3, 4-bit 4-35, 8-bit 36-547,
    // 16-bit masks 548-553, 32-bit masks 554-559.
    static constexpr int kTableWords = 560;

    CColourModel();

    // The constant template every pane starts from.
    static PaletteColour TemplateEntry(int index);

    // Builds the palette at pane creation. `systemPalette` (256 entries) is
    // read on displays of 8 bits or fewer; null elsewhere.
    void Init(int displayBits, const PaletteColour* systemPalette, int hostColours, BYTE hostGreyOption);

    // The colour of host index i: the local palette entry's colour with the
    // palette-relative marker.
    COLORREF Colour(BYTE index) const;
    COLORREF EntryColour(int entry) const;

    // 0x50: new host colours. The palette takes entries 10-241 only.
    void SetPaletteEntries(const PaletteOrder& order);
    // 0x60: false when the run leaves the one table it starts in.
    bool LoadColorTable(const ColorTableOrder& order);
    static bool ColorTableRunValid(int first, int count);

    int PaletteSize() const { return paletteSize_; }
    const PaletteColour* Palette() const { return palette_; }
    const RGBQUAD* Rgb16() const { return rgb16_; }
    const RGBQUAD* Rgb256() const { return rgb256_; }
    BYTE Map(int index) const { return map_[index & 0xFF]; }
    const WORD* TableWords() const { return tables_; }
    bool Host256() const { return hostColours_ == 256; }
    bool GreysAgree() const { return hostGrey_ == localGrey_; }
    BYTE HostGrey() const { return hostGrey_; }
    BYTE LocalGrey() const { return localGrey_; }

private:
    void RebuildMap();
    int NearestEntry(const RGBQUAD& colour) const;

    PaletteColour palette_[256];
    int paletteSize_;
    RGBQUAD rgb16_[16];
    RGBQUAD rgb256_[256];
    BYTE map_[256];
    WORD tables_[kTableWords];
    int hostColours_;
    BYTE hostGrey_, localGrey_;
};
