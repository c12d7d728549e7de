// The automatic upgrade ("auto" on the command line): every kind of file of
// the earlier installation that the profile file leads to, in a fixed
// order, through the conversion manager.
#pragma once

#include "MarrowbyIni.h"
#include "UpgradeServices.h"

#include <string>
#include <vector>

class AutomaticUpgrade {
public:
    AutomaticUpgrade(UpgradeHost& host, UpgradeFileSystem& files, MarrowbyIni& ini)
        : m_host(host), m_files(files), m_ini(ini) {}

    // The whole run into `destination`; `version` is the conversion version
    // every call shares, set from the old installation's version.
    void Run(const std::string& destination, unsigned long* version);

    // Every file of sourceFolder (which ends in a backslash) matching the
    // pattern, into targetFolder; a stop from the manager ends the batch.
    void ConvertMatchingFiles(const std::string& sourceFolder, const std::string& pattern,
                              const std::string& targetFolder, unsigned long* version);
    // The dialing directories of the DOS product, with a version of 0.
    void ConvertDosFiles(const std::string& sourceFolder, const std::string& pattern,
                         const std::string& targetFolder);
    // The script folder and every folder below it, into the same places
    // below the new script folder.
    void ConvertScripts(const std::string& oldFolder, const std::string& newFolder, unsigned long* version);

    // "Ver. N" gives N (its digits as far as they go), anything else 3.
    static unsigned long VersionFromText(const std::string& text);
    // Creates every level of the path; the result of the last creation.
    bool CreateFolderPath(const std::string& path);
    // Every folder below `folder` (which ends in a backslash), parents first.
    void CollectFolders(const std::string& folder, std::vector<std::string>& found);

private:
    bool DestinationExists(const std::string& destination);
    // FALSE when the run is to end: no parameter file, or a stop.
    bool ConvertParameterFile(const std::string& parm, const std::string& destination, unsigned long* version);
    void ConvertBatches(const std::string& destination, unsigned long* version);
    void ConvertMailFolders(unsigned long* version);
    void ConvertScriptBatches(const std::string& sourceFolder, const std::string& targetFolder,
                              unsigned long* version);
    // FALSE when the manager asked to stop.
    bool Convert(const std::string& source, const std::string& target, unsigned long* version, int moreThanOne);
    void AppendClosingLine();

    UpgradeHost& m_host;
    UpgradeFileSystem& m_files;
    MarrowbyIni& m_ini;
};
