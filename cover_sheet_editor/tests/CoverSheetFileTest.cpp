/*
 * Tests reading and writing of .cvr files, from single bytes up to a save that fails half-way.
 * Files are built in memory from sample records and parsed into the global document, or written to
 * a temporary path and read back. The layout is fixed: 66 bytes of notes and signature, 20 bytes
 * of page data and counts, then the records in the order texts, variable texts, boxes, bitmaps,
 * metafiles. A read reports success by its return value and the reason or a remark through a
 * separate result code. Tests that call WriteCoverSheet must first fill in the path in the global
 * editor state, since it takes no arguments.
 */
#include "CoverSheetFile.h"
#include "CvrFixture.h"
#include "PicturePaths.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

using test_support::messages;

namespace {

const std::string kNotes = ";Dorvane Plus Fax Cover Sheet";

class CoverSheetFileTest : public EditorTest {
protected:
    // Parses from memory into the global document and this fixture's own header. The return value
    // is 1 or 0. A successful parse can still set a nonzero result, for an older file or a picture
    // that didn't load, so tests check both.
    int Parse(const std::vector<BYTE>& bytes, int* result)
    {
        return ParseCoverSheet(bytes.data(), bytes.size(), nullptr, &g_CoverSheet, &header, result);
    }
    // Kept apart from the header in g_Editor, which is the one WriteCoverSheet saves.
    CvrHeader header = {};
};

// One object of every kind, in the file's order.
CvrBytes EveryKindFile()
{
    CvrBytes file;
    // Counts takes the page height, the five counts in record order and the page code. The records
    // appended below must match those counts and that order, as nothing in a record tells its
    // kind.
    file.Header(kNotes, kCurrentSignature)
        .Counts(2744, 2, 1, 1, 1, 1, 251)
        .Append(SampleText("Hello\r\nworld"))
        .Append(SampleText(""))
        .Append(SampleVarText())
        .Append(SampleBox())
        .Append(SampleBitmap("logo.bmp"))
        .Append(SampleMetafile("D:\\art\\seal.wmf"));
    return file;
}

TEST_F(CoverSheetFileTest, EveryFieldOfEveryKindIsRead)
{
    int result = -1;
    // The result starts at -1, which none of these tests expects, so a parser that failed to set
    // it would be noticed.
    ASSERT_EQ(1, Parse(EveryKindFile().bytes, &result));
    EXPECT_EQ(0, result);
    const CoverSheetDoc& doc = g_CoverSheet;
    EXPECT_EQ(1728, doc.pageWidth);
    EXPECT_EQ(2744, doc.pageHeight);
    EXPECT_EQ(8500, doc.pageWidthThousandths);
    // The file's page code 251 is turned into the menu id for legal.
    EXPECT_EQ(IDM_PAGE_LEGAL, doc.pageMenuId);
    EXPECT_STREQ(kNotes.c_str(), header.notes);
    EXPECT_EQ(0, memcmp(kCurrentSignature.data(), header.signature, 14));

    ASSERT_EQ(2, doc.textCount);
    const TextObject& text = doc.texts[0];
    EXPECT_STREQ("Hello\r\nworld", text.text);
    EXPECT_EQ(10, text.displayRect.left);
    EXPECT_EQ(70, text.displayRect.bottom);
    EXPECT_EQ(20, text.pageRect.left);
    EXPECT_EQ(40, text.pageRect.top);
    EXPECT_EQ(220, text.pageRect.right);
    EXPECT_EQ(140, text.pageRect.bottom);
    EXPECT_EQ(1, text.border);
    EXPECT_EQ(3, text.borderWidth);
    EXPECT_STREQ("Arial", text.faceName);
    EXPECT_EQ(700, text.weight);
    EXPECT_EQ(1, text.italic);
    EXPECT_EQ(1, text.strikeout);
    EXPECT_EQ(0, text.underline);
    EXPECT_EQ(12, text.pointSize);
    EXPECT_EQ(0x0105, text.flags);
    EXPECT_EQ(0x00102030u, text.colour);
    EXPECT_STREQ("", doc.texts[1].text);

    ASSERT_EQ(1, doc.varTextCount);
    const VarTextObject& v = doc.varTexts[0];
    EXPECT_STREQ("To: ", v.label);
    EXPECT_STREQ("Recipient Name", v.sample);
    EXPECT_EQ(10, v.pageRect.left);
    EXPECT_EQ(52, v.pageRect.bottom);
    EXPECT_EQ(0x11, v.border);
    EXPECT_EQ(0, v.type);
    EXPECT_STREQ("Times New Roman", v.faceName);
    EXPECT_EQ(1, v.underline);   // underline comes before strikeout here
    EXPECT_EQ(0, v.strikeout);
    EXPECT_EQ(14, v.pointSize);
    EXPECT_EQ(0x0008, v.flags);
    EXPECT_EQ(0x00ff0000u, v.colour);

    ASSERT_EQ(1, doc.boxCount);
    EXPECT_EQ(100, doc.boxes[0].pageRect.left);
    EXPECT_EQ(400, doc.boxes[0].pageRect.bottom);
    EXPECT_EQ(4, doc.boxes[0].lineWidth);
    EXPECT_EQ(1, doc.boxes[0].corners);

    ASSERT_EQ(1, doc.bitmapCount);
    // The file holds only logo.bmp. A bare name is completed with the cover sheet directory, while
    // the metafile's full path below is kept as it is.
    EXPECT_STREQ("C:\\Dorvane\\Cover\\logo.bmp", doc.bitmaps[0].path);
    EXPECT_EQ(1, doc.bitmaps[0].sizing);
    EXPECT_EQ(310, doc.bitmaps[0].pageRect.top);
    ASSERT_EQ(1, doc.metafileCount);
    EXPECT_STREQ("D:\\art\\seal.wmf", doc.metafiles[0].path);
    EXPECT_EQ(-20, doc.metafiles[0].pageRect.left);   // sign-extended
    EXPECT_EQ(2, doc.metafiles[0].sizing);
}

// The bitmap path was completed on reading, so equal bytes also show that the writer shortens it
// to the bare name again.
TEST_F(CoverSheetFileTest, ACurrentFileIsWrittenBackByteForByte)
{
    std::vector<BYTE> original = EveryKindFile().bytes;
    int result = -1;
    ASSERT_EQ(1, Parse(original, &result));
    std::string path = TestFilePath("pembrake_roundtrip.cvr");
    ASSERT_EQ(1, WriteCoverSheetFile(path.c_str(), "roundtrip.cvr", &g_CoverSheet, &header));
    EXPECT_EQ(original, ReadWholeFile(path));
    EXPECT_TRUE(messages.empty());
    std::remove(path.c_str());
}

// A file with one box at (100,200)-(400,400), width 4, round corners, as
// this editor writes it: 104 bytes.
TEST_F(CoverSheetFileTest, OneBoxFileHasTheKnownBytes)
{
    ResetCoverSheetHeader(&header);
    BoxObject& box = g_CoverSheet.boxes[0];
    box.pageRect = {100, 200, 400, 400};
    box.displayRect = box.pageRect;
    box.lineWidth = 4;
    box.corners = 1;
    g_CoverSheet.boxCount = 1;
    std::vector<BYTE> bytes;
    BuildCoverSheetBytes(&g_CoverSheet, &header, bytes);

    CvrBytes expected;
    // Notes of 50 bytes, a 14-byte signature and 2 zero bytes make 66. With 20 bytes of page data
    // and counts and 18 for the box, that is 104.
    expected.Text(";Dorvane Plus Fax Cover Sheet", 50)
        .Raw(std::string("\x44\x56\x34\x30\x31\x39\x37\x30\x32\x31\x32\x76\x20\x00", 14))
        .U16(0)
        .Raw(std::string("\xc0\x06\x6c\x08\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x34\x21\xfa\x00\x00\x00", 20))
        .Raw(std::string("\x64\x00\xc8\x00\x90\x01\x90\x01\x64\x00\xc8\x00\x90\x01\x90\x01\x04\x01", 18));
    EXPECT_EQ(104u, bytes.size());
    EXPECT_EQ(expected.bytes, bytes);
}

TEST_F(CoverSheetFileTest, EmptyTextIsSixtySevenBytes)
{
    ResetCoverSheetHeader(&header);
    ASSERT_EQ(1, InitTextObject(&TextTemplate, &g_CoverSheet.texts[0], ""));
    g_CoverSheet.textCount = 1;
    std::vector<BYTE> bytes;
    BuildCoverSheetBytes(&g_CoverSheet, &header, bytes);
    // A text record has 64 fixed bytes, a 2-byte length and the text with its NUL, which an empty
    // text still has. The record starts at 66 + 20 = 86.
    ASSERT_EQ(66u + 20u + 67u, bytes.size());
    EXPECT_EQ(0, bytes[86 + 64]);   // length 0
    EXPECT_EQ(0, bytes[86 + 65]);
    EXPECT_EQ(0, bytes[86 + 66]);   // the NUL
}

// Only the low 16 bits are stored, and they are read back as signed. So 70000 returns as 4464,
// 65535 as -1 and 32768 as -32768. Coordinates outside -32768 to 32767 don't survive a save.
TEST_F(CoverSheetFileTest, CoordinatesAreCutTo16Bits)
{
    ResetCoverSheetHeader(&header);
    g_CoverSheet.boxes[0].pageRect = {70000, -1, 65535, 32768};
    g_CoverSheet.boxCount = 1;
    std::vector<BYTE> bytes;
    BuildCoverSheetBytes(&g_CoverSheet, &header, bytes);
    int result = -1;
    ASSERT_EQ(1, Parse(bytes, &result));
    EXPECT_EQ(70000 - 65536, g_CoverSheet.boxes[0].pageRect.left);
    EXPECT_EQ(-1, g_CoverSheet.boxes[0].pageRect.top);
    EXPECT_EQ(-1, g_CoverSheet.boxes[0].pageRect.right);
    EXPECT_EQ(-32768, g_CoverSheet.boxes[0].pageRect.bottom);
}

struct SignatureCase {
    const char* name;
    std::string signature;
    int expected;   // -1 refused with code 5, else the flags
};

class SignatureTest : public CoverSheetFileTest, public testing::WithParamInterface<SignatureCase> {};

TEST_P(SignatureTest, TellsTheVersion)
{
    CvrBytes file;
    // The file holds no objects, so the signature alone decides the outcome.
    file.Header(kNotes, GetParam().signature).Counts(2156, 0, 0, 0, 0, 0, 250);
    int result = -1;
    int ok = Parse(file.bytes, &result);
    if (GetParam().expected < 0) {
        EXPECT_EQ(0, ok);
        EXPECT_EQ(CVR_BAD_VERSION, result);
    } else {
        EXPECT_EQ(1, ok);
        EXPECT_EQ(GetParam().expected, result);
    }
}

// The letter after the digits selects the rule. With 'v' the number must be at least 300 and the
// file is current. With 'V' or a blank it must be at least 200 and the file is an older one. The
// pairs 300 and 299, and 200 and 199, test each edge. Other letters, or a wrong start, are
// refused.
INSTANTIATE_TEST_SUITE_P(Table, SignatureTest, testing::Values(
    SignatureCase{"v401", Signature("401", 'v'), 0},
    SignatureCase{"v300", Signature("300", 'v'), 0},
    SignatureCase{"v299", Signature("299", 'v'), -1},
    SignatureCase{"V200", Signature("200", 'V'), CVR_OLDER_FILE},
    SignatureCase{"blank350", Signature("350", ' '), CVR_OLDER_FILE},
    SignatureCase{"V199", Signature("199", 'V'), -1},
    SignatureCase{"XVprefix", "XV" + Signature("401", 'v').substr(2), -1},
    SignatureCase{"x401", Signature("401", 'x'), -1}),
    [](const testing::TestParamInfo<SignatureCase>& info) { return std::string(info.param.name); });

// The older file is read, given new notes, saved and read again. The first read reports an older
// file and the second must not, which shows that the save changed the form of the text record and
// not only the signature.
TEST_F(CoverSheetFileTest, OlderFileIsReadAndSavedInTheCurrentFormKeepingTheNotes)
{
    CvrBytes older;
    older.Header(";Quarterly cover", Signature("200", 'V'))
        .Counts(2292, 1, 0, 1, 0, 0, 252)
        .Append(SampleOlderText("Old text"))
        .Append(SampleBox());
    std::string path = TestFilePath("pembrake_older.cvr");
    WriteWholeFile(path, older.bytes);

    int result = -1;
    ASSERT_EQ(1, ReadCoverSheet(path.c_str(), nullptr, &g_CoverSheet, &g_Editor.header, &result));
    EXPECT_EQ(CVR_OLDER_FILE, result);
    ASSERT_EQ(1, g_CoverSheet.textCount);
    const TextObject& text = g_CoverSheet.texts[0];
    EXPECT_STREQ("Old text", text.text);
    EXPECT_EQ(20, text.pageRect.left);
    EXPECT_EQ(2, text.border);
    EXPECT_EQ(5, text.borderWidth);
    EXPECT_STREQ("Courier New", text.faceName);
    EXPECT_EQ(1, text.underline);
    EXPECT_EQ(0x000000ffu, text.colour);
    EXPECT_EQ(1, g_CoverSheet.boxCount);
    EXPECT_EQ(IDM_PAGE_A4, g_CoverSheet.pageMenuId);

    // The user types new notes in the save dialog; they must survive.
    g_Editor.olderFile = TRUE;
    snprintf(g_Editor.filePath, sizeof g_Editor.filePath, "%s", path.c_str());
    snprintf(g_Editor.fileName, sizeof g_Editor.fileName, "older.cvr");
    snprintf(g_Editor.header.notes, sizeof g_Editor.header.notes, ";Typed for this save");
    ASSERT_EQ(1, WriteCoverSheet());
    EXPECT_FALSE(g_Editor.olderFile);

    std::vector<BYTE> saved = ReadWholeFile(path);
    // Header 66, counts 20, then 66 for the fixed part of the text and its length, 9 for the eight
    // letters and their NUL, and 18 for the box: 179 bytes.
    ASSERT_EQ(66u + 20u + 66u + 9u + 18u, saved.size());
    // The notes field is zero-terminated within its 50 bytes, so it can be read as a C string. The
    // signature starts right behind it, at byte 50.
    EXPECT_EQ(std::string(";Typed for this save"), std::string((const char*)saved.data()));
    EXPECT_EQ(kCurrentSignature, std::string((const char*)saved.data() + 50, 14));
    EXPECT_EQ(8, saved[86 + 64]);   // text length

    ASSERT_EQ(1, ReadCoverSheet(path.c_str(), nullptr, &g_CoverSheet, &g_Editor.header, &result));
    EXPECT_EQ(0, result);
    EXPECT_STREQ("Old text", g_CoverSheet.texts[0].text);
    std::remove(path.c_str());
}

// Start-up empties the notes; what is saved then must still be a cover sheet.
TEST_F(CoverSheetFileTest, ASheetSavedRightAfterStartReadsBack)
{
    InitCoverSheetEditor(IDM_PAGE_LETTER);
    EXPECT_STREQ("", g_Editor.header.notes);
    // The signature must be set even though the notes are empty, or the saved file would be
    // refused on reading.
    EXPECT_EQ(kCurrentSignature, std::string(g_Editor.header.signature, 14));
    g_CoverSheet.boxes[0].pageRect = {100, 200, 400, 400};
    g_CoverSheet.boxes[0].lineWidth = 4;
    g_CoverSheet.boxCount = 1;
    std::string path = TestFilePath("pembrake_first_save.cvr");
    snprintf(g_Editor.filePath, sizeof g_Editor.filePath, "%s", path.c_str());
    ASSERT_EQ(1, WriteCoverSheet());

    int result = -1;
    ASSERT_EQ(1, ReadCoverSheet(path.c_str(), nullptr, &g_CoverSheet, &header, &result));
    EXPECT_EQ(0, result);
    EXPECT_EQ(1, g_CoverSheet.boxCount);
    std::remove(path.c_str());
}

// An older text sits in a field of 100 bytes, so 99 letters is the longest that leaves room for
// the NUL. The second pass parses over the first one's document and still finds two texts, so a
// parse replaces old contents and doesn't add to them.
TEST_F(CoverSheetFileTest, OlderFilesOfBothTypesReadTheirTextsInTheOlderForm)
{
    for (char type : {'V', ' '}) {
        CvrBytes older;
        older.Header(";Old", Signature("250", type))
            .Counts(2156, 2, 0, 0, 0, 0, 250)
            .Append(SampleOlderText("First"))
            .Append(SampleOlderText(std::string(99, 'w')));
        int result = -1;
        ASSERT_EQ(1, Parse(older.bytes, &result)) << type;
        EXPECT_EQ(CVR_OLDER_FILE, result);
        ASSERT_EQ(2, g_CoverSheet.textCount);
        EXPECT_STREQ("First", g_CoverSheet.texts[0].text);
        EXPECT_EQ(99u, std::strlen(g_CoverSheet.texts[1].text));
        EXPECT_EQ(10, g_CoverSheet.texts[1].pointSize);
    }
}

// Tries every length from 1 byte up to one less than the whole file, for a current and an older
// form. Wherever the cut falls, the result is a short read, not damage, and the document ends up
// empty, with no objects left from the records that came before the cut.
TEST_F(CoverSheetFileTest, EveryCutShortFileIsRefused)
{
    CvrBytes older;
    older.Header(";Old", Signature("200", 'V'))
        .Counts(2156, 2, 1, 1, 0, 0, 250)
        .Append(SampleOlderText("First"))
        .Append(SampleOlderText("Second"))
        .Append(SampleVarText())
        .Append(SampleBox());
    for (const std::vector<BYTE>& whole : {EveryKindFile().bytes, older.bytes}) {
        int wholeResult = -1;
        // The whole file must parse first, so that a refusal below is due to the cut alone.
        ASSERT_EQ(1, Parse(whole, &wholeResult));
        for (size_t length = 1; length < whole.size(); ++length) {
            std::vector<BYTE> cut(whole.begin(), whole.begin() + length);
            int result = -1;
            ASSERT_EQ(0, Parse(cut, &result)) << length;
            ASSERT_EQ(CVR_SHORT_READ, result) << length;
            ASSERT_EQ(0, g_CoverSheet.textCount + g_CoverSheet.boxCount + g_CoverSheet.varTextCount +
                         g_CoverSheet.bitmapCount + g_CoverSheet.metafileCount) << length;
        }
    }
    int result = -1;
    // No bytes at all is a separate case: it counts as a file that couldn't be opened, which is
    // why the loop starts at 1.
    EXPECT_EQ(0, Parse({}, &result));
    EXPECT_EQ(CVR_OPEN_FAILED, result);
}

TEST_F(CoverSheetFileTest, MissingAndEmptyFilesCannotBeOpened)
{
    int result = -1;
    std::string missing = TestFilePath("pembrake_no_such.cvr");
    // Removes a file an earlier run may have left under this name.
    std::remove(missing.c_str());
    EXPECT_EQ(0, ReadCoverSheet(missing.c_str(), nullptr, &g_CoverSheet, &header, &result));
    EXPECT_EQ(CVR_OPEN_FAILED, result);

    std::string empty = TestFilePath("pembrake_empty.cvr");
    WriteWholeFile(empty, {});
    EXPECT_EQ(0, ReadCoverSheet(empty.c_str(), nullptr, &g_CoverSheet, &header, &result));
    EXPECT_EQ(CVR_OPEN_FAILED, result);
    std::remove(empty.c_str());
}

struct HostileCase {
    const char* what;
    CvrBytes file;
};

// Writes header and counts but no records. The caller appends those that the test needs.
CvrBytes WithCounts(int texts, int varTexts, int boxes, int bitmaps, int metafiles)
{
    CvrBytes file;
    file.Header(kNotes, kCurrentSignature).Counts(2156, texts, varTexts, boxes, bitmaps, metafiles, 250);
    return file;
}

// Builds files that each break one rule and are otherwise well formed, so that a refusal points to
// that rule. A new limit in the reader should get a case here.
std::vector<HostileCase> HostileFiles()
{
    std::vector<HostileCase> cases;
    CvrBytes box = SampleBox();
    // All 33 boxes really follow, so the file isn't short. Only the count is over the limit of 32.
    CvrBytes many = WithCounts(0, 0, 33, 0, 0);
    for (int i = 0; i < 33; ++i)
        many.Append(box);
    cases.push_back({"33 boxes", many});
    // No records follow in this case and the next three, yet damage is expected and not a short
    // read. The counts must therefore be checked before any record is read.
    cases.push_back({"1000 texts", WithCounts(1000, 0, 0, 0, 0)});
    cases.push_back({"-1 variable texts", WithCounts(0, -1, 0, 0, 0)});
    cases.push_back({"33 bitmaps", WithCounts(0, 0, 0, 33, 0)});
    cases.push_back({"32767 metafiles", WithCounts(0, 0, 0, 0, 32767)});

    CvrBytes longText = WithCounts(1, 0, 0, 0, 0);
    CvrBytes record = SampleText("");
    // Keeps the 64 fixed bytes and drops the length and NUL, so that a different length can be
    // written. All 1024 letters and a NUL follow, which makes the length, one over the limit, the
    // only thing wrong.
    record.bytes.resize(64);
    record.U16(1024).Raw(std::string(1024, 'x')).U8(0);
    cases.push_back({"text of 1024", longText.Append(record)});

    CvrBytes hugeText = WithCounts(1, 0, 0, 0, 0);
    record.bytes.resize(64);
    // The largest length 16 bits can hold. Taken as a signed number it would be -1 and slip under
    // an upper limit.
    record.U16(65535).Raw(std::string(65535, 'y')).U8(0);
    cases.push_back({"text of 65535", hugeText.Append(record)});

    CvrBytes noNul = WithCounts(1, 0, 0, 0, 0);
    CvrBytes text = SampleText("abc");
    text.bytes.back() = 'd';   // the NUL after the text
    cases.push_back({"text without its NUL", noNul.Append(text)});

    CvrBytes face = WithCounts(1, 0, 0, 0, 0);
    text = SampleText("abc");
    // The face name starts at byte 18 of the text record and has 32 bytes. Filling them all leaves
    // no NUL.
    std::memset(&text.bytes[18], 'F', 32);
    cases.push_back({"face of 32 letters", face.Append(text)});

    CvrBytes label = WithCounts(0, 1, 0, 0, 0);
    CvrBytes v = SampleVarText();
    // The label is bytes 0 to 49 of the record and the sample bytes 50 to 149. Each is filled to
    // its end in turn.
    std::memset(&v.bytes[0], 'L', 50);
    cases.push_back({"label of 50 letters", label.Append(v)});

    CvrBytes sample = WithCounts(0, 1, 0, 0, 0);
    v = SampleVarText();
    std::memset(&v.bytes[50], 'S', 100);
    cases.push_back({"sample of 100 letters", sample.Append(v)});

    CvrBytes path = WithCounts(0, 0, 0, 1, 0);
    CvrBytes bitmap = SampleBitmap("");
    // The path follows the 8-byte rectangle and has 260 bytes. The metafile record below has it at
    // the same place.
    std::memset(&bitmap.bytes[8], 'P', 260);
    cases.push_back({"bitmap path of 260 letters", path.Append(bitmap)});

    CvrBytes metaPath = WithCounts(0, 0, 0, 0, 1);
    CvrBytes metafile = SampleMetafile("");
    std::memset(&metafile.bytes[8], 'M', 260);
    cases.push_back({"metafile path of 260 letters", metaPath.Append(metafile)});

    CvrBytes older;
    older.Header(kNotes, Signature("200", 'V')).Counts(2156, 1, 0, 0, 0, 0, 250);
    CvrBytes oldText = SampleOlderText("");
    // In the older record the text comes first, in a fixed field of 100 bytes.
    std::memset(&oldText.bytes[0], 'O', 100);
    cases.push_back({"older text of 100 letters", older.Append(oldText)});
    return cases;
}

TEST_F(CoverSheetFileTest, HostileFilesAreRefusedAsDamaged)
{
    for (const HostileCase& c : HostileFiles()) {
        int result = -1;
        EXPECT_EQ(0, Parse(c.file.bytes, &result)) << c.what;
        EXPECT_EQ(CVR_DAMAGED, result) << c.what;
        EXPECT_EQ(0, g_CoverSheet.textCount + g_CoverSheet.boxCount + g_CoverSheet.varTextCount +
                     g_CoverSheet.bitmapCount + g_CoverSheet.metafileCount) << c.what;
        // A path without an end must be refused before it is handed to the picture loader.
        EXPECT_TRUE(test_support::loadedPictures.empty()) << c.what;
    }
}

// The upper limits themselves are allowed: 32 objects of a kind and 1023 letters in a text. The
// cases with 33 and 1024 above are the first to be refused.
TEST_F(CoverSheetFileTest, ThirtyTwoOfAKindAreRead)
{
    CvrBytes file = WithCounts(32, 0, 32, 0, 0);
    for (int i = 0; i < 32; ++i)
        file.Append(SampleText(std::string(1023, (char)('a' + i % 26))));
    for (int i = 0; i < 32; ++i)
        file.Append(SampleBox());
    int result = -1;
    ASSERT_EQ(1, Parse(file.bytes, &result));
    EXPECT_EQ(32, g_CoverSheet.textCount);
    EXPECT_EQ(1023u, std::strlen(g_CoverSheet.texts[31].text));
    EXPECT_EQ(32, g_CoverSheet.boxCount);
}

// A picture that can't be loaded doesn't make the file invalid. The parse succeeds with a remark
// in the result, the third bitmap moves up into slot 1, and slot 2 is left unused.
TEST_F(CoverSheetFileTest, AMissingPictureIsDroppedAndTheRestKept)
{
    CvrBytes file = WithCounts(0, 0, 1, 3, 1);
    file.Append(SampleBox())
        .Append(SampleBitmap("first.bmp"))
        .Append(SampleBitmap("missing.bmp"))
        .Append(SampleBitmap("third.bmp"))
        .Append(SampleMetafile("seal.emf"));
    int result = -1;
    ASSERT_EQ(1, Parse(file.bytes, &result));
    EXPECT_EQ(CVR_PICTURE_FAILED, result);
    // The failed path is reported as the file stores it, not as completed with the directory.
    EXPECT_STREQ("missing.bmp", LastFailedPicturePath());
    ASSERT_EQ(2, g_CoverSheet.bitmapCount);
    EXPECT_STREQ("C:\\Dorvane\\Cover\\first.bmp", g_CoverSheet.bitmaps[0].path);
    EXPECT_STREQ("C:\\Dorvane\\Cover\\third.bmp", g_CoverSheet.bitmaps[1].path);
    EXPECT_EQ(0, g_CoverSheet.bitmaps[2].loaded);
    EXPECT_EQ(1, g_CoverSheet.boxCount);
    EXPECT_EQ(1, g_CoverSheet.metafileCount);
}

struct StoredPathCase {
    const char* name;
    const char* path;
    const char* stored;
};

class StoredPathTest : public EditorTest, public testing::WithParamInterface<StoredPathCase> {};

TEST_P(StoredPathTest, PicturesInTheCoverSheetDirectoryAreStoredByName)
{
    char stored[COVER_PATH_SIZE];
    StoredPicturePath(GetParam().path, stored, sizeof stored);
    EXPECT_STREQ(GetParam().stored, stored);
}

// A path is shortened only when its directory equals the cover sheet directory, upper and lower
// case being the same. A subfolder doesn't count. With a blank in the name the directory part
// comes out as C:\Dorvane\Cover\my, which doesn't match, so the full path is stored.
INSTANTIATE_TEST_SUITE_P(Table, StoredPathTest, testing::Values(
    StoredPathCase{"OtherCase", "c:\\DORVANE\\cover\\logo.bmp", "logo.bmp"},
    StoredPathCase{"SameCase", "C:\\Dorvane\\Cover\\logo.bmp", "logo.bmp"},
    StoredPathCase{"OtherFolder", "C:\\Other\\logo.bmp", "C:\\Other\\logo.bmp"},
    StoredPathCase{"BlankInName", "C:\\Dorvane\\Cover\\my logo.bmp", "C:\\Dorvane\\Cover\\my logo.bmp"},
    StoredPathCase{"SubFolder", "C:\\Dorvane\\Cover\\Sub\\logo.bmp", "C:\\Dorvane\\Cover\\Sub\\logo.bmp"}),
    [](const testing::TestParamInfo<StoredPathCase>& info) { return std::string(info.param.name); });

// The directory part ends at the last backslash, colon or blank, so "my c.bmp" is split inside the
// name. The name part goes by backslash and colon only and keeps the blank. The two results
// therefore don't always join up to the whole path.
TEST(PicturePaths, DirectoryAndNameParts)
{
    char directory[COVER_PATH_SIZE];
    GetDirectoryPart("C:\\a b\\c.bmp", directory, sizeof directory);
    EXPECT_STREQ("C:\\a b", directory);
    GetDirectoryPart("C:\\ab\\my c.bmp", directory, sizeof directory);
    EXPECT_STREQ("C:\\ab\\my", directory);
    GetDirectoryPart("C:logo.bmp", directory, sizeof directory);
    EXPECT_STREQ("C", directory);
    GetDirectoryPart("logo.bmp", directory, sizeof directory);
    EXPECT_STREQ("", directory);
    EXPECT_STREQ("c.bmp", GetFileNamePart("C:\\a b\\c.bmp"));
    EXPECT_STREQ("logo.bmp", GetFileNamePart("C:logo.bmp"));
    EXPECT_STREQ("my c.bmp", GetFileNamePart("C:\\ab\\my c.bmp"));
}

TEST_F(CoverSheetFileTest, BareNamesResolveAgainstTheCoverSheetDirectory)
{
    char full[COVER_PATH_SIZE];
    // The directory already ends in a backslash, and the joined path must not get a second one.
    test_support::coverSheetDirectory = "D:\\Sheets\\";
    ASSERT_EQ(1, ResolvePicturePath("logo.bmp", full, sizeof full));
    EXPECT_STREQ("D:\\Sheets\\logo.bmp", full);
    // A drive letter without a backslash still counts as a bare name, so the directory is put in
    // front of it.
    ASSERT_EQ(1, ResolvePicturePath("C:logo.bmp", full, sizeof full));
    EXPECT_STREQ("D:\\Sheets\\C:logo.bmp", full);
    ASSERT_EQ(1, ResolvePicturePath("E:\\x\\logo.bmp", full, sizeof full));
    EXPECT_STREQ("E:\\x\\logo.bmp", full);
    // The 258 letters and the 10 of the directory don't fit in the buffer. The call returns 0 and
    // doesn't hand back a shortened path.
    EXPECT_EQ(0, ResolvePicturePath(std::string(258, 'n').c_str(), full, sizeof full));
}

// File operations that fail on the first write, to stand for a full disk.
UINT FailingWrite(CvrFile file, const void* buffer, UINT count)
{
    // Half the bytes really are written, so that a partial file exists and has to be cleaned up.
    // The caller learns of the failure only from a count smaller than it asked for.
    PlatformFileOps.write(file, buffer, count / 2);
    return count / 2;
}

// A null handle is how a file that couldn't be created is reported.
CvrFile FailingCreate(const char*) { return nullptr; }

// A save writes to a second file, named with .~tmp at the end, and replaces the original only when
// that is complete. So neither a failed write nor a failed create may change the original.
TEST_F(CoverSheetFileTest, AFailedWriteLeavesTheOriginalIntact)
{
    std::string path = TestFilePath("pembrake_keep.cvr");
    std::vector<BYTE> original = EveryKindFile().bytes;
    WriteWholeFile(path, original);
    ResetCoverSheetHeader(&g_Editor.header);
    g_CoverSheet.boxes[0].lineWidth = 2;
    g_CoverSheet.boxCount = 1;
    snprintf(g_Editor.filePath, sizeof g_Editor.filePath, "%s", path.c_str());
    snprintf(g_Editor.fileName, sizeof g_Editor.fileName, "keep.cvr");

    CvrFileOps failing = PlatformFileOps;
    failing.write = FailingWrite;
    // The global now points at a local variable and must be set back before the test ends.
    g_CvrFileOps = &failing;
    EXPECT_EQ(0, WriteCoverSheet());
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("Error writing file - keep.cvr", messages[0].text);
    EXPECT_EQ("Dorvane Plus Fax Cover Sheet Editor ", messages[0].caption);
    // The mask 0xF0 picks out the icon bits of the message box flags.
    EXPECT_EQ(MB_ICONQUESTION, messages[0].flags & 0xF0);
    EXPECT_EQ(original, ReadWholeFile(path));
    EXPECT_TRUE(ReadWholeFile(path + ".~tmp").empty());   // the partial file is gone

    failing.create = FailingCreate;
    EXPECT_EQ(0, WriteCoverSheet());
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ("Can't create file - keep.cvr", messages[1].text);
    EXPECT_EQ(original, ReadWholeFile(path));

    g_CvrFileOps = &PlatformFileOps;
    // With the real operations back, the same save succeeds, so the failures left nothing behind
    // that blocks a later one.
    EXPECT_EQ(1, WriteCoverSheet());
    EXPECT_EQ(86u + 18u, ReadWholeFile(path).size());
    std::remove(path.c_str());
}

// Windows has a file attribute for this. Elsewhere the write permission is taken away or given
// back.
void SetReadOnly(const std::string& path, bool readOnly)
{
#ifdef _WIN32
    SetFileAttributesA(path.c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
#else
    chmod(path.c_str(), readOnly ? 0444 : 0644);
#endif
}

// Off Windows, renaming a finished file over a read-only one can succeed, as that depends on the
// directory's permissions. The save must therefore check the target itself and can't rely on the
// replacement to fail.
TEST_F(CoverSheetFileTest, SavingOverAReadOnlyFileCannotCreateIt)
{
    std::string path = TestFilePath("pembrake_readonly.cvr");
    SetReadOnly(path, false);   // left so by a run that stopped half-way
    std::vector<BYTE> original = EveryKindFile().bytes;
    WriteWholeFile(path, original);
    SetReadOnly(path, true);
    ResetCoverSheetHeader(&g_Editor.header);
    g_CoverSheet.boxCount = 1;
    snprintf(g_Editor.filePath, sizeof g_Editor.filePath, "%s", path.c_str());
    snprintf(g_Editor.fileName, sizeof g_Editor.fileName, "readonly.cvr");

    EXPECT_EQ(0, WriteCoverSheet());
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("Can't create file - readonly.cvr", messages[0].text);
    EXPECT_EQ(MB_ICONQUESTION, messages[0].flags & 0xF0);
    EXPECT_EQ(original, ReadWholeFile(path));
    EXPECT_TRUE(ReadWholeFile(path + ".~tmp").empty());   // nothing left beside it

    // Lifts the protection for the second save, and also lets the file be removed on Windows.
    SetReadOnly(path, false);
    EXPECT_EQ(1, WriteCoverSheet());
    // Still the one message from the refused save: a successful save shows none.
    EXPECT_EQ(1u, messages.size());
    std::remove(path.c_str());
}

} // namespace
