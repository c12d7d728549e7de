// The fuzz targets' corpus folders, for the tests of the format and of both
// converters: every kept input is replayed through its target's entry
// point, and the seeds are checked against what the tests build (written
// into the corpus when LUMA_WRITE_FUZZ_SEEDS is set).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ToolbarFile.h"
#include "ToolbarFixtures.h"

namespace fixtures {

typedef std::string (*FuzzEntry)(const uint8_t* data, size_t size);

struct FuzzSeed {
    const char* name;
    std::vector<uint8_t> bytes;
};

// The folder below the source tree, or an empty path when the tests do not
// know where the sources are.
inline std::filesystem::path CorpusFolder(const char* folder)
{
    const char* source = std::getenv("LUMA_SOURCE_DIR");
    return source ? std::filesystem::path(source) / folder : std::filesystem::path();
}

inline std::vector<uint8_t> CorpusFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs every file of the folder through the entry; returns how many there were.
inline int ReplayCorpus(const std::filesystem::path& folder, FuzzEntry run)
{
    int inputs = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::vector<uint8_t> bytes = CorpusFileBytes(entry.path());
        EXPECT_EQ("", run(bytes.data(), bytes.size())) << entry.path();
        ++inputs;
    }
    return inputs;
}

inline void ExpectSeedsInCorpus(const std::filesystem::path& folder, const std::vector<FuzzSeed>& seeds)
{
    const bool write = std::getenv("LUMA_WRITE_FUZZ_SEEDS") != nullptr;
    for (const FuzzSeed& seed : seeds) {
        const std::filesystem::path path = folder / seed.name;
        if (write) {
            std::filesystem::create_directories(folder);
            std::ofstream(path, std::ios::binary).write((const char*)seed.bytes.data(), seed.bytes.size());
        }
        EXPECT_EQ(seed.bytes, CorpusFileBytes(path)) << path;
    }
}

// One monochrome 16 x 16 image behind a directory of one entry.
inline Bytes MonochromeIcon()
{
    Bytes image;
    U32(image, 40); U32(image, 16); U32(image, 32);
    U16(image, 1); U16(image, 1); U32(image, 0);
    U32(image, 128); Fill(image, 16, 0);
    U32(image, 0x000000); U32(image, 0xFFFFFF);
    Fill(image, 64, 0xAA);   // colour rows, 4 bytes each
    Fill(image, 64, 0x00);   // mask rows
    Bytes icon;
    U16(icon, 0); U16(icon, 1); U16(icon, 1);
    U8(icon, 16); U8(icon, 16); U8(icon, 2); U8(icon, 0);
    U16(icon, 1); U16(icon, 1);
    U32(icon, (uint32_t)image.size()); U32(icon, 22);
    Append(icon, image);
    return icon;
}

// A small bar as the format's writer makes it: a command button with the
// icon data given, a command button without an icon and a quick-dial item,
// with the command ids given.
inline std::vector<uint8_t> SeedToolbar(const Bytes& icon, uint16_t first, uint16_t second, uint16_t third)
{
    ToolbarFile file;
    file.header.barIndex = 1;
    file.header.secondCount = 2;
    file.header.flags[0] = 0x12;
    file.buttons.resize(3);
    ToolbarButton& withIcon = file.buttons[0];
    withIcon.record.command = first;
    withIcon.record.secondCommand = first;
    withIcon.icon = icon;
    withIcon.blockA = Text("Open");
    withIcon.blockB = Text("Open a fax");
    ToolbarButton& plain = file.buttons[1];
    plain.record.command = second;
    plain.record.secondCommand = second;
    plain.record.left = 30;
    plain.record.right = 54;
    plain.blockA = Text("Send");
    ToolbarButton& quickDial = file.buttons[2];
    quickDial.record.kind = kButtonQuickDial;
    quickDial.record.command = third;
    quickDial.blockA = Text("Quick Dial");
    std::vector<uint8_t> bytes;
    EXPECT_EQ(ToolbarFileError::kNone, file.Serialize(&bytes));
    return bytes;
}

inline std::vector<uint8_t> SeedEmptyToolbar()
{
    std::vector<uint8_t> bytes;
    EXPECT_EQ(ToolbarFileError::kNone, ToolbarFile().Serialize(&bytes));
    return bytes;
}

}  // namespace fixtures
