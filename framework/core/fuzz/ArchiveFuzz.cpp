// libFuzzer target: objects, strings, values and collections read from an archive.
#include "ArchiveFuzzEntries.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string fault = RunArchiveFuzzInput(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "archive reader: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
