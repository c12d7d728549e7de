/*
 * Drives the fax document filter through whole documents and checks both the exact bytes on disk
 * and what reads back. A document is a main file with its record plus one numbered file per page.
 * Control runs inward and out again: open the main file, open a page, add or pick a format, open
 * its data, attach a codec to the filter itself, then close in reverse. Small helpers write
 * one-line pages, read a first line back and build page files by hand, so that reader and writer
 * are also tested apart. Other tests attach the filter to memory files to feed it refused or
 * damaged main files.
 */
#include "Fax1DFormat.h"
#include "Fax2DDataFilter.h"
#include "Fax2DFormat.h"
#include "FaxFileFilter.h"
#include "FaxT6Format.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Read access is asked for along with write. modeCreate empties a file that already exists, so a
// test that opens the same path twice with this mode starts over.
const UINT kCreate = CFile::modeCreate | CFile::modeReadWrite;

// This is hex text, not bytes: pass it through Hex to get the 16 bytes. Main files and page files
// begin with the same header, so it says nothing about which of the two a file is.
const char* kFileHeader = "4b 57 46 49 10 00 01 00 00 00 00 00 00 00 00 00";

// One coded page of one line, as our 1D writer gives it.
std::string PageData(const std::vector<int>& line)
{
    // The width is fixed, so the last entry has to be 1728. For {0, 1728} the result is 17 bytes:
    // 2 for the leading EOL, 5 for the line with its EOL and 10 for the five trailing EOLs.
    return EncodeLines({line}, 1728, false);
}

// Writes a document the way the viewer does: page, format, data, close.
void WriteDocument(CFaxFileFilter& doc, const LineList& pages, bool twoDim = false)
{
    // Each element of the list is a page of one line here, not a line of one page. A failed ASSERT
    // leaves only this helper; the calling test goes on, and its later checks then fail as well.
    for (size_t p = 0; p < pages.size(); ++p) {
        ASSERT_TRUE(doc.OpenPage(int(p), kCreate, NULL));
        std::unique_ptr<CFormat> format(twoDim ? static_cast<CFormat*>(new CFax2DFormat)
                                               : new CFax1DFormat);
        // The height of 1 ends up as the line count in the page file, which is written when the
        // page closes.
        format->SetPageSize(1728, 1);
        int index = doc.AddFormat(format.get());
        // AddFormat answers -1 for a format it does not take, which must not go on as an index.
        ASSERT_GE(index, 0);
        ASSERT_TRUE(doc.OpenPageData(index, kCreate, NULL));
        CFax2DDataFilter codec2;
        CFaxDataFilter codec1;
        CFaxDataFilter& codec = twoDim ? codec2 : codec1;
        // The filter is handed to the codec as its file, so the coded bytes land in the data chunk
        // that OpenPageData has just opened.
        ASSERT_TRUE(codec.Attach(doc.GetFormat(index), &doc, kCreate, FALSE));
        codec.BeginWrite(int(pages[p].size()));
        // WriteLine takes no arguments: it codes the entries held in m_pPos and m_nCount, so both
        // are filled between BeginWrite and WriteLine.
        codec.m_nCount = int(pages[p].size());
        for (size_t i = 0; i < pages[p].size(); ++i)
            codec.m_pPos[i] = pages[p][i];
        codec.WriteLine();
        codec.EndWrite();
        codec.Detach();
        // The closing order mirrors the opening order. The codec ends its write phase and lets go
        // of the filter while the data chunk is still open; only then are the data and the page
        // closed.
        doc.ClosePageData();
        doc.ClosePage();
    }
}

