// Brindle: converts a version-3 toolbar file to version 4.
#include <windows.h>

#include <cstring>

#include "BarReader.h"
#include "BarWriter.h"
#include "CommandMapV3ToV4.h"
#include "HandleFile.h"
#include "Ndv32BarHost.h"
#include "ReplacementFile.h"
#include "pellam.h"

namespace {

HINSTANCE g_instance = nullptr;

// The library's bar set, zero when the library is loaded; a conversion uses
// bar 0 and empties it again when done.
BarSet g_barSet;
constexpr int kCurrentBar = 0;

bool PathFits(const char* path)
{
    return path != nullptr && *path != '\0' && std::strlen(path) < MAX_PATH;
}

bool LoadSource(const char* source, Ndv32BarHost& host)
{
    HANDLE file = OpenFile32(source, TF_READ, kSequentialFile);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    HandleFileSource in(file);
    BarReadError error = ReadToolbarV3(in, host, g_barSet, kCurrentBar);
    CloseFile32(file);
    return error == BarReadError::kNone;
}

void Report(UINT messageId, const char* target)
{
    ErrorMsg(GetFocus(), 0, messageId, target);
}

bool WriteTarget(const char* target, const Ndv32BarHost& host)
{
    ReplacementFile output(target);
    HANDLE file = output.Create() ? OpenFile32(output.Path(), TF_CREATE, kSequentialFile) : INVALID_HANDLE_VALUE;
    if (file == INVALID_HANDLE_VALUE) {
        Report(PELLAM_CANT_CREATE, target);
        return false;
    }
    HandleFileSink out(file);
    bool written = WriteToolbarV4(g_barSet.bars[kCurrentBar], host, out);
    CloseFile32(file);
    if (!written) {
        Report(PELLAM_SHORT_WRITE, target);
        return false;
    }
    if (!output.Commit()) {
        Report(PELLAM_CANT_CREATE, target);
        return false;
    }
    return true;
}

}  // namespace

// Returns 1 when the whole file was converted, else 0; on failure the
// target is left as it was.
extern "C" int WINAPI Convert(int reserved, const char* source, const char* target)
{
    if (!PathFits(source) || !PathFits(target))
        return 0;
    Ndv32BarHost host(g_instance);
    bool ok = LoadSource(source, host);
    host.DiscardIconFile();
    if (ok) {
        MapBarCommands(&g_barSet.bars[kCurrentBar]);
        ok = WriteTarget(target, host);
    }
    ReleaseBar(&g_barSet.bars[kCurrentBar], host);
    return ok ? 1 : 0;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
        g_instance = instance;
    return TRUE;
}
