// Writing under names of one's own and moving into place: a commit gives
// the target every written file and removes the old page files past the
// new count; a discard removes only the temporary files.
#include "SafeSave.h"

#include "FaxFileFilter.h"
#include "PageImage.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each test works in a directory of its own, which the Folder destructor removes even when an
// assertion ends the test early. The tests play the caller's part: they ask CSafeSave for a
// temporary name, write the main file under it and the pages under names that
// CFaxFileFilter::PageFileName derives from it, then call Commit or Discard. The outcome is judged
// by what is on disk afterwards.
struct Folder {
    std::string dir = MakeTempDir("safesave");
    ~Folder() { RemoveTree(dir); }
    std::string operator/(const std::string& name) const { return dir + "/" + name; }
};

TEST(SafeSave, TheTemporaryNameSitsBesideTheTargetAndIsFree)
{
    Folder folder;
    CFaxFileFilter naming;
    CSafeSave save((folder / "doc.fax").c_str(), &naming);
    std::string temp = (LPCTSTR)save.ChooseTempName(3);
    EXPECT_EQ(folder.dir + "/", temp.substr(0, folder.dir.size() + 1));
    EXPECT_EQ(".fax", temp.substr(temp.size() - 4));
    EXPECT_FALSE(FileExists(temp));
    // A second save in the same folder gets another name.
    CSafeSave other((folder / "doc.fax").c_str(), &naming);
    // Choosing a name creates no file, so the name is not reserved. Only this write makes it taken
    // and forces the second save to pick another.
    WriteFileBytes(temp, "x");
    EXPECT_NE(temp, std::string((LPCTSTR)other.ChooseTempName(3)));
}

TEST(SafeSave, ACommitReplacesEveryFileAndDropsStalePageFiles)
{
    Folder folder;
    CFaxFileFilter naming;
    for (const char* name : {"doc.fax", "doc.001", "doc.002", "doc.003", "other.001"})
        WriteFileBytes(folder / name, std::string("old ") + name);
    CSafeSave save((folder / "doc.fax").c_str(), &naming);
    CString temp = save.ChooseTempName(2);
    WriteFileBytes((LPCTSTR)temp, "new main");
    WriteFileBytes((LPCTSTR)CFaxFileFilter::PageFileName(temp, 0), "new 1");
    WriteFileBytes((LPCTSTR)CFaxFileFilter::PageFileName(temp, 1), "new 2");
    // The new page count comes first, then the old one. Pages 0 and 1 go to doc.001 and doc.002,
    // and doc.003, the page between the counts 2 and 3, is deleted.
    save.Commit(2, 3);
    EXPECT_EQ("new main", ReadFileBytes(folder / "doc.fax"));
    EXPECT_EQ("new 1", ReadFileBytes(folder / "doc.001"));
    EXPECT_EQ("new 2", ReadFileBytes(folder / "doc.002"));
    EXPECT_FALSE(FileExists(folder / "doc.003"));
    EXPECT_EQ("old other.001", ReadFileBytes(folder / "other.001"));
    EXPECT_FALSE(FileExists((LPCTSTR)temp));
    save.Discard();   // after a commit: nothing
    EXPECT_EQ("new main", ReadFileBytes(folder / "doc.fax"));
}

TEST(SafeSave, ADiscardRemovesOnlyWhatThisRunWrote)
{
    Folder folder;
    CFaxFileFilter naming;
    for (const char* name : {"doc.fax", "doc.001"})
        WriteFileBytes(folder / name, std::string("old ") + name);
    CSafeSave save((folder / "doc.fax").c_str(), &naming);
    CString temp = save.ChooseTempName(1);
    WriteFileBytes((LPCTSTR)temp, "partial");
    WriteFileBytes((LPCTSTR)CFaxFileFilter::PageFileName(temp, 0), "partial 1");
    // Nothing has been moved yet, so the old document must survive byte for byte.
    save.Discard();
    EXPECT_EQ("old doc.fax", ReadFileBytes(folder / "doc.fax"));
    EXPECT_EQ("old doc.001", ReadFileBytes(folder / "doc.001"));
    EXPECT_FALSE(FileExists((LPCTSTR)temp));
    EXPECT_FALSE(FileExists((LPCTSTR)CFaxFileFilter::PageFileName(temp, 0)));
}

} // namespace
