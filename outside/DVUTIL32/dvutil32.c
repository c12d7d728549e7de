/*
 * Passes help folder and about box requests on unchanged to DVUTLU32's functions.
 */
#define DVUTIL32_BUILD
#include "dvutil32.h"

#include "dvutlu32.h"

int WINAPI dvUtilHelpPath(LPSTR buffer, int size)
{
    return dvGetHelpPath(buffer, size);
}

int WINAPI dvUtilAboutDialog(HWND owner, HINSTANCE instance)
{
    return dvAboutDialog(owner, instance);
}
