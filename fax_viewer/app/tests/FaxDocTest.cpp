// The fax document on real compound-file working stores under Wine: pages
// opened from .fax, BMP and PCX files written byte by byte here, saved,
// exported and imported, read back by readers of the tests' own; saves
// that fail at every stage leave the file on disk byte for byte as it was.
#include "FaxDocTestSupport.h"

#include "AnnotationStore.h"
#include "Archive.h"
#include "BitmapFormat.h"
#include "BmpFileFilter.h"
#include "Fax1DFormat.h"
#include "Fax2DFormat.h"
#include "FaxDocHint.h"
#include "FaxFileFilter.h"
#include "FaxPage.h"
#include "FileException.h"
#include "OleStreamFile.h"
#include "PageDisplay.h"
#include "PageSet.h"
#include "PcxFileFilter.h"
#include "RectangleObject.h"
#include "SafeSave.h"
#include "Scanner.h"
#include "UserException.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A directory of the test's own, removed even when an assertion leaves the test early. Declare it
// ahead of the documents that use it: locals are destroyed in reverse order, so their files are
// closed by the time the directory goes.
struct Folder {
    std::string dir = WinTempDir("doc");
    ~Folder() { RemoveWinTree(dir); }
    std::string operator/(const std::string& name) const { return dir + "\\" + name; }
};

PageImage TestPage(PageKind kind, int height, unsigned seed, int width = 1728)
{
    return MakePage(kind, width, height, seed);
}

// A document with a working store, opened on a file.
std::unique_ptr<CTestFaxDoc> OpenDoc(const std::string& path)
{
    // The open loads pages into the working store that OnNewDocument makes, so it has to come
    // first.
    std::unique_ptr<CTestFaxDoc> doc(new CTestFaxDoc);
    EXPECT_TRUE(doc->OnNewDocument());
    // Cleared between the two calls, so the check at the end sees what the open itself reported.
    DocApp().boxes.clear();
    EXPECT_TRUE(doc->OnOpenDocument(path.c_str())) << path;
    doc->SetPathName(path.c_str(), FALSE);   // as the framework's open does
    EXPECT_TRUE(DocApp().boxes.empty()) << (DocApp().boxes.empty() ? "" : DocApp().boxes[0].text);
    return doc;
}

// Decodes each page, so that two documents are compared by what they show and not by how it is
// coded.
std::vector<PageImage> AllPixels(CFaxDoc& doc)
{
    std::vector<PageImage> pages;
    for (int i = 0; i < doc.GetPageCount(); ++i)
        pages.push_back(PagePixels(doc.GetPage(i)));
    return pages;
}

// The annotations in their stored form, so two pages can be compared without looking into the
// objects. Writing leaves the file position at the end, hence the seek before reading.
std::string StoredObjects(CFaxPage* pPage)
{
    CMemFile file;
    pPage->SaveObjects(&file);
    DWORD n = file.GetLength();
    std::string bytes(n, '\0');
    file.SeekToBegin();
    file.Read(&bytes[0], n);
    return bytes;
}

CRectangleObject* NewRectangle(int left, int top)
{
    CRectangleObject* pObject = new CRectangleObject;
    pObject->SetBounds(CRect(left, top, left + 300, top + 120));
    return pObject;
}

// The page data of page `index`, format `format`, of a .fax file, as stored.
std::string FaxPageData(const std::string& path, int index, int format = 0)
{
    CFaxFileFilter doc;
    // A text of its own sets a document that would not open apart from a page without data, which
    // gives an empty string.
    if (!doc.Open(path.c_str(), CFile::modeRead, NULL))
        return "(no document)";
    std::string data;
    // The levels open from the outside in, document, page, data, and close in the opposite order.
    if (doc.OpenPage(index, CFile::modeRead, NULL) && doc.OpenPageData(format, CFile::modeRead, NULL)) {
        char buffer[4096];
        for (UINT n; (n = doc.Read(buffer, sizeof buffer)) > 0;)
            data.append(buffer, n);
        doc.ClosePageData();
        doc.ClosePage();
    }
    doc.Close();
    return data;
}

// --- opening -------------------------------------------------------------------

