// An earlier installation laid out as files in a scratch folder, with the
// profile file the setup program of the new version writes: its folders in
// "oldpaths", the new ones in "Paths", and a file of every kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using FileBytes = std::vector<uint8_t>;

class InstallationFixture {
public:
    // A fresh tree under the temporary folder; `version` is "oldpaths"
    // "Version".
    InstallationFixture(const std::string& name, const std::string& version);
    ~InstallationFixture();

    std::string Old(const std::string& relative) const { return m_root + "\\old\\" + relative; }
    std::string New(const std::string& relative) const { return m_root + "\\new\\" + relative; }
    std::string Root() const { return m_root; }
    std::string IniFile() const { return m_root + "\\dv4.ini"; }
    std::string LogFile() const { return m_root + "\\manager.log"; }

    void WriteIni(const std::string& section, const std::string& key, const std::string& value) const;
    void Write(const std::string& path, const FileBytes& bytes) const;
    void MakeFolder(const std::string& path) const;

    // The files of each kind, as first written.
    static FileBytes PlainFile(const std::string& text);
    static FileBytes ToolbarV3();       // one command button, command 236
    static FileBytes ToolbarV2();       // one command button, command 224
    static FileBytes DamagedToolbar();  // two buttons announced, one there
    static FileBytes OlderCoverSheet(); // version 200, a text and a picture

private:
    std::string m_root;
};

FileBytes ReadBytes(const std::string& path);
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// The file the toolbar converter `library` makes of `source`, converted by
// calling it directly.
FileBytes ConvertedByLibrary(const char* library, const std::string& source, const std::string& scratch);
