// Command ids that changed between toolbar files of version 3 and version 4.
#pragma once
#include <cstdint>

struct BarEntry;

// The version-4 id of a version-3 command id; ids not in the map stay.
int32_t MapCommandV3ToV4(int32_t id);

// Renumbers both ids of every button, whatever its kind or icon.
void MapBarCommands(BarEntry* bar);
