#define PELLAM_BUILD
#include "pellam.h"

#include <stdio.h>

static const char* MessageFormat(UINT messageId)
{
    switch (messageId) {
    case PELLAM_CANT_CREATE: return "Can't create file - %s";
    case PELLAM_SHORT_WRITE: return "Error writing file - %s";
    default: return "The operation on %s failed.";
    }
}

/* Appends the message to the log the environment names; false when it names
   none. A log that is named but cannot be written still keeps the box away:
   whoever named it is not there to answer one. */
static BOOL AppendToLog(UINT messageId, LPCSTR path, const char* text)
{
    char logPath[MAX_PATH];
    DWORD n;
    FILE* log;

    SetLastError(ERROR_SUCCESS);
    n = GetEnvironmentVariableA(PELLAM_LOG_VARIABLE, logPath, sizeof logPath);
    if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
        return FALSE;
    if (n == 0 || n >= sizeof logPath)
        return TRUE;
    log = fopen(logPath, "a");
    if (log != NULL) {
        fprintf(log, "%u\t%s\t%s\n", messageId, path, text);
        fclose(log);
    }
    return TRUE;
}

int WINAPI ErrorMsg(HWND owner, UINT flags, UINT messageId, LPCSTR path)
{
    char text[MAX_PATH + 64];

    if (path == NULL)
        path = "";
    _snprintf(text, sizeof text - 1, MessageFormat(messageId), path);
    text[sizeof text - 1] = '\0';
    if (AppendToLog(messageId, path, text))
        return 0;
    MessageBoxA(owner, text, "Error", MB_OK | MB_ICONSTOP);
    return 0;
}
