// The entry's layout and the default entry in the profile.
#include "AddrBookEntry.h"
#include "FakeProfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The profile section the entry is kept in; the tests build their keys from it, so it must match
// the text the entry code uses.
const char kDefaults[] = "Default Settings";

// Sets one field at a time in a cleared entry and compares the whole entry byte by byte, so a
// field that is misplaced, too wide or too narrow shows up at an exact byte.
TEST(AddrBookEntry, FieldsSitWhereTheRecordPutsThem)
{
    // Each field written through the struct lands at its offset, little-endian.
    struct Field {
        size_t offset;
        size_t size;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*set)(AddrBookEntry&);
    };
    // Each setter fills its field with bytes of 1, such as 0x01010101 for four bytes. One expected
    // value then serves for all widths, and byte order is left to the check at the end.
    const Field fields[] = {
        {0, 128, [](AddrBookEntry& e) { std::memset(e.name, 1, sizeof e.name); }},
        {128, 16, [](AddrBookEntry& e) { std::memset(e.logonId, 1, sizeof e.logonId); }},
        {144, 16, [](AddrBookEntry& e) { std::memset(e.password, 1, sizeof e.password); }},
        {160, 1, [](AddrBookEntry& e) { e.encryption = 1; }},
        {161, 1, [](AddrBookEntry& e) { e.logConnections = 1; }},
        {162, 1, [](AddrBookEntry& e) { e.logFileTransfers = 1; }},
        {163, 1, [](AddrBookEntry& e) { e.lockHostInput = 1; }},
        {164, 1, [](AddrBookEntry& e) { e.blankHostScreen = 1; }},
        {165, 1, [](AddrBookEntry& e) { e.deviceType = 1; }},
        {166, 128, [](AddrBookEntry& e) { std::memset(e.deviceName, 1, sizeof e.deviceName); }},
        {294, 8, [](AddrBookEntry& e) { std::memset(e.areaCode, 1, sizeof e.areaCode); }},
        {302, 96, [](AddrBookEntry& e) { std::memset(e.phoneNumber, 1, sizeof e.phoneNumber); }},
        {398, 128, [](AddrBookEntry& e) { std::memset(e.networkAddress, 1, sizeof e.networkAddress); }},
        {526, 4, [](AddrBookEntry& e) { e.tcpPort = 0x01010101; }},
        {530, 4, [](AddrBookEntry& e) { e.baudRate = 0x01010101; }},
        {534, 1, [](AddrBookEntry& e) { e.alwaysConnected = 1; }},
        {535, 4, [](AddrBookEntry& e) { e.country = 0x01010101; }},
        {539, 2, [](AddrBookEntry& e) { e.callbackTimeout = 0x0101; }},
        {541, 1, [](AddrBookEntry& e) { e.promptForCallback = 1; }},
        {542, 1, [](AddrBookEntry& e) { e.requestCallback = 1; }},
        {543, 1, [](AddrBookEntry& e) { e.callbackVia = 1; }},
        {544, 128, [](AddrBookEntry& e) { std::memset(e.callbackModem, 1, sizeof e.callbackModem); }},
        {672, 4, [](AddrBookEntry& e) { e.callbackCountry = 0x01010101; }},
        {676, 8, [](AddrBookEntry& e) { std::memset(e.callbackAreaCode, 1, sizeof e.callbackAreaCode); }},
        {684, 96, [](AddrBookEntry& e) { std::memset(e.callbackPhone, 1, sizeof e.callbackPhone); }},
        {780, 128, [](AddrBookEntry& e) { std::memset(e.callbackAddress, 1, sizeof e.callbackAddress); }},
        {908, 4, [](AddrBookEntry& e) { e.callbackTcpPort = 0x01010101; }},
        {912, 128, [](AddrBookEntry& e) { std::memset(e.tapiDevConfig, 1, sizeof e.tapiDevConfig); }},
    };
    size_t covered = 0;
    for (const Field& f : fields) {
        AddrBookEntry entry;
        ClearEntry(entry);
        f.set(entry);
        const BYTE* bytes = reinterpret_cast<const BYTE*>(&entry);
        // For tcpPort, bytes 526 to 529 must be 1 and the other 1036 must be 0.
        for (size_t i = 0; i < sizeof entry; ++i)
            EXPECT_EQ(i >= f.offset && i < f.offset + f.size ? 1 : 0, bytes[i]) << "field at " << f.offset << ", byte " << i;
        covered += f.size;
    }
    // The sizes add up to the whole entry, 1040, so no padding lies between the fields and none is
    // absent from the table.
    EXPECT_EQ(sizeof(AddrBookEntry), covered);

    AddrBookEntry entry;
    ClearEntry(entry);
    // Four different bytes make the order visible. The field starts at the odd offset 535, which a
    // struct with ordinary alignment would not allow.
    entry.country = 0x04030201;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&entry);
    EXPECT_EQ((std::string{1, 2, 3, 4}), std::string((const char*)bytes + 535, 4)) << "little-endian";
}

