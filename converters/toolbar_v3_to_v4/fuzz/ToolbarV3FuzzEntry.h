// What the version-3 converter's fuzz target runs on one input, shared by
// the libFuzzer program and the unit test that replays the kept inputs.
// Returns "" when the input was handled soundly, else what went wrong.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A version-3 file loaded into a bar (icons checked as the toolbar library
// checks them), renumbered, written as version 4 and released.
std::string RunToolbarV3FuzzInput(const uint8_t* data, size_t size);
