// What the toolbar format's fuzz targets run on one input, shared by the
// libFuzzer programs and the unit tests that replay the kept inputs. Each
// returns "" when the input was handled soundly, else what went wrong.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A whole toolbar file parsed, and written again when it parsed.
std::string RunToolbarFileFuzzInput(const uint8_t* data, size_t size);
// A button's icon data checked before it is shown.
std::string RunIconImageFuzzInput(const uint8_t* data, size_t size);
