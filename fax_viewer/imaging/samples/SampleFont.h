// The small bitmap font of the sample pages: 5 x 7 pixels per character.
#pragma once

constexpr int kSampleGlyphWidth = 5;
constexpr int kSampleGlyphHeight = 7;

// The rows of a printable character; others look like '?'.
const unsigned char* SampleGlyph(char c);
