#define DVUTLU32_BUILD
#include "dvutlu32.h"

#include "CoverSheetFile.h"

#include <stdio.h>
#include <string.h>

namespace {

const char kPathsSection[] = "Paths";
const char kSettingsFile[] = "DV4.INI";   // a bare name: the Windows folder's
const char kAboutCaption[] = "About Dorvane Plus";
const char kAboutText[] = "Dorvane Plus for Windows\n\nFax, terminal and remote control.";

// A folder longer than any path is no folder: it is refused as a whole.
const size_t kLongestFolder = 1024;

bool IsEnvironmentSet(const char* name, char* value, DWORD size)
{
    SetLastError(ERROR_SUCCESS);
    DWORD n = GetEnvironmentVariableA(name, value, size);
    if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
        return false;
    if (n >= size)
        value[0] = '\0';
    return true;
}

// The settings file: the one the environment names, else DV4.INI.
void SettingsFile(char (&file)[MAX_PATH])
{
    if (!IsEnvironmentSet(DV_SETTINGS_VARIABLE, file, sizeof file) || file[0] == '\0')
        strcpy(file, kSettingsFile);
}

// The folder this library was loaded from, without a closing backslash
// unless it is a drive's root.
bool OwnFolder(char (&folder)[kLongestFolder])
{
    HMODULE self = NULL;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&OwnFolder), &self))
        return false;
    DWORD n = GetModuleFileNameA(self, folder, sizeof folder);
    if (n == 0 || n >= sizeof folder)
        return false;
    char* slash = strrchr(folder, '\\');
    if (slash == NULL)
        return false;
    if (slash == folder + 2 && folder[1] == ':')
        ++slash;
    *slash = '\0';
    return true;
}

// Key `key` of section "Paths", or this library's folder when it is
// missing or empty; false for a value too long to be a folder.
bool PackageFolder(const char* key, char (&folder)[kLongestFolder])
{
    char file[MAX_PATH];
    SettingsFile(file);
    DWORD n = GetPrivateProfileStringA(kPathsSection, key, "", folder, sizeof folder, file);
    if (n >= sizeof folder - 1)
        return false;
    return n != 0 || OwnFolder(folder);
}

int Deliver(bool found, const char* folder, LPSTR buffer, int size)
{
    if (buffer == NULL || size <= 0)
        return 0;
    size_t length = found ? strlen(folder) : 0;
    if (!found || length >= (size_t)size) {
        buffer[0] = '\0';
        return 0;
    }
    memcpy(buffer, folder, length + 1);
    return (int)length;
}

int FolderSetting(const char* key, LPSTR buffer, int size)
{
    char folder[kLongestFolder];
    bool found = PackageFolder(key, folder);
    return Deliver(found, folder, buffer, size);
}

// True when the about box is to stay away; the request is logged when a
// log is named.
bool AboutIsSilent(HWND owner)
{
    char log[MAX_PATH];
    if (!IsEnvironmentSet(DV_ABOUT_LOG_VARIABLE, log, sizeof log))
        return false;
    if (log[0] != '\0') {
        FILE* out = fopen(log, "a");
        if (out != NULL) {
            fprintf(out, "about %lx\n", (unsigned long)(ULONG_PTR)owner);
            fclose(out);
        }
    }
    return true;
}

}  // namespace

int WINAPI DVGetTaskPath(LPSTR buffer, int size)
{
    return FolderSetting("TaskPath", buffer, size);
}

int WINAPI DVGetLocalTaskPath(LPSTR buffer, int size)
{
    return FolderSetting("LocalTaskPath", buffer, size);
}

// The help file lies in the program folder.
int WINAPI dvGetHelpPath(LPSTR buffer, int size)
{
    return DVGetTaskPath(buffer, size);
}

int WINAPI dvGetCoverSheetNotes(LPCSTR path, LPSTR notes)
{
    if (notes == NULL)
        return 0;
    notes[0] = '\0';
    CvrHeader header;
    if (path == NULL || !ReadCoverSheetHeader(path, &header))
        return 0;
    const char* text = header.notes[0] == ';' ? header.notes + 1 : header.notes;
    size_t length = strcspn(text, "\r\n");
    if (length > DV_NOTES_BYTES - 1)
        length = DV_NOTES_BYTES - 1;
    memcpy(notes, text, length);
    notes[length] = '\0';
    return 1;
}

int WINAPI dvAboutDialog(HWND owner, HINSTANCE)
{
    if (AboutIsSilent(owner))
        return 1;
    return MessageBoxA(owner, kAboutText, kAboutCaption, MB_OK | MB_ICONINFORMATION) != 0;
}

UINT WINAPI dvGrayMenuItem(HMENU menu, UINT item, BOOL grey)
{
    return (UINT)EnableMenuItem(menu, item, MF_BYCOMMAND | (grey ? MF_GRAYED : MF_ENABLED));
}

UINT WINAPI dvCheckMenuItem(HMENU menu, UINT item, UINT check)
{
    return (UINT)CheckMenuItem(menu, item, MF_BYCOMMAND | (check & MF_CHECKED));
}
