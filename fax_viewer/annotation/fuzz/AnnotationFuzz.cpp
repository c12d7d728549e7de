// libFuzzer target: a page's annotation list or a clipboard block read from
// untrusted bytes.
#include "AnnotationFuzzEntries.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string fault = RunAnnotationFuzzInput(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "annotation reader: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
