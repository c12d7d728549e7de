#include "FuzzEntries.h"

#include "FuzzInputFile.h"
#include "Fax1DFormat.h"
#include "Fax2DDataFilter.h"
#include "Fax2DFormat.h"
#include "FaxFileFilter.h"
#include "HeaderChunkFilter.h"

#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <stdlib.h>
#include <unistd.h>
#endif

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

// The line the codec holds keeps the line model's rules.
bool LineIsSound(const CDataFilter& codec)
{
    if (codec.m_nCount > codec.m_nCapacity || codec.m_pPos[0] != 0)
        return false;
    for (int i = 1; i < codec.m_nCount; ++i)
        if (codec.m_pPos[i] < codec.m_pPos[i - 1] || codec.m_pPos[i] > codec.m_nWidth)
            return false;
    return true;
}

std::vector<int> LineOf(const CDataFilter& codec)
{
    return std::vector<int>(codec.m_pPos, codec.m_pPos + codec.m_nCount);
}

bool Decode(const uint8_t* data, size_t size, bool twoDim)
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
        return true;
    int count = codec.GetLineCount();
    bool sound = true;
    codec.BeginRead();
    int lines = 0;
    for (; lines <= count && codec.ReadLine(); ++lines)
        sound = sound && LineIsSound(codec);
    codec.EndRead();
    codec.Detach();
    return sound && lines == count;   // counting finds the lines reading finds
}

// Counts, reads in order, and seeks to lines the input's own bytes name:
// all three must give the same lines.
bool SeekAndCount(const uint8_t* data, size_t size)
{
    int width = WidthFrom(data, size);
    CFuzzInputFile file(data, size);
    CFax1DFormat format;
    format.SetPageSize(width, 0);
    CFaxDataFilter codec;
    if (!codec.Attach(&format, &file, CFile::modeRead, FALSE))
        return true;
    int count = codec.GetLineCount();
    std::vector<std::vector<int>> lines;
    codec.BeginRead();
    while (lines.size() <= size_t(count) && codec.ReadLine())
        lines.push_back(LineOf(codec));
    bool sound = lines.size() == size_t(count);
    for (size_t i = 0; i < size && i < 64 && sound; ++i) {
        int n = data[i] % (count + 2);
        bool got = codec.SeekLine(n) && codec.ReadLine();
        sound = n < count ? got && LineOf(codec) == lines[size_t(n)] : !got;
        if (i % 8 == 7) {
            codec.EndRead();
            codec.BeginRead();
        }
    }
    codec.EndRead();
    codec.Detach();
    return sound;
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

bool Chunks(const uint8_t* data, size_t size)
{
    CFuzzInputFile file(data, size);
    CHeaderChunkFilter chunks;
    if (!chunks.Attach(&file, CFile::modeRead, FALSE))
        return true;
    WalkChunks(chunks, 0);
    chunks.Detach();
    return true;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    CFile file;
    if (file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite, NULL)) {
        file.Write(bytes.data(), UINT(bytes.size()));
        file.Close();
    }
}

// A folder of this process's own, so that fuzzers and replays running side
// by side never write each other's files; removed at exit.
struct ScratchFolder {
    std::string path;
    ScratchFolder()
    {
        std::error_code ec;
        std::string base = (std::filesystem::temp_directory_path(ec) / "fax_fuzz_").string();
#ifdef _WIN32
        path = base + std::to_string(_getpid());
        std::filesystem::create_directories(path, ec);
#else
        std::string pattern = base + "XXXXXX";
        path = mkdtemp(&pattern[0]) != NULL ? pattern : base + std::to_string(getpid());
        std::filesystem::create_directories(path, ec);
#endif
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A main file and one page file, both from the input: the page file is the
// part from the first "KWFI" past the start. They go to disk so that the
// document reads its page as it does in use.
bool FaxDocument(const uint8_t* data, size_t size)
{
    static const ScratchFolder folder;
    const std::string& dir = folder.path;
    std::string all(reinterpret_cast<const char*>(data), size);
    size_t split = all.find("KWFI", 4);
    WriteBytes(dir + "/F.FAX", all.substr(0, split));
    WriteBytes(dir + "/F.001", split == std::string::npos ? std::string() : all.substr(split));
    CFaxFileFilter document;
    if (!document.Open((dir + "/F.FAX").c_str(), CFile::modeRead, NULL))
        return true;
    bool sound = true;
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
                for (int n = 0; n < 10000 && codec.ReadLine(); ++n)
                    sound = sound && LineIsSound(codec);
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
    return sound;
}

}  // namespace

const char* FuzzTargetName(int target)
{
    static const char* const names[] = {"decode1d", "decode2d", "seek", "chunks", "faxdoc"};
    return names[target];
}

bool RunFuzzInput(int target, const uint8_t* data, size_t size)
{
    try {
        switch (target) {
        case fuzzDecode1D: return Decode(data, size, false);
        case fuzzDecode2D: return Decode(data, size, true);
        case fuzzSeekAndCount: return SeekAndCount(data, size);
        case fuzzChunks: return Chunks(data, size);
        case fuzzFaxDocument: return FaxDocument(data, size);
        }
    } catch (CArchiveException* e) {
        // Damaged input is reported this way, and only this way.
        e->Delete();
    }
    return true;
}
