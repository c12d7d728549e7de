/* libFuzzer target: reading a cover sheet file. */
#include "CvrFuzzEntries.h"

#include <stdio.h>
#include <stdlib.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string fault = RunCvrFuzzInput(data, size);
    if (!fault.empty()) {
        fprintf(stderr, "cover sheet reader: %s\n", fault.c_str());
        abort();
    }
    return 0;
}
