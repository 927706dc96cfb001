#pragma once
// How the game tells the host that a level has ended: the component that shows the end-of-level
// statistics screen publishes the screen's texts here (in reading order), and the host prints them
// (a headless run) or leaves them on screen (the window). The host reads them through a listener or
// by polling reports().
//
//   game.system<pf::LevelEndReport>().publish({"MISSION COMPLETED", "Kills: 12", ...});
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/game.hpp"

namespace pf {

struct LevelEnd {
    std::string scene;               // the active scene when it ended
    double game_time = 0.0;          // game time at the end
    std::uint64_t frame = 0;
    std::vector<std::string> texts;  // the statistics screen's texts, markup as the screen shows it
};

class LevelEndReport : public System {
public:
    explicit LevelEndReport(Game& game) : game_(game) {}

    // Records an end of level with its texts and tells the listener at once.
    void publish(std::vector<std::string> texts);

    using Listener = std::function<void(const LevelEnd&)>;
    void set_listener(Listener listener) { listener_ = std::move(listener); }

    // Every end published since the game started (reports outlive scenes).
    const std::vector<LevelEnd>& reports() const { return reports_; }

private:
    Game& game_;
    Listener listener_;
    std::vector<LevelEnd> reports_;
};

}  // namespace pf
