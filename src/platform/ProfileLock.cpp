#include "platform/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/Quoted.h"

namespace tenfold {

namespace {

// Takes the kernel's lock on an open file; false with errno when it is not taken.
bool lockOpen(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace

std::optional<ProfileLock> ProfileLock::acquire(const std::string& folder, std::string& error) {
    const std::string shown = quoteInput(folder);
    auto refuse = [&](int why) {
        error = why == EWOULDBLOCK ? "profile folder " + shown + " is in use by another running game"
                                   : "profile folder " + shown + " cannot be locked: " + std::strerror(why);
        return std::nullopt;
    };
    // The folder itself is locked: a file beside the store can be deleted or replaced under a
    // running game, the folder it runs in cannot. The lock file stays for games of earlier builds,
    // which lock only it.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return refuse(errno);
    if (!lockOpen(dir)) {
        const int why = errno;
        ::close(dir);
        return refuse(why);
    }
    const std::string path = folder + "/tenfold.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || !lockOpen(fd)) {
        const int why = errno;
        if (fd >= 0) ::close(fd);
        ::close(dir);
        return refuse(why);
    }
    return ProfileLock(fd, dir, folder);
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      dir_(std::exchange(other.dir_, -1)),
      folder_(std::move(other.folder_)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        if (dir_ >= 0) ::close(dir_);
        fd_ = std::exchange(other.fd_, -1);
        dir_ = std::exchange(other.dir_, -1);
        folder_ = std::move(other.folder_);
    }
    return *this;
}

ProfileLock::~ProfileLock() {
    // Closing the last descriptor releases the lock.
    if (fd_ >= 0) ::close(fd_);
    if (dir_ >= 0) ::close(dir_);
}

}  // namespace tenfold
