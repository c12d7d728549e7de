// The product's profile file "dv4.ini" as the upgrade utility reads it:
// where the earlier installation kept its files ("oldpaths") and where the
// new one keeps them ("Paths"). Every value holds at most 259 characters.
#pragma once

#include "UpgradeServices.h"

#include <string>

class MarrowbyIni {
public:
    // The file the program reads: "dv4.ini" in the Windows folder, or the
    // file the environment variable DV4_INI names (the package's libraries
    // read that one too).
    static std::string FileName();

    explicit MarrowbyIni(UpgradeProfile& profile) : m_profile(profile) {}

    // [Paths] LocalPath, the new installation's local folder: empty when
    // the setup program wrote none (the dialog's destination starts from it
    // and the automatic upgrade derives the new mail folder from it).
    std::string LocalPath();

    std::string OldVersion();
    std::string OldParm();
    std::string OldDialDirs();
    std::string OldScripts();
    std::string OldCoverSheet();
    std::string NewScripts();
    std::string NewCoverSheet();
    std::string InBox();

private:
    std::string Value(unsigned sectionId, unsigned keyId);
    UpgradeProfile& m_profile;
};

// The text of one of the program's strings.
std::string UpgradeString(unsigned id);
