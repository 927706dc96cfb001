#include "platform/store/prefs.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include <pwd.h>
#include <signal.h>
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

// Opening and closing may wait this long for another connection's lock (the game is starting or
// ending); a frame's commit never waits.
constexpr int kOpenBusyTimeoutMs = 2000;

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ival INTEGER, fval REAL, sval BLOB"
    ") WITHOUT ROWID";
// The columns the store reads and writes: a table "kv" without one of them is not a store.
constexpr std::string_view kColumns[] = {"key", "type", "ival", "fval", "sval"};

std::string describe(sqlite3* db, int rc) {
    std::string s = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && s != msg) {
            s += ": ";
            s += msg;
        }
        // What the system said, for the errors that come from it ("File too large", "No space left").
        const int primary = rc & 0xff;
        const int system = sqlite3_system_errno(db);
        if (system != 0 && (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN)) {
            s += " (";
            s += std::strerror(system);
            s += ")";
        }
    }
    return s;
}

std::string changed_keys(std::size_t n) { return std::to_string(n) + (n == 1 ? " changed key" : " changed keys"); }

// Runs a statement that returns no rows we need.
int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

int step_once(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc;
}

// Only these say something about the file itself. Anything else (a lock, lack of memory, a full disk,
// an I/O error, a read-only file or folder) is about the circumstances: such a file is never moved aside.
bool is_damage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool is_read_only(int rc) { return (rc & 0xff) == SQLITE_READONLY; }

