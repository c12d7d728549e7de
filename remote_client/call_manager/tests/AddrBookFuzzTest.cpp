// The address book fuzz target: its kept inputs replayed, its seeds checked
// against what our writer makes (written into the corpus when
// LUMA_WRITE_FUZZ_SEEDS is set), and hostile mutations of them.
#include "fuzz/AddrBookFuzzEntries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

namespace {

// The corpus folder inside the source tree, or an empty path when LUMA_SOURCE_DIR is unset, which
// the corpus tests take as the sign to skip.
fs::path Corpus()
{
    const char* source = std::getenv("LUMA_SOURCE_DIR");
    return source ? fs::path(source) / "remote_client/call_manager/tests/fuzz/corpus" : fs::path();
}

std::vector<uint8_t> FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(AddrBookFuzzReplay, KeptInputsAreHandledSoundly)
{
    if (Corpus().empty())
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    int inputs = 0;
    std::error_code error;
    // A folder that cannot be opened sets the error code and gives an empty range instead of
    // throwing; the count check after the loop then fails the test.
    for (const auto& entry : fs::directory_iterator(Corpus(), error)) {
        std::vector<uint8_t> bytes = FileBytes(entry.path());
        EXPECT_EQ("", RunAddrBookFuzzInput(bytes.data(), bytes.size())) << entry.path();
        ++inputs;
    }
    EXPECT_GE(inputs, 2);
}

TEST(AddrBookFuzzSeeds, TheCorpusHoldsWhatOurWriterMakes)
{
    if (Corpus().empty())
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    const bool write = std::getenv("LUMA_WRITE_FUZZ_SEEDS") != nullptr;
    for (const auto& seed : AddrBookFuzzSeeds()) {
        fs::path path = Corpus() / seed.first;
        // The temporary stream is closed at the end of its statement, so the comparison that
        // follows reads the finished file.
        if (write)
            std::ofstream(path, std::ios::binary).write((const char*)seed.second.data(), (std::streamsize)seed.second.size());
        EXPECT_EQ(seed.second, FileBytes(path)) << path;
        // A 43-byte header and three records of 5 + 1040 bytes: 3178 in all.
        EXPECT_EQ(43u + 3 * 1045u, seed.second.size()) << seed.first;
    }
}

TEST(AddrBookFuzzSmoke, MutatedBooksKeepTheReaderSound)
{
    // The fixed seed repeats the same mutations on every run of a build, so a reported run number
    // leads back to its input.
    std::mt19937 random(2412);
    auto seeds = AddrBookFuzzSeeds();
    for (int run = 0; run < 400; ++run) {
        std::vector<uint8_t> input = seeds[run % seeds.size()].second;
        int flips = 1 + random() % 6;
        // One flip in three may land anywhere; the others hit a record's five header bytes, for
        // example 43 + 1045 * 2 + 4 = 2137, the third record's in-use byte.
        for (int i = 0; i < flips; ++i) {
            // Mostly record headers, where the lengths are.
            size_t at = random() % 3 == 0 ? random() % input.size() : 43 + 1045 * (random() % 3) + random() % 5;
            input[at] = (uint8_t)random();
        }
        // Cutting comes after the flips, whose offsets count on the full length; the result may
        // even be empty.
        if (run % 7 == 0)
            input.resize(random() % input.size());
        ASSERT_EQ("", RunAddrBookFuzzInput(input.data(), input.size())) << "run " << run;
    }
}

}  // namespace
