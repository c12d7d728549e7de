// Shared helpers of the imaging tests: coding pages through our codecs in
// memory, memory files from and to byte strings, temporary folders.
#pragma once

#include "Framework.h"
#include "PageImage.h"

#include <functional>
#include <string>
#include <vector>

typedef std::vector<std::vector<int>> LineList;

// A memory file holding `bytes`, positioned at its start.
class CTestMemFile : public CMemFile
{
public:
    explicit CTestMemFile(const std::string& bytes = std::string());
    std::string Bytes();   // the whole content; the position is kept
};

// Codes a page with our writer (1D or 2D) at 204 x yDpi.
std::string EncodePage(const PageImage& page, bool twoDim, int yDpi = 196);
// Writes lines given as entries.
std::string EncodeLines(const LineList& lines, int width, bool twoDim, int yDpi = 196);
// Every line our reader gives, as entries.
LineList DecodeAll(const std::string& data, int width, bool twoDim, int yDpi = 196);
PageImage Render(const LineList& lines, int width);
LineList PageLines(const PageImage& page);

// A codec reading `data` in a read phase, for the length of a test.
template <class Codec, class Format>
struct CodecReader {
    CTestMemFile file;
    Format format;
    Codec codec;
    explicit CodecReader(const std::string& data, int width = 1728) : file(data)
    {
        format.SetPageSize(width, 0);
        attached = codec.Attach(&format, &file, CFile::modeRead, FALSE);
        codec.BeginRead();
    }
    std::vector<int> Line() const
    {
        return std::vector<int>(codec.m_pPos, codec.m_pPos + codec.m_nCount);
    }
    ~CodecReader()
    {
        codec.EndRead();
        codec.Detach();
    }
    BOOL attached;
};

// Bytes written as "00 80 b2 ..." (spaces and '|' ignored).
std::string Hex(const char* text);
std::string ToHex(const std::string& bytes);
// Coded bits written in stream order as "0001..." become bytes, the first
// bit in bit 0 of the first byte.
std::string BitsToBytes(const std::string& bits);

// A fresh folder of its own under the system's temporary folder.
std::string MakeTempDir(const char* tag);
void RemoveTree(const std::string& path);
bool FileExists(const std::string& path);

// A folder that removes itself, with `dir / name` paths.
struct Workspace {
    std::string dir;
    explicit Workspace(const char* tag = "imaging") : dir(MakeTempDir(tag)) {}
    ~Workspace() { RemoveTree(dir); }
    std::string operator/(const std::string& name) const { return dir + "/" + name; }
};

// Runs a shell command quietly; true when it exits with 0.
bool RunTool(const std::string& command);

// The cause of the CArchiveException `action` raises, -1 when none, or -2
// for another exception.
int ArchiveCause(const std::function<void()>& action);
// The cause of the CFileException `action` raises, as above.
int FileCause(const std::function<void()>& action);

// The shared test data beside the project, or "" when it is not there.
std::string CorpusDir();
