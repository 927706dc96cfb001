// Content-data fields of animators (a controller by name) and animations (a clip by name).
#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "platform/fields/fields.hpp"

namespace pf {

void Animator::describe(TypeBuilder<Animator>& t) {
    // Resolves the name while the data is read. On an unknown name the field fails with a message
    // in `err` and the animator keeps the controller it had, unlike set_controller by name, which
    // clears the link.
    t.field("controller", [](Animator& a, const FieldValue& v, std::string& err) {
        std::string name;
        if (!read_name(v, name, err)) return false;
        auto c = find_animator_controller(name);
        if (!c) {
            err = "unknown animator controller \"" + name + "\"";
            return false;
        }
        a.set_controller(std::move(c));
        return true;
    });
    t.field("speed", field(&Animator::speed));
    t.field("use_real_time", field(&Animator::use_real_time));
}

void Animation::describe(TypeBuilder<Animation>& t) {
    // Linking a clip also stops and rewinds the animation, so this field alone starts nothing:
    // playing begins in on_enable when play_automatically is set, or with a call of play(). A
    // failed lookup leaves the former clip linked.
    t.field("clip", [](Animation& a, const FieldValue& v, std::string& err) {
        std::string name;
        if (!read_name(v, name, err)) return false;
        auto c = find_animation_clip(name);
        if (!c) {
            err = "unknown animation clip \"" + name + "\"";
            return false;
        }
        a.set_clip(std::move(c));
        return true;
    });
    t.field("play_automatically", field(&Animation::play_automatically));
    t.field("speed", field(&Animation::speed));
}

}  // namespace pf
