// libFuzzer target: a toolbar file.
#include <cstdio>
#include <cstdlib>

#include "ToolbarFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string fault = RunToolbarFileFuzzInput(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        // libFuzzer treats a crash as a finding, so a returned fault has to end the process.
        std::abort();
    }
    return 0;
}
