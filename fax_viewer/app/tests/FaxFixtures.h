// Fax viewer input files written byte by byte from page images: BMP, PCX
// and .fax documents (main file and page files), for the tests and the
// benchmark.
#pragma once

#include "PageImage.h"

#include <functional>
#include <string>
#include <vector>

// Files written by hand.
std::string BmpFile(const PageImage& page, bool blackFirst, int xDpm = 8032, int yDpm = 7717);
std::string PcxFile(const PageImage& page, int xDpi = 204, int yDpi = 196);
// A .fax main file and its page files; coding 1 or 2 (or 3: both).
struct FaxPageSpec {
    PageImage image;
    int xDpi = 204, yDpi = 196;
    int coding = 1;
    std::string annotations;   // raw annotation chunk, when not empty
};
// The document record's codings are those of the first page.
void WriteFaxDocument(const std::string& mainFile, const std::vector<FaxPageSpec>& pages);
// Pages made one at a time, for long documents.
void WriteFaxDocument(const std::string& mainFile, int count, const std::function<FaxPageSpec(int)>& pageAt);

