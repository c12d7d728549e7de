// Run-time classes and the exception family.
#include "Framework.h"

#include <gtest/gtest.h>

// The three classes form one chain, each with the next stronger macro: run-time type information
// here, creation by CreateObject in CTestDerived, and a schema number for archives in CTestStored.
// The tests compare what each level adds.
class CTestBase : public CObject {
    DECLARE_DYNAMIC(CTestBase)
};
IMPLEMENT_DYNAMIC(CTestBase, CObject)

class CTestDerived : public CTestBase {
    DECLARE_DYNCREATE(CTestDerived)
};
IMPLEMENT_DYNCREATE(CTestDerived, CTestBase)

class CTestStored : public CTestDerived {
    DECLARE_SERIAL(CTestStored)
};
IMPLEMENT_SERIAL(CTestStored, CTestDerived, 5)

TEST(RuntimeClass, DescribesEachClass)
{
    const CRuntimeClass* c = RUNTIME_CLASS(CTestStored);
    EXPECT_STREQ("CTestStored", c->m_lpszClassName);
    EXPECT_EQ((int)sizeof(CTestStored), c->m_nObjectSize);
    EXPECT_EQ(5u, c->m_wSchema);
    EXPECT_EQ(RUNTIME_CLASS(CTestDerived), c->m_pBaseClass);
    // 0xFFFF is the schema of a class that is not declared serial; CTestStored has the 5 given to
    // its IMPLEMENT_SERIAL.
    EXPECT_EQ(0xFFFFu, RUNTIME_CLASS(CTestDerived)->m_wSchema);
    EXPECT_TRUE(c->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(c->IsDerivedFrom(RUNTIME_CLASS(CTestBase)));
    // The relation runs from a class up to its bases, so a base is not derived from its own
    // descendant.
    EXPECT_FALSE(RUNTIME_CLASS(CTestBase)->IsDerivedFrom(RUNTIME_CLASS(CTestStored)));
}

TEST(RuntimeClass, CreatesOnlyCreatableClasses)
{
    // The object is made on the heap from the class description alone and belongs to the caller,
    // hence the delete below.
    CObject* p = RUNTIME_CLASS(CTestDerived)->CreateObject();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(RUNTIME_CLASS(CTestDerived), p->GetRuntimeClass());
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CTestBase)));
    EXPECT_FALSE(p->IsKindOf(RUNTIME_CLASS(CTestStored)));
    EXPECT_FALSE(p->IsSerializable());
    delete p;
    // CTestBase has only DECLARE_DYNAMIC, so there is no way to create it by description and the
    // answer is null rather than an exception.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CTestBase)->CreateObject());
}

TEST(RuntimeClass, LooksClassesUpByName)
{
    EXPECT_EQ(RUNTIME_CLASS(CTestStored), CRuntimeClass::FromName("CTestStored"));
    EXPECT_EQ(RUNTIME_CLASS(CFileException), CRuntimeClass::FromName("CFileException"));
    EXPECT_EQ(RUNTIME_CLASS(CObArray), CRuntimeClass::FromSerializableName("CObArray"));
    // CTestDerived can be created but has no schema, so the search for serializable classes does
    // not give it.
    EXPECT_EQ(nullptr, CRuntimeClass::FromSerializableName("CTestDerived"));
    // Names are matched with their case: a small c at the front is enough to miss.
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("ctestStored"));
}

TEST(Exceptions, AreCaughtAsPointersToTheBase)
{
    // Lambdas that capture nothing convert to plain function pointers, which lets the table hold
    // one thrower for each exception class beside the class expected from it.
    struct Thrower { const char* what; void (*thrower)(); const CRuntimeClass* kind; };
    Thrower throwers[] = {
        {"memory", [] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
        {"user", [] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
        {"resource", [] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException)},
        {"not supported", [] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
        {"file", [] { AfxThrowFileException(CFileException::diskFull, 112, "a.fax"); }, RUNTIME_CLASS(CFileException)},
        {"archive", [] { AfxThrowArchiveException(CArchiveException::badIndex); }, RUNTIME_CLASS(CArchiveException)},
        {"ole", [] { AfxThrowOleException((SCODE)0x80030002L); }, RUNTIME_CLASS(COleException)},
    };
    for (const Thrower& t : throwers) {
        try {
            t.thrower();
            // ADD_FAILURE records the miss and lets the loop go on to the next thrower, where FAIL
            // would leave the whole test.
            ADD_FAILURE() << t.what;
        } catch (CException* e) {
            EXPECT_TRUE(e->IsKindOf(t.kind)) << t.what;
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException))) << t.what;
            // The framework throws pointers, so whoever catches one without passing it on must
            // release it. Delete does this rather than the delete operator, because some
            // exceptions are shared objects.
            e->Delete();
        }
    }
}

