// MARROWBY.EXE on an earlier installation laid out as files, started as a
// user starts it: with "auto" it converts everything in its fixed order;
// without it the dialog is driven by clicks and keys, both pickers
// included. The conversion manager stand-in's call log and the converted
// files tell what happened.
#include "InstallationFixture.h"
#include "MarrowbyRes.h"
#include "ProgramDriver.h"

#include "dvutlu32.h"
#include "ollery.h"
#include "pellam.h"

#include <windows.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Serves as the end signal of a run: the tests wait until the status box contains it before they
// read the log.
const char kClosingLine[] = "All files have been processed.";

struct LoggedCall {
    std::string source, target;
    unsigned long version;
    int moreThanOne, reserved;
    std::string outcome;
    int result;
};

// Turns each log line into a call, splitting it at tabs into source, target, version, moreThanOne,
// reserved, outcome and result. A log that cannot be opened gives an empty list, which the tests
// read as no calls made.
std::vector<LoggedCall> ReadLog(const std::string& path)
{
    std::vector<LoggedCall> calls;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream parts(line);
        std::string field;
        while (std::getline(parts, field, '\t'))
            fields.push_back(field);
        // A line with another number of fields is passed over, which matters when the log is
        // polled while the program may still be writing.
        if (fields.size() == 7)
            calls.push_back({fields[0], fields[1], std::stoul(fields[2]), std::stoi(fields[3]), std::stoi(fields[4]),
                             fields[5], std::stoi(fields[6])});
    }
    return calls;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return (char)tolower((unsigned char)c); });
    return text;
}

// The manager's outside settings for one run: its log, the stop name and
// silent message and about boxes of the package's libraries.
class ProgramEnvironment {
public:
    // Must be constructed before the ProgramDriver, since a process gets its environment when it
    // starts. Declared after the installation, it is also destroyed before it, so the variables
    // are gone by the time the tree they point into is removed.
    explicit ProgramEnvironment(const InstallationFixture& installation, const std::string& stopName = "")
        : m_aboutLog(installation.Root() + "\\about.log"), m_messageLog(installation.Root() + "\\messages.log")
    {
        Set(DV_SETTINGS_VARIABLE, installation.IniFile());
        Set(OLLERY_LOG_VARIABLE, installation.LogFile());
        Set(OLLERY_STOP_VARIABLE, stopName);
        Set(PELLAM_LOG_VARIABLE, m_messageLog);
        Set(DV_ABOUT_LOG_VARIABLE, m_aboutLog);
    }
    ~ProgramEnvironment()
    {
        // Also clears OLLERY_VERSION_VARIABLE, which the constructor does not set but the manual
        // test does; left in place it would reach the next test's program.
        for (const char* name : {DV_SETTINGS_VARIABLE, OLLERY_LOG_VARIABLE, OLLERY_STOP_VARIABLE, OLLERY_VERSION_VARIABLE,
                                 PELLAM_LOG_VARIABLE, DV_ABOUT_LOG_VARIABLE})
            ::SetEnvironmentVariableA(name, NULL);
    }
    std::string AboutLog() const
    {
        std::ifstream in(m_aboutLog);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    // An empty value removes the variable instead of setting it to nothing, so a run without a
    // stop name does not inherit one.
    static void Set(const char* name, const std::string& value)
    {
        ::SetEnvironmentVariableA(name, value.empty() ? NULL : value.c_str());
    }
    std::string m_aboutLog;
    std::string m_messageLog;
};

// Calls of one batch come in the order the file system lists its files:
// compared as a sorted group, the groups in their fixed order.
std::vector<std::string> Grouped(const std::vector<LoggedCall>& calls, const InstallationFixture& installation)
{
    // Keeps the order of the calls and cuts the root off both paths, so the expected lines hold
    // wherever the temporary folder is. Both paths must lie under the root, as the cut goes by
    // length alone.
    std::vector<std::string> lines;
    std::string root = Lower(installation.Root());
    for (const LoggedCall& call : calls) {
        std::string source = Lower(call.source).substr(root.size());
        std::string target = Lower(call.target).substr(root.size());
        lines.push_back(source + " > " + target + " v" + std::to_string(call.version) + " m" +
                        std::to_string(call.moreThanOne) + " " + call.outcome);
    }
    return lines;
}

void SortRange(std::vector<std::string>& lines, size_t from, size_t count)
{
    // A list too short for the range stays unsorted, so a run with missing calls ends in a
    // readable comparison failure and not in an access past the end.
    if (from + count <= lines.size())
        std::sort(lines.begin() + (long)from, lines.begin() + (long)(from + count));
}

uint16_t U16At(const FileBytes& bytes, size_t offset)
{
    // Reads the low byte first: E5 00 gives 229. An offset whose two bytes are not both inside
    // gives 0xFFFF, so a missing or short file fails the comparison with a command number.
    return offset + 1 < bytes.size() ? (uint16_t)(bytes[offset] | bytes[offset + 1] << 8) : 0xFFFF;
}

TEST(MarrowbyProgram, AutoConvertsTheEarlierInstallationInItsFixedOrder)
{
    InstallationFixture installation("auto", "Ver. 3.1");
    // The manager stops at VT.XLT, so the expected list can show that the batch after it, with
    // US.KBD, is still handed over.
    ProgramEnvironment environment(installation, "VT.XLT");
    // Taken before the program starts, to prove afterwards that the failed conversion left its
    // source untouched.
    const FileBytes brokenBefore = ReadBytes(installation.Old("Parm\\BROKEN.DVB"));

    ProgramDriver program("auto");
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitForDialog());
    // Conversion goes on after the dialog appears, so the log is read only once the closing line
    // is there; on a timeout the status text is printed.
    ASSERT_TRUE(ProgramDriver::WaitUntil(
        [&] { return program.Text(IDC_STATUS).find(kClosingLine) != std::string::npos; }, 30000))
        << program.Text(IDC_STATUS);
    ProgramDriver::Screenshot("marrowby_auto");

