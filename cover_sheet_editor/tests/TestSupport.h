// Shared by the editor's tests: records message boxes instead of showing
// them, names the CoverSheet directory, and stands in for picture files.
#pragma once
#include "CoverSheetDoc.h"
#include "CoverSheetFile.h"
#include "EditorServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct ShownMessage {
    std::string text;
    std::string caption;
    UINT flags;
};

namespace test_support {
extern std::vector<ShownMessage> messages;
extern std::string coverSheetDirectory;
// Paths handed to the picture stand-ins, in order.
extern std::vector<std::string> loadedPictures;
// Picture stand-ins: a path containing "missing" cannot be read.
extern const PictureLoaders fakeLoaders;
}

// Resets the global document and editor state around every test, records
// message boxes and uses the fake picture loaders.
class EditorTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void UseRealPictureLoaders() { g_PictureLoaders = &PlatformPictureLoaders; }

private:
    EditorMessageHook oldMessageHook_ = nullptr;
    CoverSheetDirectoryHook oldDirectoryHook_ = nullptr;
};

#ifdef _WIN32
// The header of a 32-bit top-down DIB, rows first to last as the eye reads them.
BITMAPINFO TopDown32BitInfo(int width, int height);
#endif
