/*
 * Stateless helpers that turn parts of an object into falling wreckage. The caller draws a mesh
 * name, shows it on the part and then releases the part to physics; absent components are skipped.
 */
#include "world/WreckParts.hpp"

#include "destruction/RandomRotate.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/renderer.hpp"

namespace world {

// The component supplies the random source. The upper bound 3 is excluded, so the two meshes are
// the two outcomes of the draw.
std::string draw_wreck_mesh(pf::Component& c, const std::string& mesh1, const std::string& mesh2) {
    return c.random().range(1, 3) == 2 ? mesh1 : mesh2;
}

void show(const pf::Handle<pf::Object>& o) {
    if (pf::Object* p = o.get()) p->set_active(true);
}

void show_mesh(pf::Object* part, const std::string& mesh) {
    auto* r = part ? part->get_component<pf::MeshRenderer>() : nullptr;
    if (r && !mesh.empty()) r->set_mesh(mesh);
}

void fall_free(pf::Object* part) {
    if (!part) return;
    // Collider and body are handled independently, so a part with just one of them still gets that
    // half. A collider left as a trigger would let the falling part pass through the ground.
    if (auto* box = part->get_component<pf::BoxCollider>()) {
        box->set_enabled(true);
        box->set_trigger(false);
    }
    if (auto* body = part->get_component<pf::RigidBody>()) {
        body->set_use_gravity(true);
        body->set_kinematic(false);
    }
}

void drop_own_body(pf::Object& o) {
    if (auto* body = o.get_component<pf::RigidBody>()) {
        body->set_kinematic(false);
        body->set_use_gravity(true);
    }
}

void stop_sway(pf::Object& o) {
    if (auto* sway = o.get_component<RandomRotate>()) sway->set_enabled(false);
}

}  // namespace world
