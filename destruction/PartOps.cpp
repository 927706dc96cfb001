/*
 * Wraps engine calls on linked objects in null checks, so that callers can chain steps without
 * testing each link. The pool helpers pass the position through the pool's shared SpawnTrans,
 * which makes setting it and requesting one inseparable step.
 */
#include "destruction/PartOps.hpp"

#include <string>

#include "contract/SpawnTemplate.hpp"
#include "destruction/ObjectPool.hpp"
#include "platform/audio/audio.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/renderer.hpp"

namespace destruction {

void show(const Link& o) {
    if (pf::Object* p = o.get()) p->set_active(true);
}

void hide(const Link& o) {
    if (pf::Object* p = o.get()) p->set_active(false);
}

void release(const Link& o) {
    if (pf::Object* p = o.get()) p->detach();
}

// The null result covers both a missing object and a missing body, which lets fall_with_drag chain
// on it.
pf::RigidBody* fall(pf::Object* o) {
    if (!o) return nullptr;
    auto* rb = o->get_component<pf::RigidBody>();
    if (!rb) return nullptr;
    rb->set_kinematic(false);
    rb->set_use_gravity(true);
    return rb;
}

void fall_with_drag(pf::Object* o, float drag) {
    if (pf::RigidBody* rb = fall(o)) rb->set_drag(drag);
}

pf::MeshRenderer* mesh_of(pf::Object* o) { return o ? o->get_component<pf::MeshRenderer>() : nullptr; }

void renderer_off(pf::Object& o) {
    if (pf::MeshRenderer* mr = mesh_of(&o)) mr->set_enabled(false);
}

void set_mesh(pf::MeshRenderer* mr, std::string_view mesh) {
    if (mr && !mesh.empty()) mr->set_mesh(mesh);
}

void set_material(pf::MeshRenderer* mr, std::string_view material) {
    if (!mr || material.empty()) return;
    // A name that finds no material leaves the current one in place.
    if (pf::MaterialRef m = pf::find_material(material)) mr->set_material(std::move(m));
}

void play_one_of(pf::Game& game, const std::vector<const pf::AudioClip*>& clips, const pf::Vec3& at, float volume) {
    if (clips.empty()) return;  // nothing to draw from: no draw is made
    // A non-empty list uses up one random draw even if the picked clip turns out null or empty and
    // nothing sounds.
    const auto* clip = game.random().pick(clips);
    if (clip && *clip) pf::play_clip_at_point(game, *clip, at, volume);
}

ObjectPool* level_pool(const Link& level_control, const pf::Component& who) {
    pf::Object* lc = level_control.get();
    ObjectPool* pool = lc ? lc->get_component<ObjectPool>() : nullptr;
    // Reported in the name of the calling component, whether the link is empty or the object has
    // no pool.
    if (!pool) who.missing("ObjectPool on \"LevelControl\"");
    return pool;
}

void pooled_roof_debris(ObjectPool* pool, pf::Object& at) {
    if (!pool) return;
    // Must come before the request, because hand_out reads the position from SpawnTrans and other
    // callers overwrite it.
    pool->SpawnTrans = pf::Handle<pf::Object>(&at);
    pool->GetObjPoolwroof();
}

void pooled_window_debris(ObjectPool* pool, pf::Object& at) {
    if (!pool) return;
    pool->SpawnTrans = pf::Handle<pf::Object>(&at);
    pool->GetObjPoolWindow();
}

pf::Object* spawn_at(pf::Object& at, std::string_view name) {
    return contract::spawn_template(at.game(), name, at.position(), at.rotation());
}

}  // namespace destruction
