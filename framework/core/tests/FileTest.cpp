// Disk files: open modes, share modes, errors with their causes, and the
// memory and stream files.
#include "Framework.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// Runs the file classes against real files in a temporary folder and against blocks of memory. A
// test on this fixture gets a folder named after itself, emptied before and removed after it, so
// tests do not see each other's files. WriteFile and ReadFile prepare and check contents through
// CFile objects of their own, and FileCause turns a thrown CFileException into its cause. Contents
// are checked by opening the path again, so a test closes its own writing handle first, by Close
// or by leaving a scope. The memory and shared files need no folder and use plain TEST.
class FileTest : public testing::Test {
protected:
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / (std::string("luma_core_") + info->name());
        // Clears what a run that ended before TearDown may have left; old files would change the
        // results of the create and rename tests.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A path in the test folder, with '\\' as the programs write them.
    CString Path(const char* name) const
    {
        CString path(m_dir.string().c_str());
        // The backslash is used on every platform, so off Windows these tests also depend on the
        // file classes taking it as a separator.
        return path + "\\" + name;
    }

    void WriteFile(const char* name, const std::string& content)
    {
        CFile file(Path(name), CFile::modeCreate | CFile::modeWrite);
        file.Write(content.data(), (UINT)content.size());
        file.Close();
    }

    std::string ReadFile(const char* name)
    {
        CFile file(Path(name), CFile::modeRead);
        // Read fills memory that must already exist, so the string gets its full size first. The
        // explicit length also keeps zero bytes in the content.
        std::string content(file.GetLength(), '\0');
        if (!content.empty())
            file.Read(&content[0], (UINT)content.size());
        return content;
    }

    fs::path m_dir;
};

