#include "aircraft/CargoPlanAAFIRE.hpp"

#include "contract/PrefKeys.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/rigidbody.hpp"

using CAF = CargoPlanAAFIRE;

void CargoPlanAAFIRE::describe(pf::TypeBuilder<CargoPlanAAFIRE>& t) {
    t.field("projectile", pf::field(&CAF::projectile));
    t.field("projectileSpeed", pf::field(&CAF::projectileSpeed));
    t.field("emptyshell", pf::field(&CAF::emptyshell));
    t.field("emptyshellspeed", pf::field(&CAF::emptyshellspeed));
    t.field("shellcasepos", pf::field(&CAF::shellcasepos));
    t.field("coolDown", pf::field(&CAF::coolDown));
    t.field("timer", pf::field(&CAF::timer));
}

void CargoPlanAAFIRE::on_frame() {
    AmmoAAbullet = prefs::read(prefs(), keys::AmmoAAA);
    timer += static_cast<float>(time().delta);
    const pf::Input& input = game().system<pf::Input>();
    if (input.pointer_over_ui()) return;  // a press on a button belongs to the UI
    if (input.mouse_pressed() && timer > coolDown) {
        fire();
        prefs::write(prefs(), keys::AmmoAAA, AmmoAAbullet);
    } else if (input.mouse_released()) {
        pf::log_info("Fire");
    }
}

namespace {
void launch(pf::Object* o, const pf::Vec3& velocity) {
    if (!o) return;
    if (auto* body = o->get_component<pf::RigidBody>()) body->set_velocity(velocity);
}
}  // namespace

void CargoPlanAAFIRE::fire() {
    if (pf::Object* at = shellcasepos.get()) {
        pf::Object* shell = emptyshell.instantiate(game(), at->position(), at->rotation());
        if (!shell) missing("emptyshell");
        launch(shell, object().right() * emptyshellspeed);
    } else {
        missing("shellcasepos");
    }
    pf::Object* round = projectile.instantiate(game(), object().position(), object().rotation());
    if (!round) missing("projectile");
    launch(round, object().forward() * projectileSpeed);
    timer = 0.0f;
}
