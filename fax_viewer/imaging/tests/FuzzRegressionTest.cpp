// Replays the fuzz targets' seed corpus and every input a fuzzer ever
// crashed on (kept beside the seeds) through the same entry points, in both
// trees, under the sanitizers natively: every input keeps every rule its
// target checks, and no target is without seeds.
#include "FuzzEntries.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(FuzzRegression, SeedsAndFoundCrashesRunClean)
{
    const char* source = std::getenv("LUMA_SOURCE_DIR");
    if (source == NULL)
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    namespace fs = std::filesystem;
    for (int target = 0; target < fuzzTargetCount; ++target) {
        fs::path dir = fs::path(source) / "fax_viewer/imaging/fuzz/corpus" / FuzzTargetName(target);
        int inputs = 0;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            std::string bytes = ReadFileBytes(entry.path().string());
            EXPECT_TRUE(RunFuzzInput(target, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
                << entry.path().string();
            ++inputs;
        }
        EXPECT_GT(inputs, 0) << "no seeds for " << FuzzTargetName(target);
    }
}