    std::vector<std::string> calls = Grouped(ReadLog(installation.LogFile()), installation);
    // Each line holds source, target, version and moreThanOne. The flag is 1 even where a batch
    // finds a single file, as with PHONE.DIR, and 0 for the parameter file and folders.dat, which
    // come first and last.
    std::vector<std::string> expected = {
        "\\old\\parm\\dv4.prm > \\new\\dv4.prm v3 m0 skipped",
        "\\old\\scripts\\login.was > \\new\\scripts\\login.was v3 m1 skipped",
        "\\old\\scripts\\common.inc > \\new\\scripts\\common.inc v3 m1 skipped",
        "\\old\\scripts\\sub\\x.was > \\new\\scripts\\sub\\x.was v3 m1 skipped",
        "\\old\\scripts\\sub\\deep\\y.uws > \\new\\scripts\\sub\\deep\\y.uws v3 m1 skipped",
        "\\old\\dialdirs\\phone.dir > \\new\\phone.dir v3 m1 skipped",
        "\\old\\parm\\main.key > \\new\\main.key v3 m1 skipped",
        "\\old\\parm\\vt.xlt > \\new\\vt.xlt v3 m1 stopped",        // ends its batch only
        "\\old\\parm\\us.kbd > \\new\\us.kbd v3 m1 skipped",
        "\\old\\parm\\bar.dvb > \\new\\bar.dvb v3 m1 converted",
        "\\old\\parm\\broken.dvb > \\new\\broken.dvb v3 m1 failed",
        "\\old\\parm\\sites.pcd > \\new\\sites.dir v3 m1 skipped",
        "\\old\\parm\\calls.clg > \\new\\calls.clg v3 m1 skipped",
        "\\old\\parm\\calls.glc > \\new\\calls.glc v3 m1 skipped",
        "\\old\\coversheet\\memo.cvr > \\new\\coversheet\\memo.cvr v3 m1 converted",
        "\\old\\coversheet\\logo.bmp > \\new\\coversheet\\logo.bmp v3 m1 skipped",
        "\\old\\coversheet\\art.wmf > \\new\\coversheet\\art.wmf v3 m1 skipped",
        "\\old\\inbox\\page1.fax > \\new\\page1.fax v3 m1 skipped",
        "\\old\\parm\\inetmail\\folders.dat > \\new\\inetmail\\folders.dat v3 m0 skipped",
    };
    // Both files match the same kind, so their order is up to the file system. They stand at
    // positions 9 and 10 counted from 0; a line added above them in the list must move this start.
    SortRange(calls, 9, 2);     // the two toolbar files
    SortRange(expected, 9, 2);
    EXPECT_EQ(expected, calls);

