#include "TestSupport.h"
#include "PicturePaths.h"

#include <cstdio>
#include <cstring>

namespace test_support {

std::vector<ShownMessage> messages;
std::string coverSheetDirectory;
std::vector<std::string> loadedPictures;

namespace {

// Answers 1, the value of IDOK, so the caller goes on as if OK had been pressed.
int RecordMessage(const char* text, const char* caption, UINT flags)
{
    messages.push_back({text, caption, flags});
    return 1;
}

void NameDirectory(char* out, size_t size)
{
    snprintf(out, size, "%s", coverSheetDirectory.c_str());
}

// One body serves both picture kinds, whose slots share these field names. The path is recorded
// before the "missing" test, so failed loads are listed too, and a failure leaves the slot
// untouched.
template <typename Slot>
int FakeLoad(const RECT* pageRect, int sizing, const char* path, Slot* slot)
{
    loadedPictures.push_back(path);
    if (std::strstr(path, "missing"))
        return 0;
    ResolvePicturePath(path, slot->path, sizeof slot->path);
    slot->pageRect = *pageRect;
    slot->sizing = (BYTE)sizing;
    slot->loaded = 1;
    return 1;
}

int FakeBitmap(const RECT* pageRect, int sizing, const char* path, BitmapObject* slot)
{
    return FakeLoad(pageRect, sizing, path, slot);
}

int FakeMetafile(DocWindow, const RECT* pageRect, int sizing, const char* path, MetafileObject* slot)
{
    return FakeLoad(pageRect, sizing, path, slot);
}

} // namespace

const PictureLoaders fakeLoaders = {FakeBitmap, FakeMetafile};

} // namespace test_support

void EditorTest::SetUp()
{
    using namespace test_support;
    messages.clear();
    loadedPictures.clear();
    coverSheetDirectory = "C:\\Dorvane\\Cover";
    oldMessageHook_ = SetEditorMessageHook(RecordMessage);
    oldDirectoryHook_ = SetCoverSheetDirectoryHook(NameDirectory);
    g_PictureLoaders = &fakeLoaders;
    FreeCoverSheetObjects(&g_CoverSheet);
    g_CoverSheet.pageWidth = PAGE_WIDTH_DOTS;
    g_CoverSheet.pageHeight = PAGE_HEIGHT_LETTER;
    g_CoverSheet.pageWidthThousandths = PAGE_WIDTH_THOUSANDTHS;
    g_CoverSheet.pageMenuId = IDM_PAGE_LETTER;
    g_CoverSheet.displayWidth = PAGE_WIDTH_DOTS;
    g_CoverSheet.displayHeight = PAGE_HEIGHT_LETTER;
    // Zoom 1000 with display size equal to page size makes page and display coordinates the same.
    g_CoverSheet.zoom = 1000;
    g_CoverSheet.fontScale = 1.0;
    g_Editor = EditorState();
    // This has to follow the reset above, which overwrites the whole state.
    g_Editor.clean = TRUE;
}

void EditorTest::TearDown()
{
    FreeCoverSheetObjects(&g_CoverSheet);
    g_PictureLoaders = &PlatformPictureLoaders;
    // SetUp leaves the file operations alone; this undoes a replacement made by a test.
    g_CvrFileOps = &PlatformFileOps;
    SetEditorMessageHook(oldMessageHook_);
    SetCoverSheetDirectoryHook(oldDirectoryHook_);
}

#ifdef _WIN32
BITMAPINFO TopDown32BitInfo(int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height marks the rows as top-down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return info;
}
#endif
