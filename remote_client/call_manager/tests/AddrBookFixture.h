// Address book files built byte by byte from the file layout, with a
// scrambler of the tests' own (running key from 0x5A: c = p ^ k, k += c),
// so that the reader is checked against bytes it did not write itself.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fixture {

typedef std::vector<uint8_t> Bytes;

const uint8_t kSeed = 0x5A;
const size_t kEntrySize = 1040;

inline Bytes Scramble(const Bytes& plain)
{
    Bytes out(plain.size());
    uint8_t key = kSeed;
    for (size_t i = 0; i < plain.size(); ++i) {
        out[i] = (uint8_t)(plain[i] ^ key);
        key = (uint8_t)(key + out[i]);
    }
    return out;
}

inline Bytes Descramble(const Bytes& stored)
{
    Bytes out(stored.size());
    uint8_t key = kSeed;
    for (size_t i = 0; i < stored.size(); ++i) {
        out[i] = (uint8_t)(stored[i] ^ key);
        key = (uint8_t)(key + stored[i]);
    }
    return out;
}

inline void PutU32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((uint8_t)(v >> (8 * i)));
}

inline uint32_t GetU32(const Bytes& in, size_t at)
{
    return (uint32_t)in[at] | (uint32_t)in[at + 1] << 8 | (uint32_t)in[at + 2] << 16 | (uint32_t)in[at + 3] << 24;
}

struct Header {
    uint32_t size = 43;
    uint32_t magic = 0xBABABABA;
    uint16_t version = 1;
    uint8_t scramble = 1;
    std::string title;
};

// The 43 plain header bytes.
inline Bytes PlainHeader(const Header& h)
{
    Bytes out;
    PutU32(out, h.size);                  // 0: header size = first record
    PutU32(out, h.magic);                 // 4: magic
    out.push_back((uint8_t)h.version);    // 8: version
    out.push_back((uint8_t)(h.version >> 8));
    out.push_back(h.scramble);            // 10: scramble flag
    Bytes title(32, 0);                   // 11: title, NUL-terminated
    std::memcpy(title.data(), h.title.data(), std::min<size_t>(h.title.size(), 31));
    out.insert(out.end(), title.begin(), title.end());
    return out;
}

// A whole book: the header (scrambled whatever its flag says), then records.
class Book
{
public:
    explicit Book(const Header& h = Header()) : m_scramble(h.scramble != 0)
    {
        m_bytes = Scramble(PlainHeader(h));
    }
    // Record header (u32 length, u8 in use) and its data; the data are
    // scrambled as one run when the book's flag is set. Returns its offset.
    uint32_t Record(const Bytes& data, bool inUse = true)
    {
        uint32_t at = (uint32_t)m_bytes.size();
        PutU32(m_bytes, (uint32_t)data.size());
        m_bytes.push_back(inUse ? 1 : 0);
        Bytes stored = m_scramble ? Scramble(data) : data;
        m_bytes.insert(m_bytes.end(), stored.begin(), stored.end());
        return at;
    }
    void Raw(const Bytes& raw) { m_bytes.insert(m_bytes.end(), raw.begin(), raw.end()); }
    const Bytes& bytes() const { return m_bytes; }

private:
    bool m_scramble;
    Bytes m_bytes;
};

// An entry's 1040 data bytes: the name at 0, a marker byte elsewhere.
inline Bytes EntryData(const std::string& name, uint8_t marker = 0)
{
    Bytes data(kEntrySize, 0);
    std::memcpy(data.data(), name.data(), std::min<size_t>(name.size(), 127));
    data[600] = marker;
    data[kEntrySize - 1] = (uint8_t)(marker ^ 0xFF);
    return data;
}

inline void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

inline Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file name of its own in the temporary folder, removed with the object.
class TempPath
{
public:
    explicit TempPath(const std::string& stem)
    {
        static int counter = 0;
        m_path = (std::filesystem::temp_directory_path() /
                  (stem + "_" + std::to_string(Process()) + "_" + std::to_string(++counter) + ".ddr"))
                     .string();
        std::remove(m_path.c_str());
    }
    ~TempPath() { std::remove(m_path.c_str()); }
    const char* c_str() const { return m_path.c_str(); }
    const std::string& str() const { return m_path; }

private:
    static long Process();
    std::string m_path;
};

}  // namespace fixture

#ifdef _WIN32
#include <windows.h>
inline long fixture::TempPath::Process() { return (long)::GetCurrentProcessId(); }
#else
#include <unistd.h>
inline long fixture::TempPath::Process() { return (long)::getpid(); }
#endif
