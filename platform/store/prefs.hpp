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

struct sqlite3;
struct sqlite3_stmt;

namespace pf {

class PrefStore {
public:
    enum class Type { None, Int, Float, String };

    // $PAYLOAD_PREFS if set, else $XDG_DATA_HOME/payload/prefs.sqlite, else ~/.local/share/payload/prefs.sqlite.
    static std::filesystem::path default_path();

    PrefStore();  // memory only: nothing is persisted (commit succeeds and does nothing)
    explicit PrefStore(const std::filesystem::path& file);  // same as open(file)
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Opens (creating folders and file as needed, WAL journal) and loads every key into memory.
    // A file that cannot be opened or read is moved aside to "<name>.damaged-<n>", logged, and a fresh
    // store is started. Returns false only when even a fresh file cannot be made (then memory only).
    bool open(const std::filesystem::path& file);
    void close();  // commits, then closes
    const std::filesystem::path& path() const { return path_; }
    bool is_persistent() const { return db_ != nullptr; }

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

    // Writes what changed since the last successful commit in one transaction. On failure (disk full,
    // I/O error) it logs, keeps every value in memory, keeps the keys marked changed and returns false;
    // the next commit retries. Never reports success for a write that did not reach the file.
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
    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult open_file(const std::filesystem::path& file, std::string& why);
    void close_handle();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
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
    bool failing_ = false;  // a commit failed and has not succeeded since (log once per streak)
};

}  // namespace pf
