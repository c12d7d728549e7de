// Writes the sample documents into the folder given on the command line
// (scripts/make_samples.sh passes samples/).
#include "SampleDocuments.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    for (const SampleDocument& document : SampleDocuments()) {
        if (!WriteSampleDocument(document, argv[1])) {
            std::fprintf(stderr, "%s: cannot write %s/%s.fax\n", argv[0], argv[1], document.name.c_str());
            return 1;
        }
        std::printf("%s/%s.fax: %zu page(s)\n", argv[1], document.name.c_str(), document.pages.size());
    }
    return 0;
}
