// The class factories of the OLE classes a program serves, as a program
// started as an embedded or automation server registers them. The
// package's programs serve no OLE class of their own: there is no factory
// to register and no class to enter in the registry, so a program goes on
// as written whichever way it was started.
#pragma once

#include "WinTypes.h"

class COleObjectFactory
{
public:
    // TRUE when every factory of the program is registered with OLE.
    static BOOL RegisterAll() { return TRUE; }
    // Enters the class of every factory in the registry.
    static void UpdateRegistryAll() {}
};
