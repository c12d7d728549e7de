// The upgrade utility's runs over an earlier installation in memory: what
// reaches the conversion manager, in which order and under which names,
// and what the user is told.
#include "AutomaticUpgrade.h"
#include "FakeUpgradeServices.h"
#include "ManualConversion.h"
#include "MarrowbyIni.h"
#include "UpgradePaths.h"

#include <gtest/gtest.h>

namespace {

// Several tests compare the whole status text with this line, which also proves that no other
// status line was written.
const char kClosingLine[] = "\r\nAll files have been processed.\r\n";

TEST(UpgradeCommandLine, AutoPrefixInAnyCaseStartsTheAutomaticUpgrade)
{
    struct Case {
        const char* line;
        bool automatic;
    };
    // Only the first four characters count, in any case, so "autoexec" qualifies. A leading blank
    // or slash, or a shorter word, does not.
    const Case cases[] = {{"AUTO", true}, {"auto", true}, {"autoexec", true}, {"Auto C:\\X", true},
                          {"/auto", false}, {" auto", false}, {"aut", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.automatic, IsAutomaticCommandLine(c.line)) << c.line;
    // A null command line is a valid input and means a run that is not automatic.
    EXPECT_FALSE(IsAutomaticCommandLine(nullptr));
}

TEST(UpgradePaths, NamesOfPickedFoldersAndTargets)
{
    struct Case {
        std::string got, expected;
    };
    // Manual targets end in .Dir and batch targets in .dir, whatever the case of the .PCD they
    // replace; a file named just PCD has no extension and keeps its name. JoinPath leaves one
    // backslash between its parts, and with an empty folder it returns the bare name.
    const Case cases[] = {
        {FolderOfPickedPath("D:\\OLD\\FileName"), "D:\\OLD"},
        {FolderOfPickedPath("D:\\FileName"), "D:"},
        {ManualTarget("E:\\NEW\\", "C:\\OLD\\SITES.PCD"), "E:\\NEW\\SITES.Dir"},
        {ManualTarget("E:\\NEW\\", "C:\\OLD\\x.pcd"), "E:\\NEW\\x.Dir"},
        {ManualTarget("E:\\NEW\\", "C:\\OLD\\A.PRM"), "E:\\NEW\\A.PRM"},
        {ManualTarget("E:\\NEW\\", "C:\\OLD\\PCD"), "E:\\NEW\\PCD"},
        {BatchTarget("E:\\NEW\\", "SITES.PCD"), "E:\\NEW\\SITES.dir"},
        {BatchTarget("E:\\NEW", "a.Pcd"), "E:\\NEW\\a.dir"},
        {JoinPath("E:\\NEW\\", "\\A.KEY"), "E:\\NEW\\A.KEY"},
        {JoinPath("", "dv4.hlp"), "dv4.hlp"},
        {WithTrailingBackslash("C:\\X"), "C:\\X\\"},
        {WithTrailingBackslash("C:\\X\\"), "C:\\X\\"},
        {DriveAndFolder("C:\\OLD\\*.KEY"), "C:\\OLD\\"},
        {DriveAndFolder("C:A.KEY"), "C:"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.got);
    // The limit lies between these two lengths: 258 characters are the most that fit.
    EXPECT_TRUE(FitsManagerBuffer(std::string(258, 'a')));
    EXPECT_FALSE(FitsManagerBuffer(std::string(259, 'a')));
}

// Each test gets a fresh fixture, so calls, messages and the version start empty. Within one test
// they build up over several runs unless the host is replaced.
class ManualConversionTest : public ::testing::Test {
protected:
    ManualConversionTest()
    {
        files.AddFolder("E:\\NEW");
        files.AddFile("E:\\NEW\\KEEP.TXT");
        files.AddFile("C:\\OLD\\A.PRM");
        files.AddFile("C:\\OLD\\ONE.KEY");
        files.AddFile("C:\\OLD\\TWO.KEY");
        files.AddFile("C:\\OLD\\SITES.PCD");
        // A folder whose name matches *.KEY, so that a wildcard picks up something that cannot be
        // converted.
        files.AddFolder("C:\\OLD\\FOLDER.KEY");
    }
    ManualConversion::Result Run(const std::string& list, const std::string& destination = "E:\\NEW")
    {
        // The version goes in by address: what one run leaves there is what the next run in the
        // same test starts with.
        return ManualConversion(host, files).Run(list, destination, &version);
    }
    std::vector<std::string> Sources() const
    {
        std::vector<std::string> sources;
        for (const ManagerCall& call : host.calls)
            sources.push_back(call.source);
        return sources;
    }

    FakeFileSystem files;
    RecordingHost host;
    unsigned long version = 0;
};

TEST_F(ManualConversionTest, ListWithWildcardsExpandsToFullPathsAfterTheFirstEntry)
{
    ManualConversion::Result result = Run("C:\\OLD\\A.PRM;C:\\OLD\\*.KEY");
    // The folder stays in the expanded list but is missing from the sources below, so it is sorted
    // out when the entries are opened and not when the pattern is expanded.
    EXPECT_EQ("C:\\OLD\\A.PRM;C:\\OLD\\FOLDER.KEY;C:\\OLD\\ONE.KEY;C:\\OLD\\TWO.KEY;", result.expandedList);
    EXPECT_EQ((std::vector<std::string>{"C:\\OLD\\A.PRM", "C:\\OLD\\ONE.KEY", "C:\\OLD\\TWO.KEY"}), Sources());
    for (const ManagerCall& call : host.calls)
        EXPECT_EQ(1, call.moreThanOne) << call.source;
    EXPECT_EQ("E:\\NEW\\ONE.KEY", host.calls[1].target);
    // The folder matching the pattern cannot be opened: told, and the rest converted.
    ASSERT_EQ(1u, host.messages.size());
    EXPECT_EQ("C:\\OLD\\FOLDER.KEY", host.messages[0].text);
    EXPECT_EQ("File Not Found", host.messages[0].caption);
    EXPECT_EQ(kMessageExclamation, host.messages[0].flags);
    // Four entries were expanded, but the folder does not count as passed.
    EXPECT_EQ(3, result.filesPassed);
    EXPECT_EQ(kClosingLine, host.status);
    EXPECT_EQ("E:\\NEW\\", result.destination);
}

TEST_F(ManualConversionTest, ASingleFileIsNoListAndAnFtpDirectoryBecomesADir)
{
    Run("C:\\OLD\\SITES.PCD");
    ASSERT_EQ(1u, host.calls.size());
    EXPECT_EQ("E:\\NEW\\SITES.Dir", host.calls[0].target);
    // One name without a separator or wildcard is passed to the manager as a single file, with 0
    // here instead of the 1 of a list.
    EXPECT_EQ(0, host.calls[0].moreThanOne);
}

TEST_F(ManualConversionTest, CommasSeparateTooAndUnmatchedPathsAreDroppedSilently)
{
    // NONE.KEY sits between two existing files to show that dropping it does not end the run.
    // Unlike the matched folder FOLDER.KEY, it causes no message.
    Run("C:\\OLD\\ONE.KEY,C:\\OLD\\NONE.KEY,C:\\OLD\\TWO.KEY");
    EXPECT_EQ((std::vector<std::string>{"C:\\OLD\\ONE.KEY", "C:\\OLD\\TWO.KEY"}), Sources());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ManualConversionTest, NothingToConvertIsTold)
{
    // A name that matches nothing, an empty list, a pattern without matches and bare separators
    // all have to end in the same outcome.
    for (const char* list : {"x", "", "C:\\OLD\\NONE.*", ";;"}) {
        // A new host per list keeps the messages of the previous round out of the count.
        host = RecordingHost();
        ManualConversion::Result result = Run(list);
        EXPECT_EQ(ManualConversion::kNoFiles, result.outcome) << list;
        ASSERT_EQ(1u, host.messages.size()) << list;
        EXPECT_EQ("No Files To Convert", host.messages[0].text);
        EXPECT_EQ("", host.messages[0].caption);
        EXPECT_TRUE(host.calls.empty());
        EXPECT_EQ("", host.status) << "no closing line";
    }
}

TEST_F(ManualConversionTest, AFolderPatternsOwnDotEntriesAreNoFiles)
{
    files.AddFile("C:\\ONLY\\X.KBD");
    // A Windows search for *.* also returns the entries "." and "..". Neither may reach the
    // manager or raise the message for a file that cannot be opened.
    Run("C:\\ONLY\\*.*");
    EXPECT_EQ((std::vector<std::string>{"C:\\ONLY\\X.KBD"}), Sources());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ManualConversionTest, AStopEndsTheRunAfterThatFileWithTheClosingLine)
{
    // The stop is given in lower case although the file is listed as A.PRM; the recording host
    // matches it all the same.
    host.stopAt = {"a.prm"};
    ManualConversion::Result result = Run("C:\\OLD\\A.PRM;C:\\OLD\\ONE.KEY");
    EXPECT_EQ((std::vector<std::string>{"C:\\OLD\\A.PRM"}), Sources());
    // The file at which the stop came still counts as passed, and the closing line is written as
    // after a full run.
    EXPECT_EQ(1, result.filesPassed);
    EXPECT_EQ(kClosingLine, host.status);
}

TEST_F(ManualConversionTest, ADestinationThatDoesNotExistConvertsNothing)
{
    for (const char* destination : {"E:\\MISSING", "", "\\"}) {
        host = RecordingHost();
        ManualConversion::Result result = Run("C:\\OLD\\A.PRM", destination);
        EXPECT_EQ(ManualConversion::kInvalidDestination, result.outcome) << destination;
        ASSERT_EQ(1u, host.messages.size());
        EXPECT_EQ("Invalid Destination Directory", host.messages[0].caption);
        // An empty destination is reported as a lone backslash, the same text as for "\\", while
        // E:\MISSING gains its trailing backslash.
        EXPECT_EQ(WithTrailingBackslash(*destination ? destination : "\\"), host.messages[0].text);
        EXPECT_TRUE(host.calls.empty());
        EXPECT_EQ("", host.status);
    }
}

TEST_F(ManualConversionTest, PathsBeyondTheManagersBuffersAreRefusedWithAStatusLine)
{
    // The folder has 253 characters; with a backslash and ONE.KEY the target reaches 261, above
    // the 258 that fit. The sources are short, so the target alone causes the refusal.
    std::string longFolder = "E:\\" + std::string(250, 'd');
    // Adding a file makes the folder exist, so the run gets past the destination check and reaches
    // the length check.
    files.AddFile(longFolder + "\\KEEP.TXT");
    Run("C:\\OLD\\ONE.KEY;C:\\OLD\\TWO.KEY", longFolder);
    EXPECT_TRUE(host.calls.empty());
    // A refused file is reported in the status text and the run goes on to its closing line.
    EXPECT_NE(std::string::npos, host.status.find("Path too long, not converted: C:\\OLD\\ONE.KEY\r\n"));
    EXPECT_NE(std::string::npos, host.status.find(kClosingLine));
}

TEST_F(ManualConversionTest, TheVersionTheManagerLeavesIsWhatTheCallerKeeps)
{
    version = 7;
    // The first call receives the caller's 7 and leaves 4, which the second call receives and the
    // caller finds afterwards.
    host.versionToLeave = 4;
    Run("C:\\OLD\\ONE.KEY;C:\\OLD\\TWO.KEY");
    ASSERT_EQ(2u, host.calls.size());
    EXPECT_EQ(7u, host.calls[0].version);
    EXPECT_EQ(4u, host.calls[1].version);
    EXPECT_EQ(4u, version);
}

// An earlier installation as the setup program describes it in dv4.ini.
class AutomaticUpgradeTest : public ::testing::Test {
protected:
    // The profile can still be changed after this point: tests set other values before Run, and
    // ini reads them then.
    AutomaticUpgradeTest() : ini(profile)
    {
        profile.Set("oldpaths", "Version", "Ver. 3.1");
        profile.Set("oldpaths", "Parm", "C:\\DV\\PARM");
        profile.Set("oldpaths", "Dial Dirs", "C:\\DV\\DIAL");
        profile.Set("oldpaths", "Scripts", "C:\\DV\\SCRIPTS");
        profile.Set("oldpaths", "CoverSheet", "C:\\DV\\COVER");
        profile.Set("Paths", "Scripts", "E:\\NEW\\SCRIPTS");
        profile.Set("Paths", "CoverSheet", "E:\\NEW\\COVER");
        profile.Set("Paths", "InBox", "E:\\NEW\\INBOX");
        profile.Set("Paths", "LocalPath", "E:\\NEW");
        // One or more files for each kind the upgrade looks for, with scripts two folder levels
        // deep and one in a folder whose name starts with a dot.
        for (const char* file : {"PARM\\DV4.PRM", "PARM\\MAIN.KEY", "PARM\\VT.XLT", "PARM\\US.KBD", "PARM\\BAR.DVB",
                                 "PARM\\SITES.PCD", "PARM\\CALLS.CLG", "PARM\\CALLS.GLC", "PARM\\inetmail\\folders.dat",
                                 "DIAL\\PHONE.DIR", "SCRIPTS\\LOGIN.WAS", "SCRIPTS\\COMMON.INC",
                                 "SCRIPTS\\SUB\\X.WAS", "SCRIPTS\\SUB\\DEEP\\Y.UWS", "SCRIPTS\\.hidden\\Z.WAS",
                                 "COVER\\MEMO.CVR", "COVER\\LOGO.BMP", "COVER\\ART.WMF"})
            files.AddFile(std::string("C:\\DV\\") + file);
        // Faxes are taken from the InBox of the new installation, not from a folder under C:\DV.
        files.AddFile("E:\\NEW\\INBOX\\PAGE1.FAX");
    }
    void Run()
    {
        // LocalPath is read anew on each run, so a test can change the destination through the
        // profile first.
        AutomaticUpgrade(host, files, ini).Run(ini.LocalPath(), &version);
    }
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> calls;
        for (const ManagerCall& call : host.calls)
            calls.push_back(call.source + " > " + call.target);
        return calls;
    }

    FakeFileSystem files;
    FakeProfile profile;
    // Must stay declared after profile: members are constructed in order of declaration, and ini
    // is built from profile.
    MarrowbyIni ini;
    RecordingHost host;
    unsigned long version = 0;
};

TEST_F(AutomaticUpgradeTest, EveryKindOfFileInTheFixedOrderWithSingleBackslashes)
{
    Run();
    // The vectors are compared as a whole, so order, omissions and duplicates all matter. The
    // parameter file comes first and the mail folders last, and the scripts of a folder precede
    // those of its subfolders.
    const std::vector<std::string> expected = {
        "C:\\DV\\PARM\\DV4.PRM > E:\\NEW\\DV4.PRM",
        "C:\\DV\\SCRIPTS\\LOGIN.WAS > E:\\NEW\\SCRIPTS\\LOGIN.WAS",
        "C:\\DV\\SCRIPTS\\COMMON.INC > E:\\NEW\\SCRIPTS\\COMMON.INC",
        "C:\\DV\\SCRIPTS\\SUB\\X.WAS > E:\\NEW\\SCRIPTS\\SUB\\X.WAS",
        "C:\\DV\\SCRIPTS\\SUB\\DEEP\\Y.UWS > E:\\NEW\\SCRIPTS\\SUB\\DEEP\\Y.UWS",
        "C:\\DV\\DIAL\\PHONE.DIR > E:\\NEW\\PHONE.DIR",
        "C:\\DV\\PARM\\MAIN.KEY > E:\\NEW\\MAIN.KEY",
        "C:\\DV\\PARM\\VT.XLT > E:\\NEW\\VT.XLT",
        "C:\\DV\\PARM\\US.KBD > E:\\NEW\\US.KBD",
        "C:\\DV\\PARM\\BAR.DVB > E:\\NEW\\BAR.DVB",
        "C:\\DV\\PARM\\SITES.PCD > E:\\NEW\\SITES.dir",
        "C:\\DV\\PARM\\CALLS.CLG > E:\\NEW\\CALLS.CLG",
        "C:\\DV\\PARM\\CALLS.GLC > E:\\NEW\\CALLS.GLC",
        "C:\\DV\\COVER\\MEMO.CVR > E:\\NEW\\COVER\\MEMO.CVR",
        "C:\\DV\\COVER\\LOGO.BMP > E:\\NEW\\COVER\\LOGO.BMP",
        "C:\\DV\\COVER\\ART.WMF > E:\\NEW\\COVER\\ART.WMF",
        "E:\\NEW\\INBOX\\PAGE1.FAX > E:\\NEW\\PAGE1.FAX",
        "C:\\DV\\PARM\\inetmail\\folders.dat > E:\\NEW\\inetmail\\folders.dat",
    };
    EXPECT_EQ(expected, Calls());
    for (const ManagerCall& call : host.calls) {
        // The 3 comes from "Ver. 3.1" in the profile.
        EXPECT_EQ(3u, call.version) << call.source;
        // The parameter file and the mail folder file are converted singly, everything else as
        // part of a batch.
        bool single = call.source.find("DV4.PRM") != std::string::npos ||
                      call.source.find("folders.dat") != std::string::npos;
        EXPECT_EQ(single ? 0 : 1, call.moreThanOne) << call.source;
    }
    // Subfolders of the scripts are created at the destination, but a folder starting with a dot
    // is neither created nor searched.
    EXPECT_TRUE(files.HasFolder("E:\\NEW\\SCRIPTS\\SUB\\DEEP"));
    EXPECT_FALSE(files.HasFolder("E:\\NEW\\SCRIPTS\\.hidden"));
    EXPECT_EQ(kClosingLine, host.status);
}

TEST_F(AutomaticUpgradeTest, TheOldVersionDecidesTheConversionVersionAndTheMailFolders)
{
    struct Case {
        const char* value;
        unsigned long version;
        bool mailFolders;
    };
    // The number after "Ver. " is read up to the first character that is no digit, so 3.1 gives 3
    // and 10 stays 10. Without digits it gives 0, while the plain product name gives 3. The mail
    // folders are converted in the cases with 3 or more.
    const Case cases[] = {{"Ver. 2", 2, false}, {"Ver. 3.1", 3, true}, {"Dorvane Plus", 3, true},
                          {"Ver. 10", 10, true}, {"Ver. x", 0, false}};
    for (const Case& c : cases) {
        profile.Set("oldpaths", "Version", c.value);
        host = RecordingHost();
        Run();
        ASSERT_FALSE(host.calls.empty()) << c.value;
        EXPECT_EQ(c.version, host.calls[0].version) << c.value;
        // Looking at the last call is enough, because the mail folder file ends the fixed order
        // when it is converted.
        EXPECT_EQ(c.mailFolders, host.calls.back().source.find("folders.dat") != std::string::npos) << c.value;
    }
}

TEST_F(AutomaticUpgradeTest, TheDosProductHasOnlyDialingDirectoriesWithVersionZero)
{
    profile.Set("oldpaths", "Version", "DOS 5");
    files.AddFile("C:\\DV\\DIAL\\WORK.DIR");
    // Set to a value other than 0, so that a change by the run would show at the end.
    version = 3;
    Run();
    // PHONE.DIR of the fixture and WORK.DIR; the parameter, key and script files are there too but
    // must be left alone.
    ASSERT_EQ(2u, host.calls.size());
    for (const ManagerCall& call : host.calls) {
        EXPECT_EQ(0u, call.version);
        EXPECT_EQ(1, call.moreThanOne);
        EXPECT_EQ("C:\\DV\\DIAL\\", DriveAndFolder(call.source));
        EXPECT_EQ("E:\\NEW\\" + FileNamePart(call.source), call.target);
    }
    EXPECT_EQ("", host.status) << "no closing line";
    EXPECT_EQ(3u, version) << "the run's own version is not touched";
}

TEST_F(AutomaticUpgradeTest, WithoutAParameterFileNothingIsConvertedAndTheUserIsTold)
{
    // Replaces the fixture's file system but keeps its profile. The destination exists and a cover
    // sheet is waiting, so only the absent parameter file can be what holds the run back.
    FakeFileSystem empty;
    empty.AddFile("E:\\NEW\\KEEP.TXT");
    empty.AddFile("C:\\DV\\COVER\\MEMO.CVR");
    AutomaticUpgrade(host, empty, ini).Run("E:\\NEW", &version);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ("No parameter file (dv*.prm) of the earlier installation was found; nothing was converted: "
              "C:\\DV\\PARM\\dv*.prm\r\n",
              host.status);
}

TEST_F(AutomaticUpgradeTest, AStopEndsOnlyItsBatchButAStopAtTheParameterFileEndsTheRun)
{
    files.AddFile("C:\\DV\\PARM\\MORE.KEY");
    // Both key files are set to stop, so the result does not depend on which of them is found
    // first.
    host.stopAt = {"main.key", "more.key"};
    Run();
    std::vector<std::string> calls = Calls();
    int keys = 0;
    // The pattern includes the " >" after the source, so a call is counted once even though its
    // target also ends in .KEY.
    for (const std::string& call : calls)
        keys += call.find(".KEY >") != std::string::npos;
    EXPECT_EQ(1, keys) << "the first key file stopped its batch";
    // The fixture yields 18 calls and MORE.KEY would make 19; the key file behind the stop is the
    // one left out.
    EXPECT_EQ(18u, calls.size()) << "every other file was converted";
    EXPECT_EQ(kClosingLine, host.status);

    host = RecordingHost();
    host.stopAt = {"dv4.prm"};
    Run();
    // The parameter file is the first call, and a stop there prevents all later batches as well as
    // the closing line.
    EXPECT_EQ(1u, host.calls.size());
    EXPECT_EQ("", host.status);
}

TEST_F(AutomaticUpgradeTest, NoDestinationMeansNoConversion)
{
    for (const char* localPath : {"", "E:\\MISSING"}) {
        profile.Set("Paths", "LocalPath", localPath);
        host = RecordingHost();
        Run();
        EXPECT_TRUE(host.calls.empty()) << localPath;
        // The automatic run puts this error into the status text, where a manual run shows it as a
        // message.
        EXPECT_EQ(std::string("Invalid Destination Directory: ") + WithTrailingBackslash(localPath) + "\r\n",
                  host.status);
    }
}

TEST_F(AutomaticUpgradeTest, FoldersTheProfileDoesNotNameAreNotSearched)
{
    profile.Set("oldpaths", "CoverSheet", "");
    // Clearing the new folder alone is enough to leave the scripts out, although the old one is
    // still named.
    profile.Set("Paths", "Scripts", "");
    Run();
    for (const std::string& pattern : files.searches) {
        // Joining an empty folder with a pattern would give the bare pattern, which searches the
        // current folder, or the root of the drive if a backslash is put in front.
        EXPECT_NE("*.cvr", pattern);
        EXPECT_NE("\\*.cvr", pattern);
        EXPECT_EQ(std::string::npos, pattern.find("SCRIPTS")) << pattern;
    }
    for (const ManagerCall& call : host.calls)
        EXPECT_EQ(std::string::npos, call.source.find(".CVR")) << call.source;
}

TEST_F(AutomaticUpgradeTest, ScriptFoldersAreWalkedParentsFirstButNotThroughLinks)
{
    // The second argument marks the folder as a link, which the walk must neither list nor enter;
    // a link back to a parent could otherwise keep it going without end.
    files.AddFolder("C:\\DV\\SCRIPTS\\SUB\\LOOP", true);
    files.AddFile("C:\\DV\\SCRIPTS\\SUB\\LOOP\\L.WAS");
    std::vector<std::string> found;
    AutomaticUpgrade(host, files, ini).CollectFolders("C:\\DV\\SCRIPTS\\", found);
    // The starting folder is not part of the result, and neither is .hidden. Parents come first,
    // so a caller can create the folders in this order.
    EXPECT_EQ((std::vector<std::string>{"C:\\DV\\SCRIPTS\\SUB", "C:\\DV\\SCRIPTS\\SUB\\DEEP"}), found);
}

TEST_F(AutomaticUpgradeTest, CreatingAFolderPathCreatesEveryLevelButTheDrive)
{
    AutomaticUpgrade upgrade(host, files, ini);
    EXPECT_TRUE(upgrade.CreateFolderPath("F:\\A\\B\\"));
    // The drive is skipped and the trailing backslash adds no further level.
    EXPECT_EQ((std::vector<std::string>{"F:\\A", "F:\\A\\B"}), files.createdFolders);
    EXPECT_FALSE(upgrade.CreateFolderPath("")) << "an empty path creates nothing";
    // F:\A exists since the first call, so creating it again fails. A false result therefore does
    // not mean that the folder is missing.
    EXPECT_FALSE(upgrade.CreateFolderPath("F:\\A")) << "the result of the last attempt";
}

}  // namespace
