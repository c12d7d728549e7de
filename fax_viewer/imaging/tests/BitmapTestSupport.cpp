/*
 * Runs page images through the BMP and PCX filters in memory, and reads the PNM files that outside
 * tools produce. WriteImage and ReadImage take the same path: attach a container to a memory file,
 * open page 0 and its data, attach a codec to format 0, then pass one line at a time through the
 * codec's m_pPos, m_pColor and m_nCount. The codec is ended and detached before the container is
 * closed, because it works through that container.
 */
#include "BitmapTestSupport.h"

#include "BitmapFormat.h"
#include "BmpDataFilter.h"
#include "BmpFileFilter.h"
#include "PcxDataFilter.h"
#include "PcxFileFilter.h"
#include "ImagingMessage.h"

#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

// No test waits for a person: the library's messages are answered here
// unless a test installs its own recorder.
int AnswerMessage(UINT, UINT)
{
    return 1;   // IDOK
}
// The variable exists for its initializer, which installs the handler during static
// initialization, before main runs the tests.
const ImagingMessageHandler g_quietMessages = SetImagingMessageHandler(AnswerMessage);

}  // namespace

const char* ContainerName(Container kind)
{
    return kind == Container::Bmp ? "bmp" : "pcx";
}

namespace {

std::unique_ptr<CFileFilter> NewContainer(Container kind)
{
    if (kind == Container::Bmp)
        return std::unique_ptr<CFileFilter>(new CBmpFileFilter);
    return std::unique_ptr<CFileFilter>(new CPcxFileFilter);
}

// Both codecs are driven through the CBmpDataFilter interface, so the line loops below need no
// case for PCX.
std::unique_ptr<CBmpDataFilter> NewCodec(Container kind)
{
    if (kind == Container::Bmp)
        return std::unique_ptr<CBmpDataFilter>(new CBmpDataFilter);
    return std::unique_ptr<CBmpDataFilter>(new CPcxDataFilter);
}

// The palette index that shows black in a two-colour format.
int BlackIndex(const CFormat* format)
{
    // Black is the smaller colour value, so a palette of white then black gives 1 and one of black
    // then white gives 0. Callers ask the format instead of assuming an index.
    return format->GetColor(1) < format->GetColor(0) ? 1 : 0;
}

}  // namespace

// Returns the file's bytes, or an empty string when the container or codec refuses to attach.
// `order` lists the rows in the sequence to write them; each must be a valid index into page.rows,
// as nothing checks it here.
std::string WriteImage(Container kind, const PageImage& page, const std::vector<int>& order)
{
    const UINT flags = CFile::modeCreate | CFile::modeReadWrite;
    CTestMemFile file;
    std::unique_ptr<CFileFilter> container = NewContainer(kind);
    if (!container->Attach(&file, "page", flags, FALSE))
        return std::string();
    CFormat* format = container->GetFormat(0);
    format->SetPageSize(page.width, page.Height());
    int black = BlackIndex(format);
    container->OpenPage(0, flags);
    container->OpenPageData(0, flags);
    std::unique_ptr<CBmpDataFilter> codec = NewCodec(kind);
    if (!codec->Attach(format, container.get(), flags, FALSE))
        return std::string();
    // A row can need two entries more than its width: black, white, black at width 3 gives 0, 0,
    // 1, 2, 3, with the leading white run empty.
    codec->BeginWrite(page.width + 2);
    std::vector<int> lines = order;
    if (lines.empty())
        for (int y = 0; y < page.Height(); ++y)
            lines.push_back(y);
    for (int y : lines) {
        std::vector<int> entries = RowToEntries(page.rows[size_t(y)]);
        codec->m_nCount = int(entries.size());
        // Runs alternate from white, so odd entries get the black index and even ones the other.
        // With black at index 0 the colours go 1, 0, 1, 0.
        for (size_t i = 0; i < entries.size(); ++i) {
            codec->m_pPos[i] = entries[i];
            codec->m_pColor[i] = (i & 1) ? black : 1 - black;
        }
        // The codec is set to the line before the one wanted, -1 for row 0, so that WriteLine puts
        // out row y. Setting it for each row is what lets `order` jump about.
        codec->m_nLine = y - 1;
        codec->WriteLine();
    }
    codec->EndWrite();
    codec->Detach();
    container->ClosePageData();
    container->ClosePage();
    container->Detach();
    return file.Bytes();
}

