/*
 * Carries an earlier installation over by listing its files through m_files and handing them one
 * at a time to the manager behind m_host. Run checks the destination, settles the version and then
 * works in a fixed order: parameter file, scripts, the table of file kinds, mail folders.
 * Conversions go through Convert, whose false answer means the manager asked to stop. Outside the
 * DOS branch one version variable is passed by pointer through the whole run, so a value the
 * manager leaves there reaches the next call.
 */
#include "AutomaticUpgrade.h"

#include "MarrowbyRes.h"
#include "UpgradePaths.h"

#include <cctype>

namespace {

// Equal to kMailFoldersVersion, so an installation whose version text lacks the marker still
// starts high enough for its mail folders.
constexpr unsigned long kDefaultVersion = 3;
// folders.dat of the mail folders exists from this version on.
constexpr unsigned long kMailFoldersVersion = 3;

// Each pattern is a batch of its own, run in this order for every script folder.
const char* const kScriptPatterns[] = {"*.was", "*.inc", "*.wud", "*.uws"};

}  // namespace

unsigned long AutomaticUpgrade::VersionFromText(const std::string& text)
{
    const std::string marker = UpgradeString(IDS_VERSION_MARKER);
    size_t at = text.find(marker);
    if (at == std::string::npos)
        return kDefaultVersion;
    unsigned long version = 0;
    // The cast matters: isdigit is undefined for a negative char, which a text with accented
    // letters can hold.
    for (size_t i = at + marker.size(); i < text.size() && std::isdigit((unsigned char)text[i]); ++i) {
        // Tested before the multiplication, so the result stays at or below 100000 * 10 + 9 =
        // 1000009 and cannot overflow.
        if (version > 100000)
            break;  // no version number is that long
        version = version * 10 + (unsigned long)(text[i] - '0');
    }
    return version;
}

bool AutomaticUpgrade::Convert(const std::string& source, const std::string& target, unsigned long* version,
                               int moreThanOne)
{
    // A path too long for the manager is reported and skipped; true lets the batch go on to the
    // next file.
    if (!FitsManagerBuffer(source) || !FitsManagerBuffer(target)) {
        m_host.AppendStatus(UpgradeString(IDS_PATH_TOO_LONG) + " " + source + "\r\n");
        return true;
    }
    // The manager's 0 is its request to stop.
    return m_host.ConvertFile(source, target, version, moreThanOne) != 0;
}

void AutomaticUpgrade::ConvertMatchingFiles(const std::string& sourceFolder, const std::string& pattern,
                                            const std::string& targetFolder, unsigned long* version)
{
    // A folder the profile file does not name has no files; the current
    // folder is not meant.
    if (sourceFolder.empty() || targetFolder.empty())
        return;
    // The pattern is appended directly, so a folder without its closing backslash would search its
    // parent: "C:\old" + "*.key" looks for "old*.key" in C:\.
    for (const FoundEntry& entry : m_files.Find(sourceFolder + pattern)) {
        if (entry.isFolder)
            continue;
        if (!Convert(JoinPath(sourceFolder, entry.name), BatchTarget(targetFolder, entry.name), version, 1))
            return;
    }
}

void AutomaticUpgrade::ConvertDosFiles(const std::string& sourceFolder, const std::string& pattern,
                                       const std::string& targetFolder)
{
    if (sourceFolder.empty() || targetFolder.empty())
        return;
    // A separate variable for this batch: the caller's version is neither read nor changed by a
    // DOS upgrade.
    unsigned long dosVersion = 0;
    for (const FoundEntry& entry : m_files.Find(JoinPath(sourceFolder, pattern))) {
        if (entry.isFolder)
            continue;
        if (!Convert(JoinPath(sourceFolder, entry.name), JoinPath(targetFolder, entry.name), &dosVersion, 1))
            return;
    }
}

// Works from the left, because a folder can only be made inside one that exists. For
// "C:\new\scripts\" the prefixes are "C:" (skipped), "C:\new", "C:\new\scripts" and the whole
// path, skipped for its closing backslash.
bool AutomaticUpgrade::CreateFolderPath(const std::string& path)
{
    bool created = false;
    for (size_t end = path.find('\\'); ; end = path.find('\\', end + 1)) {
        std::string prefix = path.substr(0, end);
        if (!prefix.empty() && prefix.back() != ':' && prefix.back() != '\\')
            created = m_files.CreateFolder(prefix);
        if (end == std::string::npos)
            break;
    }
    return created;
}

// Paths are stored without a closing backslash, each folder directly before its own subfolders.
// The test for a leading dot drops "." and "..", which would otherwise recurse without end, and
// also any folder whose name begins with a dot.
void AutomaticUpgrade::CollectFolders(const std::string& folder, std::vector<std::string>& found)
{
    for (const FoundEntry& entry : m_files.Find(folder + "*.*")) {
        // Links are not walked: one pointing back up would never end.
        if (!entry.isFolder || entry.isLink || entry.name.empty() || entry.name[0] == '.')
            continue;
        std::string path = folder + entry.name;
        // Leaving out the folder leaves out everything below it too, as those paths would be
        // longer still.
        if (!FitsManagerBuffer(path + "\\"))
            continue;
        found.push_back(path);
        CollectFolders(path + "\\", found);
    }
}

void AutomaticUpgrade::ConvertScriptBatches(const std::string& sourceFolder, const std::string& targetFolder,
                                            unsigned long* version)
{
    // The target must exist before the first file is converted into it; it is created even when no
    // script matches.
    CreateFolderPath(targetFolder);
    for (const char* pattern : kScriptPatterns)
        ConvertMatchingFiles(sourceFolder, pattern, targetFolder, version);
}

