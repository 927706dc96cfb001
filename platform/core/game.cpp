// The game's life and its frame: construction and shutdown, the time advance, and the frame order
// (scene load, starts, physics steps, deferred calls, per-frame calls, routines, removal, commit).
#include "platform/core/game.hpp"

#include <algorithm>
#include <cmath>

namespace pf {

// ---------------------------------------------------------------- construction

Game::Game() = default;

Game::Game(const std::filesystem::path& prefs_file) {
    prefs_.open(prefs_file);
}

Game::~Game() {
    end_scene();
    prefs_.commit();
    // Systems go in the reverse of their creation order; none is found while they go.
    systems_.clear();
    while (!system_order_.empty()) system_order_.pop_back();
}

void Game::set_time_scale(double scale) {
    if (!(scale > 0.0)) scale = 0.0;  // NaN and negatives stop time
    if (scale > 100.0) scale = 100.0;
    time_.scale = scale;
}

// ---------------------------------------------------------------- frame

void Game::run_pending_starts() {
    // The queue hands its storage to the pass and takes the last pass's emptied one back, and the
    // pass's ids are kept too, so starts in steady play (a pooled object's first use) allocate
    // nothing. A frame stepped inside a start (never in the game) works on lists of its own.
    if (starting_now_) {
        std::vector<Component*> queue;
        std::vector<Id> ids;
        start_pass(queue, ids);
        return;
    }
    starting_now_ = true;
    start_pass(starting_, starting_ids_);
    starting_now_ = false;
}

void Game::start_pass(std::vector<Component*>& queue, std::vector<Id>& ids) {
    while (!start_queue_.empty()) {
        queue.swap(start_queue_);
        std::sort(queue.begin(), queue.end(), [](Component* a, Component* b) { return a->serial_ < b->serial_; });
        ids.clear();
        for (Component* c : queue) ids.push_back(c->id_);
        queue.clear();
        for (Id id : ids) {
            Component* c = components_.get(id);
            if (!c) continue;
            c->start_queued_ = false;
            if (c->started_ || c->removed_) continue;
            if (!c->enabled_ || !c->object_->active()) continue;  // queued again when enabled
            c->started_ = true;
            c->on_start();
        }
    }
}

void Game::run_physics_steps(double game_dt) {
    physics_backlog_ += game_dt;
    int steps = 0;
    while (physics_backlog_ >= Time::kFixedStep - Time::kTimeSlack) {
        if (steps == Time::kMaxStepsPerFrame) {
            physics_backlog_ = std::fmod(physics_backlog_, Time::kFixedStep);  // the rest is dropped
            break;
        }
        physics_backlog_ -= Time::kFixedStep;
        ++steps;
        ++fixed_steps_;
        const double frame_time = time_.time;
        const double frame_delta = time_.delta;
        time_.time = static_cast<double>(fixed_steps_) * Time::kFixedStep;
        time_.delta = Time::kFixedStep;
        time_.in_physics_step = true;
        run_pending_starts();
        const std::size_t n = physics_list_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = physics_list_[i];
            if (c->started_ && c->active_and_enabled()) c->on_physics_step();
        }
        for (std::size_t i = 0; i < system_order_.size(); ++i) system_order_[i]->physics_step(Time::kFixedStep);
        time_.in_physics_step = false;
        time_.time = frame_time;
        time_.delta = frame_delta;
    }
    if (physics_backlog_ < 0.0) physics_backlog_ = 0.0;
}

void Game::run_frame_calls() {
    run_pending_starts();
    const std::size_t n = frame_list_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = frame_list_[i];
        if (c->started_ && c->active_and_enabled()) c->on_frame();
    }
    for (std::size_t i = 0; i < system_order_.size(); ++i) system_order_[i]->frame(time_.delta);
}

void Game::step_frame(double real_dt) {
    if (!(real_dt >= 0.0)) real_dt = 0.0;
    ++time_.frame;
    // 1. a pending scene load
    if (!pending_scene_.empty()) {
        std::string name;
        name.swap(pending_scene_);
        do_load(name);
    }
    const double game_dt = real_dt * time_.scale;
    time_.real_delta = real_dt;
    time_.real_time += real_dt;
    time_.delta = game_dt;
    // A compensated sum: game time stays within a unit in the last place of the exact total however
    // long the game runs, so a timer of n frames' length fires after n frames, also hours in.
    const double step = game_dt - time_carry_;
    const double frame_time = time_.time + step;
    time_carry_ = (frame_time - time_.time) - step;
    time_.time = frame_time;
    // Systems that feed the frame (input) go first; one may create another, so index the list.
    for (std::size_t i = 0; i < system_order_.size(); ++i) system_order_[i]->begin_frame();
    // 2. first-frame set-up
    run_pending_starts();
    // 3. physics steps (each: component calls, world step, contact events)
    run_physics_steps(game_dt);
    time_.time = frame_time;
    time_.delta = game_dt;
    // 4. deferred calls
    calls_.fire_due();
    // 5. per-frame calls
    run_frame_calls();
    // 6. routines
    routines_.resume_due();
    // 7. removal, store commit, systems' end of frame (the viewer draws after this)
    remove_destroyed();
    if (prefs_.dirty()) prefs_.commit();
    for (std::size_t i = 0; i < system_order_.size(); ++i) system_order_[i]->end_frame();
}

void Game::step_frames(int n, double real_dt) {
    for (int i = 0; i < n && !quit_; ++i) step_frame(real_dt);
}

void Game::step_seconds(double real_seconds, double real_dt) {
    if (!(real_dt > 0.0)) return;
    const auto n = static_cast<long long>(std::llround(real_seconds / real_dt));
    for (long long i = 0; i < n && !quit_; ++i) step_frame(real_dt);
}

void Game::quit() {
    prefs_.commit();
    quit_ = true;
}

}  // namespace pf
