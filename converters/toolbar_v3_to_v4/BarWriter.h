// Writes one bar of a bar set as a version-4 toolbar file.
#pragma once
#include "BarHost.h"
#include "BarSet.h"
#include "ByteStream.h"

// False on a short write (or a block that lies outside its buffer).
bool WriteToolbarV4(const BarEntry& bar, const BarHost& host, ByteSink& target);
