/*
 * Runs CActivityLog against real files in the working directory and compares the bytes they end up
 * with, then checks the path helpers from LogPaths. The fixture derives two file names from the
 * running test's name and sets the time zone to UTC. Tests that check times hand LogNow to the log
 * as its clock; it moves only when a test adds seconds to g_logNow, so dates and durations can be
 * expected as exact text. The table from EveryEntry lets two tests put each kind of entry through
 * the same check.
 */
#include "ActivityLog.h"
#include "LogPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

time_t g_logNow = 1000000000;  // September 09, 2001 at 01:46:40 UTC
CTime LogNow() { return CTime(g_logNow); }

class ActivityLogTest : public ::testing::Test {
protected:
    // Without the fixed time zone the expected 01:46:40 would shift by the machine's own offset
    // from UTC.
    void SetUp() override
    {
#ifdef _WIN32
        _putenv("TZ=UTC0");
        _tzset();
#else
        setenv("TZ", "UTC", 1);
        tzset();
#endif
        // Tests advance this global, so it is set back here; otherwise expected times would depend
        // on which tests ran before.
        g_logNow = 1000000000;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::string("activity_") + test->name() + ".log";
        other = std::string("activity_") + test->name() + "_2.log";
        // A run that was broken off may have left its files behind, and a log opened with TRUE
        // would add to them.
        std::remove(path.c_str());
        std::remove(other.c_str());
    }
    void TearDown() override
    {
        std::remove(path.c_str());
        std::remove(other.c_str());
    }