TEST(AddrBookEntry, DefaultsOfAnEmptyProfile)
{
    // The second round has no modem, and the empty name must come through just like a real one.
    for (const char* modem : {"Fast Modem 56K", ""}) {
        CFakeProfile profile;
        AddrBookEntry entry;
        // Filled with rubbish first, so a field that LoadDefaultEntry leaves alone cannot pass for
        // a default.
        std::memset(&entry, 0x77, sizeof entry);
        LoadDefaultEntry(profile, modem, &entry);
        EXPECT_EQ(1, entry.logConnections);
        EXPECT_EQ(1, entry.logFileTransfers);
        EXPECT_EQ(0, entry.lockHostInput);
        EXPECT_EQ(0, entry.blankHostScreen);
        EXPECT_EQ(0, entry.encryption);
        EXPECT_EQ(kDeviceNone, entry.deviceType);
        // The caller's modem name fills both the device name and the callback modem when the
        // profile holds neither.
        EXPECT_STREQ(modem, entry.deviceName);
        EXPECT_STREQ(modem, entry.callbackModem);
        EXPECT_EQ(1u, (DWORD)entry.country);
        EXPECT_EQ(5414u, (DWORD)entry.tcpPort);
        EXPECT_EQ(38400u, (DWORD)entry.baudRate);
        EXPECT_EQ(0, entry.alwaysConnected);
        EXPECT_EQ(0, entry.requestCallback);
        EXPECT_EQ(60, (DWORD)entry.callbackTimeout);
        EXPECT_EQ(1, entry.promptForCallback);
        EXPECT_EQ(kDeviceModem, entry.callbackVia);
        EXPECT_EQ(1u, (DWORD)entry.callbackCountry);
        EXPECT_EQ(5414u, (DWORD)entry.callbackTcpPort);
        AddrBookEntry zero;
        ClearEntry(zero);
        // One comparison runs over three neighbouring fields, 128 + 16 + 16 = 160 bytes, and
        // relies on the layout tested above.
        EXPECT_EQ(0, std::memcmp(entry.name, zero.name, 160)) << "name, logon ID and password";
        EXPECT_EQ(0, std::memcmp(entry.tapiDevConfig, zero.tapiDevConfig, 128));
        // Joined into one string, which is empty only if each of the six texts is.
        EXPECT_EQ("", std::string(entry.phoneNumber) + entry.areaCode + entry.networkAddress + entry.callbackAreaCode +
                          entry.callbackPhone + entry.callbackAddress);
    }
}

// An entry whose saved values can be told from the defaults: a field lost in saving or loading
// would come back with its default. The exceptions are logFileTransfers and callbackVia, whose
// values here equal the defaults.
AddrBookEntry FilledEntry()
{
    AddrBookEntry e;
    ClearEntry(e);
    SET_ENTRY_TEXT(e, name, "Head office");
    SET_ENTRY_TEXT(e, logonId, "operator");
    SET_ENTRY_TEXT(e, password, "s3cret");
    e.encryption = 1;
    e.logConnections = 0;
    e.logFileTransfers = 1;
    e.lockHostInput = 1;
    e.blankHostScreen = 1;
    e.deviceType = kDeviceTcpIp;
    SET_ENTRY_TEXT(e, deviceName, "TCP/IP");
    SET_ENTRY_TEXT(e, areaCode, "0123");
    SET_ENTRY_TEXT(e, phoneNumber, "555 0100");
    SET_ENTRY_TEXT(e, networkAddress, "host.example");
    e.tcpPort = 8080;
    e.baudRate = 115200;
    e.alwaysConnected = 1;
    e.country = 49;
    e.callbackTimeout = 120;
    e.promptForCallback = 0;
    e.requestCallback = 1;
    e.callbackVia = kDeviceModem;
    SET_ENTRY_TEXT(e, callbackModem, "Line 1");
    e.callbackCountry = 44;
    SET_ENTRY_TEXT(e, callbackAreaCode, "020");
    SET_ENTRY_TEXT(e, callbackPhone, "7946 0000");
    SET_ENTRY_TEXT(e, callbackAddress, "10.1.2.3");
    e.callbackTcpPort = 6000;
    // Not zero, because an all-zero configuration is not stored and the count of writes below
    // would be one short.
    std::memset(e.tapiDevConfig, 0x5C, sizeof e.tapiDevConfig);
    return e;
}

