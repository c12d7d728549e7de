// Convert in the main dialog: the files named in the file list field,
// wildcards allowed, one by one into the destination folder through the
// conversion manager.
#pragma once

#include "UpgradeServices.h"

#include <string>

class ManualConversion {
public:
    enum Outcome { kInvalidDestination, kNoFiles, kProcessed };
    struct Result {
        Outcome outcome;
        std::string destination;    // with its trailing backslash
        std::string expandedList;   // full paths, each followed by ";"
        int filesPassed;            // files handed to the manager
    };

    ManualConversion(UpgradeHost& host, UpgradeFileSystem& files) : m_host(host), m_files(files) {}

    // Runs the conversion with `version` as the conversion version, which
    // the manager may change.
    Result Run(const std::string& fileList, const std::string& destination, unsigned long* version);

    // The field's paths (separated by ";" or ",") with their wildcards
    // expanded: the full path of every entry found, each followed by ";".
    std::string ExpandFileList(const std::string& field);

private:
    bool DestinationExists(const std::string& destination);
    // FALSE when the manager asked to stop.
    bool ConvertEntry(const std::string& entry, const std::string& destination, unsigned long* version,
                      int moreThanOne, int& filesPassed);

    UpgradeHost& m_host;
    UpgradeFileSystem& m_files;
};
