// A file's bytes, mapped read-only (only the pages read are loaded, and they are the page cache's,
// shared with every other program reading the file), or read into memory where mapping fails.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tenfold::client {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False when the file cannot be read or is empty; what was held before is let go either way.
    bool open(const std::string& path);
    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    void close();
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
    std::vector<unsigned char> copy_;
};

}  // namespace tenfold::client
