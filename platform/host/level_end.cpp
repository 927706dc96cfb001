/*
 * Stamps a level's end texts with scene, time and frame, and stores them before calling any
 * listener.
 */
#include "platform/host/level_end.hpp"

namespace pf {

void LevelEndReport::publish(std::vector<std::string> texts) {
    LevelEnd e;
    e.scene = game_.active_scene();
    e.game_time = game_.time().time;
    e.frame = game_.time().frame;
    e.texts = std::move(texts);
    reports_.push_back(std::move(e));
    if (listener_) listener_(reports_.back());
}

}  // namespace pf
