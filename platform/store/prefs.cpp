#include "platform/store/prefs.hpp"

#include <sqlite3.h>

#include <bit>
#include <climits>
#include <optional>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

#include <pwd.h>
#include <unistd.h>

#include "platform/core/log.hpp"
#include "platform/store/sqlite_memory.hpp"

namespace fs = std::filesystem;

namespace pf {
namespace {

// Column "type" holds these codes (the values of PrefStore::Type).
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

constexpr int kBusyTimeoutMs = 2000;

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ival INTEGER, fval REAL, sval BLOB"
    ") WITHOUT ROWID";

std::string describe(sqlite3* db, int rc) {
    std::string s = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && s != msg) {
            s += ": ";
            s += msg;
        }
    }
    return s;
}

// Runs a statement that returns no rows we need.
int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

int step_once(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc;
}

// Lock contention or lack of memory says nothing about the file: such a file is never moved aside.
bool is_transient(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

fs::path with_suffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// Moves `file` and its journal files to "<name>.damaged-<n>" with the first free n.
std::optional<fs::path> move_aside(const fs::path& file, std::string& why) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        const fs::path aside = with_suffix(file, ".damaged-" + std::to_string(n));
        if (fs::exists(aside, ec) || fs::exists(with_suffix(aside, "-wal"), ec)) continue;
        fs::rename(file, aside, ec);
        if (ec) {
            why = ec.message();
            return std::nullopt;
        }
        // A stale log left beside a fresh file would be replayed into it, so it goes along.
        for (const char* side : {"-wal", "-shm"}) {
            const fs::path from = with_suffix(file, side);
            if (fs::exists(from, ec)) {
                fs::rename(from, with_suffix(aside, side), ec);
                if (ec) fs::remove(from, ec);
            }
        }
        return aside;
    }
    why = "no free name to move it to";
    return std::nullopt;
}

}  // namespace

fs::path PrefStore::default_path() {
    if (const char* p = std::getenv("PAYLOAD_PREFS"); p && *p) return fs::path(p);
    const fs::path rel = fs::path("payload") / "prefs.sqlite";
    // The XDG rules ignore a relative data home.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return fs::path(x) / rel;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (home && *home) return fs::path(home) / ".local" / "share" / rel;
    return rel;
}

PrefStore::PrefStore() = default;

PrefStore::PrefStore(const fs::path& file) { open(file); }

PrefStore::~PrefStore() { close(); }

bool PrefStore::open(const fs::path& file) {
    close();
    values_.clear();
    changed_.clear();
    cleared_ = false;
    failing_ = false;

    std::error_code ec;
    // An absolute name can never be taken for an SQLite URI.
    fs::path target = fs::absolute(file, ec);
    if (ec) target = file;
    path_ = target;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

    std::string why;
    OpenResult result = open_file(target, why);
    if (result == OpenResult::Damaged) {
        std::string move_why;
        if (auto aside = move_aside(target, move_why)) {
            log_warning("preference store " + target.string() + " could not be read (" + why + "); moved aside to " +
                        aside->string() + ", starting from defaults");
            values_.clear();
            result = open_file(target, why);
        } else {
            why += "; moving it aside failed: " + move_why;
            result = OpenResult::Failed;
        }
    }
    if (result == OpenResult::Ok) return true;
    values_.clear();
    log_error("preference store " + target.string() + " cannot be used (" + why +
              "); settings and progress are kept in memory only");
    return false;
}

