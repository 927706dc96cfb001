#pragma once
// An animal's idle: one of three animation states at a random speed. A round of the player's guns in its
// trigger kills the animal (its FlamingoDie), and its first touch of the ground leaves a splat.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

namespace pf {
class Animator;
}  // namespace pf

class PlayRandomAnim : public pf::Component {
public:
    std::string PlayClip1, PlayClip2, PlayClip3;  // the three idle states
    bool SellectAnimation = false;                // always the first
    bool CustomSpeed = false;                     // draw the speed from speedmin..speedmax instead
    float speedmin = 0.7f, speedmax = 1.2f;
    pf::TemplateRef GroundSplat;                  // left where the animal first meets the ground

    std::string ChosenClip;
    float NumberClip = 0.0f;
    float RanSpeed = 1.0f;
    pf::Handle<pf::Animator> Anim;

    void on_start() override;
    void on_trigger_enter(pf::Collider& other) override;

    static void describe(pf::TypeBuilder<PlayRandomAnim>& t);

private:
    bool once = false, once2 = false;  // the round and the ground reactions are still due
};
