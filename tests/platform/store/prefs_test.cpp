#include "platform/store/prefs.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/block_lists.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"

#include <sqlite3.h>

#if !PAYLOAD_LIBRARIES_KEEP_BLOCKS
#include <sanitizer/asan_interface.h>
#endif

namespace fs = std::filesystem;

namespace {

enum class Fault {
    FullDisk,            // a file-size limit from the start: nothing can be written, not even SQLite's side files
    FullDiskRollback,    // the same for a store in rollback mode, which must write to switch to WAL
    ReadOnlyFile,        // read-only by mode, in a folder the game may write to
    ReadOnlyRollback,    // the same for a store in rollback mode
    ReadOnlyFolder,      // read-only file in a read-only folder
    WriteLockTaken,      // another program holds the store's write lock
    HeldExclusively,     // another program holds a rollback-mode store locked against readers at start
    InUse,               // another store object (another game) owns the file
    NotAStore,           // text
    Truncated,           // a store cut short
    ForeignTable,        // a sound database of some other program
    KvOfAnotherShape,    // a table "kv" without the store's columns
    KvView,              // a view "kv" over another table
};

// Reads whole ints from a pipe until it closes.
std::vector<int> read_ints(int fd, std::size_t stop_after = SIZE_MAX) {
    std::vector<int> out;
    std::string pending;
    char buf[4096];
    while (out.size() < stop_after) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buf, static_cast<std::size_t>(n));
        while (pending.size() >= sizeof(int)) {
            int v;
            std::memcpy(&v, pending.data(), sizeof v);
            out.push_back(v);
            pending.erase(0, sizeof v);
        }
    }
    return out;
}

// Compares long texts without printing megabytes when they differ.
::testing::AssertionResult same_text(const std::string& got, const std::string& want) {
    if (got == want) return ::testing::AssertionSuccess();
    std::size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    return ::testing::AssertionFailure() << "sizes " << got.size() << " vs " << want.size() << ", first difference at "
                                         << i;
}

