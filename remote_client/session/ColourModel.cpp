/*
 * Keeps the palette the pane draws with and translates the host's colour indices into it. Init
 * builds the palette, the RGB tables and an identity map; later palette orders change the host's
 * colours in rgb256_, and the map is then rebuilt by nearest match. Colour reads through that map,
 * so rgb256_, palette_ and map_ have to change together. Where host and client disagree about the
 * grey at index 7, it changes places with the one at 248 (8 in the 16-colour table), while the
 * palette itself stays as it is.
 */
#include "ColourModel.h"

#include <cstring>

namespace {

const PaletteColour kLowStatics[10] = {
    {0, 0, 0, 0}, {128, 0, 0, 0}, {0, 128, 0, 0}, {128, 128, 0, 0}, {0, 0, 128, 0},
    {128, 0, 128, 0}, {0, 128, 128, 0}, {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
};
const PaletteColour kHighStatics[10] = {
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0}, {0, 255, 0, 0},
    {255, 255, 0, 0}, {0, 0, 255, 0}, {255, 0, 255, 0}, {0, 255, 255, 0}, {255, 255, 255, 0},
};

RGBQUAD Quad(const PaletteColour& c)
{
    RGBQUAD q;
    q.rgbBlue = c.blue;
    q.rgbGreen = c.green;
    q.rgbRed = c.red;
    q.rgbReserved = 0;
    return q;
}

template <typename T> void Swap(T& a, T& b)
{
    T t = a;
    a = b;
    b = t;
}

} // namespace

CColourModel::CColourModel()
{
    // The class holds plain data only, which is what lets it be zeroed whole; a virtual function
    // or a member with a constructor would end that.
    std::memset(this, 0, sizeof(*this));
    hostColours_ = 256;
    hostGrey_ = localGrey_ = 0xC0;
}

PaletteColour CColourModel::TemplateEntry(int index)
{
    if (index < 10)
        return kLowStatics[index];
    if (index >= 246)
        return kHighStatics[index - 246];
    // A 7 x 7 x 5 colour cube over the middle entries.
    static const BYTE kLevels[7] = {63, 95, 127, 159, 191, 223, 255};
    // Index 10 gives j = 1 and the colour 95, 63, 63; index 245 gives j = 236 and 223, 223, 191.
    int j = index - 10 + 1;
    PaletteColour c = {kLevels[j % 7], kLevels[(j / 7) % 7], kLevels[j / 49], 0};
    return c;
}

void CColourModel::Init(int displayBits, const PaletteColour* systemPalette, int hostColours, BYTE hostGreyOption)
{
    PaletteColour copy[256];
    for (int i = 0; i < 256; ++i)
        copy[i] = TemplateEntry(i);
    if (systemPalette != nullptr && displayBits == 8) {
        for (int i = 0; i < 10; ++i) {
            copy[i] = systemPalette[i];
            copy[246 + i] = systemPalette[246 + i];
        }
    } else if (systemPalette != nullptr && displayBits < 8) {
        // A 16-colour system palette is split: entries 0-7 stay, and 8-15 go to 248-255.
        for (int i = 0; i < 8; ++i) {
            copy[i] = systemPalette[i];
            copy[248 + i] = systemPalette[8 + i];
        }
    }
    for (PaletteColour& c : copy)
        c.flags = 0;
    localGrey_ = displayBits > 8 ? 192 : copy[7].red;
    hostGrey_ = hostGreyOption == 0x80 ? 0x80 : 0xC0;
    hostColours_ = hostColours == 16 ? 16 : 256;

    for (int i = 0; i < 8; ++i) {
        rgb16_[i] = Quad(copy[i]);
        rgb16_[8 + i] = Quad(copy[248 + i]);
    }
    for (int i = 0; i < 256; ++i)
        rgb256_[i] = Quad(copy[i]);
    if (hostColours_ == 16) {
        paletteSize_ = 16;
        for (int i = 0; i < 8; ++i) {
            palette_[i] = copy[i];
            palette_[8 + i] = copy[248 + i];
        }
    } else {
        paletteSize_ = 256;
        std::memcpy(palette_, copy, sizeof(copy));
    }
    for (int i = 0; i < 256; ++i)
        map_[i] = BYTE(i);
    // With a 256-colour host whose grey is 0x80 and a local grey of 0xC0, host index 7 then maps
    // to entry 248, the template's 128 grey.
    if (!GreysAgree()) {
        Swap(rgb16_[7], rgb16_[8]);
        Swap(rgb256_[7], rgb256_[248]);
        if (hostColours_ == 16)
            Swap(map_[7], map_[8]);
        else
            Swap(map_[7], map_[248]);
    }
}