bool is_lock(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

const char* column_text(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? text : "";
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

// "file:" URI of an absolute path, every byte outside the unreserved set escaped, so that no name can
// carry URI parameters of its own.
std::string file_uri(const fs::path& file, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char ch : file.native()) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri += ch;
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

// A write past a file-size limit raises SIGXFSZ, which ends the process by default: ignored, the
// write fails with EFBIG and the store handles it like a full disk. A handler the program set stays.
void ignore_file_size_signal() {
    struct sigaction current {};
    if (sigaction(SIGXFSZ, nullptr, &current) != 0) return;
    if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

bool has_log(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(with_suffix(file, "-wal"), ec);
    return !ec && size > 0;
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
    flush_failing_ = false;
    read_only_why_.clear();
    state_ = State::Memory;
    ignore_file_size_signal();

    std::error_code ec;
    // An absolute name can never be taken for an SQLite URI.
    fs::path target = fs::absolute(file, ec);
    if (ec) target = file;
    path_ = target;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string name = "preference store " + target.string();

    std::string lock_why;
    if (lock_.take(target, lock_why) == StoreLock::Result::HeldElsewhere) {
        state_ = State::InUse;
        return false;
    }

    std::string why;
    ReadResult read = read_file(target, why);
    if (read == ReadResult::Damaged) {
        std::string move_why;
        const auto aside = move_aside(target, move_why);
        if (!aside) {
            log_error(name + " is damaged or not a preference store (" + why + ") and cannot be moved aside (" +
                      move_why + "); settings and progress are kept in memory only, the file is left as it is");
            lock_.release();
            return false;
        }
        log_warning(name + " is damaged or not a preference store (" + why + "); moved aside to " + aside->string() +
                    " as it was, starting from defaults");
        read = read_file(target, why);
    }
    if (read != ReadResult::Ok) {
        // Not damage: the file may still be read without writing anything, not even SQLite's side
        // files. Not while another program holds it locked, though: it may be halfway through a write.
        std::string untouched_why;
        if (read != ReadResult::Locked && fs::exists(target, ec) &&
            read_untouched(target, untouched_why) == ReadResult::Ok) {
            go_read_only(why + (has_log(target) ? "; the changes in its log wait for a start that can write it" : ""));
            return false;
        }
        values_.clear();
        log_error(name + " cannot be used (" + why + (untouched_why.empty() ? "" : "; " + untouched_why) +
                  "); settings and progress are kept in memory only" +
                  (fs::exists(target, ec) ? ", the file is left as it is" : ""));
        lock_.release();
        return false;
    }

    // A sound store, read whole, and nothing written to it yet.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        go_read_only("the file is read-only");
        return false;
    }
    accept_file();
    if (const int rc = prepare_for_writing(); rc != SQLITE_OK) {
        const std::string setup_why = describe(db_, rc);
        if (is_read_only(rc)) {
            go_read_only(setup_why);
            return false;
        }
        // A full disk, say: the store plays from its values and every commit tries again.
        log_warning(name + " cannot be written for now (" + setup_why +
                    "); the game plays from its values and saving is retried");
    }
    state_ = State::Writable;
    if (!lock_.held()) {
        log_warning(name + " cannot be locked (" + lock_why +
                    "); a second game on the same file could overwrite its progress");
    }
    return true;
}

PrefStore::ReadResult PrefStore::read_file(const fs::path& file, std::string& why) {
    use_kept_sqlite_memory();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_ = db;
    if (rc != SQLITE_OK) {
        why = describe(db, rc);
        close_handle();
        return ReadResult::Unreadable;
    }
    // Until the file is known to be a sound store, closing must not fold its log into it: a file
    // moved aside is kept as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    const ReadResult result = check_and_load(file, why);
    if (result != ReadResult::Ok) {
        close_handle();
        values_.clear();
    }
    return result;
}

PrefStore::ReadResult PrefStore::read_untouched(const fs::path& file, std::string& why) {
    // The main file alone, opened for reading only, without locks, the shared-memory file or the
    // log: it can be read where nothing can be written beside it (a read-only folder, no space). What
    // it finds is never taken for damage.
    use_kept_sqlite_memory();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file_uri(file, "immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                   nullptr);
    db_ = db;
    ReadResult result = ReadResult::Unreadable;
    if (rc != SQLITE_OK) {
        why = describe(db, rc);
    } else {
        sqlite3_extended_result_codes(db, 1);
        result = check_and_load(file, why) == ReadResult::Ok ? ReadResult::Ok : ReadResult::Unreadable;
    }
    close_handle();
    if (result != ReadResult::Ok) values_.clear();
    return result;
}

PrefStore::ReadResult PrefStore::check_and_load(const fs::path& file, std::string& why) {
    sqlite3* db = db_;
    sqlite3_stmt* stmt = nullptr;
    auto fail = [&](int code) {
        why = describe(db, code);
        sqlite3_finalize(stmt);
        stmt = nullptr;
        if (is_damage(code)) return ReadResult::Damaged;
        return is_lock(code) ? ReadResult::Locked : ReadResult::Unreadable;
    };

    // Structure check over every page: a damaged file is caught here, not halfway through a game.
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) return fail(rc);
    const std::string check = column_text(stmt, 0);
    sqlite3_finalize(stmt);
    stmt = nullptr;
    if (check != "ok") {
        why = "integrity check: " + check;
        return ReadResult::Damaged;
    }

    // A store is an empty file or one that holds the table "kv" with the store's columns; anything
    // else belongs to some other program.
    rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    bool has_objects = false, has_table = false;
    std::string kv_kind, other_table;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        has_objects = true;
        const std::string_view type = column_text(stmt, 0), object = column_text(stmt, 1);
        if (object == "kv") {
            has_table = type == "table";
            kv_kind = type;
        } else if (type == "table" && other_table.empty()) {
            other_table = object;
        }
    }
    if (rc != SQLITE_DONE) return fail(rc);
    sqlite3_finalize(stmt);
    stmt = nullptr;
    if (has_objects && !has_table) {
        why = kv_kind.empty() ? "not a preference store: it holds other tables (\"" + other_table + "\")"
                              : "not a preference store: its \"kv\" is a " + kv_kind;
        return ReadResult::Damaged;
    }
    if (has_table) {
        rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('kv')", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        std::vector<std::string> columns;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) columns.emplace_back(column_text(stmt, 0));
        if (rc != SQLITE_DONE) return fail(rc);
        sqlite3_finalize(stmt);
        stmt = nullptr;
        for (const std::string_view column : kColumns) {
            if (std::find(columns.begin(), columns.end(), column) == columns.end()) {
                why = "not a preference store: its table \"kv\" has no column \"" + std::string(column) + "\"";
                return ReadResult::Damaged;
            }
        }
    }

    // Load every key.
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
    if (rc != SQLITE_DONE) return fail(rc);
    sqlite3_finalize(stmt);
    if (skipped) {
        log_warning("preference store " + file.string() + ": skipped " + std::to_string(skipped) +
                    " entries of unknown type");
    }
    return ReadResult::Ok;
}

void PrefStore::accept_file() {
    // From here on the file is ours: the last connection to close folds the log into it, and a
    // commit that finds the write lock taken fails at once (it is retried on a later frame).
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db_, 0);
}

