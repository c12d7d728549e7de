// What the archive fuzz target runs on one input, shared by the libFuzzer
// program and the unit tests that replay the kept inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Reads the input as a loading archive: a run of records, each a BYTE that
// says what follows (a string, a count, values, an object, one of the
// collections, a text line, a class) and then that. Returns "" when the
// input was handled soundly (read, or refused with a class library
// exception, which *refused tells when given), else what went wrong.
std::string RunArchiveFuzzInput(const uint8_t* data, size_t size, bool* refused = nullptr);

// Small valid inputs, stored by a storing archive, by name.
std::vector<std::pair<std::string, std::vector<uint8_t>>> ArchiveFuzzSeeds();
