/*
 * Works on path strings alone, without touching the disk: it splits them at the last separator,
 * joins them with one backslash and derives the target names of converted files. ManualTarget and
 * BatchTarget both build on JoinPath, and the splitting helpers rest on DriveAndFolder. Letters
 * are compared through Lower, so case does not decide a match.
 */
#include "UpgradePaths.h"

#include <cctype>

namespace {

char Lower(char c)
{
    return (char)std::tolower((unsigned char)c);
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/' || c == ':';
}

bool EndsWithNoCase(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

}  // namespace

bool IsAutomaticCommandLine(const char* commandLine)
{
    if (commandLine == nullptr)
        return false;
    static const char kSwitch[] = "auto";
    for (int i = 0; i < 4; ++i) {
        // A shorter line such as "au" differs at its NUL, so nothing behind it is read; "autoexec"
        // passes because only four characters count.
        if (Lower(commandLine[i]) != kSwitch[i])
            return false;   // also at the terminating NUL of a shorter line
    }
    return true;
}

std::string WithTrailingBackslash(const std::string& path)
{
    if (path.empty() || path.back() == '\\')
        return path;
    return path + "\\";
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    size_t start = 0;
    while (start < name.size() && name[start] == '\\')
        ++start;
    return WithTrailingBackslash(folder) + name.substr(start);
}

std::string DriveAndFolder(const std::string& path)
{
    size_t end = path.size();
    while (end > 0 && !IsSeparator(path[end - 1]))
        --end;
    return path.substr(0, end);
}

std::string FileNamePart(const std::string& path)
{
    return path.substr(DriveAndFolder(path).size());
}

std::string FolderOfPickedPath(const std::string& path)
{
    std::string folder = DriveAndFolder(path);
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

std::string ManualTarget(const std::string& destination, const std::string& entry)
{
    std::string name = FileNamePart(entry);
    size_t dot = name.rfind('.');
    // The last dot decides: "A.B.PCD" becomes "A.B.Dir", while a name without a dot is kept.
    if (dot != std::string::npos && EqualsNoCase(name.substr(dot), ".PCD"))
        name = name.substr(0, dot) + ".Dir";
    return JoinPath(destination, name);
}

std::string BatchTarget(const std::string& folder, const std::string& name)
{
    std::string target = JoinPath(folder, name);
    // The test includes no dot, so "SITES.PCD" gives "SITES.dir" and "XPCD" gives "Xdir".
    if (EndsWithNoCase(target, "pcd"))
        target.replace(target.size() - 3, 3, "dir");
    return target;
}

bool FitsManagerBuffer(const std::string& path)
{
    // The strict comparison leaves room for the NUL: 258 characters fit, 259 do not.
    return path.size() < kManagerPathBuffer;
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

bool ContainsNoCase(const std::string& text, const std::string& part)
{
    // Adding on the left keeps the unsigned sizes from wrapping when part is longer than text; an
    // empty part matches at once.
    for (size_t i = 0; i + part.size() <= text.size(); ++i) {
        if (EqualsNoCase(text.substr(i, part.size()), part))
            return true;
    }
    return false;
}
