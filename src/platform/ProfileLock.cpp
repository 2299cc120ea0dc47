/*
 * Keeps a profile folder to one running game by holding an exclusive flock on a file in it for as
 * long as the ProfileLock lives; a move hands the descriptor on and leaves -1 behind, so it is
 * closed once.
 */
#include "platform/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace tenfold {

std::optional<ProfileLock> ProfileLock::acquire(const std::string& folder, std::string& error) {
    const std::string path = folder + "/tenfold.lock";
    // Close-on-exec keeps the descriptor from a program the game might start, which would
    // otherwise hold the lock after the game has ended.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "profile folder '" + folder + "' cannot be locked: " + std::strerror(errno);
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close() may change errno, so the reason is saved first.
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK
                    ? "profile folder '" + folder + "' is in use by another running game"
                    : "profile folder '" + folder + "' cannot be locked: " + std::strerror(why);
        return std::nullopt;
    }
    return ProfileLock(fd, folder);
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), folder_(std::move(other.folder_)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        folder_ = std::move(other.folder_);
    }
    return *this;
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace tenfold
