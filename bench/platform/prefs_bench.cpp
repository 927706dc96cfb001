// Preference store costs: a write (memory only until the next commit) and one commit per frame.
#include "platform/store/prefs.hpp"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include "platform/core/log.hpp"

namespace fs = std::filesystem;

namespace {

// A store in its own temp folder, removed at the end of the benchmark.
struct TempStore {
    explicit TempStore(const char* name)
        : dir(fs::temp_directory_path() / ("payload-prefs-bench-" + std::to_string(getpid()) + "-" + name)) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        store.open(dir / "prefs.sqlite");
    }
    ~TempStore() {
        store.close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    pf::PrefStore store;
};

std::vector<std::string> make_keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("AREA" + std::to_string(i % 7) + "#STAT" + std::to_string(i));
    return keys;
}

// Writes to known keys with a new value each time, as the level does when its counters change.
void BM_PrefSetInt(benchmark::State& state) {
    TempStore t("set-int");
    const auto keys = make_keys(1000);
    for (const auto& k : keys) t.store.set_int(k, 0);
    t.store.commit();
    int v = 1;
    std::size_t i = 0;
    for (auto _ : state) {
        t.store.set_int(keys[i], v++);
        if (++i == keys.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefSetInt);

void BM_PrefSetFloat(benchmark::State& state) {
    TempStore t("set-float");
    const auto keys = make_keys(1000);
    for (const auto& k : keys) t.store.set_float(k, 0.0f);
    t.store.commit();
    float v = 1.0f;
    std::size_t i = 0;
    for (auto _ : state) {
        t.store.set_float(keys[i], v);
        v += 1.0f;
        if (++i == keys.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefSetFloat);

void BM_PrefSetString(benchmark::State& state) {
    TempStore t("set-string");
    const auto keys = make_keys(1000);
    const std::string texts[2] = {"EFFECTSON", "EFFECTSOFF"};
    for (const auto& k : keys) t.store.set_string(k, texts[0]);
    t.store.commit();
    std::size_t i = 0, flip = 1;
    for (auto _ : state) {
        t.store.set_string(keys[i], texts[flip]);
        if (++i == keys.size()) {
            i = 0;
            flip ^= 1;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefSetString);

// One end-of-frame commit of 100 changed keys (ints, floats and strings) to a real file.
void BM_PrefCommit100ChangedKeys(benchmark::State& state) {
    TempStore t("commit");
    const auto keys = make_keys(300);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < 100; ++i) {
            const auto& k = keys[static_cast<std::size_t>((round * 100 + i) % 300)];
            switch (i % 3) {
                case 0: t.store.set_int(k, round); break;
                case 1: t.store.set_float(k, static_cast<float>(round) * 0.5f); break;
                default: t.store.set_string(k, "value " + std::to_string(round)); break;
            }
        }
        state.ResumeTiming();
        if (!t.store.commit()) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_PrefCommit100ChangedKeys)->Unit(benchmark::kMicrosecond);

// The end-of-frame commit while another connection (another program) holds the store's write lock:
// it must fail at once and keep its changes, not wait for the lock. Counters: "max_us", the slowest
// call by the wall clock; "max_cpu_us", the slowest by this thread's CPU time; "over_1ms", the calls
// slower than 1 ms by the wall clock; "waits", the times the thread gave the CPU up by itself (a
// sleep or a blocking call) during the loop. Wall-clock outliers with no waits and a small CPU time
// are the machine's scheduler, not the store.
void BM_PrefCommitWhileTheWriteLockIsTaken(benchmark::State& state) {
    TempStore t("commit-locked");
    t.store.set_int("counter", 0);
    t.store.commit();
    sqlite3* other = nullptr;
    if (sqlite3_open((t.dir / "prefs.sqlite").c_str(), &other) != SQLITE_OK ||
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot take the write lock");
        sqlite3_close(other);
        return;
    }
    pf::LogCapture quiet;
    auto cpu_now = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) * 1e-3;
    };
    auto voluntary_switches = [] {
        rusage use{};
        getrusage(RUSAGE_THREAD, &use);
        return use.ru_nvcsw;
    };
    int v = 1;
    double slowest = 0, slowest_cpu = 0, over = 0;
    const long switches_before = voluntary_switches();
    for (auto _ : state) {
        t.store.set_int("counter", v++);
        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = cpu_now();
        const bool saved = t.store.commit();
        const double cpu = cpu_now() - cpu_start;
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        slowest_cpu = std::max(slowest_cpu, cpu);
        if (took.count() > 1000.0) ++over;
        if (saved) state.SkipWithError("a commit went through the other connection's lock");
    }
    state.counters["waits"] = static_cast<double>(voluntary_switches() - switches_before);
    state.counters["max_us"] = slowest;
    state.counters["max_cpu_us"] = slowest_cpu;
    state.counters["over_1ms"] = over;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    if (!t.store.commit()) state.SkipWithError("the kept changes did not save once the lock was free");
}
BENCHMARK(BM_PrefCommitWhileTheWriteLockIsTaken)->Unit(benchmark::kMicrosecond);

}  // namespace
