// A simple T.4 decoder for the tests, written for clarity, not speed: it
// walks the printed code strings bit by bit. It follows the codecs' rules
// (invalid codes dropped, EOL runs, the last line without an EOL kept), so
// the table-driven codecs must give exactly its lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ReferenceDecoder
{
public:
    ReferenceDecoder(const std::string& data, int width, bool twoDimensional);

    // The next line's entries; false at the end of the page.
    bool NextLine(std::vector<int>& entries);
    std::vector<std::vector<int>> AllLines();

private:
    enum { kEnd = -3, kEol = -1 };
    int Bit();
    int Run(int colour);   // a run, kEol, or kEnd
    int Line1D(std::vector<int>& entries);
    int Line2D(std::vector<int>& entries);

    std::string m_data;
    size_t m_bit = 0;
    int m_width;
    int m_capacity;
    bool m_twoDim;
    int m_eolRun = 0;
    int m_lines = 0;
    bool m_started = false;
    std::vector<int> m_reference;
};