TEST(Exceptions, CarryTheirCauses)
{
    try {
        AfxThrowFileException(CFileException::sharingViolation, 32, "page.fax");
        FAIL() << "no file exception";
    } catch (CFileException* e) {
        // The literal 11 pins the numeric value of sharingViolation, which a comparison with the
        // enumerator itself would not do.
        EXPECT_EQ(11, e->m_cause);
        EXPECT_EQ(32, e->m_lOsError);
        EXPECT_EQ(CString("page.fax"), e->m_strFileName);
        char text[200];
        EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
        EXPECT_NE(nullptr, strstr(text, "page.fax"));
        // Five bytes hold four characters and the terminator. A message that is cut short still
        // counts as success.
        char small[5];
        EXPECT_TRUE(e->GetErrorMessage(small, sizeof small));
        EXPECT_EQ(4u, strlen(small));   // cut to the buffer
        e->Delete();
    }
    try {
        AfxThrowOleException((SCODE)0x80030002L);
        FAIL() << "no OLE exception";
    } catch (CException* e) {
        // Process turns a caught exception into a status code: an OLE exception gives back the
        // very code it was thrown with.
        EXPECT_EQ((SCODE)0x80030002L, COleException::Process(e));
        e->Delete();
    }
    // This one is a local object that was never thrown, so it needs no Delete. Its code is the
    // standard E_OUTOFMEMORY.
    CMemoryException memory;
    EXPECT_EQ((SCODE)0x8007000EL, COleException::Process(&memory));
}

// Two throws must give the same object, and Delete must leave it usable, since the last check
// reads it after two Deletes. The pointers are kept outside the try blocks for that comparison.
TEST(Exceptions, TheMemoryExceptionIsSharedAndSurvivesDelete)
{
    CException* first = NULL;
    CException* second = NULL;
    try {
        AfxThrowMemoryException();
        FAIL() << "no memory exception";
    } catch (CException* e) {
        first = e;
        e->Delete();
    }
    try {
        AfxThrowMemoryException();
        FAIL() << "no second memory exception";
    } catch (CException* e) {
        second = e;
        e->Delete();
    }
    EXPECT_EQ(first, second);
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CMemoryException)));
}

// One pair of a system error and the m_cause value it must become.
struct OsErrorCase { LONG osError; int cause; };

class FileExceptionCauseTest : public testing::TestWithParam<OsErrorCase> {};

// OsErrorToException takes the platform's own error numbers, so the one test body is instantiated
// below with Win32 codes on Windows and errno values elsewhere.
TEST_P(FileExceptionCauseTest, FollowsTheSystemsError)
{
    EXPECT_EQ(GetParam().cause, CFileException::OsErrorToException(GetParam().osError));
}

#ifdef _WIN32
// The final entry in both lists, 12345, has no cause of its own and must fall back to generic.
INSTANTIATE_TEST_SUITE_P(Windows, FileExceptionCauseTest, testing::Values(
    OsErrorCase{ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
    OsErrorCase{ERROR_PATH_NOT_FOUND, CFileException::badPath},
    OsErrorCase{ERROR_ACCESS_DENIED, CFileException::accessDenied},
    OsErrorCase{ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
    OsErrorCase{ERROR_LOCK_VIOLATION, CFileException::lockViolation},
    OsErrorCase{ERROR_DISK_FULL, CFileException::diskFull},
    OsErrorCase{ERROR_HANDLE_EOF, CFileException::endOfFile},
    OsErrorCase{ERROR_NEGATIVE_SEEK, CFileException::badSeek},
    OsErrorCase{12345, CFileException::generic}));
#else
// ENOTDIR stands for a bad path here, as ERROR_PATH_NOT_FOUND does on Windows.
INSTANTIATE_TEST_SUITE_P(Native, FileExceptionCauseTest, testing::Values(
    OsErrorCase{ENOENT, CFileException::fileNotFound},
    OsErrorCase{ENOTDIR, CFileException::badPath},
    OsErrorCase{EACCES, CFileException::accessDenied},
    OsErrorCase{EMFILE, CFileException::tooManyOpenFiles},
    OsErrorCase{ENOSPC, CFileException::diskFull},
    OsErrorCase{EIO, CFileException::hardIO},
    OsErrorCase{12345, CFileException::generic}));
#endif
