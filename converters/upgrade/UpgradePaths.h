// Paths and names of the upgrade utility: the command line switch, the
// folders the pickers give and the target names of converted files. Every
// path handed to the conversion manager fits its 259-byte buffers.
#pragma once

#include <string>

// The conversion manager's path buffers, the terminating NUL included.
constexpr size_t kManagerPathBuffer = 259;

// TRUE when the command line starts with "auto" in any letter case.
bool IsAutomaticCommandLine(const char* commandLine);

// The path with one backslash at its end; an empty path stays empty.
std::string WithTrailingBackslash(const std::string& path);
// folder and name with exactly one backslash between them.
std::string JoinPath(const std::string& folder, const std::string& name);
// The folder the folder picker chose: its path up to the file name, without
// the final backslash ("D:\OLD\FileName" gives "D:\OLD").
std::string FolderOfPickedPath(const std::string& path);
// Drive and folder of a path, with its trailing backslash ("C:\OLD\").
std::string DriveAndFolder(const std::string& path);
// The name and extension of a path.
std::string FileNamePart(const std::string& path);

// The manual conversion's target: destination + name + extension, where an
// extension ".PCD" in any letter case becomes ".Dir".
std::string ManualTarget(const std::string& destination, const std::string& entry);
// A batch conversion's target: folder + name, where a name ending in "pcd"
// in any letter case ends in "dir" instead.
std::string BatchTarget(const std::string& folder, const std::string& name);

// TRUE when the path fits the manager's buffers.
bool FitsManagerBuffer(const std::string& path);
bool EqualsNoCase(const std::string& a, const std::string& b);
bool ContainsNoCase(const std::string& text, const std::string& part);
