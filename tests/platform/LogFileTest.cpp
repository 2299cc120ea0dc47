// The log file of a profile: every line with its wall-clock moment, written at once, and moved
// aside to "<path>.1" once it grows past its size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "support/ChildProcess.h"

namespace tenfold {
namespace {

TEST(LogFile, LinesReachTheFileAtOnceWithTheirMomentAndOldOnesMoveAside) {
    testsupport::ScratchFolder folder("log");
    const std::string path = folder.path + "/tenfold.log";
    Log log;
    log.write("before the file");
    ASSERT_TRUE(log.writeToFile(path));
    log.write("store: the disk is full");
    const std::string text = testsupport::readFile(path);  // no close or flush asked for
    EXPECT_EQ(text.find("before the file"), std::string::npos);
    ASSERT_NE(text.find(" store: the disk is full\n"), std::string::npos) << text;
    EXPECT_EQ(text[4], '-');  // "2026-12-23 20:15:00 store: ..."
    EXPECT_EQ(text[19], ' ');
    EXPECT_TRUE(log.contains("before the file"));  // memory keeps everything as before

    const std::string line(1000, 'x');
    for (long written = 0; written <= Log::kMaxFileBytes; written += 1020) log.write(line);
    log.write("after the move");
    EXPECT_TRUE(std::filesystem::exists(path + ".1"));
    EXPECT_LT(std::filesystem::file_size(path), 4096u);
    EXPECT_NE(testsupport::readFile(path).find("after the move"), std::string::npos);
    EXPECT_FALSE(log.writeToFile(folder.path + "/missing/folder/tenfold.log"));
}

}  // namespace
}  // namespace tenfold
