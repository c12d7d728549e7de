/*
 * Reads the upgrade utility's settings by string-table id: each accessor passes a section id and a
 * key id to Value, which loads both names through UpgradeString and asks the injected profile for
 * the entry. Nothing is cached, so every call asks the profile again, and an absent entry comes
 * back as an empty string.
 */
#include "MarrowbyIni.h"

#include "MarrowbyRes.h"
#include "UpgradePaths.h"

#include "String.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Values longer than this are cut by the profile reader, as the buffers of
// the earlier utility did.
constexpr size_t kValueChars = kManagerPathBuffer;

}  // namespace

std::string UpgradeString(unsigned id)
{
    CString text;
    text.LoadString(id);
    return (const char*)text;
}

std::string MarrowbyIni::FileName()
{
#ifdef _WIN32
    char file[MAX_PATH] = "";
    // The call returns 0 for an unset variable and the size needed, larger than the buffer, for a
    // value that does not fit, so both cases fall back to "dv4.ini".
    DWORD length = ::GetEnvironmentVariableA("DV4_INI", file, sizeof file);
    return length > 0 && length < sizeof file ? file : "dv4.ini";
#else
    const char* file = std::getenv("DV4_INI");
    return file != nullptr && *file != '\0' ? file : "dv4.ini";
#endif
}

std::string MarrowbyIni::Value(unsigned sectionId, unsigned keyId)
{
    return m_profile.Get(UpgradeString(sectionId), UpgradeString(keyId), "", kValueChars);
}

std::string MarrowbyIni::LocalPath()
{
    return Value(IDS_PATHS_SECTION, IDS_LOCAL_PATH_KEY);
}

std::string MarrowbyIni::OldVersion() { return Value(IDS_OLDPATHS_SECTION, IDS_VERSION_KEY); }
std::string MarrowbyIni::OldParm() { return Value(IDS_OLDPATHS_SECTION, IDS_PARM_KEY); }
std::string MarrowbyIni::OldDialDirs() { return Value(IDS_OLDPATHS_SECTION, IDS_DIAL_DIRS_KEY); }
std::string MarrowbyIni::OldScripts() { return Value(IDS_OLDPATHS_SECTION, IDS_SCRIPTS_KEY); }
std::string MarrowbyIni::OldCoverSheet() { return Value(IDS_OLDPATHS_SECTION, IDS_COVERSHEET_KEY); }
std::string MarrowbyIni::NewScripts() { return Value(IDS_PATHS_SECTION, IDS_SCRIPTS_KEY); }
std::string MarrowbyIni::NewCoverSheet() { return Value(IDS_PATHS_SECTION, IDS_COVERSHEET_KEY); }
std::string MarrowbyIni::InBox() { return Value(IDS_PATHS_SECTION, IDS_INBOX_KEY); }