    // Reads in binary mode so that CR LF pairs arrive unchanged on Windows too. A file that cannot
    // be opened also gives an empty string.
    static std::string Contents(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string path, other;
};

const std::string kSeparator = std::string(79, '=') + "\r\n";

// The clock starts at 01:46:40. 65 seconds later the copy starts at 01:47:45, it takes 3 seconds,
// and 3602 more bring the end to 02:47:50. The total is 65 + 3 + 3602 = 3670 seconds, or 01:01:10.
TEST_F(ActivityLogTest, WholeSessionLineByLine)
{
    CActivityLog log;
    log.SetClock(LogNow);
    ASSERT_TRUE(log.Open(path.c_str(), TRUE));
    log.SetRemoteName("HOSTPC");
    log.SetLocalName("CLIENTPC");
    EXPECT_TRUE(log.LogConnected());
    g_logNow += 65;
    EXPECT_TRUE(log.LogCopyStart("C:\\A.TXT", "D:\\B.TXT", CActivityLog::kHostToClient, TRUE, TRUE));
    g_logNow += 3;
    // A negative count is written with its sign rather than refused.
    EXPECT_TRUE(log.LogCopyDone(-12345, FALSE, TRUE));
    g_logNow += 3600 + 2;
    EXPECT_TRUE(log.LogDisconnected());
    log.Close();
    EXPECT_EQ(kSeparator +
                  "Connected to HOSTPC on\tSeptember 09, 2001 at 01:46:40\r\n"
                  "\r\n"
                  "Copying [HOSTPC]::C:\\A.TXT\r\n"
                  "\tto [CLIENTPC]::D:\\B.TXT at\t01:47:45\r\n"
                  "\t-12345 bytes copied successfully\r\n"
                  "\tElapsed time =\t00:00:03\r\n"
                  "\r\n"
                  "Disconnect from HOSTPC on\tSeptember 09, 2001 at 02:47:50\r\n"
                  "Total connection time:\t01:01:10\r\n",
              Contents(path));
}

TEST_F(ActivityLogTest, EndWithoutStartWritesNothing)
{
    CActivityLog log;
    ASSERT_TRUE(log.Open(path.c_str(), FALSE));
    // No connect entry came before, so there is no start time to measure from; all three refuse
    // and leave the file empty.
    EXPECT_FALSE(log.LogDisconnected());
    EXPECT_FALSE(log.LogLost());
    EXPECT_FALSE(log.LogUserLost("x"));
    log.Close();
    EXPECT_EQ("", Contents(path));
    EXPECT_FALSE(log.LogConnected()) << "closed";
    EXPECT_FALSE(log.Open(nullptr, TRUE));
    EXPECT_FALSE(log.Open("", TRUE));
}

// Hours are not wrapped into days: one second short of a day is 23:59:59, the next second is
// 24:00:00, and the hours grow to three digits when needed.
TEST_F(ActivityLogTest, DurationShowsAllItsHours)
{
    EXPECT_STREQ("00:00:00", FormatLogDuration(CTimeSpan(0)));
    EXPECT_STREQ("23:59:59", FormatLogDuration(CTimeSpan(24 * 3600 - 1)));
    EXPECT_STREQ("24:00:00", FormatLogDuration(CTimeSpan(24 * 3600)));
    EXPECT_STREQ("25:03:00", FormatLogDuration(CTimeSpan(25 * 3600 + 180)));
    EXPECT_STREQ("100:00:01", FormatLogDuration(CTimeSpan(100 * 3600 + 1)));
    CActivityLog log;
    log.SetClock(LogNow);
    ASSERT_TRUE(log.Open(path.c_str(), FALSE));
    log.SetRemoteName("H");
    log.LogConnected();
    // 26 hours move the date to September 10 and the time to 03:46:40, while the total still reads
    // 26:00:00 and not 02:00:00.
    g_logNow += 26 * 3600;
    EXPECT_TRUE(log.LogLost());
    log.Close();
    EXPECT_NE(std::string::npos, Contents(path).find("Lost connection with H on\tSeptember 10, 2001 at 03:46:40\r\n"
                                                     "Total connection time:\t26:00:00\r\n"));
}

TEST_F(ActivityLogTest, UnknownCopyDirectionWritesTheEmptyLineOnly)
{
    CActivityLog log;
    ASSERT_TRUE(log.Open(path.c_str(), FALSE));
    // 104 is one past the directions 100 to 103 used in EveryEntry. The call returns FALSE
    // although its empty line is already in the file.
    EXPECT_FALSE(log.LogCopyStart("a", "b", 104, FALSE, FALSE));
    // Activities are passed counting from 0 and written counting from 1: 3 is refused without a
    // trace, and 2 appears as activity 3.
    EXPECT_FALSE(log.LogActivityBegun(3, FALSE, FALSE));
    EXPECT_TRUE(log.LogActivityBegun(2, FALSE, FALSE));
    log.Close();
    EXPECT_EQ("\r\nGeneric activity 3 begun\r\n", Contents(path));
}

TEST_F(ActivityLogTest, KeepExtendsAndClearTruncates)
{
    {
        // The inner block ends the log's life, which closes the file before the next log opens it.
        CActivityLog log;
        ASSERT_TRUE(log.Open(path.c_str(), TRUE));  // created
        log.WriteText("one\n");
    }
    {
        CActivityLog log;
        ASSERT_TRUE(log.Open(path.c_str(), TRUE));
        log.WriteText("two\n");
    }
    EXPECT_EQ("one\r\ntwo\r\n", Contents(path));
    CFileStatus status;
    ASSERT_TRUE(CActivityLog::Exists(path.c_str(), &status));
    // WriteText turns each line feed into CR LF, so "one" and "two" take 5 bytes each.
    EXPECT_EQ(10, status.m_size);
    {
        CActivityLog log;
        ASSERT_TRUE(log.Open(path.c_str(), FALSE));  // Clear Log
    }
    EXPECT_EQ("", Contents(path));
    EXPECT_FALSE(CActivityLog::Exists(nullptr));
    EXPECT_FALSE(CActivityLog::Exists("no_such_log.log"));
}

TEST_F(ActivityLogTest, AppendCopiesEveryBlockSize)
{
    // The sizes lie just below, at and just above 1024, and 5000 is four times 1024 plus 904, so a
    // copy loop that loses an empty, full or partial block is caught.
    for (int size : {0, 1, 1023, 1024, 1025, 5000}) {
        std::string text;
        for (int i = 0; i < size; ++i)
            text += (char)('a' + i % 26);
        {
            std::ofstream out(other, std::ios::binary | std::ios::trunc);
            out << text;
        }
        CActivityLog main, session;
        // FALSE empties the file left by the previous size; the session log below needs TRUE, or
        // opening it would wipe the text to be copied.
        ASSERT_TRUE(main.Open(path.c_str(), FALSE));
        main.WriteText("head\n");
        ASSERT_TRUE(session.Open(other.c_str(), TRUE));
        EXPECT_TRUE(main.Append(session));
        main.Close();
        // The head line gained a CR from WriteText, while the appended text must arrive byte for
        // byte.
        EXPECT_EQ("head\r\n" + text, Contents(path)) << size;
    }
}

// The second session ends first and is appended first. The main log follows the order of the
// Append calls, not of the connections, and the session logs are still open when they are copied.
TEST_F(ActivityLogTest, TwoSessionsAppendInTheOrderTheyEnd)
{
    CActivityLog session0, session1, main;
    session0.SetClock(LogNow);
    session1.SetClock(LogNow);
    ASSERT_TRUE(session0.Open(path.c_str(), TRUE));
    ASSERT_TRUE(session1.Open(other.c_str(), TRUE));
    session0.SetRemoteName("FIRST");
    session1.SetRemoteName("SECOND");
    session0.LogConnected();
    session1.LogConnected();
    session1.LogDisconnected();
    session0.LogDisconnected();
    std::string mainPath = path + ".main";
    ASSERT_TRUE(main.Open(mainPath.c_str(), TRUE));
    main.Append(session1);
    main.Append(session0);
    main.Close();
    std::string all = Contents(mainPath);
    // TearDown knows only path and other, so this third file is removed here, after its contents
    // were read.
    std::remove(mainPath.c_str());
    EXPECT_LT(all.find("Connected to SECOND"), all.find("Connected to FIRST"));
}

// Starts are stamped at seconds 1 to 11 and the clock then stands at 21. The first completion must
// pair with the start at 11 and show 10 seconds, so a push onto the full stack may cost an older
// start but never the newest.
TEST_F(ActivityLogTest, ElevenPushesAreSafe)
{
    CActivityLog log;
    log.SetClock(LogNow);
    ASSERT_TRUE(log.Open(path.c_str(), FALSE));
    for (int i = 0; i < 11; ++i) {
        g_logNow += 1;
        EXPECT_TRUE(log.LogActivityBegun(0, FALSE, TRUE));
    }
    g_logNow += 10;
    // Twelve completions meet ten stored starts; the two without a start must do no harm and write
    // no elapsed line.
    for (int i = 0; i < 12; ++i)
        log.LogActivityCompleted(0, FALSE, TRUE);
    log.Close();
    std::string text = Contents(path);
    EXPECT_NE(std::string::npos, text.find("\tElapsed time =\t00:00:10\r\n")) << "the newest start pops first";
    size_t elapsedLines = 0;
    for (size_t at = text.find("Elapsed"); at != std::string::npos; at = text.find("Elapsed", at + 1))
        ++elapsedLines;
    EXPECT_EQ(10u, elapsedLines) << "the stack held ten";
}

TEST_F(ActivityLogTest, HostNamesCannotForgeLines)
{
    CActivityLog log;
    log.SetClock(LogNow);
    ASSERT_TRUE(log.Open(path.c_str(), FALSE));
    log.SetRemoteName("EVIL\r\nDisconnect from X");
    log.LogConnected();
    log.Close();
    std::string text = Contents(path);
    EXPECT_NE(std::string::npos, text.find("Connected to EVIL  Disconnect from X on\t"));
    // One line feed ends the separator and one the Connected line; the CR and LF in the name each
    // became a space.
    EXPECT_EQ(2, std::count(text.begin(), text.end(), '\n'));
}

TEST_F(ActivityLogTest, LongNamesAreCutToTheLineBuffer)
{
    CActivityLog log;
    ASSERT_TRUE(log.Open(path.c_str(), FALSE));
    std::string name(3000, 'n');
    log.SetRemoteName(name.c_str());
    log.SetLocalName(name.c_str());
    EXPECT_TRUE(log.LogCopyStart(name.c_str(), name.c_str(), CActivityLog::kClientToHost, TRUE, FALSE));
    log.Close();
    // The four names together hold 12000 characters, so the limit only holds if the text is cut to
    // one line buffer; 64 bytes are left for what is written around it.
    EXPECT_LE(Contents(path).size(), 1024u + 64u);
}

// Every entry, with the user name given; `named` when it writes a host or
// user name.
struct EntryCase {
    const char* entry;
    bool named;
    std::function<BOOL(CActivityLog&)> write;
};

// The lambdas hold their own copy of user: a caller may pass a temporary string, which is gone by
// the time the entries run. The end entries need a start time, so a test must log one first.
std::vector<EntryCase> EveryEntry(const std::string& user)
{
    return {
        {"connect", true, [](CActivityLog& log) { return log.LogConnected(); }},
        {"orderly end", true, [](CActivityLog& log) { return log.LogDisconnected(); }},
        {"lost", true, [](CActivityLog& log) { return log.LogLost(); }},
        {"user connect", true, [user](CActivityLog& log) { return log.LogUserConnected(user.c_str()); }},
        {"user end", true, [user](CActivityLog& log) { return log.LogUserDisconnected(user.c_str()); }},
        {"user lost", true, [user](CActivityLog& log) { return log.LogUserLost(user.c_str()); }},
        {"failed attempt", true, [user](CActivityLog& log) { return log.LogFailedAttempt(user.c_str()); }},
        {"copy host to client", true, [](CActivityLog& log) { return log.LogCopyStart("a", "b", 100, FALSE, TRUE); }},
        {"copy client to host", true, [](CActivityLog& log) { return log.LogCopyStart("a", "b", 101, FALSE, FALSE); }},
        {"copy host to host", true, [](CActivityLog& log) { return log.LogCopyStart("a", "b", 102, FALSE, FALSE); }},
        {"copy client to client", true, [](CActivityLog& log) { return log.LogCopyStart("a", "b", 103, FALSE, FALSE); }},
        {"copy result", false, [](CActivityLog& log) { return log.LogCopyDone(5, TRUE, TRUE); }},
        {"activity begun", false, [](CActivityLog& log) { return log.LogActivityBegun(1, TRUE, TRUE); }},
        {"activity completed", false, [](CActivityLog& log) { return log.LogActivityCompleted(1, TRUE, TRUE); }},
    };
}

// Every entry that writes a host or user name, with a name of 3000
// characters: its line is cut to the 1024-character line buffer (1022
// characters and the line feed) and still ends, so the next entry starts a
// line of its own.
TEST_F(ActivityLogTest, EveryEntryCutsA3000CharacterName)
{
    const std::string name(3000, 'n');
    for (const EntryCase& c : EveryEntry(name)) {
        if (!c.named)
            continue;
        CActivityLog log;
        log.SetClock(LogNow);
        ASSERT_TRUE(log.Open(path.c_str(), FALSE));
        log.SetRemoteName(name.c_str());
        log.SetLocalName(name.c_str());
        log.LogActivityBegun(0, FALSE, TRUE);  // a start time for the end entries
        EXPECT_TRUE(c.write(log)) << c.entry;
        log.WriteText("next\n");
        log.Close();
        // getline splits at the line feed and leaves the CR at the end of the line, where it is
        // checked and then removed.
        std::istringstream text(Contents(path));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) {
            ASSERT_FALSE(line.empty()) << c.entry << ": every line ends with CR LF";
            ASSERT_EQ('\r', line.back()) << c.entry << ": every line ends with CR LF";
            lines.push_back(line.substr(0, line.size() - 1));
        }
        auto named = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& line) { return line.find("nnnn") != std::string::npos; });
        // Must stop the test here, because the next lines dereference the iterator.
        ASSERT_NE(lines.end(), named) << c.entry;
        EXPECT_EQ(1022u, named->size()) << c.entry;
        // The last 100 characters all belong to the name, so the cut fell inside it and nothing
        // that follows the name was kept.
        EXPECT_TRUE(named->substr(named->size() - 100) == std::string(100, 'n')) << c.entry << ": the name is cut";
        EXPECT_EQ("next", lines.back()) << c.entry;
    }
}