TEST(FaxDocOpen, EachKindOfFileBringsItsPagesIntoTheWorkingStore)
{
    Folder folder;
    PageImage text = TestPage(PageKind::Text, 120, 1), random = TestPage(PageKind::Random, 90, 2);
    // The last number of a page picks its coding: 1 is one-dimensional, 2 two-dimensional. With 3
    // the page holds both, and the table expects the one-dimensional form as format 0.
    WriteFaxDocument(folder / "one.fax", {{text, 204, 196, 1}, {random, 204, 196, 1}});
    WriteFaxDocument(folder / "two.fax", {{text, 204, 196, 2}, {random, 204, 196, 2}});
    WriteFaxDocument(folder / "both.fax", {{text, 204, 196, 3}});
    // Two ways of storing one picture as a bitmap; the cases below expect the same pixels from
    // either.
    WriteFileBytes(folder / "black.bmp", BmpFile(text, true));
    WriteFileBytes(folder / "white.bmp", BmpFile(text, false));
    WriteFileBytes(folder / "page.pcx", PcxFile(text));
    struct Case {
        const char* file;
        std::vector<PageImage> pages;
        CRuntimeClass* pFilter;
        // nullptr for the bitmap files, whose page format is left unchecked.
        CRuntimeClass* pCoding;
        BOOL canImport;
    } cases[] = {
        {"one.fax", {text, random}, RUNTIME_CLASS(CFaxFileFilter), RUNTIME_CLASS(CFax1DFormat), TRUE},
        {"two.fax", {text, random}, RUNTIME_CLASS(CFaxFileFilter), RUNTIME_CLASS(CFax2DFormat), TRUE},
        {"both.fax", {text}, RUNTIME_CLASS(CFaxFileFilter), RUNTIME_CLASS(CFax1DFormat), TRUE},
        {"black.bmp", {text}, RUNTIME_CLASS(CBmpFileFilter), nullptr, FALSE},
        {"white.bmp", {text}, RUNTIME_CLASS(CBmpFileFilter), nullptr, FALSE},
        {"page.pcx", {text}, RUNTIME_CLASS(CPcxFileFilter), nullptr, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto doc = OpenDoc(folder / c.file);
        ASSERT_EQ(int(c.pages.size()), doc->GetPageCount());
        EXPECT_EQ(c.pFilter, doc->GetFileFilter()->GetRuntimeClass());
        EXPECT_EQ(c.canImport, doc->CanImport());
        // Filling the working store from a file must not count as an edit.
        EXPECT_FALSE(doc->IsModified());
        for (int i = 0; i < doc->GetPageCount(); ++i) {
            CFaxPage* pPage = doc->GetPage(i);
            // Names count from 1 and indexes from 0, so page 0 is "Page 1". The single character
            // suffices for up to nine pages.
            EXPECT_EQ(CString("Page ") + char('1' + i), pPage->GetStorageName());
            if (c.pCoding != nullptr)
                EXPECT_EQ(c.pCoding, pPage->GetFormat(0)->GetRuntimeClass());
            EXPECT_EQ(1728, pPage->GetFormat(0)->GetPageSize().cx);
            EXPECT_TRUE(c.pages[i] == PagePixels(pPage)) << "page " << i;
        }
    }
}

TEST(FaxDocOpen, FailuresAreReportedOnceAndKeepOrEmptyTheDocument)
{
    Folder folder;
    PageImage text = TestPage(PageKind::Text, 50, 3);
    WriteFaxDocument(folder / "good.fax", {{text}});
    WriteFileBytes(folder / "garbage.fax", "this is not a fax document at all");
    // The pages lie in files beside the .fax. With trunc.002 deleted, the document still announces
    // two pages but one of its files is missing, a failure met while pages are being loaded.
    WriteFaxDocument(folder / "trunc.fax", {{text}, {text}});
    ::DeleteFile((folder / "trunc.002").c_str());
    // Vertical resolutions of 0 and 391 are refused as a wrong format, and that happens after the
    // old pages have been dropped.
    WriteFaxDocument(folder / "zero.fax", {{text, 204, 0, 1}});
    WriteFaxDocument(folder / "tall.fax", {{text, 204, 391, 1}});
    {
        // A compound file: a real docfile.
        LPSTORAGE lpStorage = NULL;
        std::string store = folder / "store.fax";
        std::wstring wide(store.begin(), store.end());
        ASSERT_EQ(S_OK, ::StgCreateDocfile(wide.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                           &lpStorage));
        // Given up at once, since it was created for exclusive use and would otherwise keep the
        // open below from seeing the file.
        lpStorage->Release();
    }
    struct Case {
        const char* file;
        bool replaced;   // the failure came after the old pages were dropped
        // A piece the message has to contain. An empty piece is found in any text, so that case
        // checks just the number of messages.
        const char* text;
    } cases[] = {
        {"missing.fax", false, "Cannot find this file"},
        {"store.fax", false, "Unexpected file format"},
        {"garbage.fax", false, "Unexpected file format"},
        {"trunc.fax", true, ""},
        {"zero.fax", true, "Unexpected file format"},
        {"tall.fax", true, "Unexpected file format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh one-page document for each case, so what is left afterwards is the doing of this
        // one failed open.
        auto doc = OpenDoc(folder / "good.fax");
        DocApp().boxes.clear();
        EXPECT_FALSE(doc->OnOpenDocument((folder / c.file).c_str()));
        ASSERT_EQ(1u, DocApp().boxes.size());
        EXPECT_NE(std::string::npos, DocApp().boxes[0].text.find(c.text)) << DocApp().boxes[0].text;
        if (c.replaced) {
            // With the old pages gone, the document is empty and counts as modified. In the other
            // branch the file was turned down before anything was touched, so page and flag are as
            // they were.
            EXPECT_EQ(0, doc->GetPageCount());
            EXPECT_TRUE(doc->IsModified());
        } else {
            ASSERT_EQ(1, doc->GetPageCount());
            EXPECT_TRUE(text == PagePixels(doc->GetPage(0)));
            EXPECT_FALSE(doc->IsModified());
        }
    }
}

TEST(FaxDocOpen, FirstPageSwitchLoadsOnlyPageOne)
{
    Folder folder;
    PageImage a = TestPage(PageKind::Text, 40, 1), b = TestPage(PageKind::Dense, 40, 2);
    WriteFaxDocument(folder / "three.fax", {{a}, {b}, {b}});
    // The switch sits in the application object all tests share and takes effect during the open,
    // so it goes back to FALSE straight afterwards, before any assertion can leave the test.
    DocApp().m_bFirstPage = TRUE;
    auto doc = OpenDoc(folder / "three.fax");
    DocApp().m_bFirstPage = FALSE;
    ASSERT_EQ(1, doc->GetPageCount());
    EXPECT_TRUE(a == PagePixels(doc->GetPage(0)));
}

TEST(FaxDocOpen, ImportAppendsWithHintsAndIsRefusedIntoABitmap)
{
    Folder folder;
    PageImage a = TestPage(PageKind::Text, 40, 1), b = TestPage(PageKind::Dense, 30, 2);
    WriteFaxDocument(folder / "a.fax", {{a}});
    WriteFaxDocument(folder / "b.fax", {{b}, {a}});
    auto doc = OpenDoc(folder / "a.fax");
    // Forgets the hints of the open, so that those checked below come from the import.
    doc->view.hints.clear();
    // FALSE appends to the pages already there. Each new page sends hint 5 with its index as the
    // target: 1 and 2, after the existing page 0.
    ASSERT_TRUE(doc->LoadFromFile((folder / "b.fax").c_str(), FALSE));
    EXPECT_EQ((std::vector<LPARAM>{5, 5}), doc->view.Codes());
    EXPECT_EQ(1, doc->view.hints[0].target);
    EXPECT_EQ(2, doc->view.hints[1].target);
    ASSERT_EQ(3, doc->GetPageCount());
    EXPECT_TRUE(b == PagePixels(doc->GetPage(1)));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(CString(RUNTIME_CLASS(CFaxFileFilter)->m_lpszClassName),
              doc->GetFileFilter()->GetRuntimeClass()->m_lpszClassName);
    // The new names carry on from the pages already there and do not repeat those of the imported
    // file.
    EXPECT_EQ("Page 3", std::string((LPCTSTR)doc->GetPage(2)->GetStorageName()));
}

// --- saving, exporting and round trips ------------------------------------------

TEST(FaxDocSave, RoundTripsKeepEveryPixel)
{
    Folder folder;
    PageImage text = TestPage(PageKind::Text, 100, 4), border = TestPage(PageKind::LeftBorder, 80, 5);
    WriteFaxDocument(folder / "one.fax", {{text, 204, 196, 1}, {border, 204, 196, 1}});
    WriteFaxDocument(folder / "two.fax", {{text, 204, 196, 2}, {border, 204, 196, 2}});
    WriteFileBytes(folder / "black.bmp", BmpFile(border, true));
    WriteFileBytes(folder / "white.bmp", BmpFile(border, false));
    WriteFileBytes(folder / "page.pcx", PcxFile(border));
    const char* sources[] = {"one.fax", "two.fax", "black.bmp", "white.bmp", "page.pcx"};
    int n = 0;
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        auto doc = OpenDoc(folder / source);
        std::vector<PageImage> pages = AllPixels(*doc);
        PageImage last = pages.back();
        // Gives each source its own output names, out1.fax for the first, so no round reads what
        // another one wrote.
        std::string tag = std::to_string(++n);

        // Save as .fax, then open it again.
        std::string fax = folder / ("out" + tag + ".fax");
        CScriptedRunner runner;
        // Stands in for the user: dialog accepted, this path, and the 1-based position of the
        // chosen type, where 1 is fax, 2 BMP and 3 PCX.
        runner.answers.push_back({true, fax, 1});
        // Without a path DoSave asks for one through the dialog. TRUE makes the document take over
        // the new path and type, as the lines below check.
        ASSERT_TRUE(doc->DoSave(NULL, TRUE));
        EXPECT_EQ(fax, std::string((LPCTSTR)doc->GetPathName()));
        EXPECT_EQ(RUNTIME_CLASS(CFaxFileFilter), doc->GetFileFilter()->GetRuntimeClass());
        EXPECT_FALSE(doc->IsModified());
        EXPECT_TRUE(pages == AllPixels(*OpenDoc(fax)));
        // Bitmap sources have no fax coding to carry over, so for them the comparison of pixels
        // above has to do.
        if (std::string(source).find(".fax") != std::string::npos) {
            // The same coding goes across as it is, byte for byte.
            for (int i = 0; i < int(pages.size()); ++i)
                EXPECT_EQ(FaxPageData(folder / source, i), FaxPageData(fax, i)) << i;
        }

        // Export the last page to PCX and to BMP: read by our own readers.
        for (const char* kind : {"pcx", "bmp"}) {
            // A one-page set, because BMP and PCX files hold a single page. The last page is taken
            // so that the two-page sources do not simply export page 0.
            CPageSet one;
            one.Add(doc->GetPageCount() - 1);
            std::string out = folder / ("out" + tag + "." + kind);
            runner.answers.push_back({true, out, kind[0] == 'p' ? 3 : 2});
            ASSERT_TRUE(doc->ExportPages(&one)) << kind;
            PageImage read;
            // Read once by the tests' reader and once by the document's own filter: a mistake made
            // alike in writing and reading would pass the second check but not the first.
            ASSERT_TRUE(kind[0] == 'p' ? ParsePcx(ReadFileBytes(out), read) : ParseBmp(ReadFileBytes(out), read));
            EXPECT_TRUE(last == read) << kind;
            EXPECT_TRUE(last == AllPixels(*OpenDoc(out))[0]) << kind;
            // Export changes nothing in the document.
            EXPECT_EQ(fax, std::string((LPCTSTR)doc->GetPathName()));
            EXPECT_FALSE(doc->IsModified());
        }
    }
}

TEST(FaxDocSave, AnnotationsGoIntoFaxFilesAndComeBack)
{
    Folder folder;
    PageImage text = TestPage(PageKind::Text, 60, 6);
    WriteFaxDocument(folder / "in.fax", {{text}, {text}});
    auto doc = OpenDoc(folder / "in.fax");
    // Page 0 is left bare, so annotations saved to the wrong page would show up there.
    doc->GetPage(1)->AddObject(NewRectangle(100, 200));
    doc->GetPage(1)->AddObject(NewRectangle(400, 20));
    // Taken before the save, which goes over the very file the document was opened from.
    std::string stored = StoredObjects(doc->GetPage(1));
    ASSERT_TRUE(doc->DoSave((folder / "in.fax").c_str(), TRUE));
    EXPECT_TRUE(DocApp().boxes.empty());
    auto again = OpenDoc(folder / "in.fax");
    ASSERT_EQ(2, again->GetPageCount());
    EXPECT_EQ(0, again->GetPage(0)->GetObjectCount());
    ASSERT_EQ(2, again->GetPage(1)->GetObjectCount());
    // Compared as hex, since the stored bytes would be unreadable in a failure message.
    EXPECT_EQ(ToHex(stored), ToHex(StoredObjects(again->GetPage(1))));
    EXPECT_TRUE(text == PagePixels(again->GetPage(1)));
}

TEST(FaxDocSave, ABitmapWithAnnotationsAsksAndNoDropsThem)
{
    Folder folder;
    PageImage text = TestPage(PageKind::Text, 60, 7);
    std::string original = BmpFile(text, false);
    WriteFileBytes(folder / "in.bmp", original);
    auto doc = OpenDoc(folder / "in.bmp");
    doc->GetPage(0)->AddObject(NewRectangle(10, 10));
    doc->GetPage(0)->AddObject(NewRectangle(50, 50));

    // Cancel: nothing written, the file as it was.
    DocApp().boxes.clear();
    // The scripted answer to the question whether to merge, which a bitmap raises because it
    // cannot store annotations apart from the image.
    DocApp().answers = {IDCANCEL};
    EXPECT_FALSE(doc->DoSave((folder / "in.bmp").c_str(), TRUE));
    ASSERT_EQ(1u, DocApp().boxes.size());
    EXPECT_NE(std::string::npos, DocApp().boxes[0].text.find("must be merged"));
    // The low four bits of a message box type hold the button set; the mask drops the icon and the
    // other flags.
    EXPECT_EQ(MB_YESNOCANCEL, DocApp().boxes[0].type & 0xF);
    EXPECT_EQ(2, doc->GetPage(0)->GetObjectCount());
    EXPECT_EQ(original, ReadFileBytes(folder / "in.bmp"));
    // One file in the folder means that no temporary file was left behind.
    EXPECT_EQ(1u, FolderContents(folder.dir).size());

    // No: every annotation removed (hint 7 each), the image written.
    DocApp().boxes.clear();
    DocApp().answers = {IDNO};
    doc->view.hints.clear();
    ASSERT_TRUE(doc->DoSave((folder / "in.bmp").c_str(), TRUE));
    EXPECT_EQ((std::vector<LPARAM>{7, 7}), doc->view.Codes());
    // Removal runs from the last annotation to the first, index 1 and then 0, so the indexes still
    // to come stay valid.
    EXPECT_EQ(1, doc->view.hints[0].index);
    EXPECT_EQ(0, doc->view.hints[1].index);
    EXPECT_EQ(0, doc->GetPage(0)->GetObjectCount());
    PageImage read;
    ASSERT_TRUE(ParseBmp(ReadFileBytes(folder / "in.bmp"), read));
    EXPECT_TRUE(text == read);
}

TEST(FaxDocSave, PagesOfMixedResolutionKeepTheirLength)
{
    Folder folder;
    // The first page has 196 lines to the inch and the second 98, so one file can hold both just
    // by bringing them to a common resolution.
    PageImage fine = TestPage(PageKind::Text, 80, 8), standard = TestPage(PageKind::Random, 50, 9);
    WriteFaxDocument(folder / "fine.fax", {{fine, 204, 196, 1}});
    WriteFaxDocument(folder / "std.fax", {{standard, 204, 98, 1}});
    auto doc = OpenDoc(folder / "fine.fax");
    ASSERT_TRUE(doc->LoadFromFile((folder / "std.fax").c_str(), FALSE));
    // A standard line counts as two document rows, so the 50 lines make a page of 100.
    EXPECT_EQ(CSize(1728, CPageDisplay::LinesToDocRows(50, CSize(204, 98))), doc->GetPage(1)->GetPageSize(0));
    ASSERT_TRUE(doc->DoSave((folder / "mixed.fax").c_str(), TRUE));
    auto again = OpenDoc(folder / "mixed.fax");
    ASSERT_EQ(2, again->GetPageCount());
    // The expected second page: each standard row written twice, 50 lines becoming 100, which
    // keeps the page its length at the finer resolution.
    PageImage doubled;
    doubled.width = 1728;
    for (const auto& row : standard.rows) {
        doubled.rows.push_back(row);
        doubled.rows.push_back(row);
    }
    // Both pages come back at the fine resolution, including the one imported at 98.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(CSize(204, 196), again->GetPage(i)->GetResolution(0));
    EXPECT_TRUE(fine == PagePixels(again->GetPage(0)));
    EXPECT_TRUE(doubled == PagePixels(again->GetPage(1)));
}

// A save that fails at any stage leaves the folder byte for byte as it was.
TEST(FaxDocSave, AFailedSaveLeavesTheOriginalAsItWas)
{
    PageImage a = TestPage(PageKind::Text, 70, 10), b = TestPage(PageKind::Dense, 40, 11);
    struct Case {
        const char* name;
        // Prepares the failure on the opened document, just before the save.
        std::function<void(CTestFaxDoc&)> arrange;
        bool readOnlyTarget;
    } cases[] = {
        {"codec failure on page 2",
         [](CTestFaxDoc& d) {
             // failAfter is the number of pages coded before the failure is thrown, so 1 strikes
             // on page 2 and 0 on page 1.
             d.failAfter = 1;
             d.failure = [] { AfxThrowArchiveException(CArchiveException::badIndex); };
         },
         false},
        {"disk full on page 1",
         [](CTestFaxDoc& d) {
             d.failAfter = 0;
             d.failure = [] { AfxThrowFileException(CFileException::diskFull); };
         },
         false},
        {"cancel on page 2",
         [](CTestFaxDoc& d) {
             // A user exception is how the framework signals a cancel, so this case expects no
             // message box.
             d.failAfter = 1;
             d.failure = [] { AfxThrowUserException(); };
         },
         false},
        {"read-only target", [](CTestFaxDoc&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made inside the loop, so a case cannot inherit files from the one before.
        Folder folder;
        WriteFaxDocument(folder / "doc.fax", {{a}, {b}, {a}});
        // Names and bytes of the whole folder, which also catches a temporary or page file left
        // over from the failed save.
        auto before = FolderContents(folder.dir);
        auto doc = OpenDoc(folder / "doc.fax");
        // Makes the document differ from its file. A save that got through, even in part, would
        // then change the folder.
        doc->RemovePage(2);
        c.arrange(*doc);
        if (c.readOnlyTarget)
            ::SetFileAttributes((folder / "doc.fax").c_str(), FILE_ATTRIBUTE_READONLY);
        DocApp().boxes.clear();
        EXPECT_FALSE(doc->DoSave((folder / "doc.fax").c_str(), TRUE));
        ::SetFileAttributes((folder / "doc.fax").c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_TRUE(before == FolderContents(folder.dir));
        EXPECT_TRUE(doc->IsModified());
        // The pages in memory survive too, so the user can try the save again.
        EXPECT_EQ(2, doc->GetPageCount());
        // A cancel is not reported; the others once.
        EXPECT_EQ(std::string(c.name).find("cancel") == 0 ? 0u : 1u, DocApp().boxes.size());
    }
}

TEST(FaxDocSave, SaveAsOverAnExistingFileThenCancelLeavesIt)
{
    Folder folder;
    PageImage a = TestPage(PageKind::Text, 50, 12);
    WriteFaxDocument(folder / "doc.fax", {{a}});
    std::string existing = PcxFile(TestPage(PageKind::Dense, 20, 1, 300));
    WriteFileBytes(folder / "there.pcx", existing);
    auto doc = OpenDoc(folder / "doc.fax");
    // The annotation is what brings up the merge question when PCX is chosen; the IDCANCEL
    // scripted below answers it after the dialog was accepted.
    doc->GetPage(0)->AddObject(NewRectangle(1, 1));
    CScriptedRunner runner;
    runner.answers.push_back({true, folder / "there.pcx", 3});
    DocApp().answers = {IDCANCEL};
    EXPECT_FALSE(doc->DoSave(NULL, TRUE));
    EXPECT_EQ(existing, ReadFileBytes(folder / "there.pcx"));
    // Type and path were picked in the dialog but must not be taken over until the save has
    // succeeded.
    EXPECT_EQ(RUNTIME_CLASS(CFaxFileFilter), doc->GetFileFilter()->GetRuntimeClass());
    EXPECT_EQ(folder / "doc.fax", std::string((LPCTSTR)doc->GetPathName()));
}

TEST(FaxDocSave, NoPagesAreNeverWrittenAsAHeaderOnlyFile)
{
    Folder folder;
    PageImage a = TestPage(PageKind::Text, 50, 13);
    WriteFaxDocument(folder / "doc.fax", {{a}});
    auto doc = OpenDoc(folder / "doc.fax");
    CPageSet none;
    // A negative index is refused, so the set stays empty.
    EXPECT_FALSE(none.Add(-1));   // no current page
    CFaxFileFilter filter;
    DocApp().boxes.clear();
    EXPECT_FALSE(doc->SaveWithFilter((folder / "empty.fax").c_str(), &filter, &none));
    EXPECT_EQ(1u, DocApp().boxes.size());
    // The two files are doc.fax and its one page file; empty.fax was not created.
    EXPECT_EQ(2u, FolderContents(folder.dir).size());
}

TEST(FaxDocSave, TheSaveDialogOffersTheTypesThatFitAndProposesAName)
{
    Folder folder;
    PageImage a = TestPage(PageKind::Text, 30, 14);
    WriteFaxDocument(folder / "three.fax", {{a}, {a}, {a}});
    WriteFileBytes(folder / "one.pcx", PcxFile(a));
    auto doc = OpenDoc(folder / "three.fax");
    // With no answer scripted the dialog counts as cancelled, but it still records what it was
    // offered, which is what this test looks at.
    CScriptedRunner runner;
    EXPECT_FALSE(doc->DoSave(NULL, TRUE));   // the dialog cancelled
    // Three pages fit no single-page type, so fax is the one choice. The one-page document below
    // is offered all three.
    EXPECT_EQ((std::vector<std::string>{"Fax Document (*.fax)", "*.fax"}), runner.filter);
    EXPECT_EQ(folder / "three.fax", runner.file);
    EXPECT_EQ("Save As", runner.title);

    auto pcx = OpenDoc(folder / "one.pcx");
    CPageSet one;
    one.Add(0);
    EXPECT_FALSE(pcx->ExportPages(&one));
    EXPECT_EQ((std::vector<std::string>{"Fax Document (*.fax)", "*.fax", "Monochrome Bitmap (*.bmp)", "*.bmp",
                                        "Paintbrush (*.pcx)", "*.pcx"}),
              runner.filter);
    // Positions count from 1, so the third type is PCX.
    EXPECT_EQ(3, runner.filterIndex);   // the document's own type
    EXPECT_EQ("pcx", runner.defExt);
    EXPECT_EQ(folder.dir, runner.initialDir);

    // Never saved: the title, at most 8 characters, cut at a blank.
    EXPECT_EQ("Untitled.fax", std::string((LPCTSTR)CFaxDoc::DefaultSaveName("Untitled", ".fax")));
    // The blank after MY is where the name is cut; without a blank, as in the next line, the first
    // eight characters stay.
    EXPECT_EQ("MY.fax", std::string((LPCTSTR)CFaxDoc::DefaultSaveName("MY FAX 12", ".fax")));
    EXPECT_EQ("ABCDEFGH.fax", std::string((LPCTSTR)CFaxDoc::DefaultSaveName("ABCDEFGHIJ", ".fax")));
    CTestFaxDoc fresh;
    ASSERT_TRUE(fresh.OnNewDocument());
    fresh.SetTitle("MY FAX 12");
    // Loading pages this way does not give the document a path, so the proposed name still comes
    // from the title and not from one.pcx.
    ASSERT_TRUE(fresh.LoadFromFile((folder / "one.pcx").c_str(), FALSE));
    EXPECT_FALSE(fresh.DoSave(NULL, TRUE));
    EXPECT_EQ("MY.fax", runner.file);

    // A fax type with a name of another extension is refused after the dialog.
    runner.answers.push_back({true, folder / "notes.doc", 1});
    DocApp().boxes.clear();
    EXPECT_FALSE(fresh.DoSave(NULL, TRUE));
    ASSERT_EQ(1u, DocApp().boxes.size());
    EXPECT_NE(std::string::npos, DocApp().boxes[0].text.find(".FAX"));
    // The refusal comes before any writing, so the file does not exist.
    EXPECT_FALSE(CSafeSave::FileExists((folder / "notes.doc").c_str()));
}

// --- pages, names and hints -----------------------------------------------------

TEST(FaxDocPages, NamesCountsCopiesAndHints)
{
    Folder folder;
    PageImage a = TestPage(PageKind::Text, 30, 15), b = TestPage(PageKind::Dense, 30, 16);
    WriteFaxDocument(folder / "three.fax", {{a}, {b}, {a}});
    auto doc = OpenDoc(folder / "three.fax");
    doc->RemovePage(1);
    ASSERT_TRUE(doc->LoadFromFile((folder / "three.fax").c_str(), FALSE));
    // Index 2 is the first imported page. "Page 2" went with the removed page, yet the name is not
    // given out again: numbering goes on after the highest so far.
    EXPECT_EQ("Page 4", std::string((LPCTSTR)doc->GetPage(2)->GetStorageName()));

    doc->view.hints.clear();
    doc->InsertPageCopy(0, 1);
    // A copy shares its source's storage under the same name, so the name now counts two pages.
    EXPECT_EQ(2, doc->GetPageNameRefs("Page 1"));
    ASSERT_EQ(1u, doc->view.hints.size());
    // Hint 3 announces the copy, with the new index as target and the copied page's index as
    // source.
    EXPECT_EQ(3, doc->view.hints[0].hint);
    EXPECT_EQ(1, doc->view.hints[0].target);
    EXPECT_EQ(0, doc->view.hints[0].source);
    EXPECT_TRUE(a == PagePixels(doc->GetPage(1)));
    doc->RemovePage(0);
    EXPECT_EQ(1, doc->GetPageNameRefs("Page 1"));
    EXPECT_TRUE(a == PagePixels(doc->GetPage(0)));   // the shared storage lives on

    // Replace: hint 3 (i + 1, i), then 4 (i); the count stays.
    int count = doc->GetPageCount();
    CFaxPage* pNew = new CFaxPage(doc.get());
    // The new page needs a storage under an unused name before it can join the document.
    pNew->CreateStorage(doc->GeneratePageName());
    doc->view.hints.clear();
    // The document takes the page over; the test does not delete pNew.
    doc->ReplacePage(1, pNew);
    EXPECT_EQ((std::vector<LPARAM>{3, 4}), doc->view.Codes());
    // With i = 1 the new page is announced against index 2, and the removal that follows has
    // target 1, which brings the count back.
    EXPECT_EQ(2, doc->view.hints[0].target);
    EXPECT_EQ(1, doc->view.hints[0].source);
    EXPECT_EQ(1, doc->view.hints[1].target);
    EXPECT_EQ(count, doc->GetPageCount());
    EXPECT_EQ(pNew, doc->GetPage(1));

    // Bad indexes are refused, not taken.
    EXPECT_EQ(nullptr, doc->GetPage(-1));
    // count is one past the last page, the nearest index that has to fail.
    EXPECT_EQ(nullptr, doc->GetPage(count));
    doc->RemovePage(-1);
    doc->RemovePage(count);
    doc->InsertPageCopy(-1, 0);
    EXPECT_EQ(count, doc->GetPageCount());
    EXPECT_FALSE(doc->HasAnnotations(count + 5));

    doc->DeleteContents();
    // Emptying the document starts the numbering afresh.
    EXPECT_EQ("Page 1", std::string((LPCTSTR)doc->GeneratePageName()));
}

TEST(FaxDocPages, PageObjectListHintsAndSizes)
{
    CTestFaxDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CFaxPage page(&doc);
    page.CreateStorage("Page 1");
    doc.view.hints.clear();
    CRectangleObject* pFirst = NewRectangle(0, 0);
    // Index -1 appends, which on an empty list gives index 0.
    EXPECT_EQ(0, page.InsertObject(-1, pFirst));
    EXPECT_EQ(1, page.AddObject(NewRectangle(10, 10)));
    page.ReplaceObject(0, NewRectangle(20, 20));
    page.RemoveObject(1);
    // Inserting and adding send one hint 6 each and the replacement two; the removal sends the 7.
    EXPECT_EQ((std::vector<LPARAM>{6, 6, 6, 6, 7}), doc.view.Codes());
    EXPECT_EQ(1, doc.view.hints[4].index);
    EXPECT_TRUE(doc.IsModified());
    page.ReplaceObject(5, NewRectangle(0, 0));   // refused: nothing happens, nothing leaks?
    EXPECT_EQ(1, page.GetObjectCount());

    // Other ratios fit lines × xDpi / yDpi, cut to a whole number: 1000 × 204 / 391 gives 521 and
    // 100 × 300 / 200 gives 150. The 98-line case has to be exactly double, 2200, where that
    // formula would give 2289.
    struct SizeCase {
        int xDpi, yDpi, lines;
        CSize expected;
    } sizes[] = {
        // The fax resolutions at their whole factor, other ratios as they are.
        {204, 98, 1100, CSize(1728, 2200)},
        {204, 196, 1100, CSize(1728, 1100)},
        {200, 200, 0, CSize(1728, 269)},
        {204, 391, 1000, CSize(1728, 521)},   // not 0 lines, and so not 269
        {300, 200, 100, CSize(1728, 150)},
    };
    for (const SizeCase& s : sizes) {
        CFax1DFormat format;
        format.SetResolution(s.xDpi, s.yDpi);
        format.SetPageSize(1728, s.lines);
        // The formats pile up on one page, so each size is asked for under the index just
        // returned.
        int k = page.AddFormat(&format);
        EXPECT_EQ(s.expected, page.GetPageSize(k)) << s.xDpi << "x" << s.yDpi;
    }
    // No format has index 99, so the page answers with its default size and resolution.
    EXPECT_EQ(CSize(1728, 2156), page.GetPageSize(99));
    EXPECT_EQ(CSize(204, 196), page.GetResolution(99));

    // Format keys skip a name already taken.
    CFaxPage other(&doc);
    // Reserving marks the name as used without adding a format.
    other.ReserveFormatName("Format 1");
    EXPECT_EQ("Format 2", std::string((LPCTSTR)other.NewFormatName()));
}

TEST(FaxDocPages, CopiesShareOneStorageAndTheLastOneReleasesIt)
{
    CTestFaxDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Held by pointers so the test can choose when each page dies.
    std::unique_ptr<CFaxPage> first(new CFaxPage(&doc));
    first->CreateStorage("Page 1");
    CFax1DFormat format;
    format.SetPageSize(1728, 1);
    first->AddFormat(&format);
    {
        // Closed and deleted within the block, so no stream is open on the storage when the pages
        // are copied and released.
        std::unique_ptr<COleStreamFile> stream(first->CreateImageStream(0));
        stream->Write("data", 4);
        stream->Close();
    }
    std::unique_ptr<CFaxPage> second(new CFaxPage(&doc));
    second->CopyFrom(first.get());
    EXPECT_EQ(first->GetStorage(), second->GetStorage());
    EXPECT_EQ(2, doc.GetPageNameRefs("Page 1"));
    LPSTORAGE lpStorage = second->GetStorage();
    // The test's own reference keeps the pointer usable after both pages are gone and lets the
    // last Release report what is left.
    lpStorage->AddRef();
    first.reset();
    EXPECT_EQ(1, doc.GetPageNameRefs("Page 1"));
    second.reset();
    EXPECT_EQ(0, doc.GetPageNameRefs("Page 1"));
    // Ours is the last reference: the page let go of the storage.
    EXPECT_EQ(0u, lpStorage->Release());
}

} // namespace

namespace {

// Files of ours for the readers outside (libtiff, netpbm, ImageMagick),
// checked by outside-readers.sh after this program: each next to the page
// it must show, as PBM.
TEST(FaxDocOutside, WritesFilesForTheOutsideReaders)
{
    // Placed under the start folder and not in a Folder, because the files have to outlive this
    // program.
    std::string out = StartFolder() + "\\faxdoc_outside";
    ::CreateDirectory(out.c_str(), NULL);
    // Clears an earlier run's files. The directory is created before this so there is something to
    // remove, and again after it for the new files.
    RemoveWinTree(out);
    ::CreateDirectory(out.c_str(), NULL);
    Folder folder;
    PageImage text = TestPage(PageKind::Text, 200, 21), border = TestPage(PageKind::LeftBorder, 150, 22);
    WriteFileBytes(out + "\\expected_text.pbm", ToPbm(text));
    WriteFileBytes(out + "\\expected_border.pbm", ToPbm(border));
    WriteFaxDocument(folder / "in.fax", {{text}, {border}});
    auto doc = OpenDoc(folder / "in.fax");
    ASSERT_TRUE(doc->DoSave((out + "\\one.fax").c_str(), TRUE));
    // The same pages coded two-dimensionally: a document opened from a
    // two-dimensional file writes that coding.
    WriteFaxDocument(folder / "two.fax", {{text, 204, 196, 2}, {border, 204, 196, 2}});
    ASSERT_TRUE(OpenDoc(folder / "two.fax")->DoSave((out + "\\two.fax").c_str(), TRUE));
    for (int page = 0; page < 2; ++page) {
        const PageImage& image = page == 0 ? text : border;
        std::string name = page == 0 ? "text" : "border";
        // The last argument of WrapTiff tells the codings apart, 0 for one-dimensional and 1 for
        // two-dimensional, and must agree with the file the data comes from.
        WriteFileBytes(out + "\\" + name + "_1d.tif",
                       WrapTiff(FaxPageData(out + "\\one.fax", page), 1728, image.Height(), 3, 0));
        // The bare page data with no TIFF around it, written for the one-dimensional coding.
        WriteFileBytes(out + "\\" + name + "_1d.g3", FaxPageData(out + "\\one.fax", page));
        WriteFileBytes(out + "\\" + name + "_2d.tif",
                       WrapTiff(FaxPageData(out + "\\two.fax", page), 1728, image.Height(), 3, 1));
    }
    CScriptedRunner runner;
    for (const char* kind : {"bmp", "pcx"}) {
        CPageSet one;
        // Page 1 is the one with the border, to be held against expected_border.pbm.
        one.Add(1);
        runner.answers.push_back({true, out + "\\border." + kind, kind[0] == 'b' ? 2 : 3});
        ASSERT_TRUE(doc->ExportPages(&one));
    }
}

} // namespace

namespace {

// A scanner of the test's own: pages as monochrome DIB rows in memory.
class CScriptedScanner : public CScanner
{
public:
    std::vector<PageImage> pages;
    // What Load and BeginAcquire return; a test sets one to false to make the scan fail at that
    // stage.
    bool loads = true, begins = true;
    size_t next = 0;
    CSize dpi{204, 196};
    std::vector<std::string> calls;
    // Holds the current page. The next AcquirePage replaces it, so a pointer from GetImageFile is
    // good until then.
    std::unique_ptr<CTestMemFile> file;
    CBitmapFormat format;

    BOOL IsAvailable() override { return TRUE; }
    BOOL Load() override { calls.push_back("Load"); return loads; }
    void Unload() override { calls.push_back("Unload"); }
    BOOL SetSource(LPCTSTR lpszName) override { calls.push_back(std::string("SetSource ") + lpszName); return TRUE; }
    BOOL SelectSource() override { calls.push_back("SelectSource"); return TRUE; }
    CString GetSourceName() override { return "Test Scanner"; }
    void SetResolution(CSize d) override { calls.push_back("SetResolution"); dpi = d; }
    // Answers 204 x 98 whatever was set, so a test can see whether the document stores the
    // scanner's answer or its own request.
    CSize GetResolution() override { return CSize(204, 98); }
    BOOL BeginAcquire() override { calls.push_back("BeginAcquire"); return begins; }
    BOOL AcquirePage() override
    {
        // FALSE ends the scan: the feeder is empty.
        if (next >= pages.size())
            return FALSE;
        const PageImage& page = pages[next++];
        // Skips the 62 bytes ahead of the rows in a monochrome BMP: 14 of file header, 40 of info
        // header and 8 for two colours. A scanner delivers the rows alone.
        file.reset(new CTestMemFile(BmpFile(page, false).substr(62)));
        format.SetPageSize(page.width, page.Height());
        format.SetResolution(204, 196);
        return TRUE;
    }
    CFile* GetImageFile() override { return file.get(); }
    CFormat* GetImageFormat() override { return &format; }
    void EndAcquire() override { calls.push_back("EndAcquire"); }
};

class CScanDoc : public CTestFaxDoc
{
public:
    CScriptedScanner* pScanner = nullptr;   // handed over at the next CreateScanner
protected:
    CScanner* CreateScanner() override
    {
        CScanner* p = pScanner;
        // Cleared because the scanner now belongs to the caller; a second call gets nullptr and
        // not the same object.
        pScanner = nullptr;
        return p;
    }
};

TEST(FaxDocScan, ScannedPagesAreAppendedAsOneDimensionalFaxPages)
{
    CScanDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    PageImage a = TestPage(PageKind::Text, 60, 31), b = TestPage(PageKind::Dense, 40, 32);
    CScriptedScanner* pScanner = new CScriptedScanner;
    pScanner->pages = {a, b};
    doc.pScanner = pScanner;
    DocApp().m_settings.strScanner = "Flatbed";
    doc.view.hints.clear();
    doc.OnScanNewImage();
    // Each page sends hint 5 and then 1, and one plain update, hint 0, closes the scan.
    EXPECT_EQ((std::vector<LPARAM>{5, 1, 5, 1, 0}), doc.view.Codes());
    ASSERT_EQ(2, doc.GetPageCount());
    EXPECT_EQ(RUNTIME_CLASS(CFax1DFormat), doc.GetPage(0)->GetFormat(0)->GetRuntimeClass());
    EXPECT_TRUE(a == PagePixels(doc.GetPage(0)));
    EXPECT_TRUE(b == PagePixels(doc.GetPage(1)));
    // 98 is what the scanner's GetResolution returns, so the value in use went back into the
    // settings.
    EXPECT_EQ(98, DocApp().m_settings.nScannerResY);
    EXPECT_TRUE(doc.IsModified());
}

TEST(FaxDocScan, FailuresAndACancelKeepTheEarlierPages)
{
    PageImage a = TestPage(PageKind::Text, 30, 33);
    {
        CScanDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.pScanner = new CScriptedScanner;
        // The scan stops at loading, before a source is opened, with one message.
        doc.pScanner->loads = false;
        DocApp().boxes.clear();
        doc.OnScanNewImage();
        ASSERT_EQ(1u, DocApp().boxes.size());
        EXPECT_NE(std::string::npos, DocApp().boxes[0].text.find("Unable to initialize the scanner"));
    }
    {
        CScanDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.pScanner = new CScriptedScanner;
        doc.pScanner->begins = false;
        DocApp().boxes.clear();
        // A refused BeginAcquire is reported and then leaves OnScanNewImage as a user exception,
        // so the test has to catch it to go on.
        bool user = false;
        try {
            doc.OnScanNewImage();
        } catch (CUserException* e) {
            user = true;
            // Framework exceptions are caught by pointer and have to be freed with Delete.
            e->Delete();
        }
        EXPECT_TRUE(user);
        ASSERT_EQ(1u, DocApp().boxes.size());
        EXPECT_EQ("Test Scanner\nUnable to access the scanner.", DocApp().boxes[0].text);
        EXPECT_EQ(0, doc.GetPageCount());
    }
    {
        // A cancel while the second page is coded: the first page stays.
        CScanDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.pScanner = new CScriptedScanner;
        doc.pScanner->pages = {a, a, a};
        // The first of three pages is coded, the second throws, and the third is not reached.
        doc.failAfter = 1;
        doc.failure = [] { AfxThrowUserException(); };
        try {
            doc.OnScanNewImage();
        } catch (CUserException* e) {
            e->Delete();
        }
        EXPECT_EQ(1, doc.GetPageCount());
        // The name reserved for the unfinished page was released along with it.
        EXPECT_EQ(0, doc.GetPageNameRefs("Page 2"));
    }
}

TEST(FaxDocScan, ScanModeAsksForTheNameAtOnceWhenPagesCame)
{
    PageImage a = TestPage(PageKind::Text, 30, 34);
    DocApp().m_bScanMode = TRUE;
    // Run once with an empty feeder and once with one page, since the name is asked for just when
    // something was scanned.
    for (size_t pages : {size_t(0), size_t(1)}) {
        CScanDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.pScanner = new CScriptedScanner;
        doc.pScanner->pages.assign(pages, a);
        doc.view.hints.clear();
        CScriptedRunner runner;
        doc.OnScanNewImage();
        // The number of dialogs shown, which here equals the number of pages: none or one.
        EXPECT_EQ(int(pages), runner.calls) << pages;
        // In scan mode no plain update follows the scan.
        EXPECT_EQ(pages == 0 ? std::vector<LPARAM>() : std::vector<LPARAM>({5, 1}), doc.view.Codes());
    }
    // The application object is shared, so the mode must not leak into later tests.
    DocApp().m_bScanMode = FALSE;
}

} // namespace
