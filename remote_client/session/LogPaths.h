// Where the logs live: the local task folder (DV4.INI [Paths] LocalTaskPath,
// else the program's folder, or its parent when that folder is "Programs").
#pragma once

#include <string>

// Last backslash of a text, stepping by characters so that the second byte
// of a double-byte character is never taken for one. Null for null.
const char* FindLastBackslash(const char* text);
void GetModuleDirectory(char* buffer, int size);
void GetProgramDirectory(char* buffer);  // 260 characters
void GetLocalTaskPath(char* buffer, int size);
// "Programs" as the last folder of a path is removed (any case).
void StripProgramsFolder(char* directory);
// Folder, a backslash unless it ends in one, then the file name.
std::string JoinLogPath(const std::string& folder, const std::string& fileName);
std::string SessionLogName(int slot);