// The first line of a page's data in the given format.
std::vector<int> ReadFirstLine(CFaxFileFilter& doc, int format)
{
    // Index 1 is taken to be the two-dimensional format, which holds for a document whose mask is
    // 3. Where index 1 is a second one-dimensional format, as after AddFormat on a new document,
    // this helper would pick the wrong codec. An empty result means that the codec refused the
    // format or found no line.
    EXPECT_TRUE(doc.OpenPageData(format, CFile::modeRead, NULL));
    CFax2DDataFilter codec2;
    CFaxDataFilter codec1;
    CFaxDataFilter& codec = format == 1 ? codec2 : codec1;
    std::vector<int> line;
    if (codec.Attach(doc.GetFormat(format), &doc, CFile::modeRead, FALSE)) {
        codec.BeginRead();
        if (codec.ReadLine())
            line.assign(codec.m_pPos, codec.m_pPos + codec.m_nCount);
        codec.EndRead();
        codec.Detach();
    }
    doc.ClosePageData();
    return line;
}

// A page file: header, page chunk with line count and a data list holding
// the given data sub-chunks.
std::string PageFile(WORD lines, const std::vector<std::pair<DWORD, std::string>>& data,
                     const std::string& annotations = std::string())
{
    // Shifting puts the low byte first whatever the byte order of the machine: 43 becomes 2b 00 00
    // 00.
    auto le32 = [](DWORD v) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i)
            s[i] = char(v >> (8 * i));
        return s;
    };
    // A chunk is an identifier, a size and the data, and the size leaves out those first 8 bytes.
    // One sub-chunk with 17 bytes of data therefore makes a list of 25.
    std::string list;
    for (const auto& d : data)
        list += le32(d.first) + le32(DWORD(d.second.size())) + d.second;
    // The line count chunk comes first and takes 10 bytes, then the list with its own 8-byte head.
    // With a 25-byte list the body is 10 + 8 + 25 = 43 bytes. The braces build the count from two
    // chars, so a zero high byte is kept.
    std::string body = le32(0) + le32(2) + std::string{char(lines & 0xFF), char(lines >> 8)} +
                       le32(0xF000000A) + le32(DWORD(list.size())) + list;
    // Without annotations the chunk is left out altogether rather than written empty, matching the
    // page files the filter writes.
    if (!annotations.empty())
        body += le32(0xF000001E) + le32(DWORD(annotations.size())) + annotations;
    return Hex(kFileHeader) + le32(0xF0474150) + le32(DWORD(body.size())) + body;
}

// Declare it before the document that works in it. Locals are destroyed in reverse order, so the
// document then lets go of its files before the folder is removed, even when an ASSERT leaves the
// test early.
struct TempDir {
    std::string path = MakeTempDir("fax");
    ~TempDir() { RemoveTree(path); }
    std::string operator/(const char* name) const { return path + "/" + name; }
};

}  // namespace

// A two-page one-dimensional document, byte by byte: the main file holds
// the document word and record; each page file its line count and data.
TEST(FaxFileFilter, GoldenTwoPageDocument)
{
    TempDir dir;
    std::string main = dir / "LETTER.FAX";
    {
        CFaxFileFilter doc;
        ASSERT_TRUE(doc.Open(main.c_str(), kCreate, NULL));
        WriteDocument(doc, {{0, 1728}, {0, 0, 2, 1728}});
        doc.Close();
    }
    // The 30 bytes are the two sub-chunks with their heads: 8 + 2 for the word and 8 + 12 for the
    // record.
    EXPECT_EQ(ToHex(Hex(kFileHeader) +
                    Hex("44 4f 43 f0  1e 00 00 00"          // document chunk, 30 bytes
                        "00 00 00 20  02 00 00 00  00 00"   // document word 0
                        "01 00 00 00  0c 00 00 00"          // document record:
                        "02 00  c0 06  cc 00  c4 00  00 00  01 00")),  // 2 pages, 1728, 204 x 196, mask 1
              ToHex(ReadFileBytes(main)));
    const std::string pages[] = {PageData({0, 1728}), PageData({0, 0, 2, 1728})};
    const char* names[] = {"LETTER.001", "LETTER.002"};
    for (int p = 0; p < 2; ++p) {
        // The sizes 2b, 19 and 11 in the expected bytes are written out for 17 bytes of data. Both
        // pages happen to code to that length; a page of another length would need its own sizes.
        ASSERT_EQ(17u, pages[p].size());
        std::string expected = Hex(kFileHeader) +
                               Hex("50 41 47 f0  2b 00 00 00"      // page chunk, 43 bytes
                                   "00 00 00 00  02 00 00 00  01 00"   // line count 1, patched at close
                                   "0a 00 00 f0  19 00 00 00"      // data list, 25 bytes
                                   "01 00 00 00  11 00 00 00") +   // one-dimensional data, 17 bytes
                               pages[p];
        EXPECT_EQ(ToHex(expected), ToHex(ReadFileBytes(dir / names[p]))) << names[p];
    }

    CFaxFileFilter doc;
    ASSERT_TRUE(doc.Open(main.c_str(), CFile::modeRead, NULL));
    EXPECT_EQ(2, doc.GetPageCount());
    EXPECT_EQ(0, doc.GetDocumentWord());
    ASSERT_EQ(1, doc.GetFormatCount());
    EXPECT_EQ(RUNTIME_CLASS(CFax1DFormat), doc.GetFormat(0)->GetRuntimeClass());
    ASSERT_TRUE(doc.OpenPage(1, CFile::modeRead, NULL));
    // The main file's bytes hold a width but no height, so the height of 1 has to come from the
    // page file. That is why the page is opened before this check.
    EXPECT_EQ(CSize(1728, 1), doc.GetFormat(0)->GetPageSize());
    EXPECT_EQ((std::vector<int>{0, 0, 2, 1728}), ReadFirstLine(doc, 0));
    EXPECT_FALSE(doc.OpenAnnotations(CFile::modeRead, NULL));
    doc.ClosePage();
    doc.Close();
}

