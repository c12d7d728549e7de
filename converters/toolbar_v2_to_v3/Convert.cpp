// Cobbet: converts a version-2 toolbar file to version 3.
#include <windows.h>

#include <cstring>

#include "ReplacementFile.h"
#include "StreamFile.h"
#include "ToolbarV2ToV3.h"

namespace {

// Callers hand paths in buffers of this size, the terminator included.
constexpr size_t kPathBuffer = 255;

bool PathFits(const char* path)
{
    return path != nullptr && *path != '\0' && std::strlen(path) < kPathBuffer;
}

bool ConvertFile(FLFILE* source, const char* targetPath)
{
    FLFILE* target = flopen(targetPath, FL_WRITE);
    if (target == nullptr)
        return false;
    StreamFileSource in(source);
    StreamFileSink out(target);
    bool ok = ConvertToolbarV2ToV3(in, out);
    if (flclose(target) != 0)   // the last bytes reach the file only now
        ok = false;
    return ok;
}

}  // namespace

// Returns 1 when the whole file was converted, else 0; on failure the
// target is left as it was.
extern "C" int WINAPI Convert(int reserved, const char* source, const char* target)
{
    if (!PathFits(source) || !PathFits(target))
        return 0;
    FLFILE* in = flopen(source, FL_READ);
    if (in == nullptr)
        return 0;
    ReplacementFile output(target);
    bool ok = output.Create() && ConvertFile(in, output.Path());
    flclose(in);
    return ok && output.Commit() ? 1 : 0;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    return TRUE;
}