TEST(AddrBookEntry, SavedDefaultsLoadBackWithoutTheSecretFields)
{
    CFakeProfile profile;
    AddrBookEntry saved = FilledEntry();
    SaveDefaultEntry(profile, &saved);
    // The entry has 28 fields; name, logon ID and password are left out, which gives 25 writes.
    EXPECT_EQ(25u, profile.m_writes.size());   // the modem configuration last
    for (const auto& value : profile.m_strings)
        EXPECT_NE("s3cret", value.second) << "the password is never in the profile";
    // 129 is the number stored for kDeviceModem; the last check of this test sees it come back as
    // that type.
    EXPECT_EQ(129, profile.Int(kDefaults, "Callback Via"));
    // "BAUD Rate" and "Always Connected" are written before "Network Address".
    const std::vector<std::string> order(profile.m_writes.begin() + 9, profile.m_writes.begin() + 14);
    // Writes 9 to 13, counted from 0, each noted as section, slash and value name. The last name
    // has a slash of its own.
    EXPECT_EQ((std::vector<std::string>{"Default Settings/Phone Number", "Default Settings/BAUD Rate",
                                        "Default Settings/Always Connected", "Default Settings/Network Address",
                                        "Default Settings/TCP/IP Port"}),
              order);

    AddrBookEntry loaded;
    LoadDefaultEntry(profile, "ignored modem", &loaded);
    AddrBookEntry expected = saved;
    std::memset(expected.name, 0, 160);   // name, logon ID, password
    // Comparing whole entries also covers the bytes behind each text's terminator, so loading has
    // to leave those zero, as ClearEntry did in the saved entry.
    EXPECT_EQ(0, std::memcmp(&expected, &loaded, sizeof loaded));
    EXPECT_EQ(kDeviceModem, loaded.callbackVia);
}

// The configuration is 128 binary bytes kept as hex text. The test follows it from absent to
// stored to cleared, then feeds in texts that cannot be right.
TEST(AddrBookEntry, TheDefaultModemConfigurationIsKeptAndADamagedOneReadsAsNone)
{
    CFakeProfile profile;
    AddrBookEntry entry = FilledEntry();
    std::memset(entry.tapiDevConfig, 0, sizeof entry.tapiDevConfig);
    SaveDefaultEntry(profile, &entry);
    EXPECT_FALSE(profile.m_strings.count(CFakeProfile::Key(kDefaults, "Modem Configuration"))) << "none while all zero";
    // The first and the last byte are set, so the comparison after loading covers both ends of the
    // text.
    entry.tapiDevConfig[0] = 0xAB;
    entry.tapiDevConfig[127] = 0x01;
    SaveDefaultEntry(profile, &entry);
    const std::string text = profile.m_strings[CFakeProfile::Key(kDefaults, "Modem Configuration")];
    // Two digits a byte make 256 characters: 0xAB becomes "AB", in capitals, and the zero after it
    // "00".
    ASSERT_EQ(256u, text.size());
    EXPECT_EQ("AB00", text.substr(0, 4));
    AddrBookEntry loaded;
    LoadDefaultEntry(profile, "", &loaded);
    EXPECT_EQ(0, std::memcmp(entry.tapiDevConfig, loaded.tapiDevConfig, sizeof loaded.tapiDevConfig));
    // cleared again: the stored one goes too
    std::memset(entry.tapiDevConfig, 0, sizeof entry.tapiDevConfig);
    SaveDefaultEntry(profile, &entry);
    // Still holding 0xAB from the load before, byte 0 must be overwritten with 0; a stale stored
    // text would bring 0xAB back.
    LoadDefaultEntry(profile, "", &loaded);
    EXPECT_EQ(0, loaded.tapiDevConfig[0]);
    // One digit short, a wrong digit in the last byte, and one byte too long. The second has 127
    // good bytes before the "G", so what was already decoded must be dropped: byte 0 would
    // otherwise be 0xAA.
    for (const std::string& damaged : {std::string(255, 'A'), std::string(254, 'A') + "G0", std::string(258, '1')}) {
        profile.m_strings[CFakeProfile::Key(kDefaults, "Modem Configuration")] = damaged;
        LoadDefaultEntry(profile, "", &loaded);
        EXPECT_EQ(0, loaded.tapiDevConfig[0]) << damaged.size();
    }
}

