/*
 * Provides the start-up entry as a call that returns at once.
 */
#define DVDDIR32_BUILD
#include "dvddir32.h"

void WINAPI dvDirStartup(void)
{
}
