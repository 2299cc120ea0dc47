/*
 * Keeps numbered copies of a store in one folder, with each file name carrying its order and
 * moment; no index is held, so every listing reads the folder anew. Taking a backup lists the
 * folder to find the next number, has the store write its copy, verifies that copy and only then
 * prunes, so a failed backup costs no older one. The search for a good copy walks the same
 * newest-first list.
 */
#include "platform/StoreBackups.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "platform/SqlitePrefStore.h"

namespace tenfold {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "tenfold-";
constexpr std::string_view kSuffix = ".db";

// "tenfold-000012-2026-12-23-20-15-00.db": the sequence number and the moment.
std::optional<BackupInfo> parseName(const fs::path& path) {
    const std::string name = path.filename().string();
    // At least 19 characters are asked for, which keeps prefix and suffix from overlapping and the
    // unsigned subtractions here and below from wrapping.
    if (name.size() < kPrefix.size() + kSuffix.size() + 8 || name.compare(0, kPrefix.size(), kPrefix) != 0 ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return std::nullopt;
    const std::string middle = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const auto dash = middle.find('-');
    if (dash == std::string::npos || dash == 0) return std::nullopt;
    BackupInfo info;
    const char* end = middle.data() + dash;
    // The number must fill the whole span before the dash: "000012" gives 12, while "12a" or a
    // value too large for 64 bits is refused.
    const auto [ptr, ec] = std::from_chars(middle.data(), end, info.sequence);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    info.path = path.string();
    info.name = name;
    info.moment = DateTime::parseServiceText(middle.substr(dash + 1));
    return info;
}

}  // namespace

std::vector<BackupInfo> StoreBackups::list(bool check) const {
    std::vector<BackupInfo> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        std::error_code fileError;
        if (!entry.is_regular_file(fileError)) continue;
        auto info = parseName(entry.path());
        if (!info) continue;
        info->bytes = entry.file_size(fileError);
        out.push_back(std::move(*info));
    }
    // Sequences compare as numbers because text order fails past six digits: "1000000" would sort
    // before "999999".
    std::sort(out.begin(), out.end(), [](const BackupInfo& a, const BackupInfo& b) {
        return a.sequence != b.sequence ? a.sequence > b.sequence : a.name > b.name;
    });
    if (check)
        for (auto& b : out) b.check = SqlitePrefStore::verify(b.path);
    return out;
}

std::optional<BackupInfo> StoreBackups::newestGood() const {
    for (auto& b : list(false)) {
        // Checked one at a time, so copies older than the first good one are not opened.
        b.check = SqlitePrefStore::verify(b.path);
        if (b.check.ok()) return b;
    }
    return std::nullopt;
}

bool StoreBackups::take(SqlitePrefStore& store, DateTime moment, std::string& error, StoreProblem* problem,
                        const std::string& spared) {
    StoreProblem ignored;
    StoreProblem& kind = problem ? *problem : ignored;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        error = "backup folder '" + folder_ + "' cannot be created: " + ec.message();
        kind = ec == std::errc::no_space_on_device ? StoreProblem::DiskFull
               : ec == std::errc::permission_denied || ec == std::errc::read_only_file_system
                   ? StoreProblem::ReadOnly
                   : StoreProblem::Io;
        return false;
    }
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, ec);
    const auto existing = list(false);
    const std::uint64_t sequence = existing.empty() ? 1 : existing.front().sequence + 1;
    char number[24];
    std::snprintf(number, sizeof number, "%06llu", static_cast<unsigned long long>(sequence));
    const std::string path =
        (fs::path(folder_) / (std::string(kPrefix) + number + "-" + moment.toServiceText() + ".db")).string();
    if (!store.backupTo(path, error, &kind)) return false;
    const StoreFault check = SqlitePrefStore::verify(path);
    if (!check.ok()) {
        fs::remove(path, ec);
        error = "backup '" + path + "' failed its check: " + check.message;
        // Damaged would point at the store itself; here it is the fresh copy that is bad, so the
        // caller hears of an Io failure instead.
        kind = check.problem == StoreProblem::Damaged ? StoreProblem::Io : check.problem;
        return false;
    }
    auto all = list(false);
    std::size_t left = all.size();
    // Walks from the oldest end. Of seven copies, indexes 6 and 5 go; if 6 is spared, 5 and 4 go
    // instead. The new copy, at index 0, is not reached.
    for (std::size_t i = all.size(); i-- > 0 && left > kKept;) {
        if (all[i].path == spared) continue;
        fs::remove(all[i].path, ec);
        --left;
    }
    return true;
}

}  // namespace tenfold
