/*
 * Draws black boxes and bitmap text into a one-byte-per-pixel page and reads its rows back as run
 * positions. All drawing ends in Fill, whose clipping keeps writes inside the buffer, so Frame,
 * Text and Lines may be given places partly off the page. Nothing here turns a pixel white again,
 * so overlapping shapes merge.
 */
#include "SamplePage.h"

#include "SampleFont.h"

#include <algorithm>

void CSamplePage::Fill(int x, int y, int width, int height)
{
    // A box wholly off the page, or of zero or negative size, leaves right at or below left (or
    // bottom at or below top), and the loops do nothing.
    int left = std::max(x, 0), right = std::min(x + width, m_width);
    int top = std::max(y, 0), bottom = std::min(y + height, m_height);
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column)
            m_pixels[size_t(row) * m_width + column] = 1;
}

void CSamplePage::Frame(int x, int y, int width, int height, int thickness)
{
    Fill(x, y, width, thickness);
    Fill(x, y + height - thickness, width, thickness);
    Fill(x, y, thickness, height);
    Fill(x + width - thickness, y, thickness, height);
}

int CSamplePage::CharacterWidth(int scaleX)
{
    return (kSampleGlyphWidth + 1) * scaleX;
}

int CSamplePage::Text(int x, int y, const std::string& text, int scaleX, int scaleY)
{
    for (char c : text) {
        // Bit 0x10 is the leftmost of the five columns, so a row byte of 0x11 sets columns 0 and
        // 4.
        const unsigned char* glyph = SampleGlyph(c);
        for (int row = 0; row < kSampleGlyphHeight; ++row)
            for (int column = 0; column < kSampleGlyphWidth; ++column)
                if (glyph[row] & (0x10 >> column))
                    Fill(x + column * scaleX, y + row * scaleY, scaleX, scaleY);
        x += CharacterWidth(scaleX);
    }
    return x;
}

int CSamplePage::Lines(int x, int y, const std::vector<std::string>& lines, int scaleX, int scaleY, int pitch)
{
    for (const std::string& line : lines) {
        Text(x, y, line, scaleX, scaleY);
        y += pitch;
    }
    return y;
}

std::vector<int> CSamplePage::RowEntries(int y) const
{
    // The leading 0 stays even when the row begins black: the first pixel then adds a second 0, an
    // empty white run, so black runs begin at odd indexes. A blank row 10 wide gives {0, 10}.
    std::vector<int> entries{0};
    unsigned char colour = 0;
    const unsigned char* row = &m_pixels[size_t(y) * m_width];
    for (int x = 0; x < m_width; ++x) {
        if (row[x] != colour) {
            entries.push_back(x);
            colour = row[x];
        }
    }
    entries.push_back(m_width);
    return entries;
}
