#pragma once
// Runs a program (the real game executable, or this test binary again) with an argument vector (no
// shell) and collects what it printed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

extern char** environ;

namespace testing_app {

struct RunResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using TempDir = testsupport::TempDir;

// Runs `exe` with `args` (no shell), its output in files of `dir`, and the environment of this
// process with `extra_env` ("NAME=value") added.
inline RunResult run_program(const std::string& exe, const std::vector<std::string>& args, const TempDir& dir,
                             const std::vector<std::string>& extra_env = {}) {
    static std::atomic<int> counter = 0;  // runs may start from several threads
    const std::string tag = std::to_string(getpid()) + "-" + std::to_string(counter++);
    const auto out_file = dir / ("out-" + tag + ".txt");
    const auto err_file = dir / ("err-" + tag + ".txt");
    std::vector<std::string> argv_s{exe};
    argv_s.insert(argv_s.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_s) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_s(extra_env);
    std::vector<char*> envp;
    for (auto& e : env_s) envp.push_back(e.data());
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    RunResult r;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) == 0) {
        int st = 0;
        if (waitpid(pid, &st, 0) == pid && WIFEXITED(st)) r.status = WEXITSTATUS(st);
    }
    posix_spawn_file_actions_destroy(&fa);
    r.out = read_file(out_file);
    r.err = read_file(err_file);
    return r;
}

// Runs the real game executable.
inline RunResult run_payload(const std::vector<std::string>& args, const TempDir& dir) {
    return run_program(PAYLOAD_EXE, args, dir);
}

}  // namespace testing_app
