/*
 * Writes small cover sheet files to the temporary folder and checks what ReadCoverSheetHeader
 * returns and which notes it hands back. Each table row supplies the file's bytes, the expected
 * result and the expected notes.
 */
#include "CoverSheetFile.h"
#include "CvrFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

class CoverSheetHeaderTest : public EditorTest {};

struct HeaderCase {
    const char* what;
    CvrBytes file;
    int expected;
    const char* notes;
};

// Only the header counts: a file cut right behind it still has its notes,
// while a file of another kind, or one shorter than a header, has none.
TEST_F(CoverSheetHeaderTest, OnlyTheHeaderIsRead)
{
    // Must outlive the table, which keeps only a pointer to its characters. Fifty notes bytes
    // without a NUL have to come back as 49 characters plus a terminator.
    const std::string fortyNine(49, 'n');
    const HeaderCase cases[] = {
        {"current", CvrBytes().Header(";Quarterly figures", kCurrentSignature).Counts(2200, 0, 0, 0, 0, 0, 250),
         1, ";Quarterly figures"},
        {"header only", CvrBytes().Header(";Cut", kCurrentSignature), 1, ";Cut"},
        {"older", CvrBytes().Header(";Old", Signature("200", 'V')), 1, ";Old"},
        {"unterminated notes", CvrBytes().Raw(std::string(50, 'n')).Raw(kCurrentSignature).U16(0), 1,
         fortyNine.c_str()},
        {"other kind", CvrBytes().Header(";Other", Signature("300", 'x')), 0, ""},
        {"short", CvrBytes().Text(";Short", 50).Raw("DV4"), 0, ""},
    };
    for (const HeaderCase& c : cases) {
        std::string path = TestFilePath("pembrake_header.cvr");
        WriteWholeFile(path, c.file.bytes);
        CvrHeader header;
        // The non-zero fill keeps leftover stack zeros from passing as a terminator the reader
        // wrote.
        memset(&header, 0x55, sizeof header);
        EXPECT_EQ(c.expected, ReadCoverSheetHeader(path.c_str(), &header)) << c.what;
        if (c.expected) {
            EXPECT_STREQ(c.notes, header.notes) << c.what;
        }
        std::remove(path.c_str());
    }
    CvrHeader header;
    // A file that cannot be opened gives the same 0 as a refused one.
    EXPECT_EQ(0, ReadCoverSheetHeader(TestFilePath("pembrake_no_such_header.cvr").c_str(), &header));
}

}  // namespace
