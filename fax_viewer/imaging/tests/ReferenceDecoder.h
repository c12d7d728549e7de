// A simple T.4 decoder for the tests, written for clarity, not speed: it
// walks the printed code strings bit by bit. It follows the codecs' rules
// (invalid codes dropped, EOL runs, the last line without an EOL kept), so
// the table-driven codecs must give exactly its lines.
//
// Damaged data: it first finds every EOL by position (a 1 after eleven or
// more zeros, whatever the codes around it), and a line ends at its EOL
// whatever code is under way there. Positions are kept within 0..width and
// never go back; a line with anything no coder writes (an invalid or
// extension code, a make-up code with no terminating code, a run past the
// width, a change behind a0, an EOL inside a horizontal mode, a code cut
// off by the end) keeps what was decoded and is white from there to the
// width; a line is a line when any of its bits besides an EOL's final 1
// and the tag bit is set.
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
    int BitAt(size_t i) const;
    // True when only zeros lie between here and the next EOL's final 1;
    // then the position moves past that 1.
    bool TakeEol();
    int Run(int colour, bool& damaged);   // a run, kEol, or kEnd
    int Line1D(std::vector<int>& entries);
    int Line2D(std::vector<int>& entries);
    void Add(std::vector<int>& entries, int x) const;
    void EndDamaged(std::vector<int>& entries) const;
    // At the end of the data: a line with a 1 among its bits is a line.
    void EndOfData(std::vector<int>& entries, bool& damaged) const;

    std::string m_data;
    size_t m_bit = 0;
    size_t m_lineStart = 0;   // the line's first bit after its tag
    std::vector<size_t> m_eolEnds;
    int m_width;
    int m_capacity;
    bool m_twoDim;
    int m_eolRun = 0;
    int m_lines = 0;
    bool m_started = false;
    std::vector<int> m_reference;
};
