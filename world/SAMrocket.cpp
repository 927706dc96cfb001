/*
 * Moves the rocket forward each frame, turns it towards its target and ends its flight through
 * Explode. The frame step and both contact handlers can call Explode, and onoff lets only the
 * first call through. The object stays for kRemoveDelay after the explosion, and on_frame goes on
 * moving it until RemoveRocket.
 */
#include "world/SAMrocket.hpp"

#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "platform/core/game.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"

void SAMrocket::describe(pf::TypeBuilder<SAMrocket>& t) {
    t.method("Detachparticals", &SAMrocket::Detachparticals).method("RemoveRocket", &SAMrocket::RemoveRocket);
    t.field("explosion", pf::field(&SAMrocket::explosion))
        .field("myRange", pf::field(&SAMrocket::myRange))
        .field("mySpeed", pf::field(&SAMrocket::mySpeed));
}

void SAMrocket::on_frame() {
    pf::Object& self = object();
    const float step = float(time().delta) * mySpeed;
    // The move comes before the turn, so each step follows the facing set in the frame before.
    self.translate(pf::kForward * step);
    myDist += step;
    if (myDist >= myRange && onoff) Explode();
    // A target whose destruction has been requested counts as gone even while its handle still
    // resolves.
    if (const pf::Object* target = myTarget.get(); target && !target->destroy_requested())
        self.look_at(target->position());
    else if (onoff)
        Explode();  // the target is gone
}

void SAMrocket::on_collision_enter(const pf::Collision& c) {
    if (onoff && c.other && c.other->object().compare_tag(tag::Scud)) Explode();
}

void SAMrocket::on_trigger_enter(pf::Collider& other) {
    if (onoff && other.object().compare_tag(tag::Scud)) Explode();
}

void SAMrocket::Explode() {
    if (!onoff) return;
    onoff = false;
    contract::spawn_template(game(), explosion, object().position());
    invoke(&SAMrocket::RemoveRocket, kRemoveDelay);
}

void SAMrocket::RemoveRocket() { game().destroy(&object()); }
