// The checked-in sample documents are what the generator makes, byte for
// byte, and outside decoders (libtiff, netpbm) read every page of them as
// the page that was drawn.
#include "SampleDocuments.h"

#include "FaxFileFilter.h"
#include "Fax1DFormat.h"
#include "PageImage.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Gives an empty string when the variable is unset, which the tests below take as the signal to
// skip.
std::string SamplesFolder()
{
    const char* source = std::getenv("LUMA_SOURCE_DIR");
    return source != nullptr ? std::string(source) + "/samples" : std::string();
}

// NAME.fax and its page files NAME.001 ...
std::vector<std::string> FileNames(const SampleDocument& document)
{
    std::vector<std::string> names{document.name + ".fax"};
    for (size_t i = 1; i <= document.pages.size(); ++i) {
        // Page 1 gives ".001". Eight bytes hold the dot, up to six digits and the terminator.
        char extension[8];
        std::snprintf(extension, sizeof extension, ".%03zu", i);
        names.push_back(document.name + extension);
    }
    return names;
}

// The documents are drawn on the first call and then shared by the tests, which get them const so
// that none can change what another sees.
const std::vector<SampleDocument>& Documents()
{
    static const std::vector<SampleDocument> documents = SampleDocuments();
    return documents;
}

// Success means exit status 0. The added redirection silences stderr only, and in a list joined by
// && only that of the last command, so callers can still send stdout to a file.
bool RunTool(const std::string& command)
{
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

// No height is stored separately; it follows from the number of rows pushed, while the width is
// set once and every row is made that long.
PageImage ToPageImage(const CSamplePage& page)
{
    PageImage image;
    image.width = page.Width();
    for (int y = 0; y < page.Height(); ++y) {
        std::vector<uint8_t> row(size_t(page.Width()));
        for (int x = 0; x < page.Width(); ++x)
            row[size_t(x)] = page.IsBlack(x, y) ? 1 : 0;
        image.rows.push_back(std::move(row));
    }
    return image;
}

// The coded data of one page as stored, read through our container.
std::string StoredPageData(const std::string& mainFile, int page, bool twoDim)
{
    // A container or page that does not open gives an empty string, which the caller asserts
    // against, so a failed open cannot pass as a page.
    CFaxFileFilter file;
    std::string data;
    if (!file.Open(mainFile.c_str(), CFile::modeRead, NULL) || !file.OpenPage(page, CFile::modeRead, NULL))
        return data;
    for (int f = 0; f < file.GetFormatCount(); ++f) {
        // Equality here means the wrong coding: with twoDim true the one-dimensional format is
        // skipped, with twoDim false everything but that format is. Data of the formats that
        // remain is joined in format order.
        if (file.GetFormat(f)->IsKindOf(RUNTIME_CLASS(CFax1DFormat)) == twoDim)
            continue;
        if (!file.OpenPageData(f, CFile::modeRead, NULL))
            continue;
        char buffer[4096];
        // Read returns the number of bytes it delivered, and 0 ends the loop; the last block is
        // usually shorter than the buffer, so only n bytes are appended.
        UINT n;
        while ((n = file.Read(buffer, sizeof buffer)) > 0)
            data.append(buffer, n);
        file.ClosePageData();
    }
    file.ClosePage();
    return data;
}

TEST(SampleDocuments, RebuiltFilesEqualTheCheckedInOnes)
{
    const std::string samples = SamplesFolder();
    if (samples.empty())
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    const std::string rebuilt = MakeTempDir("samples");
    size_t files = 0;
    for (const SampleDocument& document : Documents()) {
        ASSERT_TRUE(WriteSampleDocument(document, rebuilt)) << document.name;
        for (const std::string& name : FileNames(document)) {
            // Empty bytes stop the test here, since otherwise an empty rebuilt file would compare
            // equal to them and the check would prove nothing.
            std::string want = ReadFileBytes(samples + "/" + name);
            ASSERT_FALSE(want.empty()) << name << " is not checked in";
            // Comparing inside EXPECT_TRUE makes a failure print the file name rather than two
            // long binary strings.
            EXPECT_TRUE(want == ReadFileBytes(rebuilt + "/" + name)) << name << " differs from what is made now";
            ++files;
        }
    }
    // Nothing else was written.
    size_t written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(rebuilt))
        written += entry.is_regular_file();
    EXPECT_EQ(files, written);
    RemoveTree(rebuilt);
}

