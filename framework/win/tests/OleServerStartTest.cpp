// A start-up as the upgrade utility makes it: control containment, then,
// started as a server, the class factories registered, else their classes
// entered in the registry; none of it touches the registry's classes.
#include "TestApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
DWORD CountClassKeys()
{
    HKEY hKey = nullptr;
    DWORD dwCount = 0;
    if (::RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ, &hKey) == ERROR_SUCCESS)
    {
        ::RegQueryInfoKey(hKey, nullptr, nullptr, nullptr, &dwCount, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr);
        ::RegCloseKey(hKey);
    }
    return dwCount;
}

TEST(OleServerStart, EmbeddedAutomatedOrPlainTheStartGoesOn)
{
    struct Case { const char* param; BOOL bServer; };
    const Case cases[] = { { "Embedding", TRUE }, { "Automation", TRUE }, { "auto", FALSE } };
    DWORD dwClassesBefore = CountClassKeys();
    for (const Case& c : cases)
    {
        CCommandLineInfo info;
        info.ParseParam(c.param, TRUE, TRUE);
        AfxEnableControlContainer();
        EXPECT_EQ(c.bServer, info.m_bRunEmbedded || info.m_bRunAutomated) << c.param;
        if (info.m_bRunEmbedded || info.m_bRunAutomated)
            EXPECT_TRUE(COleObjectFactory::RegisterAll()) << c.param;
        else
            COleObjectFactory::UpdateRegistryAll();
    }
    EXPECT_EQ(dwClassesBefore, CountClassKeys());
}
}
