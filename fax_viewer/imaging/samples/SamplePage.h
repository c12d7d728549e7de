// A page image that the sample documents are drawn on: one byte per pixel
// (1 black), with boxes, text in the sample font and the changing-element
// line of a row, which the codecs write.
#pragma once

#include <string>
#include <vector>

class CSamplePage
{
public:
    CSamplePage(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * height) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsBlack(int x, int y) const { return m_pixels[size_t(y) * m_width + x] != 0; }

    // Black rectangle, clipped to the page.
    void Fill(int x, int y, int width, int height);
    // A frame of the given thickness inside the rectangle.
    void Frame(int x, int y, int width, int height, int thickness);
    // One line of text with its top left at (x, y), every font pixel drawn
    // as scaleX by scaleY pixels; returns the x after the last character.
    int Text(int x, int y, const std::string& text, int scaleX, int scaleY);
    // Lines of text one `pitch` apart.
    int Lines(int x, int y, const std::vector<std::string>& lines, int scaleX, int scaleY, int pitch);

    // Positions where runs begin, white first, ending with the width (the
    // codecs' line model).
    std::vector<int> RowEntries(int y) const;

    static int CharacterWidth(int scaleX);

private:
    int m_width;
    int m_height;
    std::vector<unsigned char> m_pixels;
};
