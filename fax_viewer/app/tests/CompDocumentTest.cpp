// The compound-file document on real compound files under Wine: the
// temporary working store, open and save through "Contents", save as and
// save a copy, damaged files and a commit that fails.
#include "CompDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One message the document reported, kept for the tests to count.
struct Box {
    std::string text;
    UINT id;
};

// Records message boxes in place of showing them, so a test can check how often a failure was
// reported and no run stops at a modal box.
class CCompTestApp : public CWinApp
{
public:
    CCompTestApp() : CWinApp("Compound Document Tests") {}
    int DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT nIDPrompt) override
    {
        boxes.push_back({lpszPrompt, nIDPrompt});
        return IDOK;
    }
    std::vector<Box> boxes;
};

// MFC reaches the application through the one CWinApp object, whose constructor registers it, so
// it has to exist before AfxWinInit runs.
CCompTestApp theApp;

class AppEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        AfxWinInit(::GetModuleHandle(NULL), NULL, (LPTSTR) "", SW_SHOWNORMAL);
        ::OleInitialize(NULL);
    }
    void TearDown() override { ::OleUninitialize(); }
};
// The initializer registers the environment before main starts the tests; the test framework then
// owns the object and deletes it.
testing::Environment* const environment = testing::AddGlobalTestEnvironment(new AppEnvironment);

// Counted in the destructor, so a test can tell that a document deleted itself without touching
// the dead object.
int g_deleted = 0;

// A document of one string.
class CTestDoc : public CCompDocument
{
public:
    // Most tests keep the document on the stack, where the delete in OnCloseDocument would be
    // fatal. The test that wants it turns the flag on again.
    CTestDoc() { m_bAutoDelete = FALSE; }
    ~CTestDoc() override { ++g_deleted; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << data;
        else
            ar >> data;
    }
    void DeleteContents() override { data.Empty(); }
    // FALSE turns a save into the writing of a copy: the document stays on its store and stays
    // modified.
    void SetRemember(BOOL b) { m_bRemember = b; }
    // Replaces the pointer with no AddRef or Release, so the caller has to account for both the
    // old reference and the new one.
    void SetRoot(LPSTORAGE p) { m_lpRootStg = p; }
    CString data;
};

// The path of the file behind a storage, or an empty string without one. With STATFLAG_DEFAULT,
// Stat allocates the name, and the caller has to free it with CoTaskMemFree.
std::string StorageName(LPSTORAGE p)
{
    STATSTG stat = {};
    if (p == NULL || FAILED(p->Stat(&stat, STATFLAG_DEFAULT)))
        return std::string();
    char name[MAX_PATH] = {};
    ::WideCharToMultiByte(CP_ACP, 0, stat.pwcsName, -1, name, MAX_PATH, NULL, NULL);
    ::CoTaskMemFree(stat.pwcsName);
    return name;
}

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Deletes what an earlier run may have left, so a test starts without the file.
std::string TempPath(const char* name)
{
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + name;
    ::DeleteFileA(path.c_str());
    return path;
}

TEST(CompDocument, NewDocumentsWorkInATemporaryFileThatGoesWithThem)
{
    g_deleted = 0;
    CTestDoc* doc = new CTestDoc;
    doc->m_bAutoDelete = TRUE;
    ASSERT_TRUE(doc->OnNewDocument());
    ASSERT_NE(nullptr, doc->GetRootStorage());
    // The name is read now because neither the storage nor the document exists after the close.
    std::string temp = StorageName(doc->GetRootStorage());
    ASSERT_FALSE(temp.empty());
    EXPECT_TRUE(Exists(temp)) << temp;
    doc->OnCloseDocument();   // deletes the document after releasing the store
    EXPECT_EQ(1, g_deleted);
    EXPECT_FALSE(Exists(temp));
}

