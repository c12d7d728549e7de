/*
 * Builds session parameters from one well-filled source for each device type and compares the
 * resulting 324-byte link image byte by byte. The source carries serial, modem, network and SPX
 * values together, so a value that leaks into the image of another type is noticed. Each image
 * test first checks the bytes it expects and then requires zero everywhere else. The remaining
 * tests cover the field offsets, the cutting of long texts, the compression and cache size tables,
 * and the values passed through unchanged.
 */
#include "SessionParams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

SessionParamsSource MakeSource(BYTE deviceType)
{
    SessionParamsSource source;
    // Fields not set below stay 0, and the tests rely on that: alwaysConnected and waitForCall,
    // for instance, are set just where a test needs them.
    std::memset(&source, 0, sizeof source);
    std::strcpy(source.entryName, "Head office");
    std::strcpy(source.computerName, "CLIENTPC");
    std::strcpy(source.deviceName, "COM2");
    std::strcpy(source.networkAddress, "127.0.0.1");
    std::strcpy(source.areaCode, "0171");
    std::strcpy(source.phoneNumber, "5551234");
    source.deviceType = deviceType;
    source.tcpPort = 0x1234;
    source.baudRate = 57600;
    source.countryCode = 44;
    // The 128 bytes are all different, so a shifted or shortened copy shows. The cast wraps the
    // values at i = 96, where 0xA0 + 96 becomes 0.
    for (int i = 0; i < 128; ++i)
        source.tapiConfig[i] = (BYTE)(0xA0 + i);
    source.spxPort = 0x8060;
    source.spxBroadcastRetry = 3;
    source.spxResponseWaitTime = 0x01020304;
    source.bitmapCacheIndex = 5;
    return source;
}

const BYTE* Bytes(const LinkParams& link) { return reinterpret_cast<const BYTE*>(&link); }

// Every byte of the 324-byte image that is not named must be zero.
void ExpectZeroExcept(const LinkParams& link, std::initializer_list<std::pair<int, int>> used)
{
    for (int offset = 0; offset < 324; ++offset) {
        bool named = false;
        // A range is an offset and a length: {68, 4} names bytes 68 to 71 for "COM2", which leaves
        // the terminator at 72 to the zero check.
        for (auto range : used)
            named |= offset >= range.first && offset < range.first + range.second;
        if (!named) {
            ASSERT_EQ(0, Bytes(link)[offset]) << "offset " << offset;
        }
    }
}

DWORD DwordAt(const LinkParams& link, int offset)
{
    const BYTE* b = Bytes(link) + offset;
    return b[0] | (b[1] << 8) | (b[2] << 16) | ((DWORD)b[3] << 24);
}

TEST(SessionParams, FieldOffsetsOfTheLinkParameters)
{
    EXPECT_EQ(32u, offsetof(LinkParams, tcpPort));
    EXPECT_EQ(48u, offsetof(LinkParams, baudRate));
    EXPECT_EQ(52u, offsetof(LinkParams, deviceType));
    EXPECT_EQ(56u, offsetof(LinkParams, serialSettings));
    EXPECT_EQ(68u, offsetof(LinkParams, deviceName));
    EXPECT_EQ(196u, offsetof(LinkParams, deviceArea));
}

TEST(SessionParams, DirectCableImage)
{
    for (BYTE always : {0, 1}) {
        SessionParamsSource source = MakeSource(kDeviceCable);
        source.alwaysConnected = always;
        SessionParams params;
        BuildSessionParams(source, &params);
        const LinkParams& link = params.linkParams;
        EXPECT_EQ(0x1234u, DwordAt(link, 32));
        EXPECT_EQ(57600u, DwordAt(link, 48));
        EXPECT_EQ(0x80, Bytes(link)[52]);
        // The first two bytes depend on alwaysConnected, 5 when it is set and 1 when not; the
        // other six are the same both times.
        const BYTE serial[8] = {BYTE(always ? 5 : 1), BYTE(always ? 5 : 1), 0, 0, 8, 0, 0, 3};
        EXPECT_EQ(0, std::memcmp(Bytes(link) + 56, serial, 8));
        EXPECT_STREQ("COM2", link.deviceName);
        ExpectZeroExcept(link, {{32, 2}, {48, 3}, {52, 1}, {56, 8}, {68, 4}});
        EXPECT_EQ(1u, params.crcOn);
        EXPECT_STREQ("", params.networkAddress);
        EXPECT_STREQ("", params.phoneNumber);
    }
}

TEST(SessionParams, ModemImage)
{
    SessionParams params;
    BuildSessionParams(MakeSource(kDeviceModem), &params);
    const LinkParams& link = params.linkParams;
    EXPECT_EQ(0x81, Bytes(link)[52]);
    EXPECT_EQ(57600u, DwordAt(link, 48));
    EXPECT_EQ(1, Bytes(link)[56]);
    EXPECT_EQ(3, Bytes(link)[63]);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ((BYTE)(0xA0 + i), Bytes(link)[196 + i]);
    ExpectZeroExcept(link, {{32, 2}, {48, 3}, {52, 1}, {56, 8}, {68, 4}, {196, 128}});
    EXPECT_EQ(44u, params.countryCode);
    EXPECT_STREQ("0171", params.areaCode);
    EXPECT_STREQ("5551234", params.phoneNumber);
    EXPECT_EQ(1u, params.crcOn);
}

