// Where the store keeps its rows: a store of the first layout (one table, written by the build
// before the often-changed keys got a table of their own) loads whole and comes out of the upgrade
// with the same rows and the same save text, and play keeps the keys that change at every save
// together so a save writes a page or two.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "comfort/SaveText.h"
#include "core/FightCounters.h"
#include "core/GameContent.h"
#include "platform/SqlitePrefStore.h"
#include "scenes/GameModules.h"
#include "scenes/GameSession.h"
#include "support/ChildProcess.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;

const fs::path kFixture = TENFOLD_SOURCE_DIR "/tests/fixtures/store-layout-1";

// Every row of a table as "kind:value" by key, read by hand; the checksum row is left out.
std::map<std::string, std::string> rowsOf(const std::string& path, const char* table) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    const std::string sql =
        std::string("SELECT key, kind, quote(value) FROM ") + table + " WHERE key IS NOT ''";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            rows[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] =
                std::to_string(sqlite3_column_int(s, 1)) + ":" +
                reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The save text of a store, as `export` writes it (under the build version the fixture's was made
// with, so the comparison does not follow the version number).
std::string saveTextOf(const PrefStore& store) {
    const GameContent content = loadGameContent(TENFOLD_CONTENT_DIR);
    return writeSaveText(store, buildSaveCatalog(content, nullptr), content.guard, "0.1.0");
}

TEST(StoreFormat, AStoreOfTheFirstLayoutLoadsWholeAndKeepsItsSaveText) {
    testsupport::ScratchFolder folder("first-layout");
    const std::string path = folder.path + "/tenfold.db";
    fs::copy_file(kFixture / "tenfold.db", path);
    const auto before = rowsOf(path, "entries");
    ASSERT_GT(before.size(), 400u);
    const std::string exported = readText(kFixture / "export.txt");

    StoreFault fault;
    {
        // A look changes nothing, and reads the same save the earlier build exported.
        auto look = SqlitePrefStore::openForReading(path, fault);
        ASSERT_TRUE(look) << fault.message;
        EXPECT_TRUE(look->health().ok()) << look->health().message;
        EXPECT_TRUE(look->hasChecksum());
        EXPECT_EQ(saveTextOf(*look), exported);
    }
    {
        auto store = SqlitePrefStore::open(path, fault);
        ASSERT_TRUE(store) << fault.message;
        EXPECT_EQ(store->size(), before.size());
        EXPECT_EQ(saveTextOf(*store), exported);
    }
    // Upgraded in place: the same rows, the checksum beside them, and the checks pass again.
    auto all = rowsOf(path, "entries");
    for (const auto& [key, row] : rowsOf(path, "often")) all[key] = row;
    EXPECT_EQ(all, before);
    auto reopened = SqlitePrefStore::open(path, fault);
    ASSERT_TRUE(reopened) << fault.message;
    EXPECT_TRUE(reopened->hasChecksum());
    EXPECT_EQ(saveTextOf(*reopened), exported);
    reopened.reset();

    SessionOptions options;
    options.profileDir = folder.path;
    std::string error;
    auto session = GameSession::open(options, error);
    ASSERT_TRUE(session) << error;
    session->runtime().runFor(2.0);
    EXPECT_EQ(session->runtime().statics<FightCounters>().lvl, 240);
    EXPECT_EQ(session->runtime().statics<FightCounters>().lvlMax, 260);
}

TEST(StoreFormat, TheKeysThatChangeAtEverySaveAreWrittenTogether) {
    testsupport::ScratchFolder folder("often");
    SessionOptions options;
    options.profileDir = folder.path;
    std::string error;
    auto session = GameSession::open(options, error);
    ASSERT_TRUE(session) << error;
    Runtime& rt = session->runtime();
    rt.runFor(60.0, 10);
    auto& store = dynamic_cast<SqlitePrefStore&>(rt.prefs());
    EXPECT_TRUE(store.keptOften("ExitTime"));
    EXPECT_FALSE(store.keptOften("lvlNow20"));  // a hero nobody hired
    const auto writes = store.writesDone();
    const auto pages = store.pagesWritten();
    rt.runFor(300.0, 10);
    const double perWrite =
        static_cast<double>(store.pagesWritten() - pages) / static_cast<double>(store.writesDone() - writes);
    EXPECT_GE(store.writesDone() - writes, 55u);
    EXPECT_LE(perWrite, 2.0) << "pages written per save";
}

}  // namespace
}  // namespace tenfold