TEST(CompDocument, SavedDocumentsOpenAgain)
{
    std::string path = TempPath("compdoc-a.stg");
    theApp.boxes.clear();
    {
        // The block ends the first document's life, which lets go of the file before the second
        // one opens it.
        CTestDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.data = "page names and pictures";
        doc.SetModifiedFlag(TRUE);
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(path, StorageName(doc.GetRootStorage()));   // save as: the document lives there now
    }
    EXPECT_EQ(S_OK, ::StgIsStorageFile(std::wstring(path.begin(), path.end()).c_str()));
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(CString("page names and pictures"), doc.data);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(theApp.boxes.empty());
}

TEST(CompDocument, SavingACopyKeepsTheDocumentWhereItWas)
{
    std::string copy = TempPath("compdoc-copy.stg");
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Kept to compare afterwards: an unchanged pointer shows that the document did not move to the
    // copy.
    LPSTORAGE working = doc.GetRootStorage();
    doc.data = "copy me";
    doc.SetModifiedFlag(TRUE);
    doc.SetRemember(FALSE);
    ASSERT_TRUE(doc.OnSaveDocument(copy.c_str()));
    EXPECT_EQ(working, doc.GetRootStorage());
    EXPECT_TRUE(doc.IsModified());
    CTestDoc other;
    ASSERT_TRUE(other.OnOpenDocument(copy.c_str()));
    EXPECT_EQ(CString("copy me"), other.data);
}

// The same file named in another letter case is the same file: it is
// written in place, not created again over the open file.
TEST(CompDocument, SavingToTheSameFileInAnotherCaseWritesInPlace)
{
    std::string path = TempPath("compdoc-case.stg");
    theApp.boxes.clear();
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    // The framework's own save sets the path after OnSaveDocument. Called directly, it leaves that
    // to the test, and the next save needs the path to recognise its own file.
    doc.SetPathName(path.c_str(), FALSE);
    LPSTORAGE root = doc.GetRootStorage();
    std::string upper = path;
    for (char& c : upper)
        c = char(::toupper((unsigned char)c));
    doc.data = "second";
    EXPECT_TRUE(doc.OnSaveDocument(upper.c_str()));
    EXPECT_EQ(root, doc.GetRootStorage());
    EXPECT_TRUE(theApp.boxes.empty());
    // Closed first, since the document still holds the file open.
    doc.OnCloseDocument();
    CTestDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path.c_str()));
    EXPECT_EQ(CString("second"), again.data);
}

TEST(CompDocument, AFlatFileIsReportedOnceAndLeavesNoStore)
{
    std::string path = TempPath("compdoc-flat.txt");
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD written;
    ::WriteFile(h, "not a compound file", 19, &written, NULL);
    ::CloseHandle(h);
    theApp.boxes.clear();
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.data = "current";
    EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
    ASSERT_EQ(1u, theApp.boxes.size());
    // The old content is gone as well: the working store was given up before the new file was
    // found unusable.
    EXPECT_EQ(nullptr, doc.GetRootStorage());
    EXPECT_TRUE(doc.data.IsEmpty());
}