void write_int(int fd, int v) {
    if (write(fd, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) _exit(3);
}

// A forked child running `body(fd)`, which reports through the pipe `fd` (read it from `reports`).
struct Child {
    pid_t pid = -1;
    int reports = -1;
};

template <class Body>
Child start_child(Body&& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        close(fds[0]);
        body(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

// Runs `body` in a forked child (for limits and rights that must not touch the test process) and
// returns what it returned, its findings as bits; -1 when the child did not end normally.
template <class Body>
int in_child(Body&& body) {
    const Child child = start_child([&](int fd) { write_int(fd, body()); });
    if (child.pid < 0) return -1;
    const std::vector<int> got = read_ints(child.reports);
    close(child.reports);
    int status = 0;
    if (waitpid(child.pid, &status, 0) != child.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        got.size() != 1) {
        return -1;
    }
    return got[0];
}

// Limits the size any file of this process may reach (a full disk, as far as SQLite can tell).
void limit_file_size(rlim_t bytes) {
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
}

void lift_file_size_limit() {
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = lim.rlim_max;
    setrlimit(RLIMIT_FSIZE, &lim);
}

// Findings of a fault run, as bits.
enum Found : int {
    kStateBits = 7,  // the store's state
    kValuesRead = 8,
    kCommitsFail = 16,
    kOneFailureLine = 32,
    kKeptInMemory = 64,
    kUntouched = 128,
    kMovedAsideLogged = 256,
    kNoWayToMakeItUnwritable = 512,
};

// Each test gets its own folder under the system temp folder, removed afterwards.
class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("payload-prefs-" + std::to_string(getpid()) + "-" +
                                           std::to_string(counter++) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.sqlite";
    }
    void TearDown() override {
        // A fault case may have left the folder or the file unwritable.
        set_immutable(dir, false);
        set_immutable(file, false);
        chmod(dir.c_str(), 0755);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Sets or clears the immutable attribute (which binds root too); false where the file system or
    // the process's rights do not allow it.
    static bool set_immutable(const fs::path& p, bool on) {
        const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    static std::string read_file(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write_file(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // Commits "counter" and a few "entry" keys from the store's counter + 1 up to `last`, one commit each.
    static void commit_counter(pf::PrefStore& store, int last) {
        for (int i = store.get_int("counter") + 1; i <= last; ++i) {
            store.set_int("counter", i);
            store.set_string("entry" + std::to_string(i % 7), "value " + std::to_string(i));
            ASSERT_TRUE(store.commit());
        }
    }
    static void expect_counter(const pf::PrefStore& store, int last) {
        EXPECT_EQ(store.get_int("counter"), last);
        for (int j = last - 6; j <= last; ++j)
            EXPECT_EQ(store.get_string("entry" + std::to_string(j % 7)), "value " + std::to_string(j));
    }
    std::uintmax_t log_size() const {
        std::error_code ec;
        const std::uintmax_t n = fs::file_size(dir / "prefs.sqlite-wal", ec);
        return ec ? 0 : n;
    }
    // A copy of the store's main file alone, without its log, in a folder of its own.
    fs::path file_alone() const {
        const fs::path alone = dir / ("alone-" + std::to_string(copies_++));
        fs::create_directories(alone);
        fs::copy_file(file, alone / "prefs.sqlite");
        return alone / "prefs.sqlite";
    }

    // A store with "FlagNumber" 7 and "Player name" "Ace", or the damaged file of the fault.
    void make_store_for(Fault fault) {
        auto raw = [&](const char* sql) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            sqlite3_close(db);
        };
        switch (fault) {
            case Fault::NotAStore: write_file(file, std::string(5000, 'x') + "this is not a preference store"); return;
            case Fault::ForeignTable:
                raw("CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('Ace', 7)");
                return;
            case Fault::KvOfAnotherShape: raw("CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2)"); return;
            case Fault::KvView: raw("CREATE TABLE t(x); INSERT INTO t VALUES(1); CREATE VIEW kv AS SELECT x FROM t"); return;
            case Fault::FullDiskRollback:
            case Fault::ReadOnlyRollback:
            case Fault::HeldExclusively:
                // As an older build or another tool may leave it: the store's table, rollback journal.
                raw("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ival INTEGER, fval REAL, "
                    "sval BLOB) WITHOUT ROWID; INSERT INTO kv VALUES('FlagNumber', 1, 7, NULL, NULL); "
                    "INSERT INTO kv VALUES('Player name', 3, NULL, NULL, CAST('Ace' AS BLOB))");
                return;
            default: break;
        }
        {
            pf::PrefStore store(file);
            ASSERT_TRUE(store.is_persistent());
            store.set_int("FlagNumber", 7);
            store.set_string("Player name", "Ace");
            for (int i = 0; i < 60; ++i) store.set_string("filler" + std::to_string(i), std::string(200, 'f'));
            ASSERT_TRUE(store.commit());
        }
        if (fault == Fault::Truncated) fs::resize_file(file, fs::file_size(file) / 2);
    }

    // In a child: makes the store unwritable for this process for real. Not root: by mode. Root
    // ignores modes, so it becomes the user "nobody" (the file is then nobody's, read-only by mode);
    // where that is refused, the immutable attribute binds root too. False when nothing works here.
    bool make_unwritable(bool folder_too) {
        if (geteuid() != 0) {
            return chmod(file.c_str(), 0444) == 0 && (!folder_too || chmod(dir.c_str(), 0555) == 0);
        }
        const passwd* nobody = getpwnam("nobody");
        if (nobody && chown(file.c_str(), nobody->pw_uid, nobody->pw_gid) == 0 && chmod(file.c_str(), 0444) == 0 &&
            (folder_too ? chmod(dir.c_str(), 0755) == 0 : chown(dir.c_str(), nobody->pw_uid, nobody->pw_gid) == 0) &&
            setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0) {
            return true;
        }
        return set_immutable(file, true) && (!folder_too || set_immutable(dir, true));
    }

    // In a child: sets the fault up, plays a store through it, lifts it (where it can be lifted).
    int run_fault(Fault fault, const std::string& original) {
        int found = 0;
        sqlite3* other = nullptr;
        std::optional<pf::PrefStore> owner;
        switch (fault) {
            case Fault::FullDisk:
            case Fault::FullDiskRollback: limit_file_size(1024); break;
            case Fault::ReadOnlyFile:
            case Fault::ReadOnlyRollback:
            case Fault::ReadOnlyFolder:
                if (!make_unwritable(fault == Fault::ReadOnlyFolder)) return kNoWayToMakeItUnwritable;
                break;
            case Fault::WriteLockTaken:
                if (sqlite3_open(file.c_str(), &other) != SQLITE_OK ||
                    sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO kv VALUES('other', 1, 1, NULL, NULL)", nullptr,
                                 nullptr, nullptr) != SQLITE_OK) {
                    return -2;
                }
                break;
            case Fault::HeldExclusively:
                if (sqlite3_open(file.c_str(), &other) != SQLITE_OK ||
                    sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
                    return -2;
                }
                break;
            case Fault::InUse: {
                pf::LogCapture quiet;
                owner.emplace(file);
                break;
            }
            default: break;
        }
        pf::LogCapture cap;
        pf::PrefStore store(file);
        found |= static_cast<int>(store.state());
        if (store.get_int("FlagNumber") == 7 && store.get_string("Player name") == "Ace") found |= kValuesRead;
        store.set_int("FlagNumber", 8);
        const bool first = store.commit();
        const bool second = store.commit();
        if (!first && !second && store.dirty()) found |= kCommitsFail;
        if (cap.count("saving failed") == 1) found |= kOneFailureLine;
        if (store.get_int("FlagNumber") == 8) found |= kKeptInMemory;
        if (read_file(file) == original) found |= kUntouched;
        if (cap.contains("moved aside")) found |= kMovedAsideLogged;

        lift_file_size_limit();
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        owner.reset();
        store.commit();
        store.close();
        set_immutable(file, false);
        set_immutable(dir, false);
        return found;
    }

    // A copy of the store's file and its log while it is open elsewhere, in a folder of its own.
    fs::path file_alone_with_log() const {
        const fs::path alone = file_alone();
        std::error_code ec;
        fs::copy_file(dir / "prefs.sqlite-wal", alone.parent_path() / "prefs.sqlite-wal", ec);
        return alone;
    }

    fs::path dir;
    fs::path file;
    mutable int copies_ = 0;
};


TEST_F(PrefStoreTest, AllThreeTypesSurviveReopening) {
    const fs::path nested = dir / "a" / "b" / "prefs.sqlite";  // folders are made as needed
    {
        pf::PrefStore store(nested);
        ASSERT_TRUE(store.is_persistent());
        EXPECT_EQ(store.size(), 0u);
        store.set_int("FlagNumber", 7);
        store.set_int("min", INT_MIN);
        store.set_int("max", INT_MAX);
        store.set_float("HARDCASH2", 1234.5f);
        store.set_float("tenth", 0.1f);
        store.set_float("tiny", FLT_MIN);
        store.set_float("huge", -FLT_MAX);
        store.set_float("inf", std::numeric_limits<float>::infinity());
        store.set_string("ALLEFFECTS", "EFFECTSON");
        store.set_string("empty", "");
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.commit());
        EXPECT_FALSE(store.dirty());
        store.set_int("FlagNumber", 8);  // written by close()
    }
    pf::PrefStore store(nested);
    ASSERT_TRUE(store.is_persistent());
    EXPECT_EQ(store.size(), 10u);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.get_int("FlagNumber"), 8);
    EXPECT_EQ(store.get_int("min"), INT_MIN);
    EXPECT_EQ(store.get_int("max"), INT_MAX);
    EXPECT_EQ(store.get_float("HARDCASH2"), 1234.5f);
    EXPECT_EQ(store.get_float("tenth"), 0.1f);
    EXPECT_EQ(store.get_float("tiny"), FLT_MIN);
    EXPECT_EQ(store.get_float("huge"), -FLT_MAX);
    EXPECT_EQ(store.get_float("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.get_string("ALLEFFECTS"), "EFFECTSON");
    EXPECT_EQ(store.type_of("empty"), pf::PrefStore::Type::String);
    EXPECT_EQ(store.get_string("empty", "fallback"), "");
    EXPECT_EQ(store.type_of("FlagNumber"), pf::PrefStore::Type::Int);
    EXPECT_EQ(store.type_of("tenth"), pf::PrefStore::Type::Float);
    EXPECT_EQ(store.type_of("absent"), pf::PrefStore::Type::None);
}

TEST_F(PrefStoreTest, HostileStringsSurviveAsKeysAndValues) {
    std::string mega;
    while (mega.size() < (1u << 20)) mega += "0123456789'\"; DROP TABLE kv; --\n<b>ü</b>";
    const std::vector<std::string> texts{
        "it's",
        "\"quoted\"",
        "'; DROP TABLE kv; --",
        "\"); DELETE FROM kv; --",
        "<color=red><size=40>BIG</size></color>",
        "line one\nline two\r\nline three\ttab",
        "Grüße – 日本語 – 🚀",
        "?1 ?2 :name @at $dollar %s %n",
        " leading and trailing ",
        "",
        mega,
    };
    {
        pf::PrefStore store(file);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            store.set_string("v" + std::to_string(i), texts[i]);
            if (!texts[i].empty() && texts[i].size() < 1000) store.set_int(texts[i], static_cast<int>(i));
        }
        ASSERT_TRUE(store.commit());
    }
    pf::PrefStore store(file);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(same_text(store.get_string("v" + std::to_string(i)), texts[i])) << "text " << i;
        if (!texts[i].empty() && texts[i].size() < 1000) {
            EXPECT_EQ(store.get_int(texts[i]), static_cast<int>(i)) << texts[i];
        }
    }
    EXPECT_EQ(store.size(), 2 * texts.size() - 2);  // the table is whole: nothing was dropped or deleted
}

TEST_F(PrefStoreTest, ReadsOfAbsentOrOtherTypedKeysGiveDefaults) {
    pf::PrefStore store(file);
    store.set_int("i", 5);
    store.set_float("f", 2.5f);
    store.set_string("s", "text");
    struct Case {
        const char* key;
        int as_int;
        float as_float;
        const char* as_string;
    };
    const Case cases[] = {
        {"i", 5, 0.0f, ""},
        {"f", 0, 2.5f, ""},
        {"s", 0, 0.0f, "text"},
        {"absent", 0, 0.0f, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store.get_int(c.key), c.as_int) << c.key;
        EXPECT_EQ(store.get_float(c.key), c.as_float) << c.key;
        EXPECT_EQ(store.get_string(c.key), c.as_string) << c.key;
    }
    EXPECT_EQ(store.get_int("f", -1), -1);  // an explicit fallback also covers another type
    EXPECT_EQ(store.get_string("i", "none"), "none");
}

TEST_F(PrefStoreTest, WriteOfAnotherTypeReplacesValueAndTypeOnDisk) {
    {
        pf::PrefStore store(file);
        store.set_int("k", 3);
        ASSERT_TRUE(store.commit());
        store.set_string("k", "three");
        EXPECT_EQ(store.type_of("k"), pf::PrefStore::Type::String);
        EXPECT_EQ(store.get_int("k"), 0);
        ASSERT_TRUE(store.commit());
        store.set_float("k", 3.5f);
        ASSERT_TRUE(store.commit());
    }
    pf::PrefStore store(file);
    EXPECT_EQ(store.size(), 1u);
    EXPECT_EQ(store.type_of("k"), pf::PrefStore::Type::Float);
    EXPECT_EQ(store.get_float("k"), 3.5f);
    EXPECT_EQ(store.get_string("k"), "");
}

TEST_F(PrefStoreTest, RewritingTheHeldValueLeavesNothingToCommit) {
    pf::PrefStore store(file);
    store.set_int("i", 1);
    store.set_float("f", 0.0f);
    store.set_string("s", "x");
    ASSERT_TRUE(store.commit());
    store.set_int("i", 1);
    store.set_float("f", 0.0f);
    store.set_string("s", "x");
    EXPECT_FALSE(store.dirty());
    store.set_float("f", -0.0f);  // a different value, even though it compares equal
    EXPECT_TRUE(store.dirty());
}

TEST_F(PrefStoreTest, DeleteAllReachesTheFile) {
    {
        pf::PrefStore store(file);
        for (int i = 0; i < 20; ++i) store.set_int("k" + std::to_string(i), i);
        ASSERT_TRUE(store.commit());
        store.delete_all();
        EXPECT_EQ(store.size(), 0u);
        EXPECT_FALSE(store.has("k1"));
        EXPECT_TRUE(store.dirty());
        store.set_string("after", "kept");
        ASSERT_TRUE(store.commit());
    }
    {
        pf::PrefStore store(file);
        EXPECT_EQ(store.size(), 1u);
        EXPECT_EQ(store.get_string("after"), "kept");
        store.delete_all();  // committed by close()
    }
    pf::PrefStore store(file);
    EXPECT_EQ(store.size(), 0u);
}

TEST_F(PrefStoreTest, KilledWriterLosesNoCommittedValue) {
    // A child streams writes and commits and reports each committed counter; it is killed mid-stream.
    // Every reported commit must be on disk, and what is on disk must be one whole commit.
    constexpr int kEntries = 50;
    for (int round = 0; round < 3; ++round) {
        const Child child = start_child([&](int fd) {
            pf::LogCapture quiet;
            pf::PrefStore store(file);
            if (!store.is_persistent()) _exit(2);
            for (int i = store.get_int("counter") + 1;; ++i) {
                store.set_int("counter", i);
                store.set_float("half", static_cast<float>(i) * 0.5f);
                store.set_string("entry" + std::to_string(i % kEntries), "value " + std::to_string(i));
                if (!store.commit()) _exit(2);
                write_int(fd, i);
            }
        });
        ASSERT_GE(child.pid, 0);
        std::vector<int> reported = read_ints(child.reports, 150 + static_cast<std::size_t>(round) * 37);
        kill(child.pid, SIGKILL);
        const std::vector<int> rest = read_ints(child.reports);
        reported.insert(reported.end(), rest.begin(), rest.end());
        close(child.reports);
        int status = 0;
        ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child failed with exit code " << WEXITSTATUS(status);
        ASSERT_FALSE(reported.empty());

        pf::PrefStore store(file);
        ASSERT_TRUE(store.is_persistent());
        const int last = reported.back();
        const int counter = store.get_int("counter");
        ASSERT_GE(counter, last);
        ASSERT_LE(counter, last + 1);  // at most one commit finished without being reported
        EXPECT_EQ(store.get_float("half"), static_cast<float>(counter) * 0.5f);
        for (int j = std::max(1, counter - kEntries + 1); j <= counter; ++j) {
            EXPECT_EQ(store.get_string("entry" + std::to_string(j % kEntries)), "value " + std::to_string(j))
                << "round " << round << ", commit " << j;
        }
    }
}

TEST_F(PrefStoreTest, ClosingFoldsEveryCommitIntoTheFileItself) {
    // Frame commits go to the log without waiting for the disk; closing at quit moves them into the
    // main file (and flushes it), so the file alone holds everything.
    {
        pf::PrefStore store(file);
        commit_counter(store, 200);
        EXPECT_GT(log_size(), 0u);  // while open, commits sit in the log
        store.set_float("last", 2.5f);  // committed by close
    }
    EXPECT_EQ(log_size(), 0u);
    pf::PrefStore alone(file_alone());
    expect_counter(alone, 200);
    EXPECT_EQ(alone.get_float("last"), 2.5f);
}

TEST_F(PrefStoreTest, FlushPutsEveryCommitIntoTheFileWhileOpen) {
    pf::PrefStore store(file);
    commit_counter(store, 150);
    ASSERT_GT(log_size(), 0u);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(log_size(), 0u);
    {
        pf::PrefStore alone(file_alone());
        expect_counter(alone, 150);
    }
    // Commits go on after a flush, and a reopened store reads them.
    commit_counter(store, 160);
    store.close();
    pf::PrefStore again(file);
    expect_counter(again, 160);
}

TEST_F(PrefStoreTest, ASceneLoadFlushesTheStore) {
    pf::Game game(file);
    game.register_scene("Level", [](pf::Game& g) { g.create_object("Thing"); });
    game.prefs().set_int("counter", 42);
    game.step_frame();  // the frame's commit: in the log only
    ASSERT_GT(log_size(), 0u);
    ASSERT_TRUE(game.load_scene_now("Level"));
    EXPECT_EQ(log_size(), 0u);
    pf::PrefStore alone(file_alone());
    EXPECT_EQ(alone.get_int("counter"), 42);
}

struct DamageCase {
    const char* name;
    std::string bytes;  // empty: made by the test body
};

TEST_F(PrefStoreTest, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
    std::string header_then_garbage("SQLite format 3", 16);
    for (int i = 0; i < 8192; ++i) header_then_garbage += static_cast<char>((i * 131 + 7) & 0xff);
    const DamageCase cases[] = {
        {"text", std::string(5000, 'x') + "this is not a preference store"},
        {"sqlite header, garbage pages", header_then_garbage},
        {"table of another shape", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.bytes.empty()) {
            // A sound database whose kv table lacks the columns the store reads.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2)", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        } else {
            write_file(file, c.bytes);
        }
        const std::string original = read_file(file);

        pf::LogCapture cap;
        {
            pf::PrefStore store(file);
            EXPECT_TRUE(cap.contains("moved aside"));
            EXPECT_TRUE(store.is_persistent());
            EXPECT_EQ(store.size(), 0u);
            store.set_string("Player name", "Ace");
            EXPECT_TRUE(store.commit());
        }
        const fs::path aside = dir / "prefs.sqlite.damaged-1";
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_TRUE(same_text(read_file(aside), original));  // kept as it was, for recovery by hand
        pf::PrefStore store(file);
        EXPECT_EQ(store.get_string("Player name"), "Ace");
        EXPECT_EQ(cap.count("moved aside"), 1u);  // the fresh file opens cleanly
    }
}

TEST_F(PrefStoreTest, SecondDamageGetsTheNextAsideName) {
    write_file(dir / "prefs.sqlite.damaged-1", "older");
    write_file(file, std::string(4096, '\x01'));
    pf::LogCapture cap;
    pf::PrefStore store(file);
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite.damaged-2"));
    EXPECT_EQ(read_file(dir / "prefs.sqlite.damaged-1"), "older");
    EXPECT_TRUE(cap.contains("prefs.sqlite.damaged-2"));
}

TEST_F(PrefStoreTest, UnusableLocationKeepsValuesInMemory) {
    write_file(dir / "blocker", "a file where a folder should be");
    pf::LogCapture cap;
    pf::PrefStore store;
    EXPECT_FALSE(store.open(dir / "blocker" / "prefs.sqlite"));
    EXPECT_FALSE(store.is_persistent());
    EXPECT_TRUE(cap.contains("memory only"));
    store.set_int("k", 4);
    EXPECT_EQ(store.get_int("k"), 4);
    EXPECT_TRUE(store.commit());  // nothing to write to; memory keeps the value
    EXPECT_EQ(store.get_int("k"), 4);
    EXPECT_TRUE(fs::exists(dir / "blocker"));  // nothing was moved aside
}

TEST_F(PrefStoreTest, FullDiskCommitFailsKeepsValuesAndRetries) {
    // The file size limit stands in for a full disk; it applies to the forked child only.
    enum Step : int {
        kOpened = 1,
        kFirstFailed = 2,
        kValuesKept = 4,
        kStillDirty = 8,
        kSecondFailed = 16,
        kLoggedOnce = 32,
        kRetryOk = 64,
        kNewStreakLogged = 128,
        kFinalOk = 256,
    };
    const std::string big(20000, 'z');  // several pages
    const int steps = in_child([&] {
        int done = 0;
        signal(SIGXFSZ, SIG_DFL);  // the store itself makes a write past the limit fail instead of killing
        pf::LogCapture cap;
        pf::PrefStore store(file);
        store.set_int("base", 1);
        if (store.is_persistent() && store.commit()) done |= kOpened;
        rlimit lim{};
        getrlimit(RLIMIT_FSIZE, &lim);
        const rlimit full = lim;
        lim.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &lim);

        store.set_string("big", big);
        store.set_int("base", 2);
        if (!store.commit()) done |= kFirstFailed;
        if (store.get_string("big") == big && store.get_int("base") == 2) done |= kValuesKept;
        if (store.dirty()) done |= kStillDirty;
        if (!store.commit()) done |= kSecondFailed;
        if (cap.count("saving failed") == 1) done |= kLoggedOnce;

        setrlimit(RLIMIT_FSIZE, &full);
        if (store.commit() && !store.dirty()) done |= kRetryOk;

        setrlimit(RLIMIT_FSIZE, &lim);
        store.set_int("base", 3);
        store.commit();
        if (cap.count("saving failed") == 2) done |= kNewStreakLogged;
        setrlimit(RLIMIT_FSIZE, &full);
        if (store.commit()) done |= kFinalOk;
        store.close();
        return done;
    });
    ASSERT_GE(steps, 0) << "the child did not end normally (killed by SIGXFSZ?)";
    EXPECT_TRUE(steps & kOpened);
    EXPECT_TRUE(steps & kFirstFailed) << "a commit past the size limit must fail";
    EXPECT_TRUE(steps & kValuesKept);
    EXPECT_TRUE(steps & kStillDirty);
    EXPECT_TRUE(steps & kSecondFailed);
    EXPECT_TRUE(steps & kLoggedOnce) << "one log line per failure streak";
    EXPECT_TRUE(steps & kRetryOk) << "the retry must succeed once there is space";
    EXPECT_TRUE(steps & kNewStreakLogged);
    EXPECT_TRUE(steps & kFinalOk);

    pf::PrefStore store(file);
    EXPECT_EQ(store.get_int("base"), 3);
    EXPECT_TRUE(same_text(store.get_string("big"), big));
}

// ---------------------------------------------------------------- faults that are not damage

struct FaultCase {
    const char* name;
    Fault fault;
    pf::PrefStore::State state;
    bool values_read;   // the game plays from the stored values
    bool commits_fail;  // while the fault lasts every commit fails (one log line for them all), the values
                        // stay in memory and the file is left byte for byte as it was
    bool moved_aside;   // kept aside byte for byte as found; the game starts from defaults
    bool saved_after;   // the change made during the fault reaches the file once the fault is gone
};

TEST_F(PrefStoreTest, FaultsThatAreNotDamageNeverCostTheStoredProgress) {
    using S = pf::PrefStore::State;
    const FaultCase cases[] = {
        {"disk full at start", Fault::FullDisk, S::ReadOnly, true, true, false, false},
        {"disk full at start, rollback mode", Fault::FullDiskRollback, S::Writable, true, true, false, true},
        {"read-only file", Fault::ReadOnlyFile, S::ReadOnly, true, true, false, false},
        {"read-only file, rollback mode", Fault::ReadOnlyRollback, S::ReadOnly, true, true, false, false},
        {"read-only file and folder", Fault::ReadOnlyFolder, S::ReadOnly, true, true, false, false},
        {"write lock held by another program", Fault::WriteLockTaken, S::Writable, true, true, false, true},
        // Read without its lock the file could be halfway through a write: the game plays from defaults
        // in memory and writes nothing (after waiting up to 2 s at start for the lock).
        {"locked against readers at start", Fault::HeldExclusively, S::Memory, false, false, false, false},
        {"owned by another game", Fault::InUse, S::InUse, false, true, false, false},
        {"not a store", Fault::NotAStore, S::Writable, false, false, true, true},
        {"truncated", Fault::Truncated, S::Writable, false, false, true, true},
        {"foreign table", Fault::ForeignTable, S::Writable, false, false, true, true},
        {"kv of another shape", Fault::KvOfAnotherShape, S::Writable, false, false, true, true},
        {"kv is a view", Fault::KvView, S::Writable, false, false, true, true},
    };
    std::vector<std::string> skipped;
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        fs::create_directories(dir);
        ASSERT_NO_FATAL_FAILURE(make_store_for(c.fault));
        const std::string original = read_file(file);

        const int found = in_child([&] { return run_fault(c.fault, original); });
        ASSERT_GE(found, 0) << "the child did not end normally";
        if (found & kNoWayToMakeItUnwritable) {
            skipped.emplace_back(c.name);
            continue;
        }
        EXPECT_EQ(static_cast<S>(found & kStateBits), c.state);
        EXPECT_EQ(bool(found & kValuesRead), c.values_read);
        EXPECT_EQ(bool(found & kCommitsFail), c.commits_fail);
        if (c.commits_fail) {
            EXPECT_TRUE(found & kOneFailureLine) << "a streak of failed commits is logged once";
            EXPECT_TRUE(found & kKeptInMemory);
            EXPECT_TRUE(found & kUntouched) << "the file must be left as it was";
        }
        EXPECT_EQ(bool(found & kMovedAsideLogged), c.moved_aside);
        const fs::path aside = dir / "prefs.sqlite.damaged-1";
        EXPECT_EQ(fs::exists(aside), c.moved_aside);
        if (c.moved_aside && fs::exists(aside)) {
            EXPECT_TRUE(same_text(read_file(aside), original));
        }
        if (!c.moved_aside && !c.saved_after) {
            EXPECT_TRUE(same_text(read_file(file), original));
        }

        pf::LogCapture quiet;
        pf::PrefStore after(file);
        EXPECT_EQ(after.get_int("FlagNumber") == 8, c.saved_after) << after.get_int("FlagNumber");
        if (!c.moved_aside) {
            EXPECT_EQ(after.get_string("Player name"), "Ace");
        }
    }
    if (!skipped.empty()) {
        std::string names;
        for (const std::string& n : skipped) names += (names.empty() ? "" : ", ") + n;
        GTEST_SKIP() << "cannot make a file unwritable here (not root with setuid, no immutable attribute, "
                        "and file modes do not bind this user): skipped "
                     << names;
    }
}

