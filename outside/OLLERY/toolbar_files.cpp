/*
 * Converts a toolbar file by loading a converter library and calling its Convert export, once or
 * twice depending on the version. In the two-step case a temporary file carries the result of the
 * first converter to the second.
 */
#include "conversions.h"

namespace {

typedef int(WINAPI* ConvertEntry)(int reserved, const char* source, const char* target);

// One of the package's toolbar converters, by its Convert export.
bool RunConverter(const char* library, const char* source, const char* target, std::string& reason)
{
    HMODULE module = ::LoadLibraryA(library);
    if (module == NULL) {
        reason = std::string(library) + " could not be loaded";
        return false;
    }
    ConvertEntry convert = (ConvertEntry)(void*)::GetProcAddress(module, "Convert");
    // A missing export counts as a failed conversion, and only an answer of 1 as success.
    bool ok = convert != NULL && convert(0, source, target) == 1;
    ::FreeLibrary(module);
    if (!ok)
        reason = std::string("damaged or unreadable toolbar file (") + library + ")";
    return ok;
}

}  // namespace

ConversionOutcome ConvertToolbarFile(const char* source, const char* target, unsigned long version)
{
    ConversionOutcome outcome{false, ""};
    if (version == 0 || version == 3) {
        outcome.converted = RunConverter("Brindle.dll", source, target, outcome.reason);
        return outcome;
    }
    if (version != 2) {
        outcome.reason = "no toolbar converter from version " + std::to_string(version);
        return outcome;
    }
    // Version 2 reaches version 4 through a version-3 file of its own.
    char folder[MAX_PATH];
    char between[MAX_PATH];
    // With 0 as the number, GetTempFileNameA picks an unused name and creates the file, so it has
    // to be deleted afterwards whatever the outcome.
    if (::GetTempPathA(sizeof folder, folder) == 0 || ::GetTempFileNameA(folder, "dvb", 0, between) == 0) {
        outcome.reason = "no room for the intermediate file";
        return outcome;
    }
    // If Cobbet fails, Brindle is not run and the reason names Cobbet.
    outcome.converted = RunConverter("Cobbet.dll", source, between, outcome.reason) &&
                        RunConverter("Brindle.dll", between, target, outcome.reason);
    ::DeleteFileA(between);
    return outcome;
}
