/*
 * Checks COleStreamFile against real OLE storage. The fixture creates a compound file with one
 * storage in it, the tests write and seek through the class, and one of them reopens the file with
 * plain system calls to see what reached the disk. Streams have to be closed before the storages
 * are committed, and the storages released before the file can be opened again.
 */
#include "OleStreamFile.h"
#include "TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Widens character by character, which is right for ASCII paths like those used here.
std::wstring Wide(const CString& s)
{
    LPCTSTR p = s;
    return std::wstring(p, p + s.GetLength());
}

// A real compound file on disk with one storage "Page 1".
class OleStreamFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = TestFolder(_T("olestream")) + _T("\\doc.stg");
        ASSERT_EQ(S_OK, ::StgCreateDocfile(Wide(m_path).c_str(),
                                           STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &m_root));
        ASSERT_EQ(S_OK, m_root->CreateStorage(L"Page 1", 0x00011012, 0, 0, &m_page));
    }
    void TearDown() override
    {
        // CommitAndClose sets both pointers to NULL, so a test that called it does not release
        // them a second time here.
        if (m_page != NULL)
            m_page->Release();
        if (m_root != NULL)
            m_root->Release();
    }
    // The inner storage is committed and released before the root that contains it. A failed
    // assertion leaves this helper but not the test that called it.
    void CommitAndClose()
    {
        ASSERT_EQ(S_OK, m_page->Commit(STGC_DEFAULT));
        m_page->Release();
        m_page = NULL;
        ASSERT_EQ(S_OK, m_root->Commit(STGC_DEFAULT));
        m_root->Release();
        m_root = NULL;
    }

    CString m_path;
    IStorage* m_root = NULL;
    IStorage* m_page = NULL;
};

TEST_F(OleStreamFileTest, WrittenClonedAndReadBackFromTheFile)
{
    COleStreamFile file;
    ASSERT_TRUE(file.CreateStream(m_page, _T("Format 1"), 0x1012));
    const char text[] = "page image bytes";
    // Leaves out the terminating zero, so 16 bytes are written.
    file.Write(text, sizeof text - 1);
    EXPECT_EQ(16u, file.GetLength());
    EXPECT_EQ(16u, file.GetPosition());

    // The clone shares the data but has its own seek pointer, which starts
    // where the original's stood.
    CFile* pClone = file.Duplicate();
    ASSERT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(COleStreamFile)));
    EXPECT_EQ(16u, pClone->GetPosition());
    pClone->SeekToBegin();
    char head[5] = {};
    EXPECT_EQ(4u, pClone->Read(head, 4));
    EXPECT_STREQ("page", head);
    EXPECT_EQ(16u, file.GetPosition());
    // Replaces the blank and the "i", giving "pageXYmage bytes"; cutting the stream to 10 bytes
    // through the original then leaves "pageXYmage".
    pClone->Write("XY", 2);     // at offset 4
    pClone->Close();
    delete pClone;

    file.SetLength(10);
    EXPECT_EQ(10u, file.GetLength());
    file.Close();
    CommitAndClose();

    // Read it back from the file with the system's own calls.
    IStorage* root = NULL;
    ASSERT_EQ(S_OK, ::StgIsStorageFile(Wide(m_path).c_str()));
    ASSERT_EQ(S_OK, ::StgOpenStorage(Wide(m_path).c_str(), NULL, STGM_READ | STGM_SHARE_EXCLUSIVE, NULL, 0, &root));
    IStorage* page = NULL;
    ASSERT_EQ(S_OK, root->OpenStorage(L"Page 1", NULL, STGM_READ | STGM_SHARE_EXCLUSIVE, NULL, 0, &page));
    IStream* stream = NULL;
    ASSERT_EQ(S_OK, page->OpenStream(L"Format 1", NULL, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream));
    char back[32] = {};
    ULONG n = 0;
    // Asks for 32 bytes so that a stream that was not shortened would show up in the count.
    stream->Read(back, sizeof back, &n);
    EXPECT_EQ(10u, n);
    EXPECT_EQ(std::string("pageXYmage"), std::string(back, n));
    stream->Release();
    page->Release();
    root->Release();
}

TEST_F(OleStreamFileTest, SeekFromEachOriginAndReadPastTheEnd)
{
    COleStreamFile file;
    ASSERT_TRUE(file.CreateStream(m_page, _T("Format 1")));
    file.Write("0123456789", 10);
    // The order matters, because the second case starts where the first one stopped: 3 + 2 = 5.
    // From the end of 10 bytes, -4 gives 6.
    struct { LONG off; UINT from; LONG expected; } cases[] = {
        {3, CFile::begin, 3}, {2, CFile::current, 5}, {-4, CFile::end, 6}, {0, CFile::end, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, file.Seek(c.off, c.from)) << c.off << " from " << c.from;
    file.Seek(8, CFile::begin);
    char buf[8] = {};
    // Two bytes remain after offset 8. At the end a read returns 0 and does not throw.
    EXPECT_EQ(2u, file.Read(buf, sizeof buf));
    EXPECT_EQ(0u, file.Read(buf, sizeof buf));
}

TEST_F(OleStreamFileTest, OpenFailuresReportCauseAndHresult)
{
    COleStreamFile file;
    CFileException error;
    EXPECT_FALSE(file.OpenStream(m_page, _T("Format 9"), 0x12, &error));
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
    EXPECT_EQ((LONG)STG_E_FILENOTFOUND, error.m_lOsError);

    // A second open of an open stream is refused; a clone is the way.
    COleStreamFile first;
    ASSERT_TRUE(first.CreateStream(m_page, _T("Format 1")));
    COleStreamFile second;
    // The first file must still be open here, as its hold on the stream is what causes the
    // refusal.
    EXPECT_FALSE(second.OpenStream(m_page, _T("Format 1"), 0x12, &error));
    EXPECT_EQ(CFileException::accessDenied, error.m_cause);
    EXPECT_EQ((LONG)STG_E_ACCESSDENIED, error.m_lOsError);
}

TEST_F(OleStreamFileTest, OperationsOnAClosedFileThrow)
{
    COleStreamFile file;
    try {
        file.GetLength();
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(CFileException::generic, e->m_cause);
        // The exception was thrown as a pointer, so the handler has to dispose of it.
        e->Delete();
    }
}

TEST(OleStreamFile, AttachDetachKeepsTheReference)
{
    IStream* stream = NULL;
    ASSERT_EQ(S_OK, ::CreateStreamOnHGlobal(NULL, TRUE, &stream));
    // One reference is for the file object to hold and one for the test. Detach hands the first
    // back unreleased, so the two releases at the end count down to 1 and 0.
    stream->AddRef();
    {
        COleStreamFile file(stream);
        file.Write("ab", 2);
        EXPECT_EQ(stream, file.Detach());
        EXPECT_EQ(NULL, file.GetStream());
    }
    // Both references are still ours.
    EXPECT_EQ(1u, stream->Release());
    EXPECT_EQ(0u, stream->Release());
}

}
