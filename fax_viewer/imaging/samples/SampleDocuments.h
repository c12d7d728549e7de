// The sample documents that come with the viewer (samples/ at the top of
// the tree): pages drawn here, coded with our T.4 writers and stored in our
// .fax container, so that the same program always makes the same bytes.
#pragma once

#include "SamplePage.h"

#include <string>
#include <vector>

struct SampleDocumentPage {
    CSamplePage image;
    int yDpi;       // 196 fine, 98 standard
    bool twoDim;    // two-dimensional T.4 coding, else one-dimensional
};

struct SampleDocument {
    std::string name;   // the main file is NAME.fax, its pages NAME.001 ...
    std::vector<SampleDocumentPage> pages;
};

// A letter at fine resolution, a test chart at standard resolution and a
// two-page memo.
std::vector<SampleDocument> SampleDocuments();

// Writes NAME.fax and its page files into `folder`; false when they cannot
// be written.
bool WriteSampleDocument(const SampleDocument& document, const std::string& folder);
