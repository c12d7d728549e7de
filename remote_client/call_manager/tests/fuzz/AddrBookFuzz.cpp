// libFuzzer target over the address book reader; a finding aborts.
#include "AddrBookFuzzEntries.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string problem = RunAddrBookFuzzInput(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "address book: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
