// libFuzzer target: converting a version-2 toolbar file.
#include <cstdio>
#include <cstdlib>

#include "ToolbarV2FuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string fault = RunToolbarV2FuzzInput(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
