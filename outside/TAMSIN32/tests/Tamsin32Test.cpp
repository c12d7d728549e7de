/*
 * Runs the library against real files in the temporary directory, through both the handle and the
 * stream functions. The tests write a file, close it, then check its content or size through a
 * fresh open or a query by path. The room test changes an environment variable of the whole
 * process, so it removes the variable again before its last write.
 */
#include "tamsin32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// GetTempPathA ends its result with a backslash, so the name can be appended directly.
std::string TempPath(const char* name)
{
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    return std::string(dir) + name;
}

TEST(Tamsin32, HandleFilesRoundTripAndDelete)
{
    std::string path = TempPath("tamsin_handle.bin");
    HANDLE out = OpenFile32(path.c_str(), TF_CREATE, 0x08000000);
    ASSERT_NE(INVALID_HANDLE_VALUE, out);
    EXPECT_EQ(5u, WriteFile32(out, "hello", 5));
    EXPECT_TRUE(CloseFile32(out));

    HANDLE in = OpenFile32(path.c_str(), TF_READ, 0x08000000);
    ASSERT_NE(INVALID_HANDLE_VALUE, in);
    EXPECT_EQ(5u, GetFileSize(in, NULL));
    char buffer[16] = {};
    EXPECT_EQ(5u, ReadFile32(in, buffer, sizeof buffer));   // a short read tells the size
    EXPECT_STREQ("hello", buffer);
    CloseFile32(in);

    // Success is the null handle here, so there is nothing to close; the open that follows proves
    // the file is gone.
    EXPECT_EQ((HANDLE)0, OpenFile32(path.c_str(), TF_DELETE, 0));
    EXPECT_EQ(INVALID_HANDLE_VALUE, OpenFile32(path.c_str(), TF_READ, 0));
}

TEST(Tamsin32, StreamEndOfFileIsSetByAShortRead)
{
    std::string path = TempPath("tamsin_stream.bin");
    FLFILE* out = flopen(path.c_str(), FL_WRITE);
    ASSERT_NE(nullptr, out);
    EXPECT_EQ(3u, flwrite("abc", 1, 3, out));
    flclose(out);

    FLFILE* in = flopen(path.c_str(), FL_READ);
    ASSERT_NE(nullptr, in);
    char buffer[8];
    EXPECT_EQ(3u, flread(buffer, 1, 3, in));
    EXPECT_FALSE(fleof(in));                 // exactly at the end, not yet past it
    EXPECT_EQ(0u, flread(buffer, 1, 1, in));
    EXPECT_TRUE(fleof(in));
    flclose(in);
    DeleteFileA(path.c_str());
}

// Asks by path, after the writer has closed the file. A failed query gives 0xFFFFFFFF, which
// matches no size expected here.
DWORD FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ? data.nFileSizeLow : 0xFFFFFFFF;
}

TEST(Tamsin32, WritesStopWhereTheRoomTheEnvironmentGivesEnds)
{
    const std::string path = TempPath("tamsin_room.bin");
    ASSERT_TRUE(SetEnvironmentVariableA(TAMSIN32_ROOM_VARIABLE, "10"));

    HANDLE out = OpenFile32(path.c_str(), TF_CREATE, 0x08000000);
    ASSERT_NE(INVALID_HANDLE_VALUE, out);
    EXPECT_EQ(8u, WriteFile32(out, "12345678", 8));
    EXPECT_EQ(2u, WriteFile32(out, "abcdefgh", 8));   // the disk fills up here
    EXPECT_EQ(0u, WriteFile32(out, "x", 1));
    CloseFile32(out);
    EXPECT_EQ(10u, FileSize(path));

    FLFILE* stream = flopen(path.c_str(), FL_WRITE);
    ASSERT_NE(nullptr, stream);
    EXPECT_EQ(2u, flwrite("abcdefghijkl", 4, 3, stream));   // whole items only: 8 bytes
    // The stream stands at 8 of 10 bytes, so two of the four single-byte items fit.
    EXPECT_EQ(2u, flwrite("1234", 1, 4, stream));
    EXPECT_EQ(0u, flwrite("z", 1, 1, stream));
    EXPECT_EQ(0, flclose(stream));
    EXPECT_EQ(10u, FileSize(path));

    // A null value removes the variable; the 16 bytes that follow would not fit under the old
    // limit of 10.
    ASSERT_TRUE(SetEnvironmentVariableA(TAMSIN32_ROOM_VARIABLE, nullptr));
    out = OpenFile32(path.c_str(), TF_CREATE, 0x08000000);
    EXPECT_EQ(16u, WriteFile32(out, "0123456789abcdef", 16));
    CloseFile32(out);
    EXPECT_EQ(16u, FileSize(path));
    DeleteFileA(path.c_str());
}

TEST(Tamsin32, RefusesMissingFilesAndUnknownModes)
{
    EXPECT_EQ(nullptr, flopen(TempPath("no_such_file.bin").c_str(), FL_READ));
    // Mode 7 is neither FL_READ nor FL_WRITE and is refused before fopen, so no file appears.
    EXPECT_EQ(nullptr, flopen(TempPath("x.bin").c_str(), 7));
    EXPECT_EQ(INVALID_HANDLE_VALUE, OpenFile32(TempPath("no_such_file.bin").c_str(), TF_READ, 0));
}

}  // namespace
