/*
 * Plays a random one of two animation states for each strength of camera shake. on_start looks the
 * animator up once, and the four public methods pass their table index to shake, which draws the
 * variant and plays it.
 */
#include "aircraft/CameraShake.hpp"

#include <array>
#include <string_view>

#include "contract/SceneContract.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"

namespace {

// The two states of each shake: the first for a draw of 1, the second for 2.
struct Shake {
    std::string_view odd1, odd2;
};
// Rows are picked by the enum below, so both must keep the same order.
constexpr std::array<Shake, 4> kShakes{{
    {anim::CameraShakeGun, anim::CameraShakeGun2},
    {anim::CameraShakeSmall, anim::CameraShakeSmall2},
    {anim::CameraShakeMedium, anim::CameraShakeMedium2},
    {anim::CameraShakeBig, anim::CameraShakeBig2},
}};
enum { kGun, kSmall, kMedium, kBig };

}  // namespace

void CameraShake::describe(pf::TypeBuilder<CameraShake>& t) {
    t.method("GunShake", &CameraShake::GunShake)
        .method("SmallShake", &CameraShake::SmallShake)
        .method("MediumShake", &CameraShake::MediumShake)
        .method("BigShake", &CameraShake::BigShake);
}

void CameraShake::on_start() {
    pf::Object* rig = find(obj::CAManimation);
    // Stays null without the rig, and shake then plays nothing.
    Anim1 = rig ? rig->get_component<pf::Animator>() : nullptr;
    if (!Anim1) missing("animator on \"CAManimation\"");
}

void CameraShake::GunShake() { shake(kGun); }

void CameraShake::SmallShake() {
    pf::log_info("SMALL SHAKE");
    shake(kSmall);
}

void CameraShake::MediumShake() { shake(kMedium); }
void CameraShake::BigShake() { shake(kBig); }

void CameraShake::shake(int kind) {
    // The upper bound is excluded, so the draw is 1 or 2. It happens before the animator test, so
    // ODD changes even when nothing plays.
    ODD = random().range(1, 3);
    pf::Animator* a = Anim1.get();
    // A shake asked for while the animator is off is dropped, not kept for later.
    if (!a || !a->active_and_enabled()) return;
    const Shake& s = kShakes[static_cast<std::size_t>(kind)];
    a->play(ODD == 1 ? s.odd1 : s.odd2);
}
