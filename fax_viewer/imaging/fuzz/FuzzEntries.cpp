#include "FuzzEntries.h"

#include "FuzzInputFile.h"
#include "Fax1DFormat.h"
#include "Fax2DDataFilter.h"
#include "Fax2DFormat.h"
#include "FaxFileFilter.h"
#include "HeaderChunkFilter.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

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
    CFuzzInputFile file(data, size);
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
    CFuzzInputFile file(data, size);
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
    CFuzzInputFile file(data, size);
    CHeaderChunkFilter chunks;
    if (!chunks.Attach(&file, CFile::modeRead, FALSE))
        return;
    WalkChunks(chunks, 0);
    chunks.Detach();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    CFile file;
    if (file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite, NULL)) {
        file.Write(bytes.data(), UINT(bytes.size()));
        file.Close();
    }
}

// A main file and one page file, both from the input: the page file is the
// part from the first "KWFI" past the start. They go to disk so that the
// document reads its page as it does in use.
void FaxDocument(const uint8_t* data, size_t size)
{
    static const std::string dir = [] {
        std::error_code ec;
        std::filesystem::path d = std::filesystem::temp_directory_path(ec) /
                                  ("fax_fuzz_" + std::to_string(std::rand()));
        std::filesystem::create_directories(d, ec);
        return d.string();
    }();
    std::string all(reinterpret_cast<const char*>(data), size);
    size_t split = all.find("KWFI", 4);
    WriteBytes(dir + "/F.FAX", all.substr(0, split));
    WriteBytes(dir + "/F.001", split == std::string::npos ? std::string() : all.substr(split));
    CFaxFileFilter document;
    if (!document.Open((dir + "/F.FAX").c_str(), CFile::modeRead, NULL))
        return;
    if (document.OpenPage(0, CFile::modeRead, NULL)) {
        for (int i = 0; i < document.GetFormatCount(); ++i) {
            if (!document.OpenPageData(i, CFile::modeRead, NULL))
                continue;
            CFax2DDataFilter codec2;
            CFaxDataFilter codec1;
            CFaxDataFilter& codec = i ? codec2 : codec1;
            if (codec.Attach(document.GetFormat(i), &document, CFile::modeRead, FALSE)) {
                codec.GetLineCount();
                codec.BeginRead();
                for (int n = 0; n < 10000 && codec.ReadLine(); ++n) {
                }
                codec.EndRead();
                codec.Detach();
            }
            document.ClosePageData();
        }
        if (document.OpenAnnotations(CFile::modeRead, NULL)) {
            BYTE block[256];
            while (document.Read(block, sizeof block) > 0) {
            }
            document.CloseAnnotations();
        }
        document.ClosePage();
    }
    document.Close();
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
