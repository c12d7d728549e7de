/*
 * Converts the files a user typed or picked. Run checks the destination, expands the field into
 * full names each closed by ";", then passes them in turn to ConvertEntry until the manager asks
 * to stop. The Result returns the normalized destination, the expanded list and the count of files
 * passed, from which the caller refreshes its fields.
 */
#include "ManualConversion.h"

#include "MarrowbyIni.h"
#include "MarrowbyRes.h"
#include "UpgradePaths.h"

namespace {

bool IsFolderItself(const std::string& name)
{
    return name == "." || name == "..";
}

}  // namespace

std::string ManualConversion::ExpandFileList(const std::string& field)
{
    std::string result;
    // The added ";" guarantees a separator for every item. Without one, find_first_of gives npos,
    // npos + 1 wraps to 0 and `rest` would never shrink.
    std::string rest = field + ";";
    if (rest.size() <= 2)
        return result;
    while (rest.size() > 1) {
        size_t separator = rest.find_first_of(";,");
        std::string item = rest.substr(0, separator);
        rest = rest.substr(separator + 1);
        if (item.empty())
            continue;
        // Find returns bare names, so the folder is put back: "C:\old\*.key" may become
        // "C:\old\a.key;C:\old\b.key;".
        std::string folder = DriveAndFolder(item);
        for (const FoundEntry& entry : m_files.Find(item)) {
            // A folder's own "." and ".." are no files of the list.
            if (!IsFolderItself(entry.name))
                result += folder + entry.name + ";";
        }
    }
    return result;
}

bool ManualConversion::DestinationExists(const std::string& destination)
{
    // An empty field would name the root of the current drive.
    return destination != "\\" && !destination.empty() && !m_files.Find(destination + "*.*").empty();
}

// False only when the manager asks to stop; entries too long or unreadable are reported and
// answered with true.
bool ManualConversion::ConvertEntry(const std::string& entry, const std::string& destination, unsigned long* version,
                                    int moreThanOne, int& filesPassed)
{
    std::string target = ManualTarget(destination, entry);
    if (!FitsManagerBuffer(entry) || !FitsManagerBuffer(target)) {
        m_host.AppendStatus(UpgradeString(IDS_PATH_TOO_LONG) + " " + entry + "\r\n");
        return true;
    }
    if (!m_files.CanOpenForReading(entry)) {
        m_host.ShowMessage(entry, UpgradeString(IDS_FILE_NOT_FOUND), kMessageOk | kMessageExclamation);
        return true;
    }
    // Counts files handed over, whatever the manager makes of them.
    ++filesPassed;
    return m_host.ConvertFile(entry, target, version, moreThanOne) != 0;
}

ManualConversion::Result ManualConversion::Run(const std::string& fileList, const std::string& destination,
                                               unsigned long* version)
{
    // An empty field becomes "\", which DestinationExists refuses.
    Result result{kProcessed, WithTrailingBackslash(destination.empty() ? "\\" : destination), "", 0};
    if (!DestinationExists(result.destination)) {
        m_host.ShowMessage(result.destination, UpgradeString(IDS_INVALID_DESTINATION), kMessageOk);
        result.outcome = kInvalidDestination;
        return result;
    }
    result.expandedList = ExpandFileList(fileList);
    if (result.expandedList.empty()) {
        m_host.ShowMessage(UpgradeString(IDS_NO_FILES), "", kMessageOk);
        result.outcome = kNoFiles;
        return result;
    }
    size_t firstEnd = result.expandedList.find(';');
    // Anything after the first ";" means several files: "a.key;" gives 6 < 6, so 0, and
    // "a.key;b.key;" gives 6 < 12, so 1.
    int moreThanOne = firstEnd + 1 < result.expandedList.size() ? 1 : 0;

    size_t start = 0;
    bool goOn = true;
    while (goOn && start < result.expandedList.size()) {
        size_t end = result.expandedList.find(';', start);
        std::string entry = result.expandedList.substr(start, end - start);
        start = end + 1;
        goOn = ConvertEntry(entry, result.destination, version, moreThanOne, result.filesPassed);
    }
    // Written after a stop as well as after the last entry.
    m_host.AppendStatus("\r\n" + UpgradeString(IDS_ALL_PROCESSED) + "\r\n");
    return result;
}
