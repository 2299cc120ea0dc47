// One running game per profile. Two games on one store would each save their own progress over the
// other's; the second one to start is refused instead, and so are `import` and `restore`, which
// replace the store. The lock is the kernel's (flock) on the profile folder itself, which cannot be
// swapped from under a running game (and on "tenfold.lock" beside the store, as earlier builds
// lock), so a game that is killed leaves nothing behind. Readers (`inspect`) take no lock.
#pragma once

#include <optional>
#include <string>

namespace tenfold {

class ProfileLock {
public:
    // nullopt, with a one-line error, when another running game holds the folder.
    static std::optional<ProfileLock> acquire(const std::string& folder, std::string& error);

    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
    ~ProfileLock();

    const std::string& folder() const { return folder_; }

private:
    ProfileLock(int fd, int dir, std::string folder) : fd_(fd), dir_(dir), folder_(std::move(folder)) {}
    int fd_ = -1;
    int dir_ = -1;
    std::string folder_;
};

}  // namespace tenfold
