/*
 * Settles where a profile's folder lies, that it is created when needed, and who may enter it. A
 * table covers the choice of the default path; the other tests call Profile::open with a folder, a
 * data home and a home passed as arguments, so the real environment plays no part. An open gives a
 * profile, perhaps with a warning, or nothing and an error text. Those tests work in a temporary
 * folder of their own, removed afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Profile.h"
#include "platform/SqlitePrefStore.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;

TEST(DefaultProfileDir, PrefersAnAbsoluteXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // An unset, empty or relative data home falls back to the home folder, and a home that is not
    // absolute is no use either. With neither, the result is empty, not a path relative to
    // wherever the game was started. A slash at the end of "/data/" is not doubled.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/tenfold/default/"},
        {"/data/", "/home/ann", "/data/tenfold/default/"},
        {nullptr, "/home/ann", "/home/ann/.local/share/tenfold/default/"},
        {"", "/home/ann", "/home/ann/.local/share/tenfold/default/"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/tenfold/default/"},
        {"/data", nullptr, "/data/tenfold/default/"},
        {nullptr, nullptr, ""},
        {"", "", ""},
        {nullptr, "home-without-root", ""},
    };
    for (const auto& c : cases) {
        // A std::string must not be built from a null pointer, so unset values get a word of their
        // own.
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(defaultProfileDir(c.xdg, c.home), c.expected);
    }
}

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "tenfold-profile-XXXXXX";
        // mkdtemp writes the final name over the X's, so it needs a writable buffer, and root_ can
        // be set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(ProfileTest, CreatesTheDefaultFolderWithItsParentsAndHoldsTheStore) {
    // Not even this home folder exists yet, so the whole chain below it has to be created.
    const std::string home = (root_ / "home").string();
    std::string error;
    auto profile = Profile::open("", nullptr, home.c_str(), error);
    ASSERT_TRUE(profile) << error;
    EXPECT_EQ(profile->folder(), home + "/.local/share/tenfold/default");
    EXPECT_TRUE(fs::is_directory(profile->folder()));
    // It holds the player's account key: only its owner can enter it.
    EXPECT_EQ(fs::status(profile->folder()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(profile->storePath(), profile->folder() + "/tenfold.db");
    // Opening the store creates the file that the second open below must leave in place.
    EXPECT_TRUE(SqlitePrefStore::open(profile->storePath(), error)) << error;

    // Opening it again finds the same folder and keeps what it holds.
    auto again = Profile::open("", nullptr, home.c_str(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_TRUE(fs::exists(again->storePath()));
}

TEST_F(ProfileTest, ExplicitFolderWinsAndIsMadeAbsolute) {
    const fs::path saved = fs::current_path();
    fs::current_path(root_);
    std::string error;
    auto profile = Profile::open("saves/slot1/", "/nonexistent-xdg", "/nonexistent-home", error);
    // The working folder belongs to the whole process. It goes back before the first ASSERT, which
    // could leave the test early.
    fs::current_path(saved);
    ASSERT_TRUE(profile) << error;
    // "saves/slot1/" is resolved against the working folder at the time of the call and loses its
    // last slash, so a later change of folder does not move the profile.
    EXPECT_EQ(profile->folder(), (root_ / "saves" / "slot1").string());
    EXPECT_TRUE(fs::is_directory(profile->folder()));
}

TEST_F(ProfileTest, UnusableFoldersGiveAnErrorNamingThem) {
    std::ofstream(root_ / "plain-file") << "x";
    const std::string file = (root_ / "plain-file").string();
    // A folder can be made neither in place of a file nor below one. Unlike missing permissions,
    // this fails for root as well.
    const std::string underFile = (root_ / "plain-file" / "profile").string();
    for (const std::string& folder : {file, underFile}) {
        std::string error;
        EXPECT_FALSE(Profile::open(folder, nullptr, nullptr, error));
        EXPECT_NE(error.find(folder), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Profile::open("", nullptr, nullptr, error));
    EXPECT_NE(error.find("HOME"), std::string::npos) << error;
}

TEST_F(ProfileTest, AFolderOfOnlyTheGamesFilesIsNarrowedAndAnyOtherIsLeftAndTold) {
    const auto open = [&](const fs::path& folder, std::initializer_list<const char*> files) {
        fs::create_directories(folder);
        for (const char* f : files) std::ofstream(folder / f) << "x";
        // Sets 755 outright, so the umask of whoever runs the tests does not matter.
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        std::string error;
        auto profile = Profile::open(folder.string(), nullptr, nullptr, error);
        EXPECT_TRUE(profile) << error;
        return profile;
    };
    const auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };

    const auto ours =
        open(root_ / "ours", {"tenfold.db", "tenfold.log", "tenfold.db.damaged-2026-12-23-20-30-00"});
    // A damaged store put aside counts as the game's own file too, so 755 becomes 700 without a
    // warning.
    EXPECT_EQ(mode(root_ / "ours"), fs::perms::owner_all);
    EXPECT_EQ(ours->warning(), "");

    const auto shared = open(root_ / "shared", {"tenfold.db", "notes.txt"});
    // One file that is not the game's is enough to leave the mode alone: others may be using the
    // folder, and narrowing it would lock them out.
    EXPECT_EQ(mode(root_ / "shared") & fs::perms::others_read, fs::perms::others_read);
    EXPECT_NE(shared->warning().find("left as it is"), std::string::npos) << shared->warning();

    // The store itself is its owner's alone, whatever the folder.
    std::string error;
    // The "x" written earlier is no database, but an emptied file can be opened as a new one. As
    // it already exists, this shows that opening narrows the mode of an old file and not only of
    // one it creates.
    std::ofstream(root_ / "shared" / "tenfold.db").close();
    fs::resize_file(root_ / "shared" / "tenfold.db", 0);
    ASSERT_TRUE(SqlitePrefStore::open(shared->storePath(), error)) << error;
    EXPECT_EQ(mode(shared->storePath()), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace tenfold
