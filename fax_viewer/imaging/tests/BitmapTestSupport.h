// Writing and reading page images through our BMP and PCX containers and
// codecs in memory, and running outside image tools.
#pragma once

#include "PageImage.h"
#include "TestSupport.h"

#include "Framework.h"

enum class Container { Bmp, Pcx };
const char* ContainerName(Container kind);

// A whole file written by our container and codec; lines in order from the
// top unless `order` gives another order of line indexes.
std::string WriteImage(Container kind, const PageImage& page,
                       const std::vector<int>& order = std::vector<int>());

// What our container and codec read from a file: the page (1 = black, by
// the palette's colours), or ok = false with the probe's verdict.
struct ReadResult {
    bool ok = false;
    bool probeAccepted = false;   // the container took the file
    bool userException = false;   // the probe refused with its message
    PageImage page;
    std::vector<LineList::value_type> entries;   // raw entries of each line
    std::vector<std::vector<int>> colors;        // raw palette indexes of each line
};
ReadResult ReadImage(Container kind, const std::string& file);

bool HaveTool(const char* name);
// Reads a PBM (P4), PGM or PPM (P5/P6, maximum 255) file as a page image:
// a pixel is black when its first sample is below half the maximum.
bool ReadAnyPnm(const std::string& path, PageImage& page);
