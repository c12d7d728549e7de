// What each bitmap fuzz target does with one input: the BMP and PCX
// readers, and the packed DIB's archive, file and handle loading. Shared
// by the libFuzzer programs and the regression test that replays the seeds
// and every crash found, in both trees.
#pragma once

#include <cstddef>
#include <cstdint>

enum BitmapFuzzTarget { bitmapFuzzBmp, bitmapFuzzPcx, bitmapFuzzDibArchive, bitmapFuzzDibFile,
                        bitmapFuzzTargetCount };

const char* BitmapFuzzTargetName(int target);
// TRUE when the input kept every rule the target checks (lines inside
// their arrays and the width, DIB rows inside their block).
bool RunBitmapFuzzInput(int target, const uint8_t* data, size_t size);
