// A copy of the shipped content in a scratch folder, with one text replaced, to show what a broken
// file does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tenfold::testsupport {

class ContentCopy : public ::testing::Test {
public:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tenfold-content-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::copy(TENFOLD_SOURCE_DIR "/content", dir, std::filesystem::copy_options::recursive);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void replace(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(dir / file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(dir / file) << text;
    }
    std::filesystem::path dir;
};

}  // namespace tenfold::testsupport
