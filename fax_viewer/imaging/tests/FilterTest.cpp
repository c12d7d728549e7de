/*
 * Checks how a filter ends its attached file and what an open reports when the attach behind it
 * fails. Two helpers make this visible: a memory file that counts its closes, aborts and
 * deletions, and a container whose attach accepts, refuses or throws as told. The counters belong
 * to the test body, not to the file, so they can still be read after a filter has deleted the
 * file. The open test needs a real file on disk, since a path that does not open would fail before
 * the attach is reached.
 */
#include "FaxFileFilter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A memory file that tells how it was finished.
class CWatchedFile : public CTestMemFile
{
public:
    CWatchedFile(int* closes, int* aborts, int* deletes)
        : m_closes(closes), m_aborts(aborts), m_deletes(deletes) {}
    ~CWatchedFile() override { ++*m_deletes; }
    void Close() override
    {
        // A close made from inside Abort is left out, so one abort counts as 0 closes and 1 abort.
        if (!m_bAborting)
            ++*m_closes;
        CTestMemFile::Close();
    }
    void Abort() override
    {
        ++*m_aborts;
        m_bAborting = true;   // a memory file's abort closes it
        CTestMemFile::Abort();
        m_bAborting = false;
    }

private:
    int* m_closes;
    int* m_aborts;
    int* m_deletes;
    bool m_bAborting = false;
};

// A container whose attach does what the test says.
class CProbeFilter : public CFileFilter
{
public:
    enum Outcome { accept, refuse, throwUser, throwFile, throwMemory };
    Outcome outcome = accept;
    BOOL Attach(CFile* pFile, LPCTSTR name, UINT flags, BOOL ad) override
    {
        // The throwing cases need no break: the AfxThrow functions do not return.
        switch (outcome) {
        case refuse: return FALSE;
        case throwUser: AfxThrowUserException();
        case throwFile: AfxThrowFileException(CFileException::sharingViolation, 32);
        case throwMemory: AfxThrowMemoryException();
        default: return CFileFilter::Attach(pFile, name, flags, ad);
        }
    }
    // Looks at the embedded file's own handle, so a file left open by a failed attach shows even
    // when IsOpen says FALSE.
    bool EmbeddedOpen() const { return m_embeddedFile.m_hFile != UINT(CFile::hFileNull); }
};

}  // namespace

TEST(Filter, FaxFilterStringsAndCapabilities)
{
    CFaxFileFilter fax;
    // Index 4 lies past the last part and must give an empty string.
    const char* parts[] = {"Fax Document (*.fax)", ".fax", "Fax Document (*.fax)", ".fax", ""};
    for (int n = 0; n < 5; ++n)
        EXPECT_STREQ(parts[n], LPCTSTR(fax.GetFilterString(n))) << n;
    CFileFilter base;
    for (int n = 0; n <= 5; ++n) {
        EXPECT_EQ(n <= 4, !!fax.HasCapability(n)) << n;
        EXPECT_FALSE(base.HasCapability(n));
    }
    EXPECT_STREQ("", LPCTSTR(base.GetFilterString(0)));
    // Parts are split at newlines and counted from 0, so "a\nb" has parts 0 and 1, and part 2 is
    // empty.
    EXPECT_STREQ("b", LPCTSTR(CFileFilter::FilterStringPart("a\nb", 1)));
    EXPECT_STREQ("", LPCTSTR(CFileFilter::FilterStringPart("a\nb", 2)));
}

TEST(Filter, CloseAndAbortHonourAutoDelete)
{
    for (bool autoDelete : {false, true}) {
        for (bool abort : {false, true}) {
            int closes = 0, aborts = 0, deletes = 0;
            CWatchedFile* file = new CWatchedFile(&closes, &aborts, &deletes);
            {
                CFilter filter;
                filter.Attach(file, CFile::modeRead, autoDelete);
                EXPECT_TRUE(filter.IsOpen());
                abort ? filter.Abort() : filter.Close();
                EXPECT_FALSE(filter.IsOpen());
                abort ? filter.Abort() : filter.Close();   // detached: nothing
            }
            // Read after the block, so the filter's destructor has run too: it must add nothing
            // once the file is detached.
            EXPECT_EQ(abort ? 0 : 1, closes);
            EXPECT_EQ(abort ? 1 : 0, aborts);
            EXPECT_EQ(autoDelete ? 1 : 0, deletes);
            // Without auto-delete the test still owns the file. It is freed after the checks
            // because freeing it raises the deletes count.
            if (!autoDelete)
                delete file;
        }
    }
}

// A filter destroyed while attached aborts its file (and deletes it when
// it owns it).
TEST(Filter, DestructorAbortsTheAttachedFile)
{
    int closes = 0, aborts = 0, deletes = 0;
    {
        CFilter filter;
        filter.Attach(new CWatchedFile(&closes, &aborts, &deletes), CFile::modeRead, TRUE);
    }
    EXPECT_EQ(0, closes);
    EXPECT_EQ(1, aborts);
    EXPECT_EQ(1, deletes);
}

// Open on a file the container refuses: FALSE, the caller's error filled,
// the embedded file closed again.
TEST(Filter, OpenReportsWhatEndedTheAttach)
{
    std::string dir = MakeTempDir("open");
    std::string path = dir + "/refused.bin";
    WriteFileBytes(path, "not a container");
    struct Case { CProbeFilter::Outcome outcome; int cause; LONG osError; };
    // The caller's error starts with OS error 77. A refusal overwrites it with -1 and a file
    // exception brings its own 32, while user and memory exceptions set the cause and leave the 77
    // standing.
    const Case cases[] = {
        {CProbeFilter::refuse, CFileException::generic, -1},
        {CProbeFilter::throwUser, CFileException::none, 77},   // already shown: cause 0
        {CProbeFilter::throwFile, CFileException::sharingViolation, 32},
        {CProbeFilter::throwMemory, CFileException::generic, 77},
    };
    for (const Case& c : cases) {
        CProbeFilter filter;
        filter.outcome = c.outcome;
        CFileException error;
        error.m_lOsError = 77;
        EXPECT_FALSE(filter.Open(path.c_str(), CFile::modeRead, &error));
        EXPECT_EQ(c.cause, error.m_cause);
        EXPECT_EQ(c.osError, error.m_lOsError);
        EXPECT_FALSE(filter.IsOpen());
        EXPECT_FALSE(filter.EmbeddedOpen());
    }
    // The default outcome is accept, and a NULL error pointer must be allowed.
    CProbeFilter filter;
    EXPECT_TRUE(filter.Open(path.c_str(), CFile::modeRead, NULL));
    EXPECT_TRUE(filter.EmbeddedOpen());
    char buffer[3];
    EXPECT_EQ(3u, filter.Read(buffer, 3));
    filter.Close();
    EXPECT_FALSE(filter.EmbeddedOpen());

    CFileException missing;
    // Reuses the filter after Close, so this also shows that a closed filter can try another open.
    EXPECT_FALSE(filter.Open((dir + "/missing.bin").c_str(), CFile::modeRead, &missing));
    EXPECT_EQ(CFileException::fileNotFound, missing.m_cause);
    RemoveTree(dir);
}
