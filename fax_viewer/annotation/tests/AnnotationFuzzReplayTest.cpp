// The annotation fuzz target's kept inputs replayed, and its seeds checked
// against what the objects write (written into the corpus when
// LUMA_WRITE_FUZZ_SEEDS is set).
#include "AnnotationFuzzEntries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Gives an empty path when the variable is not set, which the tests take as the sign to skip.
fs::path Corpus()
{
    const char* source = std::getenv("LUMA_SOURCE_DIR");
    return source ? fs::path(source) / "fax_viewer/annotation/fuzz/corpus" : fs::path();
}

// Reads the whole file as raw bytes; one that cannot be opened gives an empty vector, so a missing
// seed shows up as a mismatch.
std::vector<uint8_t> Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(AnnotationFuzzReplay, SeedsAreWhatTheObjectsWriteAndReadSoundly)
{
    if (Corpus().empty())
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    bool write = std::getenv("LUMA_WRITE_FUZZ_SEEDS") != nullptr;
    for (const auto& seed : AnnotationFuzzSeeds()) {
        // An empty string means that the input was handled; otherwise the text says what went
        // wrong.
        EXPECT_EQ("", RunAnnotationFuzzInput(seed.second.data(), seed.second.size())) << seed.first;
        fs::path path = Corpus() / seed.first;
        if (write) {
            // The stream closes at the end of this block, before the file is read back for the
            // comparison.
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
        }
        EXPECT_EQ(seed.second, Read(path)) << path;
    }
}

TEST(AnnotationFuzzReplay, KeptInputsAreHandledSoundly)
{
    if (Corpus().empty())
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    int inputs = 0;
    // With an error code a missing folder gives an empty loop instead of an exception, and the
    // count below then fails the test.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Corpus(), error)) {
        std::vector<uint8_t> bytes = Read(entry.path());
        EXPECT_EQ("", RunAnnotationFuzzInput(bytes.data(), bytes.size())) << entry.path();
        ++inputs;
    }
    EXPECT_GE(inputs, 2);
}

}  // namespace
