// The main of every test program. Under Wine a whole program is one ctest
// test, so a program whose cases were skipped (and none failed) ends with
// its own exit code, which ctest shows as skipped rather than passed.
#include <gtest/gtest.h>

namespace {
const int kSkippedExitCode = 77;   // SKIP_RETURN_CODE in cmake/Project.cmake
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    int failed = RUN_ALL_TESTS();
    if (failed != 0)
        return failed;
    return testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? kSkippedExitCode : 0;
}
