/*
 * Answers a trigger contact by comparing the other object's tag with a short list and, on a match,
 * creating one explosion picked at random from PlaneExp at the piece's own position and rotation.
 */
#include "world/PlaneHitG.hpp"

#include <array>
#include <string_view>

#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/collider.hpp"
#include "world/AircraftMotion.hpp"

namespace {
// What a piece explodes on.
constexpr std::array<std::string_view, 4> kHitTags{tag::Ground, tag::BuildingSegment, tag::WaterRiver, tag::ROOF};
}  // namespace

void PlaneHitG::describe(pf::TypeBuilder<PlaneHitG>& t) {
    t.field("PlaneExp", pf::field(&PlaneHitG::PlaneExp)).field("Once", pf::field(&PlaneHitG::Once));
}

void PlaneHitG::on_trigger_enter(pf::Collider& other) {
    if (!Once) return;
    for (std::string_view t : kHitTags)
        if (other.object().compare_tag(t)) {
            const pf::Object& self = object();
            // The pick is null for an empty PlaneExp, and the contact then creates nothing.
            if (const pf::TemplateRef* e = world_air::pick_of(random(), PlaneExp))
                contract::spawn_template(game(), *e, self.position(), self.rotation());
            // Stops at the first matching tag, so one contact gives at most one explosion.
            return;
        }
}
