#include "tamsin32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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

TEST(Tamsin32, RefusesMissingFilesAndUnknownModes)
{
    EXPECT_EQ(nullptr, flopen(TempPath("no_such_file.bin").c_str(), FL_READ));
    EXPECT_EQ(nullptr, flopen(TempPath("x.bin").c_str(), 7));
    EXPECT_EQ(INVALID_HANDLE_VALUE, OpenFile32(TempPath("no_such_file.bin").c_str(), TF_READ, 0));
}

}  // namespace