TEST(SessionParams, TcpCarriesTheClientsNameAndNoBaud)
{
    SessionParams params;
    BuildSessionParams(MakeSource(kDeviceTcp), &params);
    const LinkParams& link = params.linkParams;
    EXPECT_EQ('F', Bytes(link)[52]);
    // The source holds COM2 and 57600 for this type as well. Over TCP the computer name takes the
    // device name's place and the baud rate stays 0.
    EXPECT_STREQ("CLIENTPC", link.deviceName);
    EXPECT_EQ(0u, link.baudRate);
    ExpectZeroExcept(link, {{32, 2}, {52, 1}, {68, 8}});
    EXPECT_STREQ("127.0.0.1", params.networkAddress);
    EXPECT_EQ(0u, params.crcOn);
    EXPECT_EQ(0u, params.countryCode);
}

TEST(SessionParams, SpxArea)
{
    SessionParams params;
    BuildSessionParams(MakeSource(kDeviceSpx), &params);
    const LinkParams& link = params.linkParams;
    const BYTE area[12] = {0x60, 0x80,              // SPX port
                           0x02, 0x00,              // 2
                           0x03, 0, 0, 0,           // broadcast retry
                           0x04, 0x03, 0x02, 0x01}; // response wait
    EXPECT_EQ(0, std::memcmp(Bytes(link) + 196, area, 12));
    EXPECT_STREQ("CLIENTPC", link.deviceName);
    ExpectZeroExcept(link, {{32, 2}, {52, 1}, {68, 8}, {196, 12}});
    EXPECT_STREQ("127.0.0.1", params.networkAddress);
}

TEST(SessionParams, UnknownTypeIsCopiedAndNothingElse)
{
    SessionParams params;
    // 0x55 is none of the known types. It is still written along with the port, while what belongs
    // to a particular type stays empty.
    BuildSessionParams(MakeSource(0x55), &params);
    ExpectZeroExcept(params.linkParams, {{32, 2}, {52, 1}});
    EXPECT_EQ(0x55, params.linkParams.deviceType);
    EXPECT_STREQ("", params.networkAddress);
    EXPECT_STREQ("", params.phoneNumber);
    EXPECT_STREQ("", params.areaCode);
    EXPECT_EQ(0u, params.crcOn);
}

TEST(SessionParams, OverlongTextsKeepTheirTerminator)
{
    // 127 characters just fit a 128-byte field with the terminator, 128 is the first length to
    // lose one, and the longer texts must be cut at the same place.
    for (int length : {127, 128, 200, 255}) {
        SessionParamsSource source = MakeSource(kDeviceModem);
        std::memset(source.entryName, 'e', sizeof source.entryName);  // no terminator at all
        std::memset(source.deviceName, 'd', length);
        source.deviceName[length] = 0;
        std::memset(source.phoneNumber, '9', sizeof source.phoneNumber);
        std::memset(source.areaCode, '1', sizeof source.areaCode);
        SessionParams params;
        BuildSessionParams(source, &params);
        EXPECT_EQ(std::string(127, 'e'), params.entryName);
        EXPECT_EQ(std::string(std::min(length, 127), 'd'), params.linkParams.deviceName);
        EXPECT_EQ(std::string(95, '9'), params.phoneNumber);
        EXPECT_EQ(std::string(7, '1'), params.areaCode);
    }
}

TEST(SessionParams, CompressionLevelTable)
{
    const BYTE types[4] = {'F', 'C', 0x80, 0x81};
    // The rows follow the order of types above. Settings 1, 2 and 3 give 0, 2 and 3 for each type;
    // setting 0 depends on the link, with 0 for the network types and 3 for cable and modem.
    const DWORD expected[4][4] = {
        // setting 0  1  2  3
        {0, 0, 2, 3},  // TCP/IP
        {0, 0, 2, 3},  // SPX
        {3, 0, 2, 3},  // cable
        {3, 0, 2, 3},  // modem
    };
    for (int t = 0; t < 4; ++t)
        for (DWORD setting = 0; setting < 4; ++setting)
            EXPECT_EQ(expected[t][setting], EffectiveCompressionLevel(setting, types[t]))
                << "type " << (int)types[t] << " setting " << setting;
    // A setting outside the table gives 3 even on TCP, where setting 0 gives 0.
    EXPECT_EQ(3u, EffectiveCompressionLevel(7, 'F'));
}

TEST(SessionParams, BitmapCacheTable)
{
    // Index 0 gives no cache. From 1 on the size starts at 256 KB and doubles, so index 5 is
    // 262144 x 16 = 4194304.
    const DWORD expected[] = {0, 262144, 524288, 1048576, 2097152, 4194304};
    for (DWORD index = 0; index < 6; ++index)
        EXPECT_EQ(expected[index], BitmapCacheBytes(index));
    EXPECT_EQ(4194304u, BitmapCacheBytes(6));  // outside 0..5: the default size
    EXPECT_EQ(4194304u, BitmapCacheBytes(0xFFFFFFFF));
}

TEST(SessionParams, ReferencesAndFlags)
{
    SessionParamsSource source = MakeSource(kDeviceTcp);
    const char* id = "operator";
    source.logonId = id;
    source.lockHostInput = 1;
    source.useEncryption = 1;
    source.helloValue = 0xCAFE;
    source.waitForCall = 1;
    SessionParams params;
    BuildSessionParams(source, &params);
    // EXPECT_EQ on two char pointers compares addresses, not text, so the pointer itself has to be
    // handed on. The string must therefore outlive the parameters.
    EXPECT_EQ(id, params.logonId);
    EXPECT_EQ(1u, params.lockHostInput);
    EXPECT_EQ(1u, params.encryptionOn);
    EXPECT_EQ(0xCAFEu, params.helloValue);
    EXPECT_EQ(1u, params.waitForCall);
}

} // namespace