COLORREF CColourModel::EntryColour(int entry) const
{
    // An entry past the palette falls back to entry 0, as index 200 does in a 16-entry palette
    // while the map is still the identity.
    const PaletteColour& c = palette_[entry < paletteSize_ ? entry : 0];
    return 0x02000000 | RGB(c.red, c.green, c.blue);
}

COLORREF CColourModel::Colour(BYTE index) const
{
    return EntryColour(map_[index]);
}

int CColourModel::NearestEntry(const RGBQUAD& colour) const
{
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < paletteSize_; ++i) {
        long dr = palette_[i].red - colour.rgbRed, dg = palette_[i].green - colour.rgbGreen,
             db = palette_[i].blue - colour.rgbBlue;
        long distance = dr * dr + dg * dg + db * db;
        // Strictly smaller, so of equal distances the lowest entry wins.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void CColourModel::RebuildMap()
{
    for (int i = 0; i < 256; ++i)
        map_[i] = BYTE(NearestEntry(rgb256_[i]));
}

void CColourModel::SetPaletteEntries(const PaletteOrder& order)
{
    for (int k = 0; k < order.count; ++k) {
        int i = order.first + k;
        PaletteColour c = {order.rgb[3 * k], order.rgb[3 * k + 1], order.rgb[3 * k + 2], 0};
        rgb256_[i] = Quad(c);
        if (paletteSize_ == 256 && i >= 10 && i <= 241)
            palette_[i] = c;
    }
    if (paletteSize_ == 256) {
        // Refilled on every order, since an earlier one may have put displaced colours here.
        for (int i = 242; i <= 245; ++i) {
            PaletteColour c = {rgb256_[i].rgbRed, rgb256_[i].rgbGreen, rgb256_[i].rgbBlue, 0};
            palette_[i] = c;
        }
        // The host's colours at 8, 9, 246 and 247 find a place at 245 down
        // to 242 when the palette lacks them: those entries are the system's.
        static const int kWanted[4] = {8, 9, 246, 247};
        int slot = 245;
        for (int w : kWanted) {
            const RGBQUAD& q = rgb256_[w];
            bool present = false;
            for (int i = 0; i < 256 && !present; ++i)
                present = palette_[i].red == q.rgbRed && palette_[i].green == q.rgbGreen &&
                          palette_[i].blue == q.rgbBlue;
            // Four wanted colours share four slots, so none is written below 242. If only those of
            // 8 and 246 are missing, they land at 245 and 244.
            if (!present) {
                PaletteColour c = {q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
                palette_[slot--] = c;
            }
        }
    }
    RebuildMap();
}

bool CColourModel::ColorTableRunValid(int first, int count)
{
    static const int kEnds[5] = {4, 36, 548, 554, 560};
    if (count == 0)
        return true;
    // A run from word 30 lies in the 4-bit table ending at 36, so 6 words pass and 7 do not.
    for (int end : kEnds)
        if (first < end)
            return (long)first + count <= end;
    return false;
}

bool CColourModel::LoadColorTable(const ColorTableOrder& order)
{
    if (!ColorTableRunValid(order.first, order.count))
        return false;
    bool swapGreys = hostColours_ == 256 && !GreysAgree();
    for (int k = 0; k < order.count; ++k) {
        int at = order.first + k;
        WORD word = WORD(order.words[2 * k] | order.words[2 * k + 1] << 8);
        // Words from 548 on are colour masks, not indices, so a 7 or 248 there stays.
        if (swapGreys && at < 548) {
            if (word == 7)
                word = 248;
            else if (word == 248)
                word = 7;
        }
        tables_[at] = word;
    }
    return true;
}
