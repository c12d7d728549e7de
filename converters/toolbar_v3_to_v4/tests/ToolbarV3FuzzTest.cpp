// The version-3 converter's fuzz target: its kept inputs replayed, its seeds checked.
#include <gtest/gtest.h>

#include "FuzzCorpus.h"
#include "ToolbarV3FuzzEntry.h"

namespace {

const char kCorpus[] = "converters/toolbar_v3_to_v4/fuzz/corpus/v3";

// An empty folder name skips the test rather than failing it.
TEST(ToolbarV3FuzzReplay, KeptInputsAreHandledSoundly)
{
    if (fixtures::CorpusFolder(kCorpus).empty())
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    // The count must reach 3, the number of seeds listed below, so an emptied corpus folder cannot
    // pass unnoticed.
    EXPECT_GE(fixtures::ReplayCorpus(fixtures::CorpusFolder(kCorpus), RunToolbarV3FuzzInput), 3);
}

#ifndef _WIN32
TEST(ToolbarV3FuzzSeeds, TheCorpusHoldsWhatTheWriterMakes)
{
    if (fixtures::CorpusFolder(kCorpus).empty())
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    // Pairs a kept file's name with what the fixtures make today; changing their output means
    // renewing the kept file as well.
    fixtures::ExpectSeedsInCorpus(fixtures::CorpusFolder(kCorpus), {
        {"three_buttons.dvb", fixtures::SeedToolbar(fixtures::MonochromeIcon(), 18205, 289, 231)},
        {"icon_data_not_an_icon.dvb", fixtures::SeedToolbar(fixtures::IconLike(64), 18503, 203, 231)},
        {"empty.dvb", fixtures::SeedEmptyToolbar()},
    });
}
#endif

}  // namespace
