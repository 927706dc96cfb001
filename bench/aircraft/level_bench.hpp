#pragma once
// What the bomber's benchmarks share: the thread's own processor time (which other programs on the
// machine do not inflate), and a game on a real store in a fresh folder of its own (removed with it),
// with the level, aircraft and destruction types registered.
#include <filesystem>
#include <memory>
#include <string_view>

namespace pf {
class Game;
}  // namespace pf

double thread_cpu_us();

class LevelBenchGame {
public:
    LevelBenchGame(const std::filesystem::path& folder, std::string_view label);
    ~LevelBenchGame();
    LevelBenchGame(const LevelBenchGame&) = delete;
    LevelBenchGame& operator=(const LevelBenchGame&) = delete;

    pf::Game& game() { return *game_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<pf::Game> game_;
};
