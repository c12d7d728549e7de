// The format's fuzz targets: their kept inputs replayed, their seeds checked.
#include <gtest/gtest.h>

#include "FuzzCorpus.h"
#include "ToolbarFuzzEntries.h"

namespace {

// Both paths are relative to the folder named by LUMA_SOURCE_DIR.
const char kFileCorpus[] = "converters/toolbar_format/fuzz/corpus/file";
const char kIconCorpus[] = "converters/toolbar_format/fuzz/corpus/icon";

TEST(ToolbarFuzzReplay, KeptInputsAreHandledSoundly)
{
    if (fixtures::CorpusFolder(kFileCorpus).empty())
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    // ReplayCorpus returns 0 for a folder it cannot open, so the lower bound of 2, the number of
    // seeds each folder gets below, keeps a missing corpus from passing as a clean replay.
    EXPECT_GE(fixtures::ReplayCorpus(fixtures::CorpusFolder(kFileCorpus), RunToolbarFileFuzzInput), 2);
    EXPECT_GE(fixtures::ReplayCorpus(fixtures::CorpusFolder(kIconCorpus), RunIconImageFuzzInput), 2);
}

#ifndef _WIN32
TEST(ToolbarFuzzSeeds, TheCorpusHoldsWhatTheWriterMakes)
{
    if (fixtures::CorpusFolder(kFileCorpus).empty())
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    // A change in the bytes Serialize writes fails here until the seeds are written again.
    fixtures::ExpectSeedsInCorpus(fixtures::CorpusFolder(kFileCorpus), {
        {"three_buttons.dvb", fixtures::SeedToolbar(fixtures::MonochromeIcon(), 203, 216, 231)},
        {"empty.dvb", fixtures::SeedEmptyToolbar()},
    });
    // These seeds come from the fixtures alone.
    fixtures::ExpectSeedsInCorpus(fixtures::CorpusFolder(kIconCorpus), {
        {"two_images.ico", fixtures::Icon1086()},
        {"monochrome.ico", fixtures::MonochromeIcon()},
    });
}
#endif

}  // namespace
