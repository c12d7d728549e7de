// The version-4 output read back by Python's struct module, from the stored
// layout as the format gives it, rather than by our own reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "BarReader.h"
#include "BarWriter.h"
#include "BrindleFixtures.h"
#include "CommandMapV3ToV4.h"
#include "FakeBarHost.h"
#include "MemoryStream.h"

namespace {

const char kDumpScript[] = R"(import struct, sys
d = open(sys.argv[1], 'rb').read()
h = struct.unpack_from('<IHhHBB16sHHHH12s', d, 0)
print('header', hex(h[0]), *h[1:6], h[6].hex(), *h[7:11], h[11].hex())
pos = 48
for i in range(h[2]):
    r = struct.unpack_from('<BBBBHHhhhhHHIHHHH', d, pos)
    print('button', *r)
    pos += 32 + r[16] + r[14] + r[13]
print('end', pos == len(d))
)";

std::string OutputOf(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    pclose(pipe);
    return out;
}

TEST(StructLayout, Version4OutputReadsBackWithTheFormatsLayout)
{
    FakeBarHost host;
    BarSet set;
    MemorySource in(fixtures::File(fixtures::SourceHeader(2), fixtures::SourceButtons()));
    ASSERT_EQ(BarReadError::kNone, ReadToolbarV3(in, host, set, 0));
    MapBarCommands(&set.bars[0]);
    MemorySink out;
    ASSERT_TRUE(WriteToolbarV4(set.bars[0], host, out));
    ReleaseBar(&set.bars[0], host);

    const std::string base = ::testing::TempDir() + "brindle_struct_" + std::to_string(getpid());
    std::ofstream(base + ".py") << kDumpScript;
    std::ofstream(base + ".dvb", std::ios::binary)
        .write((const char*)out.Bytes().data(), (std::streamsize)out.Bytes().size());
    std::string dump = OutputOf("python3 " + base + ".py " + base + ".dvb");
    std::remove((base + ".py").c_str());
    std::remove((base + ".dvb").c_str());

    // kind, flags 1-3, ids, rectangle, B and A offsets, handle, B and A
    // lengths, icon offset and length.
    EXPECT_EQ("header 0xe2109f67 0 2 2 18 52 00000000000000000000000000000000 0 0 0 0 000000000000000000000000\n"
              "button 0 0 0 7 203 227 2 3 8 9 5 0 0 11 5 0 1086\n"
              "button 6 0 0 1 228 203 8 3 14 9 4444 16 0 0 11 1234 0\n"
              "end True\n",
              dump);
}

}  // namespace
