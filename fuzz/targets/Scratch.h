// A private copy of the shipped content for targets that must hand the game whole folders: made
// once per process, one file of it replaced per input and put back before the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tenfold::fuzz {

class ScratchContent {
public:
    static ScratchContent& get();
    const std::string& dir() const { return dir_; }
    // The files of the copy (paths relative to it) that pass `keep`, in name order.
    std::vector<std::string> files(const std::function<bool(const std::string&)>& keep) const;
    // Puts the previous input's file back and writes `bytes` in place of files[choice % size].
    void replace(const std::vector<std::string>& files, std::size_t choice, const std::uint8_t* bytes,
                 std::size_t size);

private:
    ScratchContent();
    std::string dir_;
    std::string replaced_, original_;
};

// A scratch folder of its own for each caller name, made once per process.
std::string scratchFolder(const std::string& name);

}  // namespace tenfold::fuzz
