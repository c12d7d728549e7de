// An earlier installation in memory for the conversion runs: files and
// folders by path, a profile file as a map, and a host that records every
// call to the manager, the status text and the message boxes.
#pragma once

#include "UpgradeServices.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class FakeFileSystem : public UpgradeFileSystem {
public:
    // Adds a file and every folder above it.
    void AddFile(const std::string& path, bool readable = true);
    void AddFolder(const std::string& path, bool isLink = false);
    bool HasFolder(const std::string& path) const;

    std::vector<FoundEntry> Find(const std::string& pattern) override;
    bool CanOpenForReading(const std::string& path) override;
    bool CreateFolder(const std::string& path) override;

    std::vector<std::string> createdFolders;
    std::vector<std::string> searches;

private:
    struct Entry {
        bool isFolder;
        bool isLink;
        bool readable;
    };
    std::map<std::string, Entry> m_entries;   // by lower-case path
    std::map<std::string, std::string> m_names;   // lower-case path -> path as given
};

class FakeProfile : public UpgradeProfile {
public:
    void Set(const std::string& section, const std::string& key, const std::string& value)
    {
        m_values[section + "|" + key] = value;
    }
    std::string Get(const std::string& section, const std::string& key, const std::string& defaultValue,
                    size_t maxChars) override;

private:
    std::map<std::string, std::string> m_values;
};

struct ManagerCall {
    std::string source;
    std::string target;
    unsigned long version;
    int moreThanOne;
};

struct ShownMessage {
    std::string text;
    std::string caption;
    unsigned flags;
};

class RecordingHost : public UpgradeHost {
public:
    int ConvertFile(const std::string& source, const std::string& target, unsigned long* version,
                    int moreThanOne) override;
    void AppendStatus(const std::string& text) override { status += text; }
    int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) override
    {
        messages.push_back({text, caption, flags});
        return 1;
    }

    std::set<std::string> stopAt;       // file names the manager stops at
    long versionToLeave = -1;           // what the manager writes into *version, when >= 0
    std::vector<ManagerCall> calls;
    std::vector<ShownMessage> messages;
    std::string status;
};