// Read a main file built byte by byte, then write through the same object:
// word, text and the extra top-level chunk come back unchanged.
TEST(FaxFileFilter, RoundTripKeepsWordTextsAndOtherChunks)
{
    TempDir dir;
    // The document chunk is 40 bytes: 10 for the word, 20 for the record and 10 for the text. The
    // two chunks after it are siblings, not children, so they are outside that size.
    std::string original = Hex(kFileHeader) +
        Hex("44 4f 43 f0  28 00 00 00"
            "00 00 00 20  02 00 00 00  34 12"                            // word 0x1234
            "01 00 00 00  0c 00 00 00  05 00 c0 06 cc 00 c4 00 09 00 01 00"  // reserved 9
            "0a 00 00 10  02 00 00 00") + "Hi" +                          // first text
        Hex("78 56 34 12  03 00 00 00") + "xyz" +                         // a chunk of another kind
        Hex("01 00 00 00  00 00 00 00");                                  // and an empty one
    std::string in = dir / "IN.FAX", out = dir / "OUT.FAX";
    WriteFileBytes(in, original);
    CFaxFileFilter doc;
    ASSERT_TRUE(doc.Open(in.c_str(), CFile::modeRead, NULL));
    EXPECT_EQ(0x1234, doc.GetDocumentWord());
    EXPECT_EQ(5, doc.GetPageCount());
    doc.Close();
    EXPECT_EQ(ToHex(original), ToHex(ReadFileBytes(in)));   // a file read is never written

    ASSERT_TRUE(doc.Open(out.c_str(), kCreate, NULL));
    // Closing resets the page count, while the word, the texts, the reserved field and the other
    // chunks stay in the object and go into the next document it creates. The expected output thus
    // differs from the input only in the page count, 1 instead of 5.
    EXPECT_EQ(0, doc.GetPageCount());
    WriteDocument(doc, {{0, 1728}});
    doc.Close();
    EXPECT_EQ(ToHex(Hex(kFileHeader) +
                    Hex("44 4f 43 f0  28 00 00 00"
                        "00 00 00 20  02 00 00 00  34 12"
                        "01 00 00 00  0c 00 00 00  01 00 c0 06 cc 00 c4 00 09 00 01 00"
                        "0a 00 00 10  02 00 00 00") + "Hi" +
                    Hex("78 56 34 12  03 00 00 00") + "xyz" + Hex("01 00 00 00  00 00 00 00")),
              ToHex(ReadFileBytes(out)));
}

