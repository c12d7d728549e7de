/*
 * Builds a small earlier installation on the real disk for tests that run the program itself. The
 * constructor clears and creates the folder tree, writes the profile file and then the sample
 * files, and the destructor removes the tree, so a fixture must outlive the program that uses it.
 * The free functions read results back and run a converter library directly, which gives the tests
 * a reference to compare with.
 */
#include "InstallationFixture.h"

#include "CvrFixture.h"
#include "ToolbarFixtures.h"

#include <windows.h>

#include <fstream>
#include <iterator>

namespace {

typedef int(WINAPI* ConvertProc)(int reserved, const char* source, const char* target);

void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA data;
    HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = data.cFileName;
            // Following "." would recurse without end, and ".." would lead the deletion out of the
            // tree.
            if (name == "." || name == "..")
                continue;
            std::string path = folder + "\\" + name;
            // Contents go first, because RemoveDirectoryA removes only an empty folder.
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                ::DeleteFileA(path.c_str());
        } while (::FindNextFileA(search, &data));
        ::FindClose(search);
    }
    ::RemoveDirectoryA(folder.c_str());
}

fixtures::Button CommandButton(uint16_t command)
{
    fixtures::Button button;
    button.command = command;
    button.secondCommand = command;
    button.right = 24;
    button.bottom = 22;
    button.blockA = fixtures::Text("Dial");
    button.blockB = fixtures::Text("");
    return button;
}

FileBytes Toolbar(uint16_t command)
{
    fixtures::Header header;
    header.buttonCount = 1;
    header.secondCount = 1;
    return fixtures::File(header, {CommandButton(command)});
}

}  // namespace

InstallationFixture::InstallationFixture(const std::string& name, const std::string& version)
{
    char temp[MAX_PATH];
    ::GetTempPathA(sizeof temp, temp);
    // The process id keeps test processes running side by side apart; the RemoveTree that follows
    // clears what an interrupted run may have left under the same name.
    m_root = std::string(temp) + "marrowby_" + name + "_" + std::to_string(::GetCurrentProcessId());
    RemoveTree(m_root);
    MakeFolder(m_root);
    // Parents stand before their children, since each call creates one level. "new\Scripts" is
    // left out on purpose of the tests: the program has to make it before scripts can go there.
    for (const char* folder : {"old", "old\\Parm", "old\\Parm\\inetmail", "old\\DialDirs", "old\\Scripts",
                               "old\\Scripts\\SUB", "old\\Scripts\\SUB\\DEEP", "old\\Scripts\\.hidden",
                               "old\\CoverSheet", "old\\InBox", "new", "new\\CoverSheet", "new\\manual"})
        MakeFolder(m_root + "\\" + folder);

    WriteIni("oldpaths", "Version", version);
    WriteIni("oldpaths", "Parm", Old("Parm"));
    WriteIni("oldpaths", "Dial Dirs", Old("DialDirs"));
    WriteIni("oldpaths", "Scripts", Old("Scripts"));
    WriteIni("oldpaths", "CoverSheet", Old("CoverSheet"));
    WriteIni("Paths", "Scripts", New("Scripts"));
    WriteIni("Paths", "CoverSheet", New("CoverSheet"));
    WriteIni("Paths", "InBox", Old("InBox"));
    // Written without the trailing backslash that New("") would give; the manual test expects this
    // spelling in the destination field.
    WriteIni("Paths", "LocalPath", m_root + "\\new");

    for (const char* file : {"Parm\\DV4.PRM", "Parm\\MAIN.KEY", "Parm\\VT.XLT", "Parm\\US.KBD", "Parm\\SITES.PCD",
                             "Parm\\CALLS.CLG", "Parm\\CALLS.GLC", "Parm\\inetmail\\folders.dat",
                             "DialDirs\\PHONE.DIR", "Scripts\\LOGIN.WAS", "Scripts\\COMMON.INC",
                             "Scripts\\SUB\\X.WAS", "Scripts\\SUB\\DEEP\\Y.UWS", "Scripts\\.hidden\\Z.WAS",
                             "CoverSheet\\LOGO.BMP", "CoverSheet\\ART.WMF", "InBox\\PAGE1.FAX"})
        Write(Old(file), PlainFile(file));
    // The toolbar must agree with the version in the profile: "Ver. 2" gets command 224, any other
    // text gets 236.
    Write(Old("Parm\\BAR.DVB"), version.find("Ver. 2") != std::string::npos ? ToolbarV2() : ToolbarV3());
    Write(Old("Parm\\BROKEN.DVB"), DamagedToolbar());
    Write(Old("CoverSheet\\MEMO.CVR"), OlderCoverSheet());
}

InstallationFixture::~InstallationFixture()
{
    RemoveTree(m_root);
}

void InstallationFixture::WriteIni(const std::string& section, const std::string& key, const std::string& value) const
{
    ::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), IniFile().c_str());
}

void InstallationFixture::Write(const std::string& path, const FileBytes& bytes) const
{
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next step reads it.
    std::ofstream(path, std::ios::binary).write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

void InstallationFixture::MakeFolder(const std::string& path) const
{
    ::CreateDirectoryA(path.c_str(), NULL);
}

FileBytes InstallationFixture::PlainFile(const std::string& text)
{
    return FileBytes(text.begin(), text.end());
}

FileBytes InstallationFixture::ToolbarV3()
{
    return Toolbar(236);    // version 4 numbers it 229
}

FileBytes InstallationFixture::ToolbarV2()
{
    return Toolbar(224);    // 236 in version 3, 229 in version 4
}

FileBytes InstallationFixture::DamagedToolbar()
{
    fixtures::Header header;
    header.buttonCount = 2;
    header.secondCount = 2;
    // The header promises two buttons but one follows, so a reader that trusts the counts runs
    // into the end of the file.
    return fixtures::File(header, {CommandButton(236)});
}

FileBytes InstallationFixture::OlderCoverSheet()
{
    CvrBytes sheet;
    sheet.Header(";Quarterly cover", Signature("200", 'V'))
        .Counts(2292, 1, 0, 0, 1, 0, 252)
        .Append(SampleOlderText("Old text"))
        .Append(SampleBitmap("LOGO.BMP"));
    return FileBytes(sheet.bytes.begin(), sheet.bytes.end());
}

FileBytes ReadBytes(const std::string& path)
{
    // A file that cannot be opened gives empty bytes, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return FileBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path)
{
    DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path)
{
    DWORD attributes = ::GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the folder bit included, so a missing path would
    // pass as a folder without the first test.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

FileBytes ConvertedByLibrary(const char* library, const std::string& source, const std::string& scratch)
{
    HMODULE module = ::LoadLibraryA(library);
    if (module == NULL)
        return {};
    // The scratch file is deleted before the call as well as after it, so bytes left from an
    // earlier conversion cannot be taken for this result.
    ConvertProc convert = (ConvertProc)(void*)::GetProcAddress(module, "Convert");
    ::DeleteFileA(scratch.c_str());
    // A library without the "Convert" export counts as a failed conversion; the result is read
    // back only when the call returns exactly 1.
    int ok = convert != NULL ? convert(0, source.c_str(), scratch.c_str()) : 0;
    ::FreeLibrary(module);
    FileBytes bytes = ok == 1 ? ReadBytes(scratch) : FileBytes();
    ::DeleteFileA(scratch.c_str());
    return bytes;
}