// A storage whose commit fails (a full disk, say) but does all else.
class FailingCommitStorage final : public IStorage
{
public:
    // Starts with the creator's one reference and takes over the caller's reference to inner
    // without an AddRef; the last Release gives that one back.
    explicit FailingCommitStorage(IStorage* inner) : m_inner(inner), m_refs(1) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IStorage) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is held in a local because m_refs is gone once the object has deleted itself.
        ULONG n = --m_refs;
        if (n == 0) {
            m_inner->Release();
            delete this;
        }
        return n;
    }
    HRESULT STDMETHODCALLTYPE CreateStream(const OLECHAR* a, DWORD b, DWORD c, DWORD d, IStream** e) override
    { return m_inner->CreateStream(a, b, c, d, e); }
    HRESULT STDMETHODCALLTYPE OpenStream(const OLECHAR* a, void* b, DWORD c, DWORD d, IStream** e) override
    { return m_inner->OpenStream(a, b, c, d, e); }
    HRESULT STDMETHODCALLTYPE CreateStorage(const OLECHAR* a, DWORD b, DWORD c, DWORD d, IStorage** e) override
    { return m_inner->CreateStorage(a, b, c, d, e); }
    HRESULT STDMETHODCALLTYPE OpenStorage(const OLECHAR* a, IStorage* b, DWORD c, SNB d, DWORD e,
                                          IStorage** f) override
    { return m_inner->OpenStorage(a, b, c, d, e, f); }
    HRESULT STDMETHODCALLTYPE CopyTo(DWORD a, const IID* b, SNB c, IStorage* d) override
    { return m_inner->CopyTo(a, b, c, d); }
    HRESULT STDMETHODCALLTYPE MoveElementTo(const OLECHAR* a, IStorage* b, const OLECHAR* c, DWORD d) override
    { return m_inner->MoveElementTo(a, b, c, d); }
    // Counts the call and fails without reaching the inner storage, so what was written stays
    // uncommitted.
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { ++commits; return STG_E_MEDIUMFULL; }
    HRESULT STDMETHODCALLTYPE Revert() override { return m_inner->Revert(); }
    HRESULT STDMETHODCALLTYPE EnumElements(DWORD a, void* b, DWORD c, IEnumSTATSTG** d) override
    { return m_inner->EnumElements(a, b, c, d); }
    HRESULT STDMETHODCALLTYPE DestroyElement(const OLECHAR* a) override { return m_inner->DestroyElement(a); }
    HRESULT STDMETHODCALLTYPE RenameElement(const OLECHAR* a, const OLECHAR* b) override
    { return m_inner->RenameElement(a, b); }
    HRESULT STDMETHODCALLTYPE SetElementTimes(const OLECHAR* a, const FILETIME* b, const FILETIME* c,
                                              const FILETIME* d) override
    { return m_inner->SetElementTimes(a, b, c, d); }
    HRESULT STDMETHODCALLTYPE SetClass(REFCLSID a) override { return m_inner->SetClass(a); }
    HRESULT STDMETHODCALLTYPE SetStateBits(DWORD a, DWORD b) override { return m_inner->SetStateBits(a, b); }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* a, DWORD b) override { return m_inner->Stat(a, b); }

    int commits = 0;

private:
    IStorage* m_inner;
    ULONG m_refs;
};

TEST(CompDocument, AFailedCommitIsNotASave)
{
    std::string path = TempPath("compdoc-full.stg");
    theApp.boxes.clear();
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // A good save first gives the document a real file, so that the second save goes through
    // Commit on the root put in below.
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    doc.SetPathName(path.c_str(), FALSE);
    // The wrapper takes over the document's reference to the real root and the document takes the
    // wrapper's, so releasing the document's root frees both.
    FailingCommitStorage* failing = new FailingCommitStorage(doc.GetRootStorage());
    doc.SetRoot(failing);
    doc.data = "lost?";
    doc.SetModifiedFlag(TRUE);
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    // The counter can be read because the document still holds the wrapper alive.
    EXPECT_EQ(1, failing->commits);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(1u, theApp.boxes.size());
    EXPECT_EQ(doc.GetRootStorage(), static_cast<IStorage*>(failing));
}

TEST(CompDocument, RevertedChangesAreNotInTheFile)
{
    std::string path = TempPath("compdoc-revert.stg");
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.data = "kept";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    // Written to the transacted root but never committed.
    IStream* stream = NULL;
    // Cutting the saved stream to nothing would lose "kept" if the change ever got into the file.
    ASSERT_EQ(S_OK, doc.GetRootStorage()->OpenStream(L"Contents", NULL, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                                     &stream));
    ULARGE_INTEGER zero = {};
    stream->SetSize(zero);
    // Released ahead of Revert, which invalidates streams opened from the storage.
    stream->Release();
    doc.GetRootStorage()->Revert();
    doc.OnCloseDocument();
    CTestDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path.c_str()));
    EXPECT_EQ(CString("kept"), again.data);
}

}  // namespace
