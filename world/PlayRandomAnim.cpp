/*
 * Chooses a clip and a playback speed once at start, applies both to the animator on the same
 * object, then waits for trigger contacts. The tag of the other object decides the reaction: a
 * round calls NatureDie, the ground gets a splat. Each reaction has its own flag, so using up one
 * leaves the other due.
 */
#include "world/PlayRandomAnim.hpp"

#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/collider.hpp"
#include "world/FlamingoDie.hpp"

void PlayRandomAnim::describe(pf::TypeBuilder<PlayRandomAnim>& t) {
    t.field("PlayClip1", pf::field(&PlayRandomAnim::PlayClip1))
        .field("PlayClip2", pf::field(&PlayRandomAnim::PlayClip2))
        .field("PlayClip3", pf::field(&PlayRandomAnim::PlayClip3))
        .field("SellectAnimation", pf::field(&PlayRandomAnim::SellectAnimation))
        .field("CustomSpeed", pf::field(&PlayRandomAnim::CustomSpeed))
        .field("speedmin", pf::field(&PlayRandomAnim::speedmin))
        .field("speedmax", pf::field(&PlayRandomAnim::speedmax))
        .field("GroundSplat", pf::field(&PlayRandomAnim::GroundSplat));
}

void PlayRandomAnim::on_start() {
    // Both flags are false until here, so a contact before the start is ignored and uses nothing
    // up.
    once = once2 = true;
    Anim = object().get_component<pf::Animator>();
    // The integer range leaves out its upper end, so the draw is 1, 2 or 3, which float holds
    // exactly for the comparisons below.
    NumberClip = SellectAnimation ? 1.0f : float(random().range(1, 4));
    ChosenClip = NumberClip == 1.0f ? PlayClip1 : NumberClip == 2.0f ? PlayClip2 : PlayClip3;
    RanSpeed = random().range(0.7f, 1.2f);
    if (CustomSpeed) RanSpeed = random().range(speedmin, speedmax);
    if (pf::Animator* a = Anim.get()) {
        a->speed = RanSpeed;
        if (!ChosenClip.empty()) a->play(ChosenClip);
    }
}

void PlayRandomAnim::on_trigger_enter(pf::Collider& other) {
    const pf::Object& o = other.object();
    if (once && (o.compare_tag(tag::AAbig) || o.compare_tag(tag::AAmedium) || o.compare_tag(tag::AAsmall))) {
        // An animal without FlamingoDie cannot die; the round is still used up.
        if (auto* die = object().get_component<FlamingoDie>()) die->NatureDie();
        once = false;
    }
    if (once2 && o.compare_tag(tag::Ground)) {
        // The splat goes to the animal's own position, not to a contact point.
        contract::spawn_template(game(), GroundSplat, object().position(), pf::quat_from_euler({90.0f, 0.0f, 0.0f}));
        once2 = false;
    }
}