// Record chunks shorter or longer than 12 bytes.
TEST(FaxFileFilter, ShortAndLongRecords)
{
    struct Case { const char* record; WORD pages, yDpi, mask; };
    const Case cases[] = {
        {"01 00 00 00 08 00 00 00  03 00 c0 06 cc 00 62 00", 3, 98, 1},   // 8: mask keeps its default
        {"01 00 00 00 10 00 00 00  04 00 c0 06 cc 00 c4 00 00 00 03 00 ff ff ff ff", 4, 196, 3},
    };
    for (const Case& c : cases) {
        std::string record = Hex(c.record);
        // The size is given as one byte and three zeros, which works for records below 256 bytes;
        // these are 16 and 24 with their heads.
        std::string body = Hex("44 4f 43 f0") + std::string{char(record.size()), 0, 0, 0} + record;
        CTestMemFile file(Hex(kFileHeader) + body);
        CFaxFileFilter doc;
        ASSERT_TRUE(doc.Attach(&file, "A.FAX", CFile::modeRead, FALSE)) << c.record;
        EXPECT_EQ(c.pages, doc.GetPageCount());
        EXPECT_EQ(c.yDpi, doc.GetDocInfo().wYDpi);
        EXPECT_EQ(c.mask, doc.GetDocInfo().wFormats);
        // Each mask bit stands for one format: 1 gives the one-dimensional format alone, 3 gives
        // both. The four extra bytes of the long record change nothing.
        EXPECT_EQ(c.mask == 3 ? 2 : 1, doc.GetFormatCount());
        doc.Detach();
    }
}

