#include "pellam.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(Pellam, MessagesGoToTheLogNamedByTheEnvironment)
{
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    std::string log = std::string(dir) + "pellam_test_" + std::to_string(GetCurrentProcessId()) + ".log";
    DeleteFileA(log.c_str());
    ASSERT_TRUE(SetEnvironmentVariableA(PELLAM_LOG_VARIABLE, log.c_str()));

    ErrorMsg(NULL, 0, PELLAM_CANT_CREATE, "C:\\bars\\new.dvb");
    ErrorMsg(NULL, 0, PELLAM_SHORT_WRITE, "D:\\x.dvb");

    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ("6348\tC:\\bars\\new.dvb\tCan't create file - C:\\bars\\new.dvb\n"
              "6349\tD:\\x.dvb\tError writing file - D:\\x.dvb\n",
              text.str());
    in.close();
    DeleteFileA(log.c_str());
}

}  // namespace