    // The script folders were made before their scripts were handed over.
    EXPECT_TRUE(FolderExists(installation.New("Scripts\\SUB\\DEEP")));
    // The fixture puts Z.WAS into ".hidden", so this shows that the folder was passed over and not
    // just empty.
    EXPECT_FALSE(FolderExists(installation.New("Scripts\\.hidden")));

    // The toolbar file is the version-4 file Brindle makes of it, its command renumbered.
    FileBytes bar = ReadBytes(installation.New("BAR.DVB"));
    EXPECT_EQ(ConvertedByLibrary("Brindle.dll", installation.Old("Parm\\BAR.DVB"), installation.Root() + "\\ref.dvb"),
              bar);
    // Rules out that the comparison above passed on two empty results, since U16At would then give
    // 0xFFFF.
    EXPECT_EQ(229, U16At(bar, 48 + 4));
    // The cover sheet is in the current form, its notes and picture kept.
    FileBytes memo = ReadBytes(installation.New("CoverSheet\\MEMO.CVR"));
    // Guards the raw reads below, the furthest of which ends at byte 64.
    ASSERT_GE(memo.size(), 66u);
    EXPECT_EQ(std::string(";Quarterly cover"), std::string((const char*)memo.data()));
    // The explicit length 14 keeps the closing NUL in the comparison; without it the literal would
    // end one character earlier.
    EXPECT_EQ(std::string("DV401970212v \0", 14), std::string((const char*)memo.data() + 50, 14));
    EXPECT_NE(memo.end(), std::search(memo.begin(), memo.end(), std::begin("LOGO.BMP"), std::end("LOGO.BMP") - 1));
    // The damaged file is reported, left as it was and not written; the rest went on.
    std::string status = program.Text(IDC_STATUS);
    EXPECT_NE(std::string::npos, status.find("Could not convert " + installation.Old("Parm\\BROKEN.DVB")));
    EXPECT_EQ(brokenBefore, ReadBytes(installation.Old("Parm\\BROKEN.DVB")));
    EXPECT_FALSE(FileExists(installation.New("BROKEN.DVB")));
    EXPECT_FALSE(FileExists(installation.New("MAIN.KEY"))) << "kinds without a converter are not written";

    // The dialog stays open until the user leaves it.
    EXPECT_EQ((DWORD)STILL_ACTIVE, program.WaitForExit(0));
    program.Click(program.Item(IDCANCEL));
    EXPECT_EQ(0u, program.WaitForExit());
}

TEST(MarrowbyProgram, AutoOnAVersion2InstallationConvertsToolbarsThroughBothConverters)
{
    InstallationFixture installation("auto2", "Ver. 2");
    ProgramEnvironment environment(installation);
    // The switch in capitals checks that its letter case does not matter.
    ProgramDriver program("AUTO");
    ASSERT_TRUE(program.WaitForDialog());
    ASSERT_TRUE(ProgramDriver::WaitUntil(
        [&] { return program.Text(IDC_STATUS).find(kClosingLine) != std::string::npos; }, 30000));
    std::vector<LoggedCall> calls = ReadLog(installation.LogFile());
    for (const LoggedCall& call : calls)
        EXPECT_EQ(2u, call.version) << call.source;
    // The fixture does contain folders.dat, so its absence from the log comes from the program's
    // choice and not from a missing file.
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                             [](const LoggedCall& call) { return call.source.find("folders.dat") != std::string::npos; }))
        << "version 2 had no mail folders";
    FileBytes bar = ReadBytes(installation.New("BAR.DVB"));
    // The result needs both steps, 224 to 236 and 236 to 229; a toolbar that went through one
    // converter alone would show another number here.
    EXPECT_EQ(229, U16At(bar, 48 + 4)) << "224 in version 2 is 236 in version 3 and 229 in version 4";
    program.Click(program.Item(IDCANCEL));
    EXPECT_EQ(0u, program.WaitForExit());
}

