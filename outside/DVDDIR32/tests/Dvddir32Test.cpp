#include "dvddir32.h"

#include <gtest/gtest.h>

namespace {

typedef void(WINAPI* StartupEntry)(void);

// The upgrade utility's first call, through the import library and by
// ordinal: callable without arguments, and returning.
TEST(Dvddir32, Ordinal73IsCallableFirst)
{
    dvDirStartup();
    HMODULE library = LoadLibraryA("DVDDIR32.DLL");
    ASSERT_TRUE(library != NULL);
    StartupEntry startup = (StartupEntry)(void*)GetProcAddress(library, MAKEINTRESOURCEA(73));
    ASSERT_TRUE(startup != NULL);
    startup();
    EXPECT_TRUE(GetProcAddress(library, "dvDirStartup") == NULL);
    FreeLibrary(library);
}

}  // namespace
