/* libFuzzer target: the headers of a picture file named by a cover sheet. */
#include "CvrFuzzEntries.h"

#include <stdio.h>
#include <stdlib.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string fault = RunDibFuzzInput(data, size);
    if (!fault.empty()) {
        fprintf(stderr, "picture header reader: %s\n", fault.c_str());
        abort();
    }
    return 0;
}
