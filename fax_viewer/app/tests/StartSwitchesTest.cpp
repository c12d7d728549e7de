// The start switches, the file argument and the nomsgs answers.
#include "StartSwitches.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One command line and what the scan of it must give; the last three texts are the names and the
// file argument, empty where the line sets none.
struct SwitchCase {
    const char* line;
    const char* expect;     // flags set, in a fixed order
    const char* className;
    const char* ddeName;
    const char* file;
};

// Turns the flags into one string so that a whole scan is compared at once, and a flag set by
// mistake fails as surely as a missing one. Names come in the order tested here, not that of the
// command line: "/annotate /firstpage /noscroll x" must give "noscroll firstpage annotate ". Each
// name brings its own closing blank.
std::string Flags(const StartSwitches& s)
{
    std::string f;
    if (s.bNoMessages) f += "nomsgs ";
    if (s.bNoFrame) f += "noframe ";
    if (s.bNoScroll) f += "noscroll ";
    if (s.bFirstPage) f += "firstpage ";
    if (s.bScan) f += "scan ";
    if (s.bAnnotate) f += "annotate ";
    if (s.bPrintAndExit) f += "p ";
    if (s.bPrintSilentExit) f += "u ";
    if (s.bPrintSilent) f += "r ";
    if (s.bHasCaller) f += "hwnd=" + std::to_string(s.nCaller) + " ";
    return f;
}

// For the DDE name the later switch wins: "/s /class:Foo" ends with Foo, "/class:Foo /s" with
// VadIvadE. The first text that is not a switch ends the scan, and the rest is the file argument
// with its blanks, quotes and any later "/u" kept.
const SwitchCase kSwitchCases[] = {
    {"/NOFRAME", "noframe ", "", "", ""},
    {"-noframe", "noframe ", "", "", ""},
    {"/u/r", "u r ", "", "", ""},
    {"-NOMSGS file.fax", "nomsgs ", "", "", "file.fax"},
    {"/silent", "", "", "VadIvadE", ""},
    {"/scan", "scan ", "", "", ""},
    {"/class:Foo /s", "", "Foo", "VadIvadE", ""},
    {"/s /class:Foo", "", "Foo", "Foo", ""},
    {"/hwnd:1234", "hwnd=1234 ", "", "", ""},
    {"/hwnd:12x4", "", "", "", ""},
    {"/hwnd:0", "", "", "", ""},
    {"/hwnd:99999999999", "", "", "", ""},
    {"/x", "", "", "", ""},
    {"/class:", "", "", "", ""},
    {"  /p   C:\\a b\\c.fax", "p ", "", "", "C:\\a b\\c.fax"},
    {"/annotate /firstpage /noscroll x", "noscroll firstpage annotate ", "", "", "x"},
    {"file.fax /u", "", "", "", "file.fax /u"},
    {"/u \"C:\\my faxes\\a.001\"", "u ", "", "", "\"C:\\my faxes\\a.001\""},
    {"", "", "", "", ""},
    {"-", "", "", "", ""},
};

}  // namespace

TEST(StartSwitchesTest, TableOfCommandLines)
{
    for (const SwitchCase& c : kSwitchCases) {
        StartSwitches s = ScanStartSwitches(c.line);
        EXPECT_EQ(c.expect, Flags(s)) << c.line;
        EXPECT_STREQ(c.className, s.className) << c.line;
        EXPECT_STREQ(c.ddeName, s.ddeName) << c.line;
        EXPECT_STREQ(c.file, s.fileArgument) << c.line;
    }
}

TEST(StartSwitchesTest, FileArguments)
{
    // Only an extension of exactly three digits becomes .fax, so "a.010" changes while "a.0012"
    // and "a.0a1" stay, and digits in a folder name such as "C:\d.001\x" do not count. A closing
    // slash of either kind means a folder. Quotes are taken off, which leaves nothing of a quoted
    // empty name.
    struct { const char* arg; FileArgumentKind kind; const char* path; } cases[] = {
        {"C:\\dir\\", kFolderArgument, "C:\\dir\\"},
        {"C:/dir/", kFolderArgument, "C:/dir/"},
        {"a.001", kFileToOpen, "a.fax"},
        {"a.010", kFileToOpen, "a.fax"},
        {"C:\\in\\note.123", kFileToOpen, "C:\\in\\note.fax"},
        {"C:\\d.001\\x", kFileToOpen, "C:\\d.001\\x"},
        {"a.fax", kFileToOpen, "a.fax"},
        {"a.0012", kFileToOpen, "a.0012"},
        {"a.0a1", kFileToOpen, "a.0a1"},
        {"\"C:\\my faxes\\a.002\"", kFileToOpen, "C:\\my faxes\\a.fax"},
        {"\"\"", kNoFileArgument, ""},
        {"", kNoFileArgument, ""},
    };
    for (const auto& c : cases) {
        CString path;
        EXPECT_EQ(c.kind, ResolveFileArgument(c.arg, path)) << c.arg;
        EXPECT_STREQ(c.path, path) << c.arg;
    }
}

TEST(StartSwitchesTest, FolderToChangeTo)
{
    // Drives count from A as 1, so C is 3, and 0 means that the path names no drive. The folder
    // loses its closing backslash except at the root, where it is the whole folder.
    struct { const char* path; BOOL ok; int drive; const char* folder; } cases[] = {
        {"C:\\dir\\", TRUE, 3, "\\dir"},
        {"c:\\dir\\file.fax", TRUE, 3, "\\dir"},
        {"C:\\", TRUE, 3, "\\"},
        {"D:file.fax", TRUE, 4, ""},
        {"\\\\server\\share\\a.fax", TRUE, 0, "\\\\server\\share"},
        {"rel/sub/a.fax", TRUE, 0, "rel/sub"},
        {"a.fax", FALSE, 0, ""},
        {"C:\\Fächer\\a.fax", TRUE, 3, "\\Fächer"},
    };
    for (const auto& c : cases) {
        // No row expects -1, so a drive that the call leaves unset fails the comparison.
        int drive = -1;
        CString folder;
        EXPECT_EQ(c.ok, FolderToChangeTo(c.path, drive, folder)) << c.path;
        // On FALSE the outputs are not compared, so the drive and folder in the "a.fax" row have
        // no effect.
        if (c.ok) {
            EXPECT_EQ(c.drive, drive) << c.path;
            EXPECT_STREQ(c.folder, folder) << c.path;
        }
    }
}

TEST(StartSwitchesTest, NoMessagesAnswers)
{
    // 0x34 and 0x12 must get the same answers as 0x04 and 0x02: the higher bits do not change the
    // choice.
    struct { UINT type; int answer; } cases[] = {
        {0x00, 1}, {0x01, 1}, {0x02, 5}, {0x03, 6}, {0x04, 6}, {0x05, 2}, {0x06, 1},
        {0x34, 6}, {0x12, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.answer, NoMessagesAnswer(c.type)) << c.type;
}
