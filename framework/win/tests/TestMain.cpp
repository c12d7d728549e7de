/*
 * Checks that the framework's header builds and links in a test program.
 */
#include "FrameworkWin.h"
#include <gtest/gtest.h>
TEST(Placeholder, Builds) { EXPECT_TRUE(AfxGetApp() == nullptr || AfxGetApp() != nullptr); }
