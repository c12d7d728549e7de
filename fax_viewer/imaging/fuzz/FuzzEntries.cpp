#include "FuzzEntries.h"

#include "Fax1DFormat.h"
#include "Fax2DDataFilter.h"
#include "Fax2DFormat.h"
#include "FaxFileFilter.h"
#include "HeaderChunkFilter.h"

#include <string>

namespace {

// An input as a memory file of its own bytes.
class CInputFile : public CMemFile
{
public:
    CInputFile(const uint8_t* data, size_t size)
    {
        if (size > 0)
            Write(data, UINT(size));
        SeekToBegin();
    }
};

// The first bytes choose the width and the resolution, so that narrow,
// odd and wide lines are all reached.
int WidthFrom(const uint8_t*& data, size_t& size)
{
    if (size < 2)
        return 1728;
    int width = 1 + ((data[0] | data[1] << 8) % 4000);
    data += 2;
    size -= 2;
    return width;
}

void Decode(const uint8_t* data, size_t size, bool twoDim)
{
    int width = WidthFrom(data, size);
    CInputFile file(data, size);
    CFax1DFormat format1;
    CFax2DFormat format2;
    CFormat& format = twoDim ? static_cast<CFormat&>(format2) : format1;
    format.SetPageSize(width, 0);
    format.SetResolution(204, size % 2 ? 98 : 196);
    CFax2DDataFilter codec2;
    CFaxDataFilter codec1;
    CFaxDataFilter& codec = twoDim ? codec2 : codec1;
    if (!codec.Attach(&format, &file, CFile::modeRead, FALSE))
        return;
    codec.BeginRead();
    for (int lines = 0; lines < 100000 && codec.ReadLine(); ++lines) {
        if (codec.m_nCount > codec.m_nCapacity)
            __builtin_trap();   // the line model never holds more than its arrays
    }
    codec.EndRead();
    codec.Detach();
}

// Seeks to lines the input's own bytes name, counts, and reads.
void SeekAndCount(const uint8_t* data, size_t size)
{
    int width = WidthFrom(data, size);
    CInputFile file(data, size);
    CFax1DFormat format;
    format.SetPageSize(width, 0);
    CFaxDataFilter codec;
    if (!codec.Attach(&format, &file, CFile::modeRead, FALSE))
        return;
    int count = codec.GetLineCount();
    codec.BeginRead();
    for (size_t i = 0; i < size && i < 64; ++i) {
        int n = data[i] % (count + 2);
        if (codec.SeekLine(n))
            codec.ReadLine();
        if (i % 8 == 7) {
            codec.EndRead();
            codec.BeginRead();
        }
    }
    codec.EndRead();
    codec.Detach();
}

void WalkChunks(CChunkFilter& chunks, int depth)
{
    BYTE block[64];
    DWORD id, size;
    while (depth < 32 && chunks.Descend(&id, &size)) {
        chunks.Read(block, sizeof block);
        if (id & 1)
            chunks.Seek(LONG(id >> 8), CFile::current);
        WalkChunks(chunks, depth + 1);
        chunks.Ascend();
    }
}

void Chunks(const uint8_t* data, size_t size)
{
    CInputFile file(data, size);
    CHeaderChunkFilter chunks;
    if (!chunks.Attach(&file, CFile::modeRead, FALSE))
        return;
    WalkChunks(chunks, 0);
    chunks.Detach();
}

// A main file and one page file, both from the input: the page file is the
// part after the first "KWFI" past the start.
void FaxDocument(const uint8_t* data, size_t size)
{
    std::string all(reinterpret_cast<const char*>(data), size);
    size_t split = all.find("KWFI", 4);
    std::string main = all.substr(0, split);
    CInputFile file(reinterpret_cast<const uint8_t*>(main.data()), main.size());
    CFaxFileFilter document;
    if (!document.Attach(&file, "FUZZ.FAX", CFile::modeRead, FALSE))
        return;
    for (int i = 0; i < document.GetFormatCount(); ++i) {
        CFormat* format = document.GetFormat(i);
        CFax2DDataFilter codec2;
        CFaxDataFilter codec1;
        CFaxDataFilter& codec = i ? codec2 : codec1;
        std::string page = split == std::string::npos ? std::string() : all.substr(split);
        CInputFile pageFile(reinterpret_cast<const uint8_t*>(page.data()), page.size());
        if (codec.Attach(format, &pageFile, CFile::modeRead, FALSE)) {
            codec.BeginRead();
            for (int n = 0; n < 1000 && codec.ReadLine(); ++n) {
            }
            codec.EndRead();
            codec.Detach();
        }
    }
    document.Detach();
}

}  // namespace

const char* FuzzTargetName(int target)
{
    static const char* const names[] = {"decode1d", "decode2d", "seek", "chunks", "faxdoc"};
    return names[target];
}

void RunFuzzInput(int target, const uint8_t* data, size_t size)
{
    try {
        switch (target) {
        case fuzzDecode1D: Decode(data, size, false); break;
        case fuzzDecode2D: Decode(data, size, true); break;
        case fuzzSeekAndCount: SeekAndCount(data, size); break;
        case fuzzChunks: Chunks(data, size); break;
        case fuzzFaxDocument: FaxDocument(data, size); break;
        }
    } catch (CArchiveException* e) {
        // Damaged input is reported this way, and only this way.
        e->Delete();
    }
}
