/*
 * Takes one file per call, picks a converter by the file's extension and reports the outcome to
 * the status box and to an optional log. Refused paths and the stop name are dealt with before any
 * conversion starts. Environment variables are read anew on each call, so they can change between
 * calls.
 */
#define OLLERY_BUILD
#include "ollery.h"

#include "conversions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The variable as the process has it now (the C library keeps its own copy
// from start-up); "" when it is not set.
std::string Setting(const char* name)
{
    char value[MAX_PATH] = "";
    DWORD length = ::GetEnvironmentVariableA(name, value, sizeof value);
    // When the value does not fit, the function answers the size it needs, which is not below the
    // buffer size; such a value counts as not set.
    return length > 0 && length < sizeof value ? value : "";
}

enum class Kind { kToolbar, kCoverSheet, kOther };

// The part after the last separator: "C:x.dvb" gives "x.dvb", and a path ending in a backslash
// gives "".
const char* FileName(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '\\' || *p == '/' || *p == ':')
            name = p + 1;
    }
    return name;
}

Kind KindOf(const char* path)
{
    // Only the file name is searched, so a dot in a folder name, as in "C:\old.dvb\README", does
    // not decide the kind.
    const char* dot = std::strrchr(FileName(path), '.');
    if (dot == NULL)
        return Kind::kOther;
    if (lstrcmpiA(dot, ".dvb") == 0)
        return Kind::kToolbar;
    if (lstrcmpiA(dot, ".cvr") == 0)
        return Kind::kCoverSheet;
    return Kind::kOther;
}

bool IsPath(const char* buffer)
{
    // strnlen stops at the buffer's end, so text without a terminator is refused and never read
    // past it. The longest path accepted has 258 characters.
    return buffer != NULL && *buffer != '\0' && strnlen(buffer, OLLERY_PATH_BUFFER) < OLLERY_PATH_BUFFER;
}

void AppendStatus(HWND status, const std::string& line)
{
    if (status == NULL || !::IsWindow(status))
        return;
    std::string text = line + "\r\n";
    // Selecting the empty range at the end and replacing it appends the line and keeps the earlier
    // ones.
    int end = ::GetWindowTextLengthA(status);
    ::SendMessageA(status, EM_SETSEL, end, end);
    ::SendMessageA(status, EM_REPLACESEL, FALSE, (LPARAM)text.c_str());
}

void AppendLog(const char* source, const char* target, unsigned long version, int moreThanOne, int reserved,
               const char* outcome, int result)
{
    const std::string log = Setting(OLLERY_LOG_VARIABLE);
    if (log.empty())
        return;
    FILE* file = std::fopen(log.c_str(), "ab");
    if (file == NULL)
        return;
    std::fprintf(file, "%s\t%s\t%lu\t%d\t%d\t%s\t%d\n", source, target, version, moreThanOne, reserved, outcome,
                 result);
    std::fclose(file);
}

bool IsStopName(const char* source)
{
    const std::string stop = Setting(OLLERY_STOP_VARIABLE);
    return !stop.empty() && lstrcmpiA(stop.c_str(), FileName(source)) == 0;
}

}  // namespace

CConversionManager::CConversionManager() : m_nCalls(0), m_nConverted(0), m_nFailed(0)
{
}

CConversionManager::~CConversionManager()
{
}

int CConversionManager::ConvertFile(HWND status, char* source, char* target, unsigned long* version, int moreThanOne,
                                    int reserved)
{
    ++m_nCalls;
    // A refused call counts as failed but answers 1, so the caller goes on with its next file. The
    // log gets "" for a path that cannot be read.
    if (!IsPath(source) || !IsPath(target) || version == NULL) {
        AppendStatus(status, "Not converted: no file named");
        AppendLog(IsPath(source) ? source : "", IsPath(target) ? target : "", version ? *version : 0, moreThanOne,
                  reserved, "refused", 1);
        ++m_nFailed;
        return 1;
    }
    // Kept because *version may be overwritten before the log line is written.
    const unsigned long versionGiven = *version;
    // A stop returns before the version is changed, and counts as neither converted nor failed.
    if (IsStopName(source)) {
        AppendStatus(status, std::string("Conversion stopped at ") + source);
        AppendLog(source, target, versionGiven, moreThanOne, reserved, "stopped", 0);
        return 0;
    }

    ConversionOutcome outcome{false, ""};
    // Stays "failed" unless a case or a success changes it; that is how a skipped file is kept out
    // of the failure count below.
    const char* logged = "failed";
    switch (KindOf(source)) {
    case Kind::kToolbar:
        outcome = ConvertToolbarFile(source, target, versionGiven);
        break;
    case Kind::kCoverSheet:
        outcome = ConvertCoverSheetFile(source, target);
        break;
    case Kind::kOther:
        AppendStatus(status, std::string("Left as it is (no conversion for this kind of file): ") + source);
        logged = "skipped";
        break;
    }
    if (outcome.converted) {
        ++m_nConverted;
        logged = "converted";
        AppendStatus(status, std::string("Converted ") + source + " to " + target);
    } else if (std::strcmp(logged, "failed") == 0) {
        ++m_nFailed;
        AppendStatus(status, std::string("Could not convert ") + source + ": " + outcome.reason);
    }

    // Applies after skipped and failed files as well as converted ones. Text that is not a number
    // gives 0.
    const std::string newVersion = Setting(OLLERY_VERSION_VARIABLE);
    if (!newVersion.empty())
        *version = std::strtoul(newVersion.c_str(), NULL, 10);
    AppendLog(source, target, versionGiven, moreThanOne, reserved, logged, 1);
    return 1;
}
