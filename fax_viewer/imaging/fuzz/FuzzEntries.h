// What each fuzz target does with one input. Shared by the libFuzzer
// programs and by the regression test that replays the seed corpus (and
// every crash found) in both trees.
#pragma once

#include <cstddef>
#include <cstdint>

enum FuzzTarget { fuzzDecode1D, fuzzDecode2D, fuzzSeekAndCount, fuzzChunks, fuzzFaxDocument,
                  fuzzTargetCount };

const char* FuzzTargetName(int target);
// TRUE when the input kept every rule the target checks: lines inside their
// arrays and within 0..width, never going back; reading in order, counting
// and seeking giving the same lines.
bool RunFuzzInput(int target, const uint8_t* data, size_t size);