// The result tells the outcomes apart: userException when attaching threw, probeAccepted false
// when the container refused the bytes, and ok only after the whole read loop has ended. A codec
// that does not attach leaves probeAccepted true and ok false.
ReadResult ReadImage(Container kind, const std::string& bytes)
{
    ReadResult result;
    CTestMemFile file(bytes);
    std::unique_ptr<CFileFilter> container = NewContainer(kind);
    try {
        result.probeAccepted = container->Attach(&file, "page", CFile::modeRead, FALSE) != FALSE;
    } catch (CUserException* e) {
        // MFC exceptions are caught by pointer and freed with Delete. Only the attach is guarded,
        // so an exception from a later step reaches the test.
        e->Delete();
        result.userException = true;
        return result;
    }
    if (!result.probeAccepted)
        return result;
    CFormat* format = container->GetFormat(0);
    container->OpenPage(0, CFile::modeRead);
    container->OpenPageData(0, CFile::modeRead);
    std::unique_ptr<CBmpDataFilter> codec = NewCodec(kind);
    if (!codec->Attach(format, container.get(), CFile::modeRead, FALSE))
        return result;
    int black = BlackIndex(format);
    result.page.width = int(format->GetPageSize().cx);
    codec->BeginRead();
    while (codec->ReadLine()) {
        std::vector<int> entries(codec->m_pPos, codec->m_pPos + codec->m_nCount);
        std::vector<int> colors(codec->m_pColor, codec->m_pColor + codec->m_nCount);
        std::vector<uint8_t> row(size_t(result.page.width), 0);
        // Each run reaches to the next entry, so the last entry only closes the line. Entries 0,
        // 3, 5 with the second colour black set pixels 3 and 4; the width test keeps an overlong
        // run inside the row.
        for (int i = 0; i + 1 < codec->m_nCount; ++i)
            if (colors[size_t(i)] == black)
                for (int x = entries[size_t(i)]; x < entries[size_t(i) + 1] && x < result.page.width; ++x)
                    row[size_t(x)] = 1;
        result.page.rows.push_back(row);
        result.entries.push_back(entries);
        result.colors.push_back(colors);
    }
    codec->EndRead();
    codec->Detach();
    container->ClosePage();
    container->Detach();
    result.ok = true;
    return result;
}

bool HaveTool(const char* name)
{
    return RunTool(std::string("command -v ") + name);
}

namespace {

// Skips white space and # comments, then reads decimal digits, leaving pos on the first character
// after them. False when no digit follows, including at the end of the data.
bool NextNumber(const std::string& data, size_t& pos, int& value)
{
    while (pos < data.size()) {
        char c = data[pos];
        if (c == '#') {
            while (pos < data.size() && data[pos] != '\n')
                ++pos;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++pos;
        } else {
            break;
        }
    }
    if (pos >= data.size() || data[pos] < '0' || data[pos] > '9')
        return false;
    value = 0;
    while (pos < data.size() && data[pos] >= '0' && data[pos] <= '9')
        value = value * 10 + (data[pos++] - '0');
    return true;
}

}  // namespace

bool ReadAnyPnm(const std::string& path, PageImage& page)
{
    std::string data = ReadFileBytes(path);
    if (data.size() < 2 || data[0] != 'P')
        return false;
    if (data[1] == '4')
        return FromPbm(data, page);
    // Samples per pixel: one for grey P5, three for colour P6; 0 marks any other kind, which is
    // refused below.
    int samples = data[1] == '5' ? 1 : data[1] == '6' ? 3 : 0;
    size_t pos = 2;
    int width, height, maxval;
    if (samples == 0 || !NextNumber(data, pos, width) || !NextNumber(data, pos, height) ||
        !NextNumber(data, pos, maxval) || maxval > 255)
        return false;
    // Exactly one white-space byte separates the maximum from the pixels. Skipping more could
    // swallow pixel bytes that happen to have a white-space value.
    ++pos;
    if (data.size() < pos + size_t(width) * size_t(height) * size_t(samples))
        return false;
    page.width = width;
    page.rows.assign(size_t(height), std::vector<uint8_t>(size_t(width), 0));
    // A pixel is black when its first sample is below half the maximum: with 255, 127 doubles to
    // 254 and is black, 128 to 256 and is white. Colour pixels are judged by red alone. The BYTE
    // cast keeps samples above 127 from turning negative where char is signed.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            page.rows[size_t(y)][size_t(x)] =
                uint8_t(BYTE(data[pos + (size_t(y) * size_t(width) + size_t(x)) * size_t(samples)]) * 2 < maxval);
    return true;
}