TEST_F(PrefStoreTest, OneStoreObjectOwnsAFileAtATime) {
    pf::LogCapture cap;
    auto first = std::make_unique<pf::PrefStore>(file);
    ASSERT_TRUE(first->is_persistent());
    first->set_int("LoyaltyCount", 3);
    ASSERT_TRUE(first->commit());
    {
        pf::PrefStore second(file);
        EXPECT_EQ(second.state(), pf::PrefStore::State::InUse);
        EXPECT_FALSE(second.is_persistent());
        EXPECT_EQ(second.owner(), static_cast<long>(getpid()));
        EXPECT_EQ(second.size(), 0u);  // nothing is read from a file another game writes
        second.set_int("LoyaltyCount", 1);
        EXPECT_FALSE(second.commit());
    }
    first->set_int("LoyaltyCount", 4);
    ASSERT_TRUE(first->commit());
    first.reset();  // closing gives the file up
    pf::PrefStore next(file);
    EXPECT_TRUE(next.is_persistent());
    EXPECT_EQ(next.get_int("LoyaltyCount"), 4);
}

TEST_F(PrefStoreTest, AKilledOwnerLeavesTheFileFreeForTheNextGame) {
    const Child child = start_child([&](int fd) {
        pf::LogCapture quiet;
        pf::PrefStore store(file);
        store.set_int("counter", 1);
        write_int(fd, store.is_persistent() && store.commit() ? 1 : 0);
        pause();  // killed here, the store still open
    });
    ASSERT_GE(child.pid, 0);
    const std::vector<int> got = read_ints(child.reports, 1);
    {
        pf::PrefStore blocked(file);  // while the owner runs
        EXPECT_EQ(blocked.state(), pf::PrefStore::State::InUse);
        EXPECT_EQ(blocked.owner(), static_cast<long>(child.pid));
    }
    kill(child.pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    close(child.reports);
    ASSERT_EQ(got, std::vector<int>{1});
    pf::PrefStore store(file);
    EXPECT_TRUE(store.is_persistent());
    EXPECT_EQ(store.get_int("counter"), 1);
}

TEST_F(PrefStoreTest, AFrameThatFindsTheWriteLockTakenKeepsItsChangesForALaterFrame) {
    {
        pf::PrefStore seed(file);
        seed.set_int("counter", 1);
        ASSERT_TRUE(seed.commit());
    }
    pf::LogCapture cap;
    pf::Game game(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    game.prefs().set_int("counter", 2);
    game.step_frame();
    game.prefs().set_string("Player name", "Ace");
    game.step_frame();
    EXPECT_TRUE(game.prefs().dirty());
    EXPECT_EQ(cap.count("saving failed"), 1u);
    EXPECT_TRUE(cap.contains("database is locked"));  // the reason goes with it
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    game.step_frame();
    EXPECT_FALSE(game.prefs().dirty());
    EXPECT_TRUE(cap.contains("saving works again"));
    pf::PrefStore alone(file_alone_with_log());
    EXPECT_EQ(alone.get_int("counter"), 2);
    EXPECT_EQ(alone.get_string("Player name"), "Ace");
}

TEST(SqliteMemory, TheSanitizerBuildSeesSqliteBlocksComeAndGo) {
#if PAYLOAD_LIBRARIES_KEEP_BLOCKS
    GTEST_SKIP() << "the plain build keeps SQLite's freed blocks on lists; this holds in the sanitizer build";
#else
    pf::PrefStore store;  // the store sets SQLite's memory up before its first file
    {
        pf::LogCapture quiet;
        store.open(fs::temp_directory_path() / ("payload-sqlite-memory-" + std::to_string(getpid())) / "p.sqlite");
    }
    const fs::path made = store.path().parent_path();
    store.close();
    std::error_code ec;
    fs::remove_all(made, ec);
    for (const int n : {16, 200, 4000}) {
        void* p = sqlite3_malloc(n);
        ASSERT_NE(p, nullptr);
        sqlite3_free(p);
        // A block kept on a list would still be ours to use; the system allocator has it poisoned.
        EXPECT_TRUE(__asan_address_is_poisoned(p)) << n << " bytes";
    }
#endif
}

struct EnvCase {
    const char* prefs;  // nullptr: unset
    const char* xdg;
    const char* home;
    const char* expected;
};

// Sets or unsets one environment variable and restores it afterwards.
class EnvGuard {
public:
    EnvGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvGuard() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefStorePath, DefaultPathHonoursEnvironment) {
    const EnvCase cases[] = {
        {"/tmp/elsewhere/p.sqlite", "/data", "/home/pilot", "/tmp/elsewhere/p.sqlite"},
        {nullptr, "/data", "/home/pilot", "/data/payload/prefs.sqlite"},
        {"", "/data", "/home/pilot", "/data/payload/prefs.sqlite"},
        {nullptr, "relative/data", "/home/pilot", "/home/pilot/.local/share/payload/prefs.sqlite"},
        {nullptr, nullptr, "/home/pilot", "/home/pilot/.local/share/payload/prefs.sqlite"},
        {nullptr, "", "/home/pilot", "/home/pilot/.local/share/payload/prefs.sqlite"},
    };
    for (const auto& c : cases) {
        EnvGuard p("PAYLOAD_PREFS", c.prefs);
        EnvGuard x("XDG_DATA_HOME", c.xdg);
        EnvGuard h("HOME", c.home);
        EXPECT_EQ(pf::PrefStore::default_path(), fs::path(c.expected))
            << (c.prefs ? c.prefs : "(unset)") << " / " << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