TEST(FaxFileFilter, RefusedAndDamagedMainFiles)
{
    const char* refused[] = {
        "",                                                               // nothing
        "4b 57 46 49 10 00 01 00 00 00 00 00 00 00 00 00",               // no document chunk
        "4b 57 46 49 10 00 01 00 00 00 00 00 00 00 00 00 "
        "44 4f 43 f0 0a 00 00 00 00 00 00 20 02 00 00 00 01 00",         // no record
        "50 4b 03 04 10 00 01 00 00 00 00 00 00 00 00 00",               // another format
    };
    // Input that is not recognised as a document is answered with FALSE and no exception, unlike
    // the damaged files below, and no formats are left behind.
    for (const char* bytes : refused) {
        CTestMemFile file(Hex(bytes));
        CFaxFileFilter doc;
        EXPECT_FALSE(doc.Attach(&file, "A.FAX", CFile::modeRead, FALSE)) << bytes;
        EXPECT_EQ(0, doc.GetFormatCount());
    }
    // A chunk that claims more than the file or its parent holds: damage,
    // with the cause the conventions give to data that ends too early.
    const char* damaged[] = {
        "44 4f 43 f0 1e 00 00 00 00 00 00 20 02 00",                      // document cut short
        "44 4f 43 f0 0c 00 00 00 01 00 00 00 0c 00 00 00 01 00 02 00",   // record beyond its parent
    };
    // One object serves all the damaged inputs, so a failed attempt must leave it fit for the
    // next. The first input claims 30 bytes and holds 6. In the second, the record claims 12 bytes
    // where its parent has 4 left.
    CFaxFileFilter doc;
    for (const char* bytes : damaged) {
        CTestMemFile file(Hex(kFileHeader) + Hex(bytes));
        EXPECT_EQ(CArchiveException::endOfFile,
                  ArchiveCause([&] { doc.Attach(&file, "A.FAX", CFile::modeRead, FALSE); }));
        EXPECT_EQ(0, doc.GetFormatCount());
    }
    CTestMemFile cut(Hex(kFileHeader) + Hex(damaged[0]));
    TempDir dir;
    WriteFileBytes(dir / "CUT.FAX", cut.Bytes());
    CFileException error;
    // The same damage that makes Attach throw is reported by Open as FALSE, with the cause in the
    // CFileException.
    EXPECT_FALSE(doc.Open((dir / "CUT.FAX").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(CFileException::generic, error.m_cause);
}

// Untrusted resolutions reach the codecs, which refuse what they cannot
// scale instead of dividing by zero.
TEST(FaxFileFilter, UnusableResolutionsAreRefusedByTheCodecs)
{
    for (const char* dpi : {"cc 00 00 00", "cc 00 88 01", "00 00 c4 00"}) {   // 204x0, 204x392, 0x196
        std::string record = Hex("01 00 00 00 0c 00 00 00  01 00 c0 06") + Hex(dpi) + Hex("00 00 03 00");
        CTestMemFile file(Hex(kFileHeader) + Hex("44 4f 43 f0 14 00 00 00") + record);
        CFaxFileFilter doc;
        ASSERT_TRUE(doc.Attach(&file, "A.FAX", CFile::modeRead, FALSE));
        // The filter takes the record as it stands and lists both formats; the refusal comes
        // later, when a codec is attached. The data is in a memory file of its own because no page
        // is open.
        ASSERT_EQ(2, doc.GetFormatCount());
        CTestMemFile data(PageData({0, 1728}));
        CFaxDataFilter codec1;
        CFax2DDataFilter codec2;
        EXPECT_FALSE(codec1.Attach(doc.GetFormat(0), &data, CFile::modeRead, FALSE)) << dpi;
        EXPECT_FALSE(codec2.Attach(doc.GetFormat(1), &data, CFile::modeRead, FALSE)) << dpi;
        doc.Detach();
    }
}

TEST(FaxFileFilter, CreatingNeedsTheFaxExtension)
{
    TempDir dir;
    struct Case { const char* name; bool accepted; };
    const Case cases[] = {{"LETTER.FAX", true}, {"letter.fax", true}, {"LETTER.FX", false},
                          {"LETTER", false}, {"LETTER.FAX.BAK", false}};
    for (const Case& c : cases) {
        CFaxFileFilter doc;
        std::string path = dir / c.name;
        EXPECT_EQ(c.accepted, !!doc.Open(path.c_str(), kCreate, NULL)) << c.name;
        // Close is called after a refused Open too. An accepted document closed without a page
        // also stays at 16 bytes, so no document chunk is written for it.
        doc.Close();
        // The header is written before the name is looked at.
        EXPECT_EQ(16u, ReadFileBytes(path).size()) << c.name;
    }
}

TEST(FaxFileFilter, PageFileNames)
{
    struct Case { const char* main; int index; const char* page; };
    // The number is the index plus one, padded to three digits but free to grow: 9 gives 010 and
    // 999 gives 1000. Only the last extension of the name itself is replaced, and the name starts
    // after the last separator or drive colon.
    const Case cases[] = {
        {"C:\\FAX\\A.FAX", 0, "C:\\FAX\\A.001"},
        {"C:\\FAX\\A.FAX", 9, "C:\\FAX\\A.010"},
        {"C:\\FAX\\A.FAX", 999, "C:\\FAX\\A.1000"},
        {"LETTER", 0, "LETTER.001"},
        {"C:\\MY.DIR\\LETTER", 0, "C:\\MY.DIR\\LETTER.001"},   // not C:\MY.001
        {"/tmp/my.dir/letter", 1, "/tmp/my.dir/letter.002"},
        {"C:A.B.FAX", 2, "C:A.B.003"},
        {"D:.FAX", 0, "D:.001"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.page, LPCTSTR(CFaxFileFilter::PageFileName(c.main, c.index))) << c.main;
}

// A page with both codings serves both formats; the record's mask says so.
TEST(FaxFileFilter, PageWithBothCodings)
{
    TempDir dir;
    std::string main = dir / "BOTH.FAX";
    WriteFileBytes(main, Hex(kFileHeader) +
                         Hex("44 4f 43 f0 14 00 00 00  01 00 00 00 0c 00 00 00"
                             "01 00 c0 06 cc 00 c4 00 00 00 03 00"));
    std::string oneDim = PageData({0, 300, 1728});
    std::string twoDim = EncodeLines({{0, 5, 1728}}, 1728, true);
    // The two-dimensional data is stored first on purpose: format indexes follow the mask, not the
    // order in the file. The changes at 300 and at 5 tell which data was read.
    WriteFileBytes(dir / "BOTH.001", PageFile(1, {{2, twoDim}, {1, oneDim}}, "ann"));
    CFaxFileFilter doc;
    ASSERT_TRUE(doc.Open(main.c_str(), CFile::modeRead, NULL));
    ASSERT_EQ(2, doc.GetFormatCount());
    ASSERT_TRUE(doc.OpenPage(0, CFile::modeRead, NULL));
    EXPECT_EQ(RUNTIME_CLASS(CFax2DFormat), doc.GetFormat(1)->GetRuntimeClass());
    EXPECT_EQ((std::vector<int>{0, 300, 1728}), ReadFirstLine(doc, 0));
    EXPECT_EQ((std::vector<int>{0, 5, 1728}), ReadFirstLine(doc, 1));
    ASSERT_TRUE(doc.OpenAnnotations(CFile::modeRead, NULL));
    // Zero-filled, because Read adds no terminator: the three bytes read are followed by a zero,
    // as the string comparison needs.
    char text[8] = {};
    EXPECT_EQ(3u, doc.Read(text, sizeof text));
    EXPECT_STREQ("ann", text);
    doc.CloseAnnotations();
    doc.ClosePage();
    doc.Close();
}

TEST(FaxFileFilter, MissingOrForeignPageFiles)
{
    TempDir dir;
    std::string main = dir / "DOC.FAX";
    {
        CFaxFileFilter doc;
        ASSERT_TRUE(doc.Open(main.c_str(), kCreate, NULL));
        WriteDocument(doc, {{0, 1728}, {0, 1728}});
        doc.Close();
    }
    // The record still counts two pages, so index 1 stays in range and the failure comes from
    // opening the page file.
    RemoveTree(dir / "DOC.002");
    CFaxFileFilter doc;
    ASSERT_TRUE(doc.Open(main.c_str(), CFile::modeRead, NULL));
    CFileException error;
    EXPECT_FALSE(doc.OpenPage(1, CFile::modeRead, &error));
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
    WriteFileBytes(dir / "DOC.002", Hex(kFileHeader) + Hex("44 4f 43 f0 00 00 00 00"));
    EXPECT_FALSE(doc.OpenPage(1, CFile::modeRead, &error));   // a chunk file, not a page
    EXPECT_EQ(CFileException::generic, error.m_cause);
    // Two failed attempts to open a page leave the document open, and its intact page can still be
    // read.
    ASSERT_TRUE(doc.OpenPage(0, CFile::modeRead, NULL));
    EXPECT_FALSE(doc.OpenPageData(5, CFile::modeRead, NULL));
    doc.ClosePage();
    doc.Close();
}

// The line count is written when the page closes, from the format given.
TEST(FaxFileFilter, LineCountPatchedAtClose)
{
    TempDir dir;
    std::string main = dir / "LINES.FAX";
    CFaxFileFilter doc;
    ASSERT_TRUE(doc.Open(main.c_str(), kCreate, NULL));
    ASSERT_TRUE(doc.OpenPage(0, kCreate, NULL));
    CFax1DFormat format;
    // 513 is 0x0201, stored as 01 02, so both bytes of the count differ and a swapped or lost byte
    // would show.
    format.SetPageSize(1728, 513);
    int index = doc.AddFormat(&format);   // after the record's own format
    ASSERT_EQ(1, index);
    ASSERT_TRUE(doc.OpenPageData(index, kCreate, NULL));
    // The length is given because the data begins with a zero byte.
    doc.Write("\x00\x80", 2);
    doc.ClosePageData();
    ASSERT_TRUE(doc.OpenAnnotations(kCreate, NULL));
    doc.Write("notes", 5);
    doc.CloseAnnotations();
    doc.ClosePage();
    CFormat plain;
    EXPECT_EQ(-1, doc.AddFormat(&plain));
    doc.Close();
    // Read after Close, and compared with a page file built by hand: count, data list, then
    // annotations, in the order they were written.
    std::string page = ReadFileBytes(dir / "LINES.001");
    EXPECT_EQ(ToHex(PageFile(513, {{1, Hex("00 80")}}, "notes")), ToHex(page));
}

// Remove deletes the main file and its own page files only: missing pages
// are passed over and a sibling that is no page file stays.
TEST(FaxFileFilter, RemoveDeletesOnlyItsOwnPages)
{
    TempDir dir;
    std::string main = dir / "GONE.FAX";
    {
        CFaxFileFilter doc;
        ASSERT_TRUE(doc.Open(main.c_str(), kCreate, NULL));
        WriteDocument(doc, {{0, 1728}, {0, 1728}, {0, 1728}});
        doc.Close();
    }
    RemoveTree(dir / "GONE.002");
    // This file has the name of the third page but not the contents of a page file, so the name
    // alone must not be enough to delete it.
    WriteFileBytes(dir / "GONE.003", "someone else's file");
    CFaxFileFilter().Remove(main.c_str());
    EXPECT_FALSE(FileExists(main));
    EXPECT_FALSE(FileExists(dir / "GONE.001"));
    EXPECT_TRUE(FileExists(dir / "GONE.003"));

    // The main file is gone by now, and Remove reports that with an exception, whereas a missing
    // page file was passed over. A file that is no document also makes it throw, and is left in
    // place.
    EXPECT_EQ(CFileException::fileNotFound,
              FileCause([&] { CFaxFileFilter().Remove(main.c_str()); }));
    WriteFileBytes(dir / "TEXT.FAX", "not a document");
    EXPECT_EQ(CFileException::generic,
              FileCause([&] { CFaxFileFilter().Remove((dir / "TEXT.FAX").c_str()); }));
    EXPECT_TRUE(FileExists(dir / "TEXT.FAX"));
}

// A main file without extension in a dotted folder keeps its pages in its
// own folder.
TEST(FaxFileFilter, DottedFolder)
{
    TempDir dir;
    std::string folder = dir / "MY.DIR";
    std::filesystem::create_directory(folder);
    std::string main = folder + "/LETTER";
    // A decoy: cutting the whole path at its last dot would turn MY.DIR/LETTER into MY.001, and
    // Remove would then aim at this file.
    WriteFileBytes(dir / "MY.001", "unrelated");
    {
        // Created as LETTER.FAX, then renamed: creating needs the extension.
        CFaxFileFilter doc;
        ASSERT_TRUE(doc.Open((main + ".FAX").c_str(), kCreate, NULL));
        WriteDocument(doc, {{0, 1728}});
        doc.Close();
        // Only the main file is renamed. The page file keeps its name, since LETTER.FAX and LETTER
        // both lead to LETTER.001.
        std::filesystem::rename(main + ".FAX", main);
    }
    CFaxFileFilter doc;
    ASSERT_TRUE(doc.Open(main.c_str(), CFile::modeRead, NULL));
    ASSERT_TRUE(doc.OpenPage(0, CFile::modeRead, NULL));
    EXPECT_EQ((std::vector<int>{0, 1728}), ReadFirstLine(doc, 0));
    doc.ClosePage();
    doc.Close();
    CFaxFileFilter().Remove(main.c_str());
    EXPECT_FALSE(FileExists(folder + "/LETTER.001"));
    EXPECT_TRUE(FileExists(dir / "MY.001"));
}

TEST(FaxFileFilter, NewDocumentRecord)
{
    TempDir dir;
    CFaxFileFilter doc;
    ASSERT_TRUE(doc.Open((dir / "NEW.FAX").c_str(), kCreate, NULL));
    // Opening index 4 first makes the count 5, the highest index plus one, although no pages 0 to
    // 3 were written.
    ASSERT_TRUE(doc.OpenPage(4, kCreate, NULL));
    CFax1DFormat format;
    doc.AddFormat(&format);
    doc.ClosePage();
    EXPECT_EQ(5, doc.GetPageCount());
    // Adding a one-dimensional format leaves the mask at 1, since a new document already has that
    // bit.
    EXPECT_EQ(1, doc.GetDocInfo().wFormats);
    EXPECT_EQ(0, doc.GetDocumentWord());
    CFaxT6Format t6;
    EXPECT_EQ(-1, doc.AddFormat(&t6));
    doc.Close();
}
