// Checks that a button's icon data is a well-formed icon file image before
// anything parses it for display: icon loaders trust the directory's counts
// and offsets and read past the data when they lie.
#pragma once
#include <cstddef>
#include <cstdint>

// True when the data holds an icon directory with at least one image, and
// every image is a bitmap whose header, colour table, colour bits and mask
// lie within its directory entry, and every entry within the data.
bool IsIconImage(const uint8_t* data, size_t size);
