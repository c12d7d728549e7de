// Command ids that changed between toolbar files of version 2 and version 3.
#pragma once
#include <cstdint>

// The version-3 id of a version-2 command id; ids outside 200-320 stay.
uint16_t MapCommandV2ToV3(uint16_t id);
