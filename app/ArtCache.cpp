/*
 * Turns a picture's key into a file inside one generation folder, and reads or writes that file as
 * header, key, pixels and CRC-32 in a row. The constructor settles the folder by hashing
 * everything a picture depends on, then creates it or trims it, and load, store and the recipe
 * mark all work inside it. A failed read is only a miss and a failed write leaves no picture
 * behind, so callers need no error handling. The size limit is enforced in two places: over the
 * whole folder on opening, and over this object's own writes in store.
 */
#include "ArtCache.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>

#include "art/HashMix.h"

namespace tenfold::client {

namespace fs = std::filesystem;

namespace {

constexpr char kArtFileMagic[8] = {'T', 'F', 'A', 'R', 'T', '\1', '\0', '\0'};
constexpr int kLargestSide = 16384;

// Written and read as raw memory in the machine's own byte order. The fields pack into 28 bytes
// without padding, so the checksum covers nothing but real values.
struct ArtFileHeader {
    char magic[8];
    std::uint32_t keyLength;
    std::int32_t width, height, offsetX, offsetY;
};

// The running program's size, time and place on disk: another build is another program.
std::optional<std::uint64_t> programIdentity() {
    struct stat st {};
    if (::stat("/proc/self/exe", &st) != 0) return std::nullopt;
    std::uint64_t id = art::mixHash(0, static_cast<std::uint64_t>(st.st_size));
    // Seconds and nanoseconds both count, so two builds of equal size made within one second still
    // differ.
    id = art::mixHash(id, static_cast<std::uint64_t>(st.st_mtim.tv_sec));
    id = art::mixHash(id, static_cast<std::uint64_t>(st.st_mtim.tv_nsec));
    return art::mixHash(id, static_cast<std::uint64_t>(st.st_ino));
}

std::string hex64(std::uint64_t v) {
    // Sixteen digits and the closing zero. Padding keeps names the same length: 255 gives
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// One read may return fewer bytes than asked, hence the loop. The end of the file before size
// bytes counts as failure.
bool readAll(int fd, void* into, std::size_t size) {
    auto* p = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const void* from, std::size_t size) {
    const auto* p = static_cast<const char*>(from);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Generations of other builds or recipes that nobody has used for a day.
void removeStaleGenerations(const fs::path& root, const fs::path& current) {
    std::error_code ec;
    const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const auto& e : fs::directory_iterator(root, ec)) {
        if (e.path() == current || !e.is_directory(ec)) continue;
        // On failure last_write_time returns the earliest possible time, which looks stale; the
        // test of ec after it keeps such a folder from being deleted.
        if (e.last_write_time(ec) < dayAgo && !ec) fs::remove_all(e.path(), ec);
    }
}

}  // namespace

ArtCache::ArtCache(fs::path root, std::uint64_t recipes, std::uint64_t mostBytes) : mostBytes_(mostBytes) {
    std::uint64_t generation = art::mixHash(kPainterVersion, programIdentity().value_or(0));
    generation = art::mixHash(generation, static_cast<std::uint64_t>(cairo_version()));
    generation = art::mixHash(generation, recipes);
    folder_ = root / hex64(generation);
    std::error_code ec;
    // Only a start that finds no folder for its generation sweeps the others. A new folder is
    // empty, so the size count below is skipped.
    if (!fs::is_directory(folder_, ec)) {
        fs::create_directories(folder_, ec);
        removeStaleGenerations(root, folder_);
        return;
    }
    std::uint64_t held = 0;
    for (const auto& e : fs::directory_iterator(folder_, ec))
        if (e.is_regular_file(ec)) held += e.file_size(ec);
    // Over the limit all pictures go at once, with no order of age. The extension test spares the
    // "checked" mark and the .tmp files other clients may still be writing.
    if (held > mostBytes_)
        for (const auto& e : fs::directory_iterator(folder_, ec))
            if (e.path().extension() == ".art") fs::remove(e.path(), ec);
}

std::optional<ArtCache> ArtCache::forUser(std::uint64_t recipes) {
    // Without an identity the constructor would hash 0 in its place, and different builds would
    // share a folder.
    if (!programIdentity()) return std::nullopt;
    fs::path base;
    // A relative or empty value is passed over, and HOME is tried instead.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        base = fs::path(home) / ".cache";
    else
        return std::nullopt;
    return ArtCache(base / "tenfold" / "art", recipes);
}

bool ArtCache::recipesChecked() const {
    std::error_code ec;
    return fs::is_regular_file(folder_ / "checked", ec);
}

void ArtCache::markRecipesChecked() const {
    if (recipesChecked()) return;
    std::ofstream(folder_ / "checked") << "the recipes passed the check\n";
}

fs::path ArtCache::fileOf(std::string_view key) const {
    // Two keys may hash to one name: the later store replaces the earlier file, and load finds the
    // other key inside and reports a miss.
    return folder_ / (hex64(std::hash<std::string_view>{}(key)) + ".art");
}

std::optional<art::Pixmap> ArtCache::load(std::string_view key) const {
    const int fd = ::open(fileOf(key).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    ArtFileHeader h{};
    if (::fstat(fd, &st) != 0 || !readAll(fd, &h, sizeof h) ||
        std::memcmp(h.magic, kArtFileMagic, sizeof h.magic) != 0 || h.keyLength != key.size() ||
        h.width < 1 || h.height < 1 || h.width > kLargestSide || h.height > kLargestSide)
        return std::nullopt;
    const std::size_t pixelCount = static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height);
    // The exact length is checked before the pixels are allocated, so a damaged header cannot ask
    // for more memory than the file accounts for. A 64 by 64 picture with a 10-byte key needs 28 +
    // 10 + 16384 + 4 = 16426 bytes.
    if (static_cast<std::uint64_t>(st.st_size) != sizeof h + key.size() + pixelCount * 4 + 4)
        return std::nullopt;
    std::string storedKey(key.size(), '\0');
    if (!readAll(fd, storedKey.data(), storedKey.size()) || storedKey != key) return std::nullopt;
    art::Pixmap p;
    p.width = h.width;
    p.height = h.height;
    p.offsetX = h.offsetX;
    p.offsetY = h.offsetY;
    p.pixels.resize(pixelCount);
    std::uint32_t checksum = 0;
    if (!readAll(fd, p.pixels.data(), pixelCount * 4) || !readAll(fd, &checksum, sizeof checksum))
        return std::nullopt;
    // Header, key and pixels must be summed in the same order as in store.
    std::uint32_t crc = libdeflate_crc32(0, &h, sizeof h);
    crc = libdeflate_crc32(crc, storedKey.data(), storedKey.size());
    crc = libdeflate_crc32(crc, p.pixels.data(), pixelCount * 4);
    if (crc != checksum) return std::nullopt;
    return p;
}

void ArtCache::store(std::string_view key, const art::Pixmap& p) const {
    // A negative side wraps to a huge count here, but the side tests below reject it before the
    // count is used.
    const std::size_t pixelCount = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
    // The limit is compared before writing, so the last picture may overshoot it. Bytes already in
    // the folder at opening are not counted; the next opening weighs them all together.
    if (p.width < 1 || p.height < 1 || p.width > kLargestSide || p.height > kLargestSide ||
        p.pixels.size() != pixelCount || bytesWritten_ > mostBytes_)
        return;
    ArtFileHeader h{};
    std::memcpy(h.magic, kArtFileMagic, sizeof h.magic);
    h.keyLength = static_cast<std::uint32_t>(key.size());
    h.width = p.width;
    h.height = p.height;
    h.offsetX = p.offsetX;
    h.offsetY = p.offsetY;
    std::uint32_t crc = libdeflate_crc32(0, &h, sizeof h);
    crc = libdeflate_crc32(crc, key.data(), key.size());
    crc = libdeflate_crc32(crc, p.pixels.data(), pixelCount * 4);

    const fs::path target = fileOf(key);
    fs::path temporary = target;
    // The process id and a random number keep writers of the same key apart, and O_EXCL below
    // gives up if the name is taken after all. Staying in the target's folder lets the rename
    // replace the file in one step.
    temporary += "." + std::to_string(::getpid()) + "." + hex64(std::random_device{}()) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const bool written = writeAll(fd, &h, sizeof h) && writeAll(fd, key.data(), key.size()) &&
                         writeAll(fd, p.pixels.data(), pixelCount * 4) && writeAll(fd, &crc, sizeof crc);
    // Some file systems report a failed write only on close, so its result decides too.
    const bool closed = ::close(fd) == 0;
    std::error_code ec;
    if (written && closed) {
        fs::rename(temporary, target, ec);
        if (!ec) bytesWritten_ += sizeof h + key.size() + pixelCount * 4 + 4;
    }
    if (!written || !closed || ec) fs::remove(temporary, ec);
}

}  // namespace tenfold::client
