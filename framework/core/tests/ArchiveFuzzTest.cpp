// The archive fuzz target: its kept inputs replayed, its seeds checked
// against what a storing archive writes (written into the corpus when
// LUMA_WRITE_FUZZ_SEEDS is set).
#include "ArchiveFuzzEntries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

fs::path Corpus()
{
    const char* source = std::getenv("LUMA_SOURCE_DIR");
    return source ? fs::path(source) / "framework/core/fuzz/corpus/archive" : fs::path();
}

std::vector<uint8_t> FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ArchiveFuzzReplay, KeptInputsAreHandledSoundly)
{
    if (Corpus().empty())
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    int inputs = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Corpus(), error)) {
        std::vector<uint8_t> bytes = FileBytes(entry.path());
        EXPECT_EQ("", RunArchiveFuzzInput(bytes.data(), bytes.size())) << entry.path();
        ++inputs;
    }
    EXPECT_GE(inputs, 3);
}

#ifndef _WIN32
TEST(ArchiveFuzzSeeds, TheCorpusHoldsWhatAStoringArchiveWrites)
{
    if (Corpus().empty())
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    const bool write = std::getenv("LUMA_WRITE_FUZZ_SEEDS") != nullptr;
    for (const auto& seed : ArchiveFuzzSeeds()) {
        fs::path path = Corpus() / seed.first;
        if (write)
            std::ofstream(path, std::ios::binary).write((const char*)seed.second.data(), seed.second.size());
        EXPECT_EQ(seed.second, FileBytes(path)) << path;
        // A seed is read to its end without a refusal.
        bool refused = true;
        EXPECT_EQ("", RunArchiveFuzzInput(seed.second.data(), seed.second.size(), &refused));
        EXPECT_FALSE(refused) << seed.first;
    }
}
#endif

}  // namespace