PrefStore::OpenResult PrefStore::open_file(const fs::path& file, std::string& why) {
    use_kept_sqlite_memory();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        why = describe(db, code);
        if (db) {
            db_ = db;
            close_handle();
        }
        values_.clear();
        if (is_transient(code)) return OpenResult::Failed;
        std::error_code ec;
        return fs::exists(file, ec) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    db_ = db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Structure check over every page: a damaged file is caught here, not halfway through a game.
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(stmt);
    std::string check = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc);
    if (check != "ok") {
        why = "integrity check: " + check;
        close_handle();
        return OpenResult::Damaged;
    }

    // Nothing is written before the file has been read whole, so a damaged file is moved aside untouched.
    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'kv'", -1,
                            &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(stmt);
    const bool has_table = rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) > 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc);

    // Load every key. A table of another shape fails to prepare and counts as damage.
    rc = sqlite3_prepare_v2(db, has_table ? "SELECT key, type, ival, fval, sval FROM kv" : "SELECT 1 WHERE 0", -1,
                            &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    std::size_t skipped = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!k) {
            ++skipped;
            continue;
        }
        std::string key(k, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        switch (sqlite3_column_int(stmt, 1)) {
            case kTypeInt: {
                const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
                const sqlite3_int64 clamped = v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v;
                values_.insert_or_assign(std::move(key), static_cast<int>(clamped));
                break;
            }
            case kTypeFloat:
                values_.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(stmt, 3)));
                break;
            case kTypeString: {
                const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, 4));
                const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, 4));
                values_.insert_or_assign(std::move(key), data ? std::string(data, size) : std::string());
                break;
            }
            default:
                ++skipped;
                break;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail(rc);
    if (skipped) {
        log_warning("preference store " + file.string() + ": skipped " + std::to_string(skipped) +
                    " entries of unknown type");
    }

    // WAL: a reader never sees a torn commit, and a killed process loses only uncommitted writes.
    // synchronous=NORMAL: a commit is written to the log but not flushed to the disk, so a frame that
    // saves a value does not wait for the disk. A commit that returned is then safe from any crash of
    // the game itself (the log lives in the operating system's cache) and the file is always
    // consistent: never a torn or half-applied commit. Only an operating-system crash or a power loss
    // may roll back the commits since the log was last flushed, which happens at every checkpoint
    // (SQLite's automatic one, every ~1000 log pages), at every scene load (flush()) and when the
    // store closes at quit; what was flushed is never lost. FULL would flush every commit: one disk
    // wait in every frame with a save.
    rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(stmt);
    std::string mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc);
    if (mode != "wal") log_warning("preference store " + file.string() + ": journal mode is " + mode + ", not WAL");
    if ((rc = exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);

    if ((rc = exec(db, kSchema)) != SQLITE_OK) return fail(rc);

    const struct {
        sqlite3_stmt** target;
        const char* sql;
    } statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&put_, "INSERT OR REPLACE INTO kv(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)"},
        {&clear_, "DELETE FROM kv"},
    };
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return OpenResult::Ok;
}

void PrefStore::close_handle() {
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &put_, &clear_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefStore::close() {
    if (!db_) return;
    if (!commit()) {
        log_error("preference store " + path_.string() + ": closing with " + std::to_string(changed_.size()) +
                  " unsaved changes");
    }
    close_handle();
}

const PrefStore::Value* PrefStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PrefStore::get_int(std::string_view key, int fallback) const {
    const Value* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : fallback;
}

float PrefStore::get_float(std::string_view key, float fallback) const {
    const Value* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : fallback;
}

std::string PrefStore::get_string(std::string_view key, std::string_view fallback) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(fallback);
}

PrefStore::Type PrefStore::type_of(std::string_view key) const {
    const Value* v = find(key);
    if (!v) return Type::None;
    if (std::holds_alternative<int>(*v)) return Type::Int;
    if (std::holds_alternative<float>(*v)) return Type::Float;
    return Type::String;
}

void PrefStore::mark(std::string_view key) {
    if (changed_.find(key) != changed_.end()) return;
    if (spare_keys_.empty()) {
        changed_.emplace(key);
        return;
    }
    ChangedKeys::node_type node = std::move(spare_keys_.back());
    spare_keys_.pop_back();
    node.value().assign(key);
    changed_.insert(std::move(node));
}

