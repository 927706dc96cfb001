/*
 * Spends a charge per accepted button press and runs it as a routine that throws timed pairs of
 * flares. The wave table drives the routine, including when Armed drops and returns; throw_flare
 * picks a random template and take() supplies the object, reused where possible.
 */
#include "aircraft/FlareDefence.hpp"

#include "platform/core/game.hpp"
#include "platform/physics/rigidbody.hpp"

void FlareDefence::describe(pf::TypeBuilder<FlareDefence>& t) {
    t.field("DeployIntervel", pf::field(&FlareDefence::DeployIntervel));
    t.field("FlareDeploy", pf::field(&FlareDefence::FlareDeploy));
    t.method("FireFlares", &FlareDefence::FireFlares);
}

void FlareDefence::on_start() {
    NoFlares = kCharges;
    Armed = true;
}

void FlareDefence::FireFlares() {
    // Armed is false from the first wave to the fourth, about 0.75 s at the default interval, and
    // a press in that time costs no charge.
    if (!Armed || !(NoFlares > 0.0f)) return;
    NoFlares -= 1.0f;
    start_routine(Sequence());
}

pf::Routine FlareDefence::Sequence() {
    for (std::size_t i = 0; i < kWaves.size(); ++i) {
        // No wait before the first wave, so six waves span five intervals: 1.25 s at 0.25 s each.
        if (i > 0) co_await pf::wait(DeployIntervel);
        const Wave& w = kWaves[i];
        if (w.lock_before) Armed = false;
        // Along "Bombdrop"'s own axes as they are at this wave; the right-hand flare first.
        throw_flare(object().right(), w.right_turn);
        throw_flare(-object().right(), w.left_turn);
        if (w.unlock_after) Armed = true;
    }
}

void FlareDefence::throw_flare(const pf::Vec3& along, const pf::Vec3& turn) {
    const auto kind = random().pick_index(FlareDeploy.size());
    // No index comes back when the template list is empty.
    if (!kind) {
        missing("flare templates (FlareDeploy)");
        return;
    }
    pf::Object* flare = take(*kind, object().position(), pf::quat_from_euler(turn));
    if (!flare) return;
    ++thrown_;
    const float speed = static_cast<float>(random().range(kSpeedMin, kSpeedEnd));
    if (auto* body = flare->get_component<pf::RigidBody>()) body->set_velocity(along * speed);
    else missing("rigid body on the flare");
}

// A burnt-out flare of that template (its object inactive) is thrown again; the pool grows by one when
// every flare of it is still burning.
pf::Object* FlareDefence::take(std::size_t kind, const pf::Vec3& at, const pf::Quat& rotation) {
    for (Pooled& p : pool_) {
        pf::Object* o = p.flare.get();
        // Skips entries whose object is gone, flares of another template and those still burning.
        if (!o || p.kind != kind || o->active_self()) continue;
        // Placed before it is switched on, so it does not become active at its old position.
        o->set_pose(at, rotation);
        o->set_active(true);
        return o;
    }
    pf::Object* o = FlareDeploy[kind].instantiate(game(), at, rotation);
    if (!o) {
        missing("flare template");
        return nullptr;
    }
    pool_.push_back({o, kind});
    return o;
}
