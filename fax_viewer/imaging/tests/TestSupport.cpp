/*
 * Turns pages and coded fax data into entries, memory files and byte strings so that tests can
 * compare them, and wraps the temporary folders, shell commands and exceptions they need. Encoding
 * drives a codec over a memory file in a fixed order: attach, begin, one call per line, end,
 * detach. Decoding mirrors that order in read mode. The 1D and 2D paths share the same steps and
 * differ just in which format and codec objects the base class references are bound to.
 */
#include "TestSupport.h"

#include "Fax1DFormat.h"
#include "Fax2DDataFilter.h"
#include "Fax2DFormat.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>

CTestMemFile::CTestMemFile(const std::string& bytes)
{
    if (!bytes.empty()) {
        Write(bytes.data(), UINT(bytes.size()));
        SeekToBegin();
    }
}

std::string CTestMemFile::Bytes()
{
    // The position is saved first because reading the content moves it, and a caller may be in the
    // middle of the file.
    DWORD pos = GetPosition();
    std::string out(GetLength(), '\0');
    SeekToBegin();
    if (!out.empty())
        Read(&out[0], UINT(out.size()));
    Seek(LONG(pos), CFile::begin);
    return out;
}

std::string EncodeLines(const LineList& lines, int width, bool twoDim, int yDpi)
{
    CTestMemFile file;
    CFax1DFormat format1;
    CFax2DFormat format2;
    CFormat& format = twoDim ? static_cast<CFormat&>(format2) : format1;
    format.SetResolution(204, yDpi);
    format.SetPageSize(width, int(lines.size()));
    CFax2DDataFilter codec2;
    CFaxDataFilter codec1;
    CFaxDataFilter& codec = twoDim ? codec2 : codec1;
    if (!codec.Attach(&format, &file, CFile::modeCreate | CFile::modeWrite, FALSE))
        return std::string();
    // The longest line's entry count goes to BeginWrite before any line is copied into the codec's
    // arrays; it is at least 2 even when there are no lines.
    size_t most = 2;
    for (const auto& line : lines)
        most = line.size() > most ? line.size() : most;
    codec.BeginWrite(int(most));
    for (const auto& line : lines) {
        codec.m_nCount = int(line.size());
        for (size_t i = 0; i < line.size(); ++i) {
            codec.m_pPos[i] = line[i];
            // Colours alternate from 0, so the entries 0, 10, 20, 1728 get the colours 0, 1, 0, 1
            // and the black run covers pixels 10 to 19.
            codec.m_pColor[i] = int(i & 1);
        }
        codec.WriteLine();
    }
    codec.EndWrite();
    codec.Detach();
    return file.Bytes();
}

LineList PageLines(const PageImage& page)
{
    LineList lines;
    for (const auto& row : page.rows)
        lines.push_back(RowToEntries(row));
    return lines;
}

std::string EncodePage(const PageImage& page, bool twoDim, int yDpi)
{
    return EncodeLines(PageLines(page), page.width, twoDim, yDpi);
}

LineList DecodeAll(const std::string& data, int width, bool twoDim, int yDpi)
{
    CTestMemFile file(data);
    CFax1DFormat format1;
    CFax2DFormat format2;
    CFormat& format = twoDim ? static_cast<CFormat&>(format2) : format1;
    format.SetResolution(204, yDpi);
    // The height is given as 0 because the number of lines is not known here; reading goes on
    // until ReadLine returns false.
    format.SetPageSize(width, 0);
    CFax2DDataFilter codec2;
    CFaxDataFilter codec1;
    CFaxDataFilter& codec = twoDim ? codec2 : codec1;
    LineList lines;
    if (!codec.Attach(&format, &file, CFile::modeRead, FALSE))
        return lines;
    codec.BeginRead();
    while (codec.ReadLine())
        lines.emplace_back(codec.m_pPos, codec.m_pPos + codec.m_nCount);
    codec.EndRead();
    codec.Detach();
    return lines;
}

std::string BitsToBytes(const std::string& bits)
{
    // Rounded up to whole bytes, with the unused high bits of the last one left 0: 9 bits take 2
    // bytes.
    std::string data((bits.size() + 7) / 8, '\0');
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1')
            data[i / 8] |= char(1 << (i % 8));
    return data;
}

PageImage Render(const LineList& lines, int width)
{
    PageImage page;
    page.width = width;
    for (const auto& line : lines)
        page.rows.push_back(EntriesToRow(line, width));
    return page;
}

// Two digits make a byte even when ignored characters stand between them, and a single digit left
// at the end adds nothing.
std::string Hex(const char* text)
{
    std::string out;
    int nibbles = 0, value = 0;
    for (const char* p = text; *p; ++p) {
        int digit = *p >= '0' && *p <= '9' ? *p - '0'
                  : *p >= 'a' && *p <= 'f' ? *p - 'a' + 10
                  : *p >= 'A' && *p <= 'F' ? *p - 'A' + 10 : -1;
        if (digit < 0)
            continue;
        value = value * 16 + digit;
        if (++nibbles == 2) {
            out += char(value);
            nibbles = value = 0;
        }
    }
    return out;
}

std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // Taken as unsigned so that bytes from 0x80 up give table indexes 0 to 15 after the shift, not
    // negative ones.
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string MakeTempDir(const char* tag)
{
    static std::atomic<int> counter{0};
    namespace fs = std::filesystem;
    fs::path base = fs::temp_directory_path();
    for (;;) {
        // The counter keeps names apart within one run. Another run can produce the same name, so
        // create_directory decides: it returns true just for a folder it has made itself, and
        // otherwise the next name is tried.
        fs::path dir = base / (std::string("fax_imaging_") + tag + "_" +
                               std::to_string(std::rand()) + "_" + std::to_string(counter++));
        std::error_code ec;
        if (fs::create_directory(dir, ec))
            return dir.string();
    }
}

void RemoveTree(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool RunTool(const std::string& command)
{
    // The braces group the command, so the redirection covers each part of a list such as "a; b",
    // not just the last.
    return std::system(("{ " + command + "; } >/dev/null 2>&1").c_str()) == 0;
}

std::string CorpusDir()
{
    const char* source = std::getenv("LUMA_SOURCE_DIR");
    if (source == NULL)
        return std::string();
    // The first candidate that holds a "ccitt" entry wins.
    for (const char* up : {"/../shared/corpus", "/../../shared/corpus"}) {
        std::string dir = std::string(source) + up;
        if (FileExists(dir + "/ccitt"))
            return dir;
    }
    return std::string();
}

namespace {

// The cause of the exception of class E that `action` raises, -1 when none,
// -2 for another exception.
template <class E>
int CauseOf(const std::function<void()>& action)
{
    // E is caught ahead of its base CException, which would otherwise take it too. The cause is
    // copied out before Delete releases the exception.
    try {
        action();
    } catch (E* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    } catch (CException* e) {
        e->Delete();
        return -2;
    }
    return -1;
}

}  // namespace

int ArchiveCause(const std::function<void()>& action)
{
    return CauseOf<CArchiveException>(action);
}

int FileCause(const std::function<void()>& action)
{
    return CauseOf<CFileException>(action);
}