// Returns the cause of a CFileException thrown by f, or -1 when nothing was thrown. The cause is
// copied before Delete frees the exception. Exceptions of other types are not caught here and
// reach the test.
template <class F>
int FileCause(F f)
{
    try {
        f();
    } catch (CFileException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

TEST_F(FileTest, OpenReportsAMissingFileInTheCallersException)
{
    CFile file;
    CFileException e;
    // With an exception object passed in, Open reports failure by returning FALSE and filling e;
    // nothing is thrown.
    EXPECT_FALSE(file.Open(Path("missing.fax"), CFile::modeRead | CFile::shareDenyWrite, &e));
    EXPECT_EQ(CFileException::fileNotFound, e.m_cause);
    EXPECT_EQ(2, e.m_lOsError);   // ERROR_FILE_NOT_FOUND and ENOENT alike
    EXPECT_EQ(Path("missing.fax"), e.m_strFileName);
    EXPECT_EQ((UINT)CFile::hFileNull, file.m_hFile);

    // Here the folder is missing, not just the file. The same e is used again, so the cause of the
    // first failure has to be overwritten.
    EXPECT_FALSE(file.Open(Path("no folder\\missing.fax"), CFile::modeRead, &e));
    EXPECT_EQ(CFileException::badPath, e.m_cause);
}

TEST_F(FileTest, ConstructorThrowsTheOpenError)
{
    EXPECT_EQ(CFileException::fileNotFound, FileCause([&] { CFile file(Path("missing"), CFile::modeRead); }));
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate)
{
    WriteFile("a.dat", "0123456789");
    {
        // With modeNoTruncate the ten bytes stay and the position starts at 0, so writing "ab"
        // replaces the first two characters and leaves the rest.
        CFile file(Path("a.dat"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(10u, file.GetLength());
        EXPECT_EQ(0u, file.GetPosition());
        file.Write("ab", 2);
    }
    EXPECT_EQ("ab23456789", ReadFile("a.dat"));
    {
        CFile file(Path("a.dat"), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
        EXPECT_EQ(0u, file.GetLength());
    }
    EXPECT_EQ("", ReadFile("a.dat"));
}

TEST_F(FileTest, SeekReadAndLength)
{
    WriteFile("b.dat", "abcdefghij");
    CFile file(Path("b.dat"), CFile::modeReadWrite);
    char buffer[16] = {};
    // Three back from the end of ten bytes is 7. The buffer was zeroed, so the three characters
    // read are terminated for the string comparison.
    EXPECT_EQ(7, file.Seek(-3, CFile::end));
    EXPECT_EQ(3u, file.Read(buffer, sizeof buffer));   // fewer at the end
    EXPECT_STREQ("hij", buffer);
    // Reading at the end returns 0 and is not an error, unlike the seek before the start below,
    // which throws.
    EXPECT_EQ(0u, file.Read(buffer, sizeof buffer));
    EXPECT_EQ(2, file.Seek(2, CFile::begin));
    EXPECT_EQ(5, file.Seek(3, CFile::current));
    EXPECT_EQ(CFileException::badSeek, FileCause([&] { file.Seek(-1, CFile::begin); }));
    file.SetLength(4);
    EXPECT_EQ(4u, file.GetLength());
    // Growing after the cut to 4 must give two zero bytes, not the old "ef".
    file.SetLength(6);
    EXPECT_EQ(6u, file.GetLength());
    EXPECT_EQ(6u, file.SeekToEnd());
    file.SeekToBegin();
    EXPECT_EQ(0u, file.GetPosition());
    file.Close();
    // The length 6 is passed because a string built from the literal alone would stop at the first
    // zero.
    EXPECT_EQ(std::string("abcd\0\0", 6), ReadFile("b.dat"));
}

TEST_F(FileTest, WritingAFileOpenedForReadingIsAccessDenied)
{
    WriteFile("c.dat", "x");
    CFile file(Path("c.dat"), CFile::modeRead);
    // Opening succeeds; the refusal comes with the write.
    EXPECT_EQ(CFileException::accessDenied, FileCause([&] { file.Write("y", 1); }));
}

TEST_F(FileTest, NamesOfTheOpenFile)
{
    WriteFile("page.fax", "x");
    CFile file(Path("page.fax"), CFile::modeRead);
    EXPECT_EQ(CString("page.fax"), file.GetFileName());
    EXPECT_EQ(CString("page"), file.GetFileTitle());
    EXPECT_EQ(Path("page.fax"), file.GetFilePath());
}

TEST_F(FileTest, RemoveRenameAndStatus)
{
    WriteFile("old.dat", "12345");
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(Path("old.dat"), status));
    EXPECT_EQ(5, status.m_size);
    EXPECT_EQ(0, status.m_attribute & CFile::directory);
    // GetStatus also works for a folder, and the directory bit is what tells it from a file.
    ASSERT_TRUE(CFile::GetStatus(CString(m_dir.string().c_str()), status));
    EXPECT_EQ(CFile::directory, status.m_attribute & CFile::directory);
    EXPECT_FALSE(CFile::GetStatus(Path("nothing"), status));

    WriteFile("other.dat", "x");
    // An existing target is refused, not replaced, although a plain POSIX rename would replace it.
    // The source must survive the refusal, as the next call renames it.
    EXPECT_EQ(CFileException::accessDenied, FileCause([&] { CFile::Rename(Path("old.dat"), Path("other.dat")); }));
    CFile::Rename(Path("old.dat"), Path("new.dat"));
    EXPECT_EQ("12345", ReadFile("new.dat"));
    CFile::Remove(Path("new.dat"));
    EXPECT_FALSE(CFile::GetStatus(Path("new.dat"), status));
    EXPECT_EQ(CFileException::fileNotFound, FileCause([&] { CFile::Remove(Path("new.dat")); }));
}

TEST_F(FileTest, DuplicateSharesThePosition)
{
    WriteFile("d.dat", "abcdef");
    CFile file(Path("d.dat"), CFile::modeRead);
    file.Seek(2, CFile::begin);
    // The copy has its own handle on the same open file, so the byte it reads moves the original
    // from 2 to 3. The caller deletes the copy, and the original stays open.
    CFile* copy = file.Duplicate();
    char ch = 0;
    copy->Read(&ch, 1);
    EXPECT_EQ('c', ch);
    delete copy;
    EXPECT_EQ(3u, file.GetPosition());
}

TEST_F(FileTest, AbortNeverThrows)
{
    CFile file;
    // Must do nothing on a file that was never opened; the second Abort closes an open one and
    // resets the handle.
    file.Abort();
    WriteFile("e.dat", "x");
    file.Open(Path("e.dat"), CFile::modeRead);
    file.Abort();
    EXPECT_EQ((UINT)CFile::hFileNull, file.m_hFile);
}

#ifdef _WIN32
TEST_F(FileTest, ShareModesAreKeptByTheSystem)
{
    WriteFile("s.dat", "x");
    // The first file stays open during the second Open, which fails even though it asks for no
    // restriction itself. The system enforces this, hence the Windows-only test.
    CFile first(Path("s.dat"), CFile::modeRead | CFile::shareExclusive);
    CFile second;
    CFileException e;
    EXPECT_FALSE(second.Open(Path("s.dat"), CFile::modeRead | CFile::shareDenyNone, &e));
    EXPECT_EQ(CFileException::sharingViolation, e.m_cause);
}
#endif

TEST(MemFile, GrowsInStepsAndReadsBack)
{
    // Grows in steps of 16 bytes, so a hundred single writes make it grow several times and the
    // earlier bytes must survive.
    CMemFile file(16);
    for (int i = 0; i < 100; ++i) {
        BYTE b = (BYTE)i;
        file.Write(&b, 1);
    }
    EXPECT_EQ(100u, file.GetLength());
    EXPECT_EQ(10, file.Seek(10, CFile::begin));
    BYTE buffer[200];
    // From position 10 of 100 there are 90 bytes left, so the request for 200 returns 90.
    EXPECT_EQ(90u, file.Read(buffer, 200));
    EXPECT_EQ(10, buffer[0]);
    EXPECT_EQ(99, buffer[89]);
}

TEST(MemFile, WritingPastTheEndFillsTheGapWithZeros)
{
    CMemFile file;
    file.Write("ab", 2);
    // Seeking past the end is allowed. The write then puts one byte at offset 5, giving length 6,
    // and offsets 2 to 4 read as zeros.
    file.Seek(5, CFile::begin);
    file.Write("c", 1);
    EXPECT_EQ(6u, file.GetLength());
    BYTE buffer[6];
    file.SeekToBegin();
    file.Read(buffer, 6);
    EXPECT_EQ(0, memcmp("ab\0\0\0c", buffer, 6));
    // Seven back from the end of six bytes would be -1, before the start.
    EXPECT_EQ(CFileException::badSeek, FileCause([&] { file.Seek(-7, CFile::end); }));
}

TEST(MemFile, AFixedBufferNeverGrows)
{
    BYTE buffer[4] = {1, 2, 3, 4};
    // Works directly on the caller's array: its four bytes count as content at once, and a write
    // inside them shows up in the array.
    CMemFile file(buffer, 4);
    EXPECT_EQ(4u, file.GetLength());
    file.Seek(2, CFile::begin);
    file.Write("x", 1);
    EXPECT_EQ('x', buffer[2]);
    file.SeekToEnd();
    try {
        // At the end even one byte needs more room. The failure is a CMemoryException, so
        // FileCause could not catch it.
        file.Write("y", 1);
        FAIL() << "a fixed buffer grew";
    } catch (CMemoryException* e) {
        e->Delete();
    }
    // Detach hands back the caller's own pointer and leaves the file empty.
    EXPECT_EQ(buffer, file.Detach());
    EXPECT_EQ(0u, file.GetLength());
}

TEST(MemFile, DuplicateAndLocksAreNotOffered)
{
    CMemFile file;
    try {
        // The delete matters only if Duplicate returns after all; then the copy is freed before
        // the test fails.
        delete file.Duplicate();
        FAIL();
    } catch (CNotSupportedException* e) {
        e->Delete();
    }
}

TEST(SharedFile, DetachGivesABlockWithTheContent)
{
    CSharedFile file(GMEM_MOVEABLE, 512);
    file.Write("annotation", 10);
    HGLOBAL hMem = file.Detach();
    ASSERT_NE(nullptr, hMem);
    // At least 10, not exactly 10: the block may be larger than what was written. After Detach the
    // test owns it and has to free it.
    EXPECT_GE(GlobalSize(hMem), 10u);
    const char* p = (const char*)GlobalLock(hMem);
    EXPECT_EQ(0, memcmp("annotation", p, 10));
    GlobalUnlock(hMem);
    EXPECT_EQ(0u, file.GetLength());
    GlobalFree(hMem);
}

TEST(SharedFile, SetHandleTakesTheWholeBlock)
{
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, 8);
    memcpy(GlobalLock(hMem), "12345678", 8);
    GlobalUnlock(hMem);

    CSharedFile file;
    // FALSE forbids growing but still hands the block over, so the test must not free it. The
    // length is the size of the whole block.
    file.SetHandle(hMem, FALSE);
    EXPECT_EQ(8u, file.GetLength());
    char buffer[8];
    EXPECT_EQ(8u, file.Read(buffer, 8));
    EXPECT_EQ(0, memcmp("12345678", buffer, 8));
    try {
        file.Write("9", 1);   // growing was not allowed
        FAIL();
    } catch (CMemoryException* e) {
        e->Delete();
    }
    file.Close();   // frees the block: the file owned it
}

TEST(SharedFile, ArchiveIntoAClipboardBlock)
{
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, 4096);
    {
        // The inner scope makes the destructor flush the archive's buffer before Detach takes the
        // block away; otherwise the block would lack the values.
        CArchive ar(&file, CArchive::store, 1024);
        ar << (WORD)2 << (WORD)1 << CString("x");
    }
    HGLOBAL hMem = file.Detach();
    CSharedFile reader;
    // The block may be longer than the data, so the reader's length does not say where the values
    // end; they are read back in the order they were stored.
    reader.SetHandle(hMem);
    CArchive ar(&reader, CArchive::load);
    WORD count, rotation;
    CString s;
    ar >> count >> rotation >> s;
    EXPECT_EQ(2, count);
    EXPECT_EQ(1, rotation);
    EXPECT_EQ(CString("x"), s);
}

TEST_F(FileTest, StdioFileWritesAndReadsLines)
{
    {
        CStdioFile log(Path("log.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        log.WriteString("first line\n");
        log.WriteString("second\n");
        log.WriteString("no end");
    }
    {
        // For this class modeNoTruncate also puts the position at the end, so the text continues
        // the unfinished line. A plain CFile opened this way starts at 0.
        CStdioFile log(Path("log.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        log.WriteString("!\n");   // appended
    }
#ifdef _WIN32
    EXPECT_EQ("first line\r\nsecond\r\nno end!\r\n", ReadFile("log.txt"));
#else
    EXPECT_EQ("first line\nsecond\nno end!\n", ReadFile("log.txt"));
#endif
    CStdioFile log(Path("log.txt"), CFile::modeRead | CFile::typeText);
    CString line;
    // ReadString returns lines without their line ends, and FALSE once nothing is left.
    ASSERT_TRUE(log.ReadString(line));
    EXPECT_EQ(CString("first line"), line);
    ASSERT_TRUE(log.ReadString(line));
    EXPECT_EQ(CString("second"), line);
    ASSERT_TRUE(log.ReadString(line));
    EXPECT_EQ(CString("no end!"), line);
    EXPECT_FALSE(log.ReadString(line));
}

TEST_F(FileTest, StdioFileReadsLinesLongerThanItsBuffer)
{
    std::string longLine(1000, 'q');
    WriteFile("long.txt", longLine + "\r\nshort\r\n");
    // In binary mode the runtime leaves "\r\n" as it is, so ReadString has to drop the '\r' itself
    // for "short" to match.
    CStdioFile file(Path("long.txt"), CFile::modeRead | CFile::typeBinary);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(1000, line.GetLength());
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(CString("short"), line);
}

TEST_F(FileTest, ArchiveOnADiskFileLeavesThePositionAfterItsData)
{
    {
        CFile file(Path("list.dat"), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
        CArchive ar(&file, CArchive::store);
        ar << (BYTE)0 << CString("page one") << (DWORD)0xDEADBEEF;
        // Flushes the archive before the direct write; otherwise "after" would land ahead of the
        // buffered values.
        ar.Close();
        file.Write("after", 5);
    }
    CFile file(Path("list.dat"), CFile::modeRead | CFile::shareDenyWrite);
    // One BYTE, a length byte with eight characters, a DWORD, and the five bytes written past the
    // archive.
    EXPECT_EQ(1u + 9u + 4u + 5u, file.GetLength());
    {
        CArchive ar(&file, CArchive::load);
        // The archive takes its name from the file it is attached to.
        EXPECT_EQ(Path("list.dat"), ar.m_strFileName);
        BYTE version;
        CString name;
        DWORD value;
        ar >> version >> name >> value;
        EXPECT_EQ(CString("page one"), name);
        EXPECT_EQ(0xDEADBEEFu, value);
    }   // closing gives the read-ahead back
    char rest[6] = {};
    EXPECT_EQ(5u, file.Read(rest, 5));
    EXPECT_STREQ("after", rest);
}
