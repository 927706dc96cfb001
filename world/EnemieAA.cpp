#include "world/EnemieAA.hpp"

#include "world/NamedComponents.hpp"
#include "contract/SceneContract.hpp"
#include "platform/physics/collider.hpp"

void EnemieAA::on_trigger_enter(pf::Collider& other) {
    const pf::Object& hit = other.object();
    if (!hit.compare_tag(tag::Player)) return;
    // The bomber carries the collider, its child "TargetPlayer" the health.
    if (!world::call_named_in_children(hit, "PlayerHealthFuel", GattlingGun ? "TakeGattlinghit" : "TakeAAhit"))
        missing("PlayerHealthFuel on the hit \"Player\"");
}