void PrefStore::go_read_only(std::string why) {
    close_handle();
    state_ = State::ReadOnly;
    read_only_why_ = std::move(why);
    log_warning("preference store " + path_.string() + " can be read but not written (" + read_only_why_ +
                "); the game plays from its values, changes stay in memory and the file is left as it is");
}

int PrefStore::prepare_for_writing() {
    sqlite3* db = db_;
    // WAL: a reader never sees a torn commit, and a killed process loses only uncommitted writes.
    // synchronous=NORMAL: a commit is written to the log but not flushed to the disk, so a frame that
    // saves a value does not wait for the disk. A commit that returned is then safe from any crash of
    // the game itself (the log lives in the operating system's cache) and the file is always
    // consistent: never a torn or half-applied commit. Only an operating-system crash or a power loss
    // may roll back the commits since the log was last flushed, which happens at every checkpoint
    // (SQLite's automatic one, every ~1000 log pages), at every scene load (flush()) and when the
    // store closes at quit; what was flushed is never lost. FULL would flush every commit: one disk
    // wait in every frame with a save.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    const std::string mode = rc == SQLITE_ROW ? column_text(stmt, 0) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return rc;
    if (mode != "wal") log_warning("preference store " + path_.string() + ": journal mode is " + mode + ", not WAL");
    if ((rc = exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return rc;
    if ((rc = exec(db, kSchema)) != SQLITE_OK) return rc;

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
        if (rc != SQLITE_OK) {
            finalize_statements();
            return rc;
        }
    }
    ready_ = true;
    return SQLITE_OK;
}

void PrefStore::finalize_statements() {
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &put_, &clear_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    ready_ = false;
}

void PrefStore::close_handle() {
    finalize_statements();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefStore::close() {
    if (state_ == State::Memory) return;
    // The game is ending: a lock another connection holds for a moment is worth waiting for.
    if (db_) sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    if (!commit()) {
        log_error("preference store " + path_.string() + ": closing with " + std::to_string(changed_.size()) +
                  (changed_.size() == 1 ? " unsaved change" : " unsaved changes"));
    }
    close_handle();
    lock_.release();
    state_ = State::Memory;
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
    if (state_ != State::Writable || !ready_) return true;  // nothing was committed to the file
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        flush_failing_ = false;
        return true;
    }
    if (!flush_failing_) {
        log_warning("preference store " + path_.string() + ": flushing to disk failed (" + describe(db_, rc) +
                    "); the saved values stay in its log");
        flush_failing_ = true;
    }
    return false;
}

bool PrefStore::commit_failed(const char* stage, const std::string& why) {
    if (!failing_) {
        const bool retried = state_ == State::Writable;
        log_error("preference store " + path_.string() + ": saving failed" + (stage ? std::string(" at ") + stage : "") +
                  " (" + why + "); " + changed_keys(changed_.size()) + (changed_.size() == 1 ? " stays" : " stay") +
                  " in memory" + (retried ? ", saving is retried" : " only"));
        failing_ = true;
    }
    return false;
}

bool PrefStore::commit() {
    switch (state_) {
        case State::Memory:
            // Memory only: there is nowhere to write to.
            changed_.clear();
            cleared_ = false;
            return true;
        case State::InUse:
            if (!dirty()) return true;
            return commit_failed(nullptr, "the file is in use by another game");
        case State::ReadOnly:
            if (!dirty()) return true;
            return commit_failed(nullptr, "the file can be read but not written: " + read_only_why_);
        case State::Writable: break;
    }
    if (!dirty()) return true;
    if (!ready_) {
        if (const int rc = prepare_for_writing(); rc != SQLITE_OK) return commit_failed("set-up", describe(db_, rc));
    }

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
        return commit_failed(stage, why);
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