TEST(MarrowbyProgram, AutoWithoutTheOldParameterFileSaysSoAndConvertsNothing)
{
    InstallationFixture installation("noprm", "Ver. 3");
    ::DeleteFileA(installation.Old("Parm\\DV4.PRM").c_str());
    ProgramEnvironment environment(installation);
    // Only the first four characters of the command line are compared, so "autoexec" starts the
    // automatic run as well.
    ProgramDriver program("autoexec");
    ASSERT_TRUE(program.WaitForDialog());
    ASSERT_TRUE(ProgramDriver::WaitUntil(
        [&] { return program.Text(IDC_STATUS).find("No parameter file") != std::string::npos; }, 20000));
    // The status names the pattern searched for, wildcard included, and not one particular file.
    EXPECT_NE(std::string::npos, program.Text(IDC_STATUS).find(installation.Old("Parm\\dv*.prm")));
    EXPECT_TRUE(ReadLog(installation.LogFile()).empty());
    // The cover sheet has a converter and its source is present, so its absence shows that the run
    // ended before the later batches.
    EXPECT_FALSE(FileExists(installation.New("CoverSheet\\MEMO.CVR")));
    program.Click(program.Item(IDCANCEL));
    EXPECT_EQ(0u, program.WaitForExit());
}

// Double-clicks the item of the folder picker's list that shows the folder
// `name` (the old dialog shows folders as "[name]").
bool DoubleClickFolder(const ProgramDriver& program, HWND hList, const std::string& name)
{
    std::string item = "[" + name + "]";
    // Start index -1 searches the whole list from its top, and a result below 0 means that no item
    // has this text.
    int index = (int)::SendMessageA(hList, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)item.c_str());
    if (index < 0)
        return false;
    ::SendMessageA(hList, LB_SETTOPINDEX, index, 0);
    // Asked for again because a list cannot scroll past its end: an item near the bottom does not
    // become the top one.
    int top = (int)::SendMessageA(hList, LB_GETTOPINDEX, 0, 0);
    int height = (int)::SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0);
    // Aims at the middle of the item's row. With index 5, top 3 and height 16, y is 2 * 16 + 8 =
    // 40, still relative to the list until ClientToScreen converts it.
    POINT point = {24, (index - top) * height + height / 2};
    ::ClientToScreen(hList, &point);
    program.DoubleClickAt(point);
    return true;
}

