/* A library named like one that Wine has built in, for the check that the
   test environment loads the program folder's copy. Only its marker entry
   matters; Wine's own twain_32 has no such entry. */
#include <windows.h>

int WINAPI WineEnvOwnCopyMarker(void)
{
    return 0x4C554D41;
}
