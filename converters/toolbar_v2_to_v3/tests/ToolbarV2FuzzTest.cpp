// The version-2 converter's fuzz target: its kept inputs replayed, its seeds checked.
#include <gtest/gtest.h>

#include "FuzzCorpus.h"
#include "ToolbarV2FuzzEntry.h"

namespace {

const char kCorpus[] = "converters/toolbar_v2_to_v3/fuzz/corpus/v2";

// Runs the fuzz entry over the stored inputs in an ordinary test run, without needing libFuzzer.
TEST(ToolbarV2FuzzReplay, KeptInputsAreHandledSoundly)
{
    if (fixtures::CorpusFolder(kCorpus).empty())
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    // The two seeds listed below are part of the corpus, so a result under 2 means that inputs are
    // missing.
    EXPECT_GE(fixtures::ReplayCorpus(fixtures::CorpusFolder(kCorpus), RunToolbarV2FuzzInput), 2);
}

#ifndef _WIN32
TEST(ToolbarV2FuzzSeeds, TheCorpusHoldsWhatTheWriterMakes)
{
    if (fixtures::CorpusFolder(kCorpus).empty())
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    // The stored seeds must match what the fixtures build now; after a change to the fixtures'
    // output they have to be made again.
    fixtures::ExpectSeedsInCorpus(fixtures::CorpusFolder(kCorpus), {
        {"three_buttons.dvb", fixtures::SeedToolbar(fixtures::MonochromeIcon(), 224, 216, 232)},
        {"empty.dvb", fixtures::SeedEmptyToolbar()},
    });
}
#endif

}  // namespace
