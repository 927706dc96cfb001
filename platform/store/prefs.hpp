#pragma once
// Persistent key -> typed value store on SQLite. Reads come from memory; changed keys are written in
// one transaction per commit (the engine commits at the end of each frame, at scene load and at quit).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/string_map.hpp"
#include "platform/store/store_lock.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace pf {

class PrefStore {
public:
    enum class Type { None, Int, Float, String };

    // What the store does with its file. Only a file that fails its check or is not a store is taken
    // for damage; a store that cannot be written is played from its values and left as it is.
    enum class State {
        Memory,    // no file was asked for, or none could be used: values live in memory only
        Writable,  // commits write to the file
        ReadOnly,  // the values were read from a file that cannot be written: changes stay in memory,
                   // every commit fails (logged once), the file is never touched
        InUse,     // another game (or store object) owns the file: nothing is read or written
    };

    // $PAYLOAD_PREFS if set, else $XDG_DATA_HOME/payload/prefs.sqlite, else ~/.local/share/payload/prefs.sqlite.
    static std::filesystem::path default_path();

    PrefStore();  // memory only: nothing is persisted (commit succeeds and does nothing)
    explicit PrefStore(const std::filesystem::path& file);  // same as open(file)
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Takes the store's lock (see StoreLock), opens the file (creating folders and file as needed, WAL
    // journal) and loads every key into memory; nothing is written before the whole file has been read
    // and checked. A file that fails the check or is not a store is moved aside, byte for byte as it
    // was, to "<name>.damaged-<n>", logged, and a fresh store is started. A store that can be read but
    // not written (a full disk, a read-only file or folder) opens ReadOnly or with commits that fail
    // until it can be written, with its values, logged. A store another game owns opens InUse and is
    // not logged: the caller says so (the game does not start). Returns true when the state is
    // Writable. Also makes the process ignore SIGXFSZ, so that a write past a file-size limit fails
    // like any other write instead of ending the game.
    bool open(const std::filesystem::path& file);
    void close();  // commits (waiting for a lock up to 2 s: the game is ending), then closes
    const std::filesystem::path& path() const { return path_; }
    State state() const { return state_; }
    bool is_persistent() const { return state_ == State::Writable; }
    // The process that owns the file when the state is InUse, 0 when unknown.
    long owner() const { return lock_.owner(); }

    // Absent key or a key of another type reads as the default (0, 0.0f, "").
    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view fallback = {}) const;
    Type type_of(std::string_view key) const;
    bool has(std::string_view key) const { return type_of(key) != Type::None; }

    // Writes take effect at once for reads; they reach the file at the next commit. A write of another
    // type replaces the value and its type.
    void set_int(std::string_view key, int value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);
    void delete_all();

    // Writes what changed since the last successful commit in one transaction. It never waits: when
    // another connection holds the write lock it fails at once. On failure (lock taken, disk full, I/O
    // error, a read-only file) it logs once per streak of failures, keeps every value in memory, keeps
    // the keys marked changed and returns false; the next commit retries. Never reports success for a
    // write that did not reach the file (a Memory store has no file: its commit succeeds and does
    // nothing).
    bool commit();
    // Makes every commit so far safe from an operating-system crash or a power loss too (a commit
    // alone is safe from a crash of the game): folds the log into the file and flushes both to the
    // disk. It waits for the disk, so the game calls it at scene loads, where the wait does not show;
    // closing does the same. False (and logged) when it fails; the commits stay in the log.
    bool flush();
    bool dirty() const { return !changed_.empty() || cleared_; }
    std::size_t size() const { return values_.size(); }

private:
    using Value = std::variant<int, float, std::string>;
    const Value* find(std::string_view key) const;
    void mark(std::string_view key);
    template <class T>
    void set(std::string_view key, T&& value);
    enum class ReadResult { Ok, Damaged, Locked, Unreadable };
    ReadResult read_file(const std::filesystem::path& file, std::string& why);
    ReadResult read_untouched(const std::filesystem::path& file, std::string& why);
    ReadResult check_and_load(const std::filesystem::path& file, std::string& why);
    int prepare_for_writing();
    void finalize_statements();
    void accept_file();
    void go_read_only(std::string why);
    bool commit_failed(const char* stage, const std::string& why);
    void close_handle();

    std::filesystem::path path_;
    State state_ = State::Memory;
    StoreLock lock_;
    std::string read_only_why_;  // why a ReadOnly store cannot be written
    sqlite3* db_ = nullptr;
    bool ready_ = false;  // the journal mode, the table and the statements are set up for commits
    // Statements prepared once per open file and reused by every commit.
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    StringMap<Value> values_;
    using ChangedKeys = StringSet;
    ChangedKeys changed_;
    // Nodes of committed keys, reused by later marks, so a key changed every frame allocates nothing.
    std::vector<ChangedKeys::node_type> spare_keys_;
    void forget_changed();  // after a successful commit
    bool cleared_ = false;
    bool failing_ = false;        // a commit failed and has not succeeded since (log once per streak)
    bool flush_failing_ = false;  // the same for flushes
};

}  // namespace pf
