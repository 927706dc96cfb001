// Colliders: settings, and joining and leaving the physics world with their component's state.
#include "platform/physics/collider.hpp"

#include <cmath>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/physics.hpp"

namespace pf {

// A collider without a record has nothing to take back. The physics system is looked up with a
// null check, unlike in on_enable, so a collider destroyed when that system can't be found skips
// the call.
Collider::~Collider() {
    if (rec_)
        if (Physics* p = game().find_system<Physics>()) p->collider_destroyed(*this);
}

void Collider::on_enable() { game().system<Physics>().collider_enabled(*this); }

void Collider::on_disable() {
    if (rec_) game().system<Physics>().collider_disabled(*this);
}

// Setters call this after storing the new value. Without a record the value just stays in its
// field.
void Collider::shape_changed() {
    if (rec_) game().system<Physics>().collider_changed(*this);
}

void Collider::set_trigger(bool on) {
    if (on == is_trigger_) return;
    is_trigger_ = on;
    shape_changed();
}

void Collider::set_material(std::string_view name) {
    constexpr std::string_view prefix = "PhysicMaterials/";
    // Stripped before the comparison below, so setting "PhysicMaterials/Crash" when "Crash" is
    // stored changes nothing.
    if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
    if (name == material_) return;
    material_ = std::string(name);
    shape_changed();
}

void Collider::set_center(const Vec3& c) {
    // NaN equals nothing, itself included, so it would slip past the equality test below on every
    // call.
    if (!finite(c)) {
        log_error("Collider on \"" + object().name() + "\": centre must be finite");
        return;
    }
    if (c == center_) return;
    center_ = c;
    shape_changed();
}

RigidBody* Collider::attached_rigidbody() const {
    // Once the role is settled the record decides, even when its answer is no body. Before that,
    // or without a record, the walk below starts at the own object and passes over inactive or
    // disabled bodies, so an enabled one on a parent can be found.
    if (rec_ && rec_->role != detail::Role::Pending) return rec_->body ? rec_->body->comp : nullptr;
    for (Object* o = &object(); o; o = o->parent())
        if (auto* b = o->get_component<RigidBody>(); b && b->active_and_enabled()) return b;
    return nullptr;
}

namespace {
bool size_ok(const Collider& c, float v, const char* what) {
    // Infinity would pass the second test alone. Zero is accepted.
    if (std::isfinite(v) && v >= 0.0f) return true;
    log_error(std::string("Collider on \"") + c.object().name() + "\": " + what + " must be finite and >= 0");
    return false;
}
}  // namespace

void BoxCollider::set_size(const Vec3& s) {
    // All three are checked before anything is stored, so one bad component leaves the whole old
    // size in place.
    if (!size_ok(*this, s.x, "size") || !size_ok(*this, s.y, "size") || !size_ok(*this, s.z, "size")) return;
    if (s == size_) return;
    size_ = s;
    shape_changed();
}

void SphereCollider::set_radius(float r) {
    if (!size_ok(*this, r, "radius") || r == radius_) return;
    radius_ = r;
    shape_changed();
}

void CapsuleCollider::set_radius(float r) {
    if (!size_ok(*this, r, "radius") || r == radius_) return;
    radius_ = r;
    shape_changed();
}

void CapsuleCollider::set_height(float h) {
    if (!size_ok(*this, h, "height") || h == height_) return;
    height_ = h;
    shape_changed();
}

void CapsuleCollider::set_direction(Axis a) {
    if (a == direction_) return;
    direction_ = a;
    shape_changed();
}

// On false the previous mesh stays as it was. Two empty lists are accepted, and setting identical
// data still reports a change.
bool MeshCollider::set_mesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        log_error("MeshCollider on \"" + object().name() + "\": index count is not a multiple of 3");
        return false;
    }
    // With 4 vertices the highest index accepted is 3.
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) {
            log_error("MeshCollider on \"" + object().name() + "\": index out of range");
            return false;
        }
    for (const Vec3& v : vertices)
        if (!finite(v)) {
            log_error("MeshCollider on \"" + object().name() + "\": vertex is not finite");
            return false;
        }
    // A fresh object each time, so whoever holds the pointer from mesh() keeps the old data
    // unchanged.
    auto data = std::make_shared<MeshData>();
    data->vertices = std::move(vertices);
    data->indices = std::move(indices);
    // FNV-1a over the contents: equal meshes share their shapes.
    std::uint64_t h = 1469598103934665603ull;
    // The running value is captured by reference, so the second call continues from the first. The
    // unsigned product wraps by definition. Bytes are hashed, so 0.0 and -0.0 give different
    // results.
    auto feed = [&h](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    feed(data->vertices.data(), data->vertices.size() * sizeof(Vec3));
    feed(data->indices.data(), data->indices.size() * sizeof(std::uint32_t));
    data->hash = h;
    mesh_ = std::move(data);
    shape_changed();
    return true;
}

void MeshCollider::set_convex(bool on) {
    if (on == convex_) return;
    convex_ = on;
    shape_changed();
}

}  // namespace pf
