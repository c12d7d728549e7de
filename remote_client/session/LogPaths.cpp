/*
 * Works out log folders and file names as text, without touching the folders themselves.
 * GetLocalTaskPath prefers the INI setting and falls back to GetProgramDirectory, which takes the
 * module's folder and then strips one trailing folder name from it. When the module's folder
 * cannot be found the buffer is left empty, and JoinLogPath turns an empty folder into an empty
 * path.
 */
#include "LogPaths.h"

#include "Framework.h"
#include "resources/SessionResource.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

const char* NextCharacter(const char* at)
{
#ifdef _WIN32
    return CharNextA(at);
#else
    return at + 1;
#endif
}

bool SameTextIgnoringCase(const char* a, const char* b)
{
#ifdef _WIN32
    return lstrcmpiA(a, b) == 0;
#else
    return strcasecmp(a, b) == 0;
#endif
}

} // namespace

const char* FindLastBackslash(const char* text)
{
    if (!text)
        return nullptr;
    const char* last = nullptr;
    for (const char* at = text; *at; at = NextCharacter(at))
        if (*at == '\\')
            last = at;
    return last;
}

void GetModuleDirectory(char* buffer, int size)
{
    if (size <= 0)
        return;
    buffer[0] = 0;
#ifdef _WIN32
    DWORD length = GetModuleFileNameA(nullptr, buffer, (DWORD)size);
    // A path that does not fit is cut short and its returned length equals size, so it is dropped
    // here rather than naming a wrong folder.
    if (length == 0 || length >= (DWORD)size) {
        buffer[0] = 0;
        return;
    }
    char* cut = const_cast<char*>(FindLastBackslash(buffer));
    if (cut)
        *cut = 0;
#endif
}

void StripProgramsFolder(char* directory)
{
    CString programs;
    programs.LoadString(IDS_PROGRAMS_FOLDER);
    char* last = const_cast<char*>(FindLastBackslash(directory));
    // The comparison starts at the backslash itself, so the resource text has to begin with one to
    // match.
    if (last && !programs.IsEmpty() && SameTextIgnoringCase(last, programs))
        *last = 0;
}

void GetProgramDirectory(char* buffer)
{
    GetModuleDirectory(buffer, 260);
    StripProgramsFolder(buffer);
}

void GetLocalTaskPath(char* buffer, int size)
{
    if (size <= 0)
        return;
    buffer[0] = 0;
#ifdef _WIN32
    CString file, section, key;
    file.LoadString(IDS_INI_FILE);
    section.LoadString(IDS_INI_PATHS);
    key.LoadString(IDS_INI_LOCAL_TASK_PATH);
    GetPrivateProfileStringA(section, key, "", buffer, (DWORD)size, file);
#endif
    if (!buffer[0]) {
        char program[260];
        GetProgramDirectory(program);
        std::snprintf(buffer, size, "%s", program);
    }
}

std::string JoinLogPath(const std::string& folder, const std::string& fileName)
{
    if (folder.empty())
        return std::string();
    const char* last = FindLastBackslash(folder.c_str());
    // True only when the backslash is the last character: "C:\Logs\" gets none added, "C:\Logs"
    // gets one.
    bool endsInBackslash = last && last[1] == 0;
    return folder + (endsInBackslash ? "" : "\\") + fileName;
}

std::string SessionLogName(int slot)
{
    CString format;
    if (!format.LoadString(IDS_SESSION_LOG_NAME))
        return std::string();
    char name[32];
    // The format is given one int, and the result is cut to 31 characters.
    std::snprintf(name, sizeof name, format, slot);
    return name;
}