#ifndef _WIN32
// A main log on a device that takes no bytes: the append reports the error,
// so that the session log is kept.
TEST_F(ActivityLogTest, AppendReportsAWriteError)
{
    {
        std::ofstream out(other, std::ios::binary);
        out << std::string(3000, 's');
    }
    CActivityLog full, session;
    // On Linux this device can be opened but fails each write with "no space left", so the error
    // has to come from the writing itself.
    ASSERT_TRUE(full.Open("/dev/full", TRUE));
    ASSERT_TRUE(session.Open(other.c_str(), TRUE));
    EXPECT_FALSE(full.Append(session));
    EXPECT_FALSE(full.WriteText("x\n"));
}

// With the file size limited to one byte less than an entry needs, the entry
// reports FALSE, whichever of its lines is cut; with room it reports TRUE.
TEST_F(ActivityLogTest, EntryResultCoversEverythingItWrote)
{
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the test
    rlimit unlimited;
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &unlimited));
    for (const EntryCase& c : EveryEntry("u")) {
        // Declared outside the loop over limited, because the second pass uses the size that the
        // first one measured.
        size_t before = 0, needed = 0;
        // Pass 0 writes the entry without a limit and measures it; pass 1 repeats it with one byte
        // too few. With 26 bytes before and 30 needed, the limit is 55.
        for (int limited = 0; limited <= 1; ++limited) {
            CActivityLog log;
            log.SetClock(LogNow);
            ASSERT_TRUE(log.Open(path.c_str(), FALSE));
            log.SetRemoteName("HOST");
            log.SetLocalName("CLIENT");
            log.LogActivityBegun(0, FALSE, TRUE);  // a start time for the end entries
            // Read while the log is still open, so this counts on finished entries having reached
            // the file without waiting for Close.
            before = Contents(path).size();
            // Only the soft limit is lowered. The hard limit stays, so the process may raise the
            // soft one again without special rights.
            rlimit limit = unlimited;
            if (limited)
                limit.rlim_cur = before + needed - 1;
            ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
            BOOL result = c.write(log);
            // The limit holds for every file the process writes, so it is lifted at once, before
            // any check can report a failure.
            setrlimit(RLIMIT_FSIZE, &unlimited);
            log.Close();
            if (!limited) {
                EXPECT_TRUE(result) << c.entry;
                needed = Contents(path).size() - before;
            } else {
                EXPECT_FALSE(result) << c.entry << ": its last byte was not written";
            }
        }
    }
    signal(SIGXFSZ, SIG_DFL);
}
#endif

