// Painted pictures kept on disk: read back exactly as painted, and a damaged or foreign file is
// painted again rather than shown.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ArtCache.h"
#include "support/ChildProcess.h"

namespace tenfold::client {
namespace {

namespace fs = std::filesystem;

// Unequal sides and offsets of opposite sign make swapped or unsigned fields show up. The 15
// pixels all differ, from 0x80000000 for i = 0 to 0x800E1C2A for i = 14, so a shifted or reordered
// pixel is noticed too.
art::Pixmap samplePicture() {
    art::Pixmap p;
    p.width = 5;
    p.height = 3;
    p.offsetX = 2;
    p.offsetY = -1;
    for (int i = 0; i < p.width * p.height; ++i) p.pixels.push_back(0x80000000u | (i * 0x010203u));
    return p;
}

// EXPECT rather than ASSERT, so one run reports every field that differs.
void expectSame(const art::Pixmap& a, const art::Pixmap& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.offsetX, b.offsetX);
    EXPECT_EQ(a.offsetY, b.offsetY);
    EXPECT_EQ(a.pixels, b.pixels);
}

// Meant for a folder with exactly one file: with several, the directory's unspecified order
// decides which is returned, and an empty folder gives an empty path.
fs::path onlyFileIn(const fs::path& folder) {
    fs::path found;
    for (const auto& e : fs::directory_iterator(folder)) found = e.path();
    return found;
}

TEST(ArtCache, GivesBackWhatWasStoredUnderItsKeyOnly) {
    const testsupport::ScratchFolder scratch("art-cache-kept");
    const ArtCache cache(scratch.path, 7);
    EXPECT_FALSE(cache.load("bg/1@540x960"));
    cache.store("bg/1@540x960", samplePicture());
    const auto kept = cache.load("bg/1@540x960");
    ASSERT_TRUE(kept);
    expectSame(*kept, samplePicture());
    EXPECT_FALSE(cache.load("bg/1@540x961"));
    // Other recipes paint other pictures: they never see these.
    EXPECT_FALSE(ArtCache(scratch.path, 8).load("bg/1@540x960"));
    // A new object with the same recipe number finds the picture, so it does not depend on the
    // members of the object that stored it.
    EXPECT_TRUE(ArtCache(scratch.path, 7).load("bg/1@540x960"));
}

// Each line builds a fresh cache object, so the mark has to outlive the one that set it, and
// number 8 must not inherit it from number 7.
TEST(ArtCache, RemembersRecipesThatPassedTheirCheckForThoseRecipesOnly) {
    const testsupport::ScratchFolder scratch("art-cache-checked");
    EXPECT_FALSE(ArtCache(scratch.path, 7).recipesChecked());
    ArtCache(scratch.path, 7).markRecipesChecked();
    EXPECT_TRUE(ArtCache(scratch.path, 7).recipesChecked());
    EXPECT_FALSE(ArtCache(scratch.path, 8).recipesChecked());
}

TEST(ArtCache, ADamagedOrForeignFileIsNotShown) {
    const testsupport::ScratchFolder scratch("art-cache-damaged");
    const ArtCache cache(scratch.path, 1);
    struct Damage {
        const char* what;
        void (*apply)(std::string& bytes);
    };
    // The offsets depend on the file layout. A sample file is 97 bytes with a 5-character key, so
    // the 14-character key here makes 106: the pixel case flips a bit at index 96, near the end of
    // the pixels, and the key case overwrites index 28. A change to the header or checksum size
    // means checking both again.
    const Damage damages[] = {
        {"empty", [](std::string& b) { b.clear(); }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 5); }},
        {"one pixel changed", [](std::string& b) { b[b.size() - 10] ^= 0x10; }},
        {"checksum changed", [](std::string& b) { b.back() ^= 0x01; }},
        {"another key of the same length", [](std::string& b) { b[28] = 'x'; }},
        {"a byte too many", [](std::string& b) { b.push_back('\0'); }},
        {"not a picture", [](std::string& b) { b = "hello, this is not a picture at all....."; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Stores a good file anew each round, so every damage is tried alone and not on top of the
        // previous one.
        cache.store("icon/gem@64x64", samplePicture());
        const fs::path file = onlyFileIn(cache.folder());
        std::ifstream in(file, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        in.close();
        d.apply(bytes);
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before load reads them.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_FALSE(cache.load("icon/gem@64x64"));
    }
    // Painted again, the picture is kept again in the damaged file's place.
    cache.store("icon/gem@64x64", samplePicture());
    // Checked first, because dereferencing an empty result on the next line would be undefined.
    ASSERT_TRUE(cache.load("icon/gem@64x64"));
    expectSame(*cache.load("icon/gem@64x64"), samplePicture());
}

TEST(ArtCache, KeepsNoMoreThanItsShare) {
    const testsupport::ScratchFolder scratch("art-cache-full");
    const std::uint64_t most = 200;  // a sample picture takes 97 bytes with its key and header
    {
        // Two pictures take 194 bytes, still under 200, so the third is accepted and brings the
        // folder to 291; the fourth is then refused. The share can thus be overrun by one picture.
        const ArtCache cache(scratch.path, 1, most);
        for (const char* key : {"a@1x1", "b@1x1", "c@1x1", "d@1x1"}) cache.store(key, samplePicture());
        EXPECT_TRUE(cache.load("a@1x1") && cache.load("b@1x1") && cache.load("c@1x1"));
        EXPECT_FALSE(cache.load("d@1x1"));  // past its share, the run keeps no more
    }
    // The next run finds the folder fuller than its share and starts it afresh.
    const ArtCache next(scratch.path, 1, most);
    // The constructor met 291 bytes against a share of 200 and emptied the folder, so even the
    // first picture is gone.
    EXPECT_FALSE(next.load("a@1x1"));
    next.store("a@1x1", samplePicture());
    EXPECT_TRUE(next.load("a@1x1"));
}

TEST(ArtCache, AStartWithNewRecipesRemovesGenerationsUnusedForADay) {
    const testsupport::ScratchFolder scratch("art-cache-stale");
    const ArtCache old(scratch.path, 1), recent(scratch.path, 2);
    old.store("a@1x1", samplePicture());
    // Must follow the store, since adding a file renews the folder's modification time. At 25
    // hours it is just past the day; the folder of number 2 is new and survives, though it holds
    // no picture.
    fs::last_write_time(old.folder(), fs::file_time_type::clock::now() - std::chrono::hours(25));
    const ArtCache current(scratch.path, 3);
    EXPECT_FALSE(fs::exists(old.folder()));
    EXPECT_TRUE(fs::exists(recent.folder()));
    EXPECT_TRUE(fs::exists(current.folder()));
}

}  // namespace
}  // namespace tenfold::client