void AutomaticUpgrade::ConvertScripts(const std::string& oldFolder, const std::string& newFolder,
                                      unsigned long* version)
{
    if (oldFolder.empty() || newFolder.empty())
        return;
    std::vector<std::string> folders;
    // The whole tree is listed before anything is converted, so target folders created below the
    // old script folder are not picked up as sources.
    CollectFolders(oldFolder, folders);
    ConvertScriptBatches(oldFolder, newFolder, version);
    for (const std::string& folder : folders) {
        // oldFolder ends in a backslash, so the rest is relative: "C:\old\scripts\login" below
        // "C:\old\scripts\" gives "login".
        std::string relative = folder.substr(oldFolder.size());
        ConvertScriptBatches(WithTrailingBackslash(folder), WithTrailingBackslash(JoinPath(newFolder, relative)),
                             version);
    }
}

bool AutomaticUpgrade::DestinationExists(const std::string& destination)
{
    return !destination.empty() && destination != "\\" && !m_files.Find(destination + "*.*").empty();
}

bool AutomaticUpgrade::ConvertParameterFile(const std::string& parm, const std::string& destination,
                                            unsigned long* version)
{
    std::vector<FoundEntry> found;
    // With no folder set the search is skipped and `found` stays empty, which leads to the message
    // below.
    if (!parm.empty())
        found = m_files.Find(JoinPath(parm, "dv*.prm"));
    // Only the first match that is not a folder is converted; further ones are ignored. Its 0 for
    // moreThanOne marks a single file, where the batches pass 1.
    for (const FoundEntry& entry : found) {
        if (!entry.isFolder)
            return Convert(JoinPath(parm, entry.name), JoinPath(destination, entry.name), version, 0);
    }
    // Without it there is no earlier installation to upgrade: say so.
    m_host.AppendStatus(UpgradeString(IDS_NO_PARAMETER_FILE) + " " + JoinPath(parm, "dv*.prm") + "\r\n");
    return false;
}

void AutomaticUpgrade::ConvertBatches(const std::string& destination, unsigned long* version)
{
    const std::string parm = WithTrailingBackslash(m_ini.OldParm());
    const std::string oldCoverSheet = WithTrailingBackslash(m_ini.OldCoverSheet());
    const std::string newCoverSheet = m_ini.NewCoverSheet();
    struct Batch {
        std::string sourceFolder;
        const char* pattern;
        std::string targetFolder;
    };
    // Rows run from top to bottom. A stop from the manager ends only the row it came in, since
    // ConvertMatchingFiles returns nothing, and the next row still starts.
    const Batch batches[] = {
        {WithTrailingBackslash(m_ini.OldDialDirs()), "*.dir", destination},  // dialing directories
        {parm, "*.key", destination},                                         // Meta Key files
        {parm, "*.xlt", destination},                                         // translate tables
        {parm, "*.kbd", destination},                                         // keyboard files
        {parm, "*.dvb", destination},                                         // Vimble Bar files
        {parm, "*.pcd", destination},                                         // FTP connections, as .dir
        {parm, "*.clg", destination},                                         // connection logs
        {parm, "*.glc", destination},                                         // connection logs
        {oldCoverSheet, "*.cvr", newCoverSheet},                              // cover sheets
        {oldCoverSheet, "*.bmp", newCoverSheet},                              // their pictures
        {oldCoverSheet, "*.wmf", newCoverSheet},
        {WithTrailingBackslash(m_ini.InBox()), "*.fax", destination},         // faxes
    };
    for (const Batch& batch : batches)
        ConvertMatchingFiles(batch.sourceFolder, batch.pattern, batch.targetFolder, version);
}

void AutomaticUpgrade::ConvertMailFolders(unsigned long* version)
{
    const std::string mail = UpgradeString(IDS_INETMAIL);
    const std::string oldMail = WithTrailingBackslash(JoinPath(m_ini.OldParm(), mail));
    const std::string newMail = WithTrailingBackslash(JoinPath(m_ini.LocalPath(), mail));
    const std::string source = oldMail + "folders.dat";
    // The setting itself is tested because oldMail has a folder name joined to it and would not be
    // empty. A missing folders.dat is passed over without a message.
    if (!m_ini.OldParm().empty() && m_files.CanOpenForReading(source))
        Convert(source, newMail + "folders.dat", version, 0);
}

void AutomaticUpgrade::AppendClosingLine()
{
    m_host.AppendStatus("\r\n" + UpgradeString(IDS_ALL_PROCESSED) + "\r\n");
}

void AutomaticUpgrade::Run(const std::string& destinationField, unsigned long* version)
{
    const std::string destination = WithTrailingBackslash(destinationField);
    if (!DestinationExists(destination)) {
        // Without it every target would land in the root of the current drive.
        m_host.AppendStatus(UpgradeString(IDS_INVALID_DESTINATION) + ": " + destination + "\r\n");
        return;
    }
    const std::string oldVersion = m_ini.OldVersion();
    // The DOS product has only its dialing directories converted; this path ends before the
    // parameter file and writes no closing line.
    if (oldVersion.find("DOS") != std::string::npos) {
        ConvertDosFiles(WithTrailingBackslash(m_ini.OldDialDirs()), "*.dir", destination);
        return;
    }
    *version = VersionFromText(oldVersion);
    // Comes first of the conversions: without a parameter file, or after a stop on it, nothing
    // else is touched.
    if (!ConvertParameterFile(m_ini.OldParm(), destination, version))
        return;
    ConvertScripts(WithTrailingBackslash(m_ini.OldScripts()), m_ini.NewScripts(), version);
    ConvertBatches(destination, version);
    // Reads the version after the earlier batches, so a change the manager made to it counts here.
    if (*version >= kMailFoldersVersion)
        ConvertMailFolders(version);
    AppendClosingLine();
}