// The backslash is added only where the folder lacks one. An empty folder gives an empty path, not
// a bare file name that would land in the working directory.
TEST(LogPaths, JoinsWithOneBackslash)
{
    EXPECT_EQ("C:\\TASKS\\TESSALY.LOG", JoinLogPath("C:\\TASKS", "TESSALY.LOG"));
    EXPECT_EQ("C:\\TASKS\\TESSALY.LOG", JoinLogPath("C:\\TASKS\\", "TESSALY.LOG"));
    EXPECT_EQ("", JoinLogPath("", "TESSALY.LOG"));
    EXPECT_EQ("SESS3.LOG", SessionLogName(3));
}

// Only a last component that is exactly PROGRAMS, in upper or lower case, is removed; a longer
// name or one further up the path stays.
TEST(LogPaths, ProgramsFolderGivesItsParent)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\BRISKO\\PROGRAMS", "C:\\BRISKO"},
        {"C:\\BRISKO\\programs", "C:\\BRISKO"},
        {"C:\\BRISKO\\PROGRAMS2", "C:\\BRISKO\\PROGRAMS2"},
        {"C:\\PROGRAMS\\BIN", "C:\\PROGRAMS\\BIN"},
    };
    for (const Case& c : cases) {
        char buffer[260];
        // StripProgramsFolder shortens the string in place, so it needs a writable copy of the
        // literal.
        std::snprintf(buffer, sizeof buffer, "%s", c.in);
        StripProgramsFolder(buffer);
        EXPECT_STREQ(c.out, buffer);
    }
    EXPECT_EQ(nullptr, FindLastBackslash(nullptr));
    EXPECT_EQ(nullptr, FindLastBackslash("plain"));
}

#ifdef _WIN32
TEST(LogPaths, ModuleDirectoryHasNoTrailingBackslash)
{
    char folder[260];
    GetModuleDirectory(folder, sizeof folder);
    // Must stop the test on an empty string, where strlen minus 1 would wrap around and index far
    // outside the buffer.
    ASSERT_NE(0, folder[0]);
    EXPECT_NE('\\', folder[std::strlen(folder) - 1]);
    char task[260];
    GetLocalTaskPath(task, sizeof task);
    EXPECT_NE(0, task[0]);
}
#endif

} // namespace
