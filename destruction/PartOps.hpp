#pragma once
// Small steps that the breakable parts of buildings share: showing, hiding and releasing linked
// pieces, letting a body fall, swapping meshes and materials, chance draws, sounds and pooled debris.
// Every step takes an empty link in its stride and skips it.
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"

namespace pf {
struct AudioClip;
class MeshRenderer;
class RigidBody;
}  // namespace pf
class ObjectPool;

namespace destruction {

using Link = pf::Handle<pf::Object>;

// Shows / hides a linked object.
void show(const Link& o);
void hide(const Link& o);
// Takes the piece out of its parent's hierarchy, where it stands in the world.
void release(const Link& o);
// The object's rigid body becomes dynamic with gravity (a kinematic or floating body starts to fall).
// Returns the body, or null when it has none.
pf::RigidBody* fall(pf::Object* o);
inline pf::RigidBody* fall(const Link& o) { return fall(o.get()); }
// Same, with a drag.
void fall_with_drag(pf::Object* o, float drag);

// The object's mesh renderer (the mesh filter and renderer in one), or null.
pf::MeshRenderer* mesh_of(pf::Object* o);
// Switches the object's mesh renderer off.
void renderer_off(pf::Object& o);
// Swaps the object's mesh to the named one; an empty name changes nothing.
void set_mesh(pf::MeshRenderer* mr, std::string_view mesh);
// Puts the named shared material on the renderer's first slot; an empty name changes nothing.
void set_material(pf::MeshRenderer* mr, std::string_view material);
// Switches off / on the first collider of type C on the object, when it has one.
template <class C>
void enable_first(pf::Object* o, bool on) {
    if (!o) return;
    if (C* c = o->get_component<C>()) c->set_enabled(on);
}

// "1 in n": an integer draw over lo..hi (both included) that must give `hit`.
inline bool draw_hits(pf::Random& r, int lo, int hi, int hit) { return r.range(lo, hi + 1) == hit; }

// Plays a clip drawn from the list at the position, at that volume; an empty list plays nothing.
void play_one_of(pf::Game& game, const std::vector<const pf::AudioClip*>& clips, const pf::Vec3& at, float volume);

// The level's ObjectPool on "LevelControl", or null (the first miss of each kind is logged).
ObjectPool* level_pool(const Link& level_control, const pf::Component& who);
// Roof and window debris from the pool, placed at `at` (the pool's SpawnTrans is set right before).
void pooled_roof_debris(ObjectPool* pool, pf::Object& at);
void pooled_window_debris(ObjectPool* pool, pf::Object& at);

// Creates a template by name at the object's own position and rotation.
pf::Object* spawn_at(pf::Object& at, std::string_view name);

}  // namespace destruction
