// What the annotation fuzz target runs on one input, shared by the
// libFuzzer program and the unit test that replays the kept inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The first byte chooses the reader (even: a page's annotation list, odd:
// a clipboard block), the rest is its input. Returns "" when the input was
// refused with an archive, file or memory exception, or read into objects
// whose stored form reads back to the same bytes; else what went wrong.
std::string RunAnnotationFuzzInput(const uint8_t* data, size_t size);

// Valid inputs written by the objects themselves, by name.
std::vector<std::pair<std::string, std::vector<uint8_t>>> AnnotationFuzzSeeds();
