// Folders from the task-path library turned into paths, refusing what would
// overrun the 260-byte buffers the callers have always used.
#include "TaskPathText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A backslash is added only where the folder does not end in one. An empty folder still gets it,
// giving a path from the root of the current drive.
TEST(TaskPathTextTest, TheHelpPathGetsOneBackslash)
{
    CString path;
    ASSERT_TRUE(JoinTaskPath("C:\\DV4", "DV4.HLP", path));
    EXPECT_EQ(CString("C:\\DV4\\DV4.HLP"), path);
    ASSERT_TRUE(JoinTaskPath("C:\\DV4\\", "DV4.HLP", path));
    EXPECT_EQ(CString("C:\\DV4\\DV4.HLP"), path);
    ASSERT_TRUE(JoinTaskPath("", "DV4.HLP", path));
    EXPECT_EQ(CString("\\DV4.HLP"), path);
}

TEST(TaskPathTextTest, TheEditorPathIsAppendedAsItStands)
{
    CString path;
    // No separator is added here: the appended text must bring its own backslash.
    ASSERT_TRUE(AppendToTaskPath("C:\\DV4", "\\PEMBRAKE.EXE", path));
    EXPECT_EQ(CString("C:\\DV4\\PEMBRAKE.EXE"), path);
}

TEST(TaskPathTextTest, APathThatNoLongerFitsIsRefused)
{
    // 251 + "\" + "DV4.HLP" = 259 characters fit; one more does not.
    std::string folder(251, 'a');
    CString path = "unchanged";
    EXPECT_TRUE(JoinTaskPath(folder.c_str(), "DV4.HLP", path));
    EXPECT_EQ(259, path.GetLength());
    // Now 252 + 1 + 7 = 260 characters, which leaves no byte for the terminator.
    folder += 'a';
    // The join that succeeded has overwritten the marker, so it is set again for the two refusals
    // below.
    path = "unchanged";
    EXPECT_FALSE(JoinTaskPath(folder.c_str(), "DV4.HLP", path));
    EXPECT_EQ(CString("unchanged"), path);
    // The folder alone would fit, but the 13 appended characters bring it to 272.
    std::string full(259, 'b');
    EXPECT_FALSE(AppendToTaskPath(full.c_str(), "\\PEMBRAKE.EXE", path));
    EXPECT_EQ(CString("unchanged"), path);
}

TEST(TaskPathTextTest, ABufferWithoutTerminatorIsNotAPath)
{
    char buffer[260];
    // With no zero in the buffer, the search for the end must stop at the given size.
    memset(buffer, 'x', sizeof buffer);
    CString folder = "unchanged";
    EXPECT_FALSE(TaskPathFromBuffer(buffer, sizeof buffer, folder));
    EXPECT_EQ(CString("unchanged"), folder);
    // A terminator in the very last byte is the longest text accepted.
    buffer[259] = '\0';
    ASSERT_TRUE(TaskPathFromBuffer(buffer, sizeof buffer, folder));
    EXPECT_EQ(259, folder.GetLength());
    // Empty text succeeds with an empty folder, so a caller that needs a folder must check for
    // that itself.
    buffer[0] = '\0';
    ASSERT_TRUE(TaskPathFromBuffer(buffer, sizeof buffer, folder));
    EXPECT_TRUE(folder.IsEmpty());
}
}
