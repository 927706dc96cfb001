/*
 * Turns a held touch on the ground into aiming, gun fire and, when armed, an air strike. Each
 * physics step first faces the last target, then casts the touch ray, and passes a ground hit to
 * touched, which places a pending strike before it tries to fire. Gun and AirStrike hold the mode,
 * shared by the button call, the touch and the timed reset.
 */
#include "aircraft/CargoPlanAA.hpp"

#include <limits>

#include "contract/PrefKeys.hpp"
#include "contract/RoundPool.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"

using CAA = CargoPlanAA;

void CargoPlanAA::describe(pf::TypeBuilder<CargoPlanAA>& t) {
    t.field("turnspeed", pf::field(&CAA::turnspeed));
    t.field("Maskedlayers", pf::field(&CAA::Maskedlayers));
    t.field("projectile", pf::field(&CAA::projectile));
    t.field("projectileSpeed", pf::field(&CAA::projectileSpeed));
    t.field("coolDown", pf::field(&CAA::coolDown));
    t.field("timer", pf::field(&CAA::timer));
    t.field("Gun", pf::field(&CAA::Gun));
    t.field("AirStrike", pf::field(&CAA::AirStrike));
    t.field("AirStrikeTarget", pf::field(&CAA::AirStrikeTarget));
    t.field("Missile", pf::field(&CAA::Missile));
    t.field("Jet", pf::field(&CAA::Jet));
    t.field("AirStrikeButton", pf::field(&CAA::AirStrikeButton));
    t.field("DropPoint", pf::field(&CAA::DropPoint));
    t.method("AirStrikeCall", &CAA::AirStrikeCall);
}

void CargoPlanAA::on_start() {
    // No room is reserved in the pool for a gun that starts the level without ammunition.
    if (prefs::read(prefs(), keys::AAAammo) < 1) return;  // it cannot fire in this level
    // A shot in the step the timer (counted from 0 after a shot) passes the cool-down.
    const double interval = RoundPool::steps_past(0.0f, coolDown) * pf::Time::kFixedStep;
    DestroyObjectTimer::warm_for_rate(game().system<RoundPool>(), projectile, interval);
}

void CargoPlanAA::on_physics_step() {
    // A rotation step of turnspeed x 0 towards the target leaves it where it is: the gun faces it.
    if (Targetobj) object().set_rotation(pf::look_rotation(myTarget - object().position()));
    const pf::Input& input = game().system<pf::Input>();
    // A press on the interface, such as the strike button, must not count as a target.
    if (input.mouse_held() && !input.pointer_over_ui()) {
        AAAammo = prefs::read(prefs(), keys::AAAammo);
        pf::Object* cam_object = find(obj::Main_Camera);
        auto* cam = cam_object ? cam_object->get_component<pf::Camera>() : nullptr;
        if (!cam) {
            missing("main camera");
        } else {
            const pf::Ray ray = cam->screen_point_to_ray(input.mouse_position());
            pf::RaycastHit hit;
            // The hit itself must carry the Ground tag; one on another object in the mask leaves
            // the old target in place.
            if (game().system<pf::Physics>().raycast(ray.origin, ray.direction,
                                                    std::numeric_limits<float>::infinity(), Maskedlayers, hit) &&
                hit.collider->object().compare_tag(tag::Ground))
                touched(hit.point);
        }
    }
    // Added after the touch is handled, so a shot's reset to 0 already gains this step's time.
    timer += static_cast<float>(time().delta);
}

void CargoPlanAA::touched(const pf::Vec3& point) {
    myTarget = point;
    if (AirStrike) {
        // The touch that places the strike is back in gun mode, so it may also fire.
        Gun = true;
        AirStrike = false;
        strike();
    }
    // Gun may have been set just above, so this test has to follow the strike. The gun turns at
    // the start of the next step, so a shot fired now still leaves along the previous facing.
    if (timer > coolDown && Gun && AAAammo >= 1) fire();
    Targetobj = true;
}

void CargoPlanAA::strike() {
    auto create = [this](const std::vector<pf::TemplateRef>& list, const pf::Vec3& at, const pf::Quat& rotation) {
        const auto i = random().pick_index(list.size());
        if (!i) return;  // an empty list skips this creation only
        if (!list[*i].instantiate(game(), at, rotation)) missing("air-strike template");
    };
    create(AirStrikeTarget, myTarget, object().rotation());
    pf::Object* drop = DropPoint.get();
    // The marker at the target has already been created; only the missile and jet need the drop
    // point.
    if (!drop) {
        missing("DropPoint");
        return;
    }
    create(Missile, drop->position(), drop->rotation());
    create(Jet, drop->position(), drop->rotation());
}

void CargoPlanAA::fire() {
    pf::Object* round = game().system<RoundPool>().spawn(projectile, object().position(), object().rotation());
    // A failed spawn returns before the timer is reset, so the next held step tries again.
    if (!round) {
        missing("projectile");
        return;
    }
    if (auto* body = round->get_component<pf::RigidBody>()) body->set_velocity(object().forward() * projectileSpeed);
    timer = 0.0f;
}

// Gun fire stops until the strike is placed or the wait ends. A strike placed after 5 s gives the
// gun back then, but the button returns only after the full 20 s.
void CargoPlanAA::AirStrikeCall() {
    Gun = false;
    AirStrike = true;
    if (pf::Object* button = AirStrikeButton.get()) button->set_active(false);
    start_routine(StrikeReset());
}

pf::Routine CargoPlanAA::StrikeReset() {
    co_await pf::wait(kStrikeArmed);
    if (pf::Object* button = AirStrikeButton.get()) button->set_active(true);
    // Also disarms a strike that was never placed; after a placed one, these two values are
    // already set.
    Gun = true;
    AirStrike = false;
}