void PrefStore::forget_changed() {
    while (!changed_.empty()) spare_keys_.push_back(changed_.extract(changed_.begin()));
}

template <class T>
void PrefStore::set(std::string_view key, T&& value) {
    using Stored = std::conditional_t<std::is_same_v<std::decay_t<T>, std::string_view>, std::string, std::decay_t<T>>;
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), Value(std::in_place_type<Stored>, value));
    } else {
        // Writing the value already held changes nothing, so it costs no write at the next commit.
        if (const auto* same = std::get_if<Stored>(&it->second)) {
            if constexpr (std::is_same_v<Stored, float>) {
                if (std::bit_cast<std::uint32_t>(*same) == std::bit_cast<std::uint32_t>(value)) return;
            } else if (*same == value) {
                return;
            }
        }
        it->second.template emplace<Stored>(value);
    }
    mark(key);
}

void PrefStore::set_int(std::string_view key, int value) { set(key, value); }
void PrefStore::set_float(std::string_view key, float value) { set(key, value); }
void PrefStore::set_string(std::string_view key, std::string_view value) { set(key, value); }

void PrefStore::delete_all() {
    values_.clear();
    changed_.clear();
    cleared_ = true;
}

bool PrefStore::flush() {
    if (!db_) return true;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    log_warning("preference store " + path_.string() + ": flushing to disk failed (" + describe(db_, rc) +
                "); the saved values stay in its log");
    return false;
}

bool PrefStore::commit() {
    if (!db_) {
        // Memory only: there is nowhere to write to.
        changed_.clear();
        cleared_ = false;
        return true;
    }
    if (!dirty()) return true;

    int rc = step_once(begin_);
    const char* stage = "begin";
    if (rc == SQLITE_DONE && cleared_) {
        rc = step_once(clear_);
        stage = "delete all";
    }
    for (auto it = changed_.begin(); rc == SQLITE_DONE && it != changed_.end(); ++it) {
        const Value* v = find(*it);
        if (!v) continue;  // every changed key is held; delete_all forgets the marks it clears
        stage = "write";
        sqlite3_bind_text64(put_, 1, it->data(), it->size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const int* i = std::get_if<int>(v)) {
            sqlite3_bind_int(put_, 2, kTypeInt);
            sqlite3_bind_int64(put_, 3, *i);
            sqlite3_bind_null(put_, 4);
            sqlite3_bind_null(put_, 5);
        } else if (const float* f = std::get_if<float>(v)) {
            sqlite3_bind_int(put_, 2, kTypeFloat);
            sqlite3_bind_null(put_, 3);
            sqlite3_bind_double(put_, 4, static_cast<double>(*f));
            sqlite3_bind_null(put_, 5);
        } else {
            const auto& s = std::get<std::string>(*v);
            sqlite3_bind_int(put_, 2, kTypeString);
            sqlite3_bind_null(put_, 3);
            sqlite3_bind_null(put_, 4);
            sqlite3_bind_blob64(put_, 5, s.data(), s.size(), SQLITE_STATIC);
        }
        rc = step_once(put_);
        sqlite3_clear_bindings(put_);  // the bound texts point into values_
    }
    if (rc == SQLITE_DONE) {
        rc = step_once(commit_);
        stage = "commit";
    }
    if (rc != SQLITE_DONE) {
        const std::string why = describe(db_, rc);
        // Some errors end the transaction by themselves; otherwise undo the partial one.
        if (!sqlite3_get_autocommit(db_)) step_once(rollback_);
        if (!failing_) {
            log_error("preference store " + path_.string() + ": saving failed at " + stage + " (" + why + "); " +
                      std::to_string(changed_.size()) + " changed keys stay in memory and are retried");
            failing_ = true;
        }
        return false;
    }
    if (failing_) {
        log_info("preference store " + path_.string() + ": saving works again");
        failing_ = false;
    }
    forget_changed();
    cleared_ = false;
    return true;
}

}  // namespace pf
