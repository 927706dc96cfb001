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
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"

#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {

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
        std::error_code ec;
        fs::remove_all(dir, ec);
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

    fs::path dir;
    fs::path file;
    mutable int copies_ = 0;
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
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            pf::LogCapture quiet;
            pf::PrefStore store(file);
            if (!store.is_persistent()) _exit(2);
            for (int i = store.get_int("counter") + 1;; ++i) {
                store.set_int("counter", i);
                store.set_float("half", static_cast<float>(i) * 0.5f);
                store.set_string("entry" + std::to_string(i % kEntries), "value " + std::to_string(i));
                if (!store.commit()) _exit(2);
                write_int(fds[1], i);
            }
        }
        close(fds[1]);
        std::vector<int> reported = read_ints(fds[0], 150 + static_cast<std::size_t>(round) * 37);
        kill(pid, SIGKILL);
        const std::vector<int> rest = read_ints(fds[0]);
        reported.insert(reported.end(), rest.begin(), rest.end());
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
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
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        int done = 0;
        signal(SIGXFSZ, SIG_IGN);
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
        write_int(fds[1], done);
        _exit(0);
    }
    close(fds[1]);
    const std::vector<int> got = read_ints(fds[0]);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(got.size(), 1u);
    const int done = got[0];
    EXPECT_TRUE(done & kOpened);
    EXPECT_TRUE(done & kFirstFailed) << "a commit past the size limit must fail";
    EXPECT_TRUE(done & kValuesKept);
    EXPECT_TRUE(done & kStillDirty);
    EXPECT_TRUE(done & kSecondFailed);
    EXPECT_TRUE(done & kLoggedOnce) << "one log line per failure streak";
    EXPECT_TRUE(done & kRetryOk) << "the retry must succeed once there is space";
    EXPECT_TRUE(done & kNewStreakLogged);
    EXPECT_TRUE(done & kFinalOk);

    pf::PrefStore store(file);
    EXPECT_EQ(store.get_int("base"), 3);
    EXPECT_TRUE(same_text(store.get_string("big"), big));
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
