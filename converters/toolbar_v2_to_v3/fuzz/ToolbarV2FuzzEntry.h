// What the version-2 converter's fuzz target runs on one input, shared by
// the libFuzzer program and the unit test that replays the kept inputs.
// Returns "" when the input was handled soundly, else what went wrong.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A version-2 file converted to version 3, onto a roomy disk and onto one
// that fills up half way.
std::string RunToolbarV2FuzzInput(const uint8_t* data, size_t size);
