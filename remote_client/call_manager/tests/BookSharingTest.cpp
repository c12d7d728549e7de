// One program holds the address book; a second one, started for real,
// opens it read-only and cannot write it.
#include "AddrBookEntry.h"
#include "AddrBookFile.h"
#include "AddrBookFixture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace fixture;

namespace {

// Starts the probe program from the test program's own folder and returns its exit code. A failed
// start gives 0xFFFF: its low bits would pass the flag checks, but its entry count of 0xFFF does
// not.
DWORD RunProbe(const std::string& bookPath)
{
    char module[MAX_PATH];
    ::GetModuleFileNameA(NULL, module, MAX_PATH);
    std::string folder(module);
    // Keeps the trailing backslash, so that the program name can follow directly.
    folder = folder.substr(0, folder.rfind('\\') + 1);
    std::string command = "\"" + folder + "call_manager_book_probe.exe\" \"" + bookPath + "\"";
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(NULL, &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
        return 0xFFFF;
    ::WaitForSingleObject(process.hProcess, 20000);
    DWORD code = 0xFFFF;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return code;
}

TEST(BookSharing, ASecondProgramReadsTheHeldBookAndWritesNothing)
{
    TempPath path("shared");
    Book fixtureBook;
    fixtureBook.Record(EntryData("first"));
    WriteFile(path.str(), fixtureBook.bytes());

    CAddrBookFile book;
    ASSERT_TRUE(book.Open(path.c_str()));
    ASSERT_FALSE(book.IsReadOnly());
    ASSERT_NE(0u, book.AppendRecord(EntryData("second").data(), (WORD)kEntrySize));
    // Taken after the append and while the book is still open, so the later comparison covers only
    // what the probe does.
    Bytes held = ReadFile(path.str());

    DWORD code = RunProbe(path.str());
    EXPECT_EQ(1u, code & 1) << "opened";
    EXPECT_EQ(2u, code & 2) << "read-only";
    EXPECT_EQ(4u, code & 4) << "append refused";
    EXPECT_EQ(2u, code >> 4) << "both entries, the one just appended too";
    EXPECT_EQ(held, ReadFile(path.str()));

    // Once the book is released the probe's own append succeeds and is counted with the two
    // earlier entries: exit code 1 | 3 << 4 = 49.
    book.Close();
    code = RunProbe(path.str());
    EXPECT_EQ(1u, code & 3) << "a free book opens for writing";
    EXPECT_EQ(0u, code & 4);
    EXPECT_EQ(3u, code >> 4);
}

}  // namespace
