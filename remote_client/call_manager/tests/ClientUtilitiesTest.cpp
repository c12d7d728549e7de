// Description check, device list, own address and path helpers.
#include "LoopbackPorts.h"

#include "AddrBookEntry.h"
#include "AddrBookFile.h"
#include "AddrBookFixture.h"
#include "ClientUtilities.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace fixture;

namespace {

// Checks the name comparison against a live, a deleted and an unterminated record, then against a
// book without records. The pseudo entry must count as used in every state, even with no book set.
TEST(IsDescriptionUsed, PseudoEntryAndDescriptionsInAnyLetterCase)
{
    TempPath path("descriptions");
    Book fixtureBook;
    fixtureBook.Record(EntryData("Head Office"));
    fixtureBook.Record(EntryData("deleted one"), false);
    fixtureBook.Record(Bytes(kEntrySize, 'Z'));   // unterminated: 127 Z's
    WriteFile(path.str(), fixtureBook.bytes());
    CAddrBookFile book;
    ASSERT_TRUE(book.Open(path.c_str()));

    struct Case {
        const char* text;
        bool withBook;
        BOOL used;
    };
    // The name expected from the unterminated record: 127 characters, in lower case so that letter
    // folding is tried on it too.
    const std::string zs(127, 'z');
    const Case cases[] = {
        {"Add New Entry", false, TRUE},
        {"aDD nEW eNTRY", false, TRUE},
        {"Head Office", false, FALSE},     // no book: nothing else is used
        {"head office", true, TRUE},
        {"HEAD OFFICE", true, TRUE},
        {"Head Office ", true, FALSE},
        {"deleted one", true, FALSE},
        {zs.c_str(), true, TRUE},
        {"\xC9tage", true, FALSE},
        {nullptr, true, FALSE},
    };
    for (const Case& c : cases) {
        // The main book outlasts a single call, so each case sets it anew and does not see the one
        // left by the case before.
        SetMainAddressBook(c.withBook ? &book : nullptr);
        EXPECT_EQ(c.used, IsDescriptionUsed(c.text)) << (c.text ? c.text : "(null)");
    }
    // The book is local to this test, so it is taken out of use before it goes out of scope.
    SetMainAddressBook(nullptr);
    EXPECT_FALSE(SameDescription("\xC9", "\xE9")) << "only A-Z fold";

    CAddrBookFile empty;
    TempPath emptyPath("empty");
    ASSERT_TRUE(empty.Create(emptyPath.c_str(), 1, 1, NULL));
    SetMainAddressBook(&empty);
    EXPECT_FALSE(IsDescriptionUsed("Head Office"));
    EXPECT_TRUE(IsDescriptionUsed("add new entry"));
    SetMainAddressBook(nullptr);
}

typedef std::vector<std::pair<DWORD, std::string>> DeviceList;

// The context is the address of a DeviceList passed as a number, so the list must live until the
// enumeration returns.
void CollectDevice(DWORD type, LPCTSTR name, DWORD_PTR context)
{
    reinterpret_cast<DeviceList*>(context)->push_back({type, name});
}

TEST(CommDevices, ModemsFirstThenTheFixedDevices)
{
    // The vectors are compared element by element, so this order is part of what is checked.
    const DeviceList fixedDevices = {{0x46, "TCP/IP"}, {0x43, "SPX"}, {0x80, "COM1"},
                                     {0x80, "COM2"},   {0x80, "COM3"}, {0x80, "COM4"}};
    DeviceList none;
    OfferCommDevices({}, CollectDevice, (DWORD_PTR)&none);
    EXPECT_EQ(fixedDevices, none);
    DeviceList two;
    OfferCommDevices({CString("Modem A"), CString("Modem B")}, CollectDevice, (DWORD_PTR)&two);
    DeviceList expected = {{0x81, "Modem A"}, {0x81, "Modem B"}};
    expected.insert(expected.end(), fixedDevices.begin(), fixedDevices.end());
    EXPECT_EQ(expected, two);
    // Nothing is compared here: the two calls only have to return when there is no callback.
    OfferCommDevices({}, nullptr, 0);
    EnumCommDevices(nullptr, 0);
#ifndef _WIN32
    // Outside Windows the list is expected to hold no modems, just the fixed devices.
    DeviceList native;
    EnumCommDevices(CollectDevice, (DWORD_PTR)&native);
    EXPECT_EQ(fixedDevices, native);
#endif
}

TEST(PathComponents, AppendAndRemove)
{
    // An empty path gets no leading backslash, and a path that already ends in one does not get a
    // second.
    const std::pair<const char*, const char*> appended[][1] = {
        {{"", "DV4.DDR"}}, {{"C:\\Data", "C:\\Data\\DV4.DDR"}}, {{"C:\\Data\\", "C:\\Data\\DV4.DDR"}}};
    for (const auto& c : appended) {
        CString path(c[0].first);
        AppendPathComponent(path, "DV4.DDR");
        EXPECT_STREQ(c[0].second, path) << c[0].first;
    }
    // A trailing backslash counts as an empty last component, so only the backslash goes; a path
    // without any backslash stays whole.
    const std::pair<const char*, const char*> removed[] = {
        {"C:\\Data\\DV4.DDR", "C:\\Data"}, {"C:\\Data\\", "C:\\Data"}, {"DV4.DDR", "DV4.DDR"}, {"", ""}};
    for (const auto& c : removed) {
        CString path(c.first);
        RemoveLastComponent(path);
        EXPECT_STREQ(c.second, path) << c.first;
    }
}

TEST(LocalAddress, TheLoopbackConnectionShowsTheOwnAddress)
{
    CString address;
    WORD port = 0;
    ASSERT_TRUE(FindLocalAddress("127.0.0.1", address, &port));
    EXPECT_STREQ("127.0.0.1", address);
    // 5414 is the first port tried, so this holds only while no other program on the machine has
    // it.
    EXPECT_EQ(5414, port);
}

TEST(LocalAddress, TakenPortsAreSteppedOverAndTenTakenFail)
{
    CLoopbackPorts held;
    // Takes 5414, 5424, 5434, 5444 and 5454, which leaves 5464 as the next one in steps of ten.
    for (WORD p = 5414; p <= 5454; p += 10)
        ASSERT_TRUE(held.Hold(p)) << "port " << p << " is taken by something else";
    CString address;
    WORD port = 0;
    ASSERT_TRUE(FindLocalAddress("127.0.0.1", address, &port));
    EXPECT_EQ(5464, port);
    EXPECT_STREQ("127.0.0.1", address);
    // Five more ports up to 5504 make ten. 5464 was found by the call just before, so holding it
    // here also shows that the call did not keep it.
    for (WORD p = 5464; p <= 5504; p += 10)
        ASSERT_TRUE(held.Hold(p));
    EXPECT_FALSE(FindLocalAddress("127.0.0.1", address, &port));
    EXPECT_STREQ("", address);
    // The port after the ten is not tried.
    EXPECT_TRUE(held.IsFree(5514));
}

TEST(LocalAddress, ByTheComputersOwnName)
{
    std::string name = CLoopbackPorts::ComputerName();
    // How the name resolves depends on the machine's setup, so other results skip the test rather
    // than fail it.
    if (!CLoopbackPorts::ResolvesToLoopback(name))
        GTEST_SKIP() << "the computer's name '" << name << "' does not resolve to a loop-back address";
    CString address;
    ASSERT_TRUE(GetLocalIPAddress(address));
    EXPECT_EQ(CLoopbackPorts::Resolve(name), std::string(address));
}

}  // namespace
