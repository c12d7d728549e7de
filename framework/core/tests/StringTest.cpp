#include "Framework.h"

#include <gtest/gtest.h>

TEST(String, BuildsFromTextAndCount)
{
    CString s("abc");
    EXPECT_EQ(3, s.GetLength());
    EXPECT_STREQ("abc", (LPCTSTR)s);
    EXPECT_EQ(CString("ab"), CString("abcdef", 2));
    EXPECT_EQ(CString("xxx"), CString('x', 3));
}
