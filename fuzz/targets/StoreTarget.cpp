// A store file as it may lie on disk after anything: the look at it and the game's own open.
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTargets.h"
#include "platform/SqlitePrefStore.h"
#include "targets/Scratch.h"

namespace tenfold::fuzz {

int storeFile(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const std::string path = scratchFolder("store") + "/tenfold.db";
    std::error_code ec;
    for (const char* companion : {"", "-wal", "-shm"}) fs::remove(path + companion, ec);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    StoreFault fault;
    if (auto look = SqlitePrefStore::openForReading(path, fault))
        for (const auto& entry : look->entries()) (void)entry;
    if (auto store = SqlitePrefStore::open(path, fault)) {
        store->setInt("lvl", 2);
        (void)store->commit();
    }
    return 0;
}

}  // namespace tenfold::fuzz
