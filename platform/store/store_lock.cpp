#include "platform/store/store_lock.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pf {
namespace {

long read_owner(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return end != text && pid > 0 ? pid : 0;
}

}  // namespace

std::filesystem::path StoreLock::file_for(const std::filesystem::path& store) {
    std::filesystem::path p = store;
    p += ".lock";
    return p;
}

StoreLock::Result StoreLock::take(const std::filesystem::path& store, std::string& why) {
    release();
    owner_ = 0;
    const std::filesystem::path file = file_for(store);
    bool writable = true;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A lock file left by another user, or a read-only folder: a read-only descriptor locks too.
        writable = false;
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        why = file.string() + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    // Each open of the file is locked on its own, so a second store object in the same process is
    // refused just as a second game is.
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        if (err == EWOULDBLOCK) owner_ = read_owner(fd);
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::HeldElsewhere;
        why = file.string() + ": " + std::strerror(err);
        return Result::Unavailable;
    }
    if (writable) {
        // The owner's id is only for messages: failing to write it (a full disk) changes nothing.
        const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
        if (ftruncate(fd, 0) == 0) {
            [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
        }
    }
    fd_ = fd;
    return Result::Taken;
}

void StoreLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor of this open drops its lock
    fd_ = -1;
}

}  // namespace pf