// The run command opens samples/letter.fax: one fine page coded in two
// dimensions; the others are one standard page and a two-page document.
TEST(SampleDocuments, TheSetHasTheKindsOfPagesTheViewerIsShownWith)
{
    // The count is asserted, not just expected, because the lines below index the documents by
    // position and would run past the end of a shorter set.
    ASSERT_EQ(3u, Documents().size());
    const SampleDocument& letter = Documents()[0];
    EXPECT_EQ("letter", letter.name);
    ASSERT_EQ(1u, letter.pages.size());
    EXPECT_EQ(196, letter.pages[0].yDpi);
    EXPECT_EQ(98, Documents()[1].pages.at(0).yDpi);
    EXPECT_EQ(2u, Documents()[2].pages.size());
    for (const SampleDocument& document : Documents())
        for (const SampleDocumentPage& page : document.pages) {
            // Counts the rows with something drawn, despite the name of a pixel count. A blank row
            // has two entries, 0 and the width, and any black run adds at least one more. A page
            // 1000 rows high must have more than 100 such rows.
            int black = 0;
            for (int y = 0; y < page.image.Height(); ++y)
                black += int(page.image.RowEntries(y).size()) > 2;
            EXPECT_GT(black, page.image.Height() / 10) << document.name << ": hardly anything drawn";
        }
}

TEST(SampleDocuments, OutsideDecodersReadEveryPage)
{
    const std::string samples = SamplesFolder();
    if (samples.empty())
        GTEST_SKIP() << "LUMA_SOURCE_DIR is not set";
    // Both decoders are needed, so the test skips when either is absent.
    if (!RunTool("command -v tifftopnm && command -v g3topbm"))
        GTEST_SKIP() << "libtiff and netpbm tools are not installed";
    const std::string work = MakeTempDir("sample_pages");
    for (const SampleDocument& document : Documents()) {
        for (size_t p = 0; p < document.pages.size(); ++p) {
            const SampleDocumentPage& page = document.pages[p];
            SCOPED_TRACE(document.name + " page " + std::to_string(p + 1));
            // The container numbers pages from 0, while the trace and the work files count from 1.
            // The data comes from the checked-in file, but the page it is compared with is drawn
            // afresh.
            const std::string data = StoredPageData(samples + "/" + document.name + ".fax", int(p), page.twoDim);
            ASSERT_FALSE(data.empty());
            const PageImage drawn = ToPageImage(page.image);
            const std::string name = work + "/" + document.name + std::to_string(p + 1);

            // The coded lines carry no header with the page's size, so libtiff gets them in a TIFF
            // wrapper that states width, height, coding and vertical resolution.
            WriteFileBytes(name + ".tif", WrapTiff(data, page.image.Width(), page.image.Height(), 3,
                                                   page.twoDim ? 5 : 4, page.yDpi));
            ASSERT_TRUE(RunTool("tifftopnm " + name + ".tif > " + name + ".tiff.pbm"));
            PageImage byLibtiff;
            ASSERT_TRUE(FromPbm(ReadFileBytes(name + ".tiff.pbm"), byLibtiff));
            EXPECT_TRUE(drawn == byLibtiff) << "libtiff reads another page";

            if (page.twoDim)
                continue;   // netpbm reads one-dimensional pages only
            // netpbm gets the bare coded data and has to find the page size from the lines
            // themselves. The -reversebits option makes it take the lowest bit of each byte first,
            // the order in which the data is stored.
            WriteFileBytes(name + ".g3", data);
            ASSERT_TRUE(RunTool("g3topbm -reversebits " + name + ".g3 > " + name + ".g3.pbm"));
            PageImage byNetpbm;
            ASSERT_TRUE(FromPbm(ReadFileBytes(name + ".g3.pbm"), byNetpbm));
            EXPECT_TRUE(drawn == byNetpbm) << "netpbm reads another page";
        }
    }
    // Reached only when no assertion has ended the test early; after such a failure the work files
    // stay for inspection.
    RemoveTree(work);
}

}  // namespace
