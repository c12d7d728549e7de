/*
 * Stands in for the disk, the profile file and the dialog, so that conversion runs can be tested
 * in memory. Files and folders sit in one flat map under their lower-case path, a second map keeps
 * the spelling given, and Find picks a folder's direct children from the first by prefix.
 * Searches, folder requests and manager calls are recorded for the tests to inspect.
 */
#include "FakeUpgradeServices.h"

#include "UpgradePaths.h"

#include <cctype>

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        c = (char)std::tolower((unsigned char)c);
    return text;
}

// The system's wildcard match on one name: '*' any run, '?' one character,
// letters in any case; "*.*" matches every name.
bool Matches(const char* pattern, const char* name)
{
    if (*pattern == '\0')
        return *name == '\0';
    if (*pattern == '*')
        return Matches(pattern + 1, name) || (*name != '\0' && Matches(pattern, name + 1));
    // Lets "*.*" match a name without a dot: once '*' has taken all of "README", the remaining
    // ".*" meets the end of the name.
    if (*name == '\0')
        return std::string(pattern) == ".*" || std::string(pattern) == ".";
    if (*pattern == '?' || std::tolower((unsigned char)*pattern) == std::tolower((unsigned char)*name))
        return Matches(pattern + 1, name + 1);
    return false;
}

std::string Parent(const std::string& path)
{
    std::string folder = DriveAndFolder(path);
    // "C:\OLD\" loses its backslash to agree with the stored keys, while "C:\" keeps it, which is
    // how AddFolder knows a drive root and stops climbing.
    if (folder.size() > 1 && folder.back() == '\\' && folder[folder.size() - 2] != ':')
        folder.pop_back();
    return folder;
}

}  // namespace

void FakeFileSystem::AddFolder(const std::string& path, bool isLink)
{
    std::string parent = Parent(path);
    if (!parent.empty() && parent != path && parent.back() != '\\')
        AddFolder(parent);
    // A known folder is left alone, but a link is stored again, so an existing folder can be
    // turned into a link.
    if (HasFolder(path) && !isLink)
        return;
    m_entries[Lower(path)] = {true, isLink, false};
    m_names[Lower(path)] = path;
}

void FakeFileSystem::AddFile(const std::string& path, bool readable)
{
    AddFolder(Parent(path));
    m_entries[Lower(path)] = {false, false, readable};
    m_names[Lower(path)] = path;
}

bool FakeFileSystem::HasFolder(const std::string& path) const
{
    auto found = m_entries.find(Lower(path));
    return found != m_entries.end() && found->second.isFolder;
}

std::vector<FoundEntry> FakeFileSystem::Find(const std::string& pattern)
{
    searches.push_back(pattern);
    std::vector<FoundEntry> found;
    std::string folder = DriveAndFolder(pattern);
    std::string namePattern = FileNamePart(pattern);
    std::string folderKey = Lower(folder);
    // A folder part of at most three characters, such as "c:\" or none, counts as existing without
    // being looked up.
    bool folderExists = folderKey.size() <= 3 || HasFolder(folder.substr(0, folder.size() - 1));
    if (!folderExists)
        return found;
    if (Matches(namePattern.c_str(), ".")) {
        found.push_back({".", true, false});
        found.push_back({"..", true, false});
    }
    for (const auto& [key, entry] : m_entries) {
        if (key.size() <= folderKey.size() || key.compare(0, folderKey.size(), folderKey) != 0)
            continue;
        std::string rest = key.substr(folderKey.size());
        // Another backslash means a deeper entry: under "c:\old\" the rest "parm" is kept and
        // "parm\dv4.prm" passed over.
        if (rest.find('\\') != std::string::npos)
            continue;
        std::string name = FileNamePart(m_names[key]);
        if (Matches(namePattern.c_str(), name.c_str()))
            found.push_back({name, entry.isFolder, entry.isLink});
    }
    return found;
}

bool FakeFileSystem::CanOpenForReading(const std::string& path)
{
    auto found = m_entries.find(Lower(path));
    return found != m_entries.end() && !found->second.isFolder && found->second.readable;
}

bool FakeFileSystem::CreateFolder(const std::string& path)
{
    // Recorded before the check, so requests for existing folders show up too.
    createdFolders.push_back(path);
    if (HasFolder(path))
        return false;
    AddFolder(path);
    return true;
}

std::string FakeProfile::Get(const std::string& section, const std::string& key, const std::string& defaultValue,
                             size_t maxChars)
{
    auto found = m_values.find(section + "|" + key);
    std::string value = found == m_values.end() ? defaultValue : found->second;
    return value.substr(0, maxChars);
}

int RecordingHost::ConvertFile(const std::string& source, const std::string& target, unsigned long* version,
                               int moreThanOne)
{
    // Noted before the version is replaced, so the record holds what the caller passed in.
    calls.push_back({source, target, *version, moreThanOne});
    if (versionToLeave >= 0)
        *version = (unsigned long)versionToLeave;
    // The name is lowered before the lookup, so stopAt must hold lower-case names.
    return stopAt.count(Lower(FileNamePart(source))) ? 0 : 1;
}
