#pragma once
// One game owns a preference store at a time: an exclusive lock on "<store>.lock" beside the store,
// held while the store is open. The lock file holds the owner's process id, for the message a second
// game gives. The system drops the lock when its holder ends, however it ends, so a crashed game
// never leaves a store locked. The file itself stays (removing it could let two games lock two
// different files of the same name).
#include <filesystem>
#include <string>

namespace pf {

class StoreLock {
public:
    enum class Result {
        Taken,          // this object owns the store until release()
        HeldElsewhere,  // another game (or another store object) owns it; see owner()
        Unavailable,    // the lock file cannot be made or locked (see why): nothing is owned
    };

    StoreLock() = default;
    ~StoreLock() { release(); }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    Result take(const std::filesystem::path& store, std::string& why);
    void release();
    bool held() const { return fd_ >= 0; }
    // After HeldElsewhere: the owner's process id as its lock file says, 0 when unknown.
    long owner() const { return owner_; }

    static std::filesystem::path file_for(const std::filesystem::path& store);

private:
    int fd_ = -1;
    long owner_ = 0;
};

}  // namespace pf
