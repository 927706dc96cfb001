#pragma once
// The physics world of the running scene (on Bullet, kept out of sight here): fixed 0.02 s steps
// inside the frame, contact and trigger events after each step, ray casts and sphere overlaps.
// Get it with game.system<pf::Physics>().
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/joint.hpp"
#include "platform/physics/rigidbody.hpp"

namespace pf {

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Object* object() const;             // the collider's object
    RigidBody* rigidbody() const;       // the body it moves with, if any
};

// One ray of a raycast_each call.
struct RayCast {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // need not be unit length
    float max_distance = 0.0f;
};

struct PhysicMaterial {
    std::string name;
    float friction = 0.6f;
    float bounce = 0.0f;
};

namespace detail {
struct World;
struct ColliderRec;
struct BodyRec;
struct JointRec;
struct ObjEntry;
struct Owner;
struct PairState;
}  // namespace detail

class Physics : public System {
public:
    static constexpr float kDefaultGravity = -9.81f;

    explicit Physics(Game& game);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Game& game() const { return game_; }

    // ---- settings (kept across scenes)
    const Vec3& gravity() const { return gravity_; }
    void set_gravity(const Vec3& g);
    // Whether colliders on layers a and b touch (events and contacts). All pairs do by default.
    void set_layer_collision(int a, int b, bool collide);
    bool layer_collision(int a, int b) const;
    // Physic materials by name. The game's names ("Metal", "Metalsoft", "Crash", "Sand", "Roof",
    // "Glass") are defined from the start; unknown names read as the default material.
    void define_material(std::string_view name, float friction, float bounce);
    const PhysicMaterial& material(std::string_view name) const;

    // ---- queries (they see every change made so far: poses, layers, activity, enabled flags)
    // The nearest hit within max_distance along `direction` (need not be unit length) on the layers
    // of `mask`. Triggers are skipped unless asked for; colliders on `caster` or below it never hit.
    bool raycast(const Vec3& origin, const Vec3& direction, float max_distance, LayerMask mask, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Ignore, const Object* caster = nullptr);
    // Every hit, nearest first (ties in collider creation order). `out` is cleared first.
    void raycast_all(const Vec3& origin, const Vec3& direction, float max_distance, LayerMask mask,
                     std::vector<RaycastHit>& out, QueryTriggers triggers = QueryTriggers::Ignore,
                     const Object* caster = nullptr);
    // The nearest hit of each ray, exactly as raycast finds it ray by ray (hits[i].collider is null
    // for a miss; hits must be as long as rays). Made for many short rays close together, such as a
    // particle system's moves in a frame: the broadphase's trees are walked once for the box around
    // them all and each ray is tested against what that walk found. Returns the number of hits.
    std::size_t raycast_each(std::span<const RayCast> rays, LayerMask mask, std::span<RaycastHit> hits,
                             QueryTriggers triggers = QueryTriggers::Ignore, const Object* caster = nullptr);
    // Colliders touching the sphere, triggers included, in creation order. `out` is cleared first
    // and may be reused between calls. Returns the count.
    std::size_t overlap_sphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& out);
    // (ObjectScan, in object_scan.hpp, walks the objects of such a result once each.)

    // ---- objects built and put away before play
    // While held, the world does not catch up with the game (setting a body's velocity leaves it for
    // the body's creation): an object built and switched off again in that time never joins Bullet's
    // world, so warming a pool leaves the world, its proxies' numbering and so every later step as
    // they would have been without it. Nothing may query the world or step it while held. Holds nest.
    class HoldCatchUp {
    public:
        explicit HoldCatchUp(Physics& p) : p_(p) { ++p_.held_; }
        ~HoldCatchUp() { --p_.held_; }
        HoldCatchUp(const HoldCatchUp&) = delete;
        HoldCatchUp& operator=(const HoldCatchUp&) = delete;

    private:
        Physics& p_;
    };

    // ---- System
    void physics_step(double dt) override;
    void scene_unloading() override;

    // Steps run since the world was made (tests and diagnostics).
    std::uint64_t steps() const { return steps_; }
    // Times the tree of resting colliders was rebuilt for faster queries (tests and diagnostics).
    std::uint64_t tree_rebuilds() const { return tree_rebuilds_; }
    // Times a packed copy of that tree was made for the queries, and whether the queries walk that
    // copy now (it stands for the tree until the tree changes) (tests and diagnostics).
    std::uint64_t resting_index_builds() const { return resting_index_builds_; }
    bool resting_index_current() const;
    // Pairs of colliders whose boxes overlap, for which contacts are worked out, and the events the
    // last step made (none for pairs that nothing on either side hears) (tests and diagnostics).
    std::size_t broadphase_pairs() const;
    std::size_t events_made() const { return events_made_; }
    // Trigger pairs nobody hears that the last step found touching by the overlap of their boxes,
    // without contacts (tests and diagnostics).
    std::size_t quiet_pairs() const { return quiet_pairs_; }
    // Kinematic bodies kept out of Bullet's world because they have nothing to meet or hold: no
    // enabled collider and no joint (tests and diagnostics).
    std::size_t bodies_left_out() const;
    // Collision objects the next step walks: dynamic bodies, kinematic ones awake and the triggers
    // bodies carry. Colliders without a body and kinematic bodies asleep cost a step nothing (tests
    // and diagnostics).
    std::size_t stepped_objects() const;

