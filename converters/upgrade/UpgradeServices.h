// What the upgrade utility's conversion runs ask of their surroundings: the
// file system, the profile file and the dialog with its conversion manager.
// The program gives the system's (Win32FileSystem, the dialog); tests give
// their own.
#pragma once

#include <string>
#include <vector>

struct FoundEntry {
    std::string name;   // without its folder
    bool isFolder;
    bool isLink;        // a reparse point: never walked into
};

class UpgradeFileSystem {
public:
    virtual ~UpgradeFileSystem() = default;
    // Every entry matching the pattern (a path whose last part may hold
    // wildcards), in the order the file system lists them.
    virtual std::vector<FoundEntry> Find(const std::string& pattern) = 0;
    virtual bool CanOpenForReading(const std::string& path) = 0;
    // Creates one folder; an existing one stays untouched. FALSE when it
    // could not be created.
    virtual bool CreateFolder(const std::string& path) = 0;
};

class UpgradeProfile {
public:
    virtual ~UpgradeProfile() = default;
    // The value of key in section, at most maxChars characters, or
    // defaultValue when there is none.
    virtual std::string Get(const std::string& section, const std::string& key, const std::string& defaultValue,
                            size_t maxChars) = 0;
};

// Message box flags, with the system's values.
constexpr unsigned kMessageOk = 0x00000000u;
constexpr unsigned kMessageExclamation = 0x00000030u;

class UpgradeHost {
public:
    virtual ~UpgradeHost() = default;
    // The conversion manager's ConvertFile for one file: non-zero to go on,
    // 0 to stop. Both paths fit the manager's buffers.
    virtual int ConvertFile(const std::string& source, const std::string& target, unsigned long* version,
                            int moreThanOne) = 0;
    // Appends text at the end of the status box.
    virtual void AppendStatus(const std::string& text) = 0;
    // A message box; returns its answer.
    virtual int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) = 0;
};
