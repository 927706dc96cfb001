#pragma once
// The legacy single-clip animation: one clip, played with play() (and, with play_automatically, each
// time the component is enabled, so switching its object off and on restarts it). Advances in game
// time with the Animation system; events call methods as Animator events do.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/anim/clip.hpp"
#include "platform/core/game.hpp"

namespace pf {

class Animation : public Component {
public:
    static void describe(TypeBuilder<Animation>& t);  // content-data fields (anim_fields.cpp)
    bool play_automatically = true;
    float speed = 1.0f;

    // Links a registered clip by name (unknown: an error, logged; the link is cleared).
    bool set_clip(std::string_view name);
    void set_clip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* clip() const { return clip_.get(); }

    // Plays the clip from its start; false without a clip.
    bool play();
    void stop();  // stops where it is (the pose stays)
    // A non-looping clip stops by itself at its end (with its last pose applied).
    bool is_playing() const { return playing_; }
    float time() const { return time_; }

    void on_create() override;
    void on_enable() override;

    // ---- used by the Animation system
    void update(double dt);

private:
    std::shared_ptr<const AnimationClip> clip_;
    bool playing_ = false;
    bool fresh_ = false;
    std::uint64_t plays_ = 0;  // bumped by play(): events can restart the clip
    float time_ = 0.0f;
    void join();
    bool joined_ = false;
};

}  // namespace pf