// A field of 128 bytes holds 127 characters and the terminator. The length 127 just fits and 200
// is cut, both when read from the profile and when set by the macro.
TEST(AddrBookEntry, TextsAreCutTo127Characters)
{
    for (size_t length : {127u, 200u}) {
        CFakeProfile profile;
        profile.m_strings[CFakeProfile::Key(kDefaults, "Network Address")] = std::string(length, 'n');
        AddrBookEntry entry;
        LoadDefaultEntry(profile, "", &entry);
        EXPECT_EQ(std::string(127, 'n'), entry.networkAddress) << length;
    }
    AddrBookEntry entry;
    ClearEntry(entry);
    SET_ENTRY_TEXT(entry, name, std::string(200, 'x').c_str());
    EXPECT_EQ(std::string(127, 'x'), entry.name);
}

// Profile numbers have 32 bits and the fields 8 or 16, so a plain cast could turn a bad number
// into a valid-looking one. Unknown types fall back to the field's own default, kDeviceNone or
// kDeviceModem, while a timeout that is too large stops at 65535.
TEST(AddrBookEntry, OutOfRangeProfileValuesDoNotReachTheFields)
{
    struct Case {
        const char* value;
        int stored;
        // Widens each field to DWORD, so one table serves fields of different sizes.
        DWORD (*field)(const AddrBookEntry&);
        DWORD expected;
    };
    // Cut to 16 bits, 70000 would be 4464; it must read as 65535. The -1 comes back from the
    // profile as 0xFFFFFFFF and meets the same limit. Likewise 0x180 would lose its high bit and
    // become 0x80 if it were just cut to a byte.
    const Case cases[] = {
        {"Device Type", 300, [](const AddrBookEntry& e) { return (DWORD)e.deviceType; }, kDeviceNone},
        {"Device Type", 0x46, [](const AddrBookEntry& e) { return (DWORD)e.deviceType; }, kDeviceTcpIp},
        {"Device Type", 0x45, [](const AddrBookEntry& e) { return (DWORD)e.deviceType; }, kDeviceNone},
        {"Callback Via", 0x80 + 0x100, [](const AddrBookEntry& e) { return (DWORD)e.callbackVia; }, kDeviceModem},
        {"Callback Via", 0x43, [](const AddrBookEntry& e) { return (DWORD)e.callbackVia; }, kDeviceSpx},
        {"Callback Timeout", 70000, [](const AddrBookEntry& e) { return (DWORD)e.callbackTimeout; }, 65535},
        {"Callback Timeout", 65535, [](const AddrBookEntry& e) { return (DWORD)e.callbackTimeout; }, 65535},
        {"Callback Timeout", -1, [](const AddrBookEntry& e) { return (DWORD)e.callbackTimeout; }, 65535},
    };
    for (const Case& c : cases) {
        // A fresh profile for each case, so the one value under test is the only one stored.
        CFakeProfile profile;
        profile.m_ints[CFakeProfile::Key(kDefaults, c.value)] = c.stored;
        AddrBookEntry entry;
        LoadDefaultEntry(profile, "", &entry);
        EXPECT_EQ(c.expected, c.field(entry)) << c.value << " = " << c.stored;
    }
}

// Loading into nothing must simply return, and saving nothing must not write even one default.
TEST(AddrBookEntry, NullEntriesDoNothing)
{
    CFakeProfile profile;
    LoadDefaultEntry(profile, "", nullptr);
    SaveDefaultEntry(profile, nullptr);
    EXPECT_TRUE(profile.m_writes.empty());
}

}  // namespace
