// The system's file system and profile file under the conversion runs.
#pragma once

#include "UpgradeServices.h"

class Win32FileSystem : public UpgradeFileSystem {
public:
    std::vector<FoundEntry> Find(const std::string& pattern) override;
    bool CanOpenForReading(const std::string& path) override;
    bool CreateFolder(const std::string& path) override;
};

class Win32Profile : public UpgradeProfile {
public:
    explicit Win32Profile(const std::string& fileName) : m_fileName(fileName) {}
    std::string Get(const std::string& section, const std::string& key, const std::string& defaultValue,
                    size_t maxChars) override;

private:
    // The profile call looks for a name without a path in the Windows folder, so a bare "dv4.ini"
    // means the file there, while a full path is used as it stands.
    std::string m_fileName;
};
