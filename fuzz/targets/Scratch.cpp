/*
 * Gives fuzz targets temporary folders that live as long as the process and are deleted at its
 * normal exit. The content copy and the named scratch folders both come from freshFolder, which
 * records each one for removal. Between inputs the copy differs from the shipped content by one
 * file at most, because replace undoes its last change first.
 */
#include "targets/Scratch.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace tenfold::fuzz {

namespace fs = std::filesystem;

namespace {

std::vector<std::string>& made() {
    static std::vector<std::string> folders;
    return folders;
}

void removeMade() {
    std::error_code ec;
    for (const auto& f : made()) fs::remove_all(f, ec);
}

std::string freshFolder(const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / ("tenfold-fuzz-" + name + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    // Calling made() first constructs the list before the handler is registered; exit runs in
    // reverse order, so removeMade still finds the list alive.
    if (made().empty()) std::atexit(removeMade);
    made().push_back(pattern);
    return pattern;
}

}  // namespace

ScratchContent& ScratchContent::get() {
    static ScratchContent content;
    return content;
}

ScratchContent::ScratchContent() {
    dir_ = freshFolder("content") + "/content";
    fs::copy(TENFOLD_CONTENT_DIR, dir_, fs::copy_options::recursive);
}

std::vector<std::string> ScratchContent::files(const std::function<bool(const std::string&)>& keep) const {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
        if (!e.is_regular_file()) continue;
        const std::string relative = fs::relative(e.path(), dir_).string();
        if (keep(relative)) out.push_back(relative);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void ScratchContent::replace(const std::vector<std::string>& files, std::size_t choice,
                             const std::uint8_t* bytes, std::size_t size) {
    // Restoring comes before reading: if the same file is chosen twice, original_ would otherwise
    // pick up the previous input's bytes.
    if (!replaced_.empty()) std::ofstream(replaced_, std::ios::binary | std::ios::trunc) << original_;
    // The list must not be empty, since the remainder is taken by its size.
    replaced_ = dir_ + "/" + files[choice % files.size()];
    std::ifstream in(replaced_, std::ios::binary);
    original_.assign(std::istreambuf_iterator<char>(in), {});
    std::ofstream(replaced_, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

std::string scratchFolder(const std::string& name) {
    static std::map<std::string, std::string> folders;
    auto& f = folders[name];
    // An empty path marks a name seen for the first time.
    if (f.empty()) f = freshFolder(name);
    return f;
}

}  // namespace tenfold::fuzz