TEST(MarrowbyProgram, ManualConversionDrivenByClicksWithBothPickers)
{
    InstallationFixture installation("manual", "Ver. 3");
    ProgramEnvironment environment(installation);
    ::SetEnvironmentVariableA(OLLERY_VERSION_VARIABLE, "3");   // the manager tells what it found
    // Started with an empty command line, so no automatic run begins, and only after the version
    // variable is set, as the running program would not see a later change.
    ProgramDriver program("");
    ASSERT_TRUE(program.WaitForDialog());
    EXPECT_EQ(installation.Root() + "\\new", program.Text(IDC_DESTINATION)) << "from [Paths] LocalPath";
    // The file list is still empty at this point; the button is checked again once the picker has
    // filled it.
    EXPECT_FALSE(::IsWindowEnabled(program.Item(IDC_CONVERT)));

    // The file picker: a name typed into it and Open clicked.
    program.Click(program.Item(IDC_BROWSE_FILES));
    HWND hOpen = program.WaitForWindow("Open");
    ASSERT_TRUE(hOpen != NULL);
    program.Type(installation.Old("Parm\\BAR.DVB"));
    ProgramDriver::Screenshot("marrowby_file_picker");
    program.Click(::GetDlgItem(hOpen, IDOK));
    // The picker closes and the dialog fills its field in another process, so the text is waited
    // for and not read at once.
    ASSERT_TRUE(ProgramDriver::WaitUntil([&] { return !program.Text(IDC_FILE_LIST).empty(); }));
    EXPECT_EQ(Lower(installation.Old("Parm\\BAR.DVB")), Lower(program.Text(IDC_FILE_LIST)));
    EXPECT_TRUE(::IsWindowEnabled(program.Item(IDC_CONVERT)));

    // The folder picker opens in the destination; a double click goes into "manual".
    program.Click(program.Item(IDC_BROWSE_FOLDER));
    HWND hSelect = program.WaitForWindow("Select");
    ASSERT_TRUE(hSelect != NULL) << program.Captions() << " exit " << program.WaitForExit(0);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hSelect, 1120))) << "no file list in the folder picker";
    ProgramDriver::Screenshot("marrowby_folder_picker_open");
    HWND hShownFolder = ::GetDlgItem(hSelect, stc1);
    // New("") ends in a backslash and the shown folder does not, so one is added before comparing.
    EXPECT_EQ(Lower(installation.New("")), Lower(program.Text(hShownFolder) + "\\"));
    ASSERT_TRUE(DoubleClickFolder(program, ::GetDlgItem(hSelect, IDC_DIR_FOLDERS), "manual"));
    EXPECT_TRUE(ProgramDriver::WaitUntil(
        [&] { return Lower(program.Text(hShownFolder)) == Lower(installation.New("manual")); }, 3000))
        << program.Text(hShownFolder);
    ProgramDriver::Screenshot("marrowby_folder_picker");
    program.Click(::GetDlgItem(hSelect, IDOK));
    // The destination is read only after the picker's window is gone, since the field takes the
    // choice when the picker closes.
    ASSERT_TRUE(ProgramDriver::WaitUntil([&] { return !::IsWindow(hSelect); }));
    EXPECT_EQ(Lower(installation.New("manual")), Lower(program.Text(IDC_DESTINATION)));

    // More entries typed after the picked one: a pattern and a folder.
    program.Click(program.Item(IDC_FILE_LIST));
    // Moves the caret behind the picked path, so the typed entries are added to it and do not
    // break it up.
    program.Key(VK_END);
    // Uses both separators in one field. The pattern finds MAIN.KEY, while "inetmail" names a
    // folder, which cannot be converted and brings up the "File Not Found" box.
    program.Type(";" + installation.Old("Parm\\*.KEY") + "," + installation.Old("Parm\\inetmail"));
    program.Click(program.Item(IDC_CONVERT));
    HWND hNotFound = program.WaitForWindow("File Not Found");
    ASSERT_TRUE(hNotFound != NULL);
    // The box holds the run at this entry, which gives the test a moment to look at the dialog in
    // the middle of a conversion.
    EXPECT_FALSE(::IsWindowEnabled(program.Item(IDCANCEL))) << "no Exit while converting";
    ProgramDriver::Screenshot("marrowby_file_not_found");
    program.Click(::GetDlgItem(hNotFound, IDOK));
    ASSERT_TRUE(ProgramDriver::WaitUntil(
        [&] { return program.Text(IDC_STATUS).find(kClosingLine) != std::string::npos; }));
    ProgramDriver::Screenshot("marrowby_manual_done");

    std::vector<LoggedCall> calls = ReadLog(installation.LogFile());
    // Three entries were given but two calls are logged: the folder was reported and not handed to
    // the manager.
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(Lower(installation.Old("Parm\\BAR.DVB")), Lower(calls[0].source));
    EXPECT_EQ(Lower(installation.New("manual\\BAR.DVB")), Lower(calls[0].target));
    EXPECT_EQ(Lower(installation.New("manual\\MAIN.KEY")), Lower(calls[1].target));
    EXPECT_EQ(0u, calls[0].version) << "the first manual run starts from version 0";
    EXPECT_EQ(3u, calls[1].version) << "then from what the manager left";
    for (const LoggedCall& call : calls) {
        EXPECT_EQ(1, call.moreThanOne);
        EXPECT_EQ(0, call.reserved);
    }
    EXPECT_EQ(ConvertedByLibrary("Brindle.dll", installation.Old("Parm\\BAR.DVB"), installation.Root() + "\\ref.dvb"),
              ReadBytes(installation.New("manual\\BAR.DVB")));
    // A finished run empties the file list, which in turn disables Convert again.
    EXPECT_EQ("", program.Text(IDC_FILE_LIST));
    EXPECT_FALSE(::IsWindowEnabled(program.Item(IDC_CONVERT)));
    EXPECT_TRUE(::IsWindowEnabled(program.Item(IDCANCEL)));

    // A destination that does not exist: told, the focus in the field, nothing converted.
    program.Click(program.Item(IDC_FILE_LIST));
    program.Type(installation.Old("Parm\\US.KBD"));
    program.Click(program.Item(IDC_DESTINATION));
    program.Key(VK_END);
    // The earlier run left the field ending in a backslash, so typing "missing" at its end names a
    // folder below "manual"; the comparison further down expects exactly that path.
    program.Type("missing");
    program.Click(program.Item(IDC_CONVERT));
    HWND hInvalid = program.WaitForWindow("Invalid Destination Directory");
    ASSERT_TRUE(hInvalid != NULL);
    program.Click(::GetDlgItem(hInvalid, IDOK));
    ASSERT_TRUE(ProgramDriver::WaitUntil([&] { return !::IsWindow(hInvalid); }));
    EXPECT_TRUE(ProgramDriver::WaitUntil([&] { return program.Focus() == program.Item(IDC_DESTINATION); }, 3000));
    // The count is still that of the first run, so US.KBD, although it exists, was not handed
    // over.
    EXPECT_EQ(2u, ReadLog(installation.LogFile()).size());
    EXPECT_EQ(Lower(installation.New("manual\\missing\\")), Lower(program.Text(IDC_DESTINATION)));

    // A damaged file converted in its own folder stays as it was.
    const FileBytes broken = ReadBytes(installation.Old("Parm\\BROKEN.DVB"));
    program.Click(program.Item(IDC_DESTINATION));
    program.Key(VK_END);
    // End followed by Shift+Home selects the whole field, so the next text replaces the old path
    // and is not appended to it.
    program.KeyWith(VK_SHIFT, VK_HOME);
    program.Type(installation.Old("Parm"));
    program.Click(program.Item(IDC_FILE_LIST));
    program.Key(VK_END);
    program.KeyWith(VK_SHIFT, VK_HOME);
    program.Type(installation.Old("Parm\\BROKEN.DVB"));
    program.Click(program.Item(IDC_CONVERT));
    // Waits for the third log entry, as the closing line of the earlier run may still be in the
    // status box. The outcome is kept and asserted after the screenshot, so a failure leaves a
    // picture too.
    bool converted = ProgramDriver::WaitUntil([&] { return ReadLog(installation.LogFile()).size() == 3; });
    ProgramDriver::Screenshot("marrowby_damaged_in_place");
    ASSERT_TRUE(converted) << program.Text(IDC_FILE_LIST) << " | " << program.Text(IDC_DESTINATION) << " | "
                           << program.Captions();
    EXPECT_EQ("failed", ReadLog(installation.LogFile())[2].outcome);
    EXPECT_EQ(3u, ReadLog(installation.LogFile())[2].version) << "a later run starts from the version kept";
    // Source and target are the same file here, so writing output before the conversion has
    // succeeded would destroy the only copy.
    EXPECT_EQ(Lower(installation.Old("Parm\\BROKEN.DVB")), Lower(ReadLog(installation.LogFile())[2].target));
    EXPECT_EQ(broken, ReadBytes(installation.Old("Parm\\BROKEN.DVB")));

    // About asks the package's library for its box.
    program.Click(program.Item(IDC_ABOUT));
    // The library's log must begin with "about "; an absent log reads as empty text and keeps the
    // wait going until its 3 seconds are over.
    EXPECT_TRUE(ProgramDriver::WaitUntil([&] { return environment.AboutLog().find("about ") == 0; }, 3000));

    program.Click(program.Item(IDCANCEL));
    EXPECT_EQ(0u, program.WaitForExit());
}

}  // namespace
