// Replays the bitmap fuzz targets' seeds and every input a fuzzer crashed
// on (kept beside the seeds) through the same entry points, in both trees,
// under the sanitizers natively.
#include "BitmapFuzzEntries.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(BitmapFuzzRegression, SeedsAndFoundCrashesRunClean)
{
    const char* source = std::getenv("LUMA_SOURCE_DIR");
    if (source == NULL)
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    namespace fs = std::filesystem;
    int inputs = 0;
    for (int target = 0; target < bitmapFuzzTargetCount; ++target) {
        fs::path dir = fs::path(source) / "fax_viewer/imaging/fuzz/bitmap_corpus" / BitmapFuzzTargetName(target);
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            SCOPED_TRACE(entry.path().string());
            std::string bytes = ReadFileBytes(entry.path().string());
            RunBitmapFuzzInput(target, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
    }
    EXPECT_GE(inputs, 12);
}
