/*
 * Stays disabled until arm_for_height picks a splat size, then lets the first ground contact,
 * solid or trigger, place the splat and switch the part off again.
 */
#include "world/HightHit.hpp"


#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"

namespace {
// Height bands (world y of the part one second after death).
constexpr float kSmallFrom = 4.0f, kSmallTo = 7.0f;
}  // namespace

void HightHit::arm_for_height() {
    const float y = object().position().y;
    // Both ends count as small: 4.0 and 7.0 give the small splat, 7.1 the big one and 3.9 none.
    if (y >= kSmallFrom && y <= kSmallTo) {
        BPS = Detect = true;
    } else if (y > kSmallTo) {
        BPB = Detect = true;
    } else {
        return;
    }
    set_enabled(true);
}

void HightHit::on_collision_enter(const pf::Collision& c) {
    if (c.other) landed(c.other->object());
}

void HightHit::on_trigger_enter(pf::Collider& other) { landed(other.object()); }

void HightHit::landed(const pf::Object& other) {
    if (!enabled() || !Detect || !other.compare_tag(tag::Ground)) return;
    const pf::Object& self = object();
    if (BPS) contract::spawn_template(game(), res::BloodSplatHTS, self.position(), self.rotation());
    if (BPB) contract::spawn_template(game(), res::BloodSplatHTB, self.position(), self.rotation());
    // Disarmed at the first landing, so a part that bounces does not splat again.
    Detect = false;
    set_enabled(false);
}
