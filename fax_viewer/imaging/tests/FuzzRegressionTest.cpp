// Replays the fuzz targets' seed corpus and every input a fuzzer ever
// crashed on (kept beside the seeds) through the same entry points, in both
// trees, under the sanitizers natively.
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
    int inputs = 0;
    for (int target = 0; target < fuzzTargetCount; ++target) {
        fs::path dir = fs::path(source) / "fax_viewer/imaging/fuzz/corpus" / FuzzTargetName(target);
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            std::string bytes = ReadFileBytes(entry.path().string());
            RunFuzzInput(target, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 10);
}
