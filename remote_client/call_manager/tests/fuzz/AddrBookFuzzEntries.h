// The address book reader run over one input taken as a whole file: open,
// walk, read every record, append, rewrite and delete. "" when the reader
// stayed sound; else what went wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

std::string RunAddrBookFuzzInput(const uint8_t* data, size_t size);
// Books our writer makes, named as the corpus keeps them.
std::vector<std::pair<std::string, std::vector<uint8_t>>> AddrBookFuzzSeeds();