private:
    friend class Collider;
    friend class RigidBody;
    friend class FixedJoint;
    void keep_step_room(std::size_t colliders);
    void ready_for_first_use(detail::Owner& o);
    void collider_enabled(Collider& c);
    void collider_disabled(Collider& c);
    void collider_destroyed(Collider& c);
    void collider_changed(Collider& c);
    void body_enabled(RigidBody& b);
    void body_disabled(RigidBody& b);
    void body_destroyed(RigidBody& b);
    void body_changed(RigidBody& b);
    void joint_enabled(FixedJoint& j);
    void joint_disabled(FixedJoint& j);
    void joint_changed(FixedJoint& j);
    void joint_limits_changed(FixedJoint& j);
    void body_props_changed(RigidBody& b);
    // Brings the Bullet world up to date with the game (before each step and each query).
    void sync();
    // Brings the broadphase boxes of the bodies the last step moved up to date, for the queries that
    // go through the broadphase's trees (the step leaves them where the bodies were).
    void refresh_moved_boxes();
    void reset_world();

    void detach(detail::ColliderRec& r, bool rebuild_body);
    void attach(detail::ColliderRec& r);
    void queue_collider(detail::ColliderRec& r);
    void queue_rebuild(detail::BodyRec& b);
    void claim(Object& o, detail::BodyRec& b, bool root);
    void release_shapes();
    // Builds the body's shape and puts it into Bullet's world; a kinematic body without colliders
    // stays out of it (parked) unless `wanted` (a joint is to hold it).
    void rebuild(detail::BodyRec& b, bool wanted = false);
    void apply_props(detail::BodyRec& b);
    detail::BodyRec* nearest_body(Object& o);
    void process_changed(Object& o, detail::ObjEntry& e);
    void listen_again(Object& o, detail::ObjEntry& e);
    bool form_joint(detail::JointRec& j);
    void unform_joint(detail::JointRec& j);
    void apply_break_limit(detail::JointRec& j);
    void collect_events();
    void collect_touching();
    detail::PairState* touching(detail::ColliderRec* c0, detail::ColliderRec* c1, bool& again, bool& before);
    void start_event(detail::PairState& s, const detail::ColliderRec& a, const detail::ColliderRec& b, int kind);
    void collect_ended();
    void deliver_events();
    static bool live(const Collider* c, std::uint64_t join);
    void keep_unlooked_triggers();

    Game& game_;
    Vec3 gravity_{0.0f, kDefaultGravity, 0.0f};
    std::array<LayerMask, kLayerCount> layer_matrix_;
    std::vector<PhysicMaterial> materials_;
    std::uint64_t steps_ = 0;
    int held_ = 0;  // HoldCatchUp scopes open
    Collision collision_a_, collision_b_;  // handed to collision handlers, storage kept
    bool delivering_ = false;
    std::uint64_t tree_rebuilds_ = 0;
    std::uint64_t resting_index_builds_ = 0;
    std::size_t events_made_ = 0;
    std::size_t quiet_pairs_ = 0;
    std::unique_ptr<detail::World> world_;
};

// Registers the physics components by name for content data.
void register_physics_types();

}  // namespace pf
