/*
 * Builds cover sheet bytes for the tests and moves whole files to and from disk. Every builder
 * call appends to one growing vector and returns the same object, so the order of chained calls is
 * the order of fields in the file. The larger builders reduce to the byte, word and raw ones, and
 * the sample functions chain them into complete records. Nothing compares the counts with the
 * records that follow, so a caller must keep the two in step.
 */
#include "CvrFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

CvrBytes& CvrBytes::U8(int value)
{
    bytes.push_back((BYTE)value);
    return *this;
}

CvrBytes& CvrBytes::U16(int value)
{
    // Low byte first. Negative values keep their low 16 bits, so -20 becomes EC FF.
    bytes.push_back((BYTE)(value & 0xff));
    bytes.push_back((BYTE)((value >> 8) & 0xff));
    return *this;
}

CvrBytes& CvrBytes::U32(uint32_t value)
{
    // Low word first, so 0x00102030 is stored as 30 20 10 00.
    U16((int)(value & 0xffff));
    return U16((int)(value >> 16));
}

CvrBytes& CvrBytes::Text(const std::string& text, size_t width)
{
    // Text that fills or exceeds the width is cut and leaves no terminating NUL in the field.
    std::string field = text.substr(0, width);
    field.resize(width, '\0');
    return Raw(field);
}

CvrBytes& CvrBytes::Raw(const std::string& raw)
{
    // The length comes from the string object, so embedded NULs are copied too.
    bytes.insert(bytes.end(), raw.begin(), raw.end());
    return *this;
}

CvrBytes& CvrBytes::Rect(int left, int top, int right, int bottom)
{
    return U16(left).U16(top).U16(right).U16(bottom);
}

CvrBytes& CvrBytes::Append(const CvrBytes& other)
{
    bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
    return *this;
}

CvrBytes& CvrBytes::Header(const std::string& notes, const std::string& signature)
{
    // Comes to 50 + 14 + 2 = 66 bytes, provided the signature passed in is 14 long; it is neither
    // padded nor cut.
    return Text(notes, 50).Raw(signature).U16(0);
}

CvrBytes& CvrBytes::Counts(int height, int texts, int varTexts, int boxes, int bitmaps,
                           int metafiles, int pageCode)
{
    // Ten words, 20 bytes, so a sheet without objects is 66 + 20 = 86 bytes long.
    return U16(1728).U16(height).U16(texts).U16(varTexts).U16(boxes).U16(bitmaps)
        .U16(metafiles).U16(8500).U16(pageCode).U16(0);
}

// The explicit length keeps the final NUL; built from the literal alone, the string would stop at
// 13 bytes.
const std::string kCurrentSignature("DV401970212v \0", 14);

// Three digits are needed to reach the 14 bytes of a signature: 2 + 3 + 6 + 3.
std::string Signature(const std::string& digits, char type)
{
    std::string signature = "DV" + digits + "970212";
    signature += type;
    signature += ' ';
    signature += '\0';
    return signature;
}

// Takes 66 fixed bytes plus the text and its NUL. The stored length leaves the NUL out, so an
// empty text has length 0 and still occupies 67 bytes.
CvrBytes SampleText(const std::string& text)
{
    CvrBytes r;
    r.Rect(10, 20, 110, 70)          // display rectangle
        .Rect(20, 40, 220, 140)      // page rectangle
        .U8(1)                       // border: round corners
        .U8(3)                       // border width
        .Text("Arial", 32)           // face
        .U16(700)                    // weight
        .U8(0)                       // character set
        .U8(1)                       // italic
        .U8(1)                       // strikeout
        .U8(0)                       // underline
        .U16(12)                     // point size
        .U16(0x0105)                 // centred both ways, word wrap
        .U32(0x00102030)             // colour
        .U16((int)text.size())       // length
        .Raw(text).U8(0);            // the text and its NUL
    return r;
}

// The older layout puts the text first, in a fixed 100-byte field with no length word, which makes
// every record 164 bytes.
CvrBytes SampleOlderText(const std::string& text)
{
    CvrBytes r;
    r.Text(text, 100)
        .Rect(10, 20, 110, 70).Rect(20, 40, 220, 140)
        .U8(2).U8(5).Text("Courier New", 32).U16(400)
        .U8(0).U8(0).U8(0).U8(1)     // charset, italic, strikeout, underline
        .U16(10).U16(0x0002).U32(0x000000ff);
    return r;
}

// Underline comes before strikeout here, the reverse of the plain text record. Setting only one of
// them lets a swapped read show up.
CvrBytes SampleVarText()
{
    CvrBytes r;
    r.Text("To: ", 50)               // label
        .Text("Recipient Name", 100) // sample
        .Rect(5, 6, 55, 26)          // display rectangle
        .Rect(10, 12, 110, 52)       // page rectangle
        .U8(0x11)                    // round corners, label hidden
        .U8(4)                       // border width
        .U16(0)                      // type: recipient name
        .Text("Times New Roman", 32)
        .U16(400)
        .U8(0)                       // character set
        .U8(0)                       // italic
        .U8(1)                       // underline
        .U8(0)                       // strikeout
        .U16(14)                     // point size
        .U16(0x0008)                 // bottom
        .U32(0x00ff0000);            // blue
    return r;
}

CvrBytes SampleBox()
{
    CvrBytes r;
    r.Rect(50, 100, 200, 200)        // display rectangle
        .Rect(100, 200, 400, 400)    // page rectangle
        .U8(4)                       // line width
        .U8(1);                      // round corners
    return r;
}

CvrBytes SampleBitmap(const std::string& path)
{
    CvrBytes r;
    r.Rect(300, 310, 500, 510)       // page rectangle
        .Text(path, 260)
        .U8(1)                       // proportional
        .U8(0);                      // reserved
    return r;
}

// The negative left edge makes a reader that treats coordinates as unsigned give 65516 instead of
// -20.
CvrBytes SampleMetafile(const std::string& path)
{
    CvrBytes r;
    r.Rect(-20, 600, 700, 900).Text(path, 260).U8(2);
    return r;
}

std::string TestFilePath(const std::string& name)
{
    return testing::TempDir() + name;
}

// A file that cannot be opened yields an empty vector, just like an empty file.
std::vector<BYTE> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& path, const std::vector<BYTE>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}
