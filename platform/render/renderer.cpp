/*
 * Manages material slots, line points and trail points for the renderers. Materials stay shared
 * until material() or materials() asks for a changeable one, which swaps in a private copy;
 * materials_ and owned_ must therefore keep equal lengths. A trail joins the Rendering system on
 * creation, starts empty each time it is enabled, and is then fed through record().
 */
#include "platform/render/renderer.hpp"

#include <cmath>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/rendering.hpp"

namespace pf {

// ---------------------------------------------------------------- Renderer

void Renderer::set_shared_material(MaterialRef m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        // Clearing the flag makes the next material() call copy the new material instead of
        // changing the shared one.
        materials_[0] = std::move(m);
        owned_[0] = false;
    }
}

void Renderer::set_shared_materials(std::vector<MaterialRef> ms) {
    materials_ = std::move(ms);
    owned_.assign(materials_.size(), false);
}

namespace {
MaterialRef instance_of(const MaterialRef& shared) {
    // An empty slot gets a new material; otherwise the copy's name gains a suffix, so "Steel"
    // becomes "Steel (Instance)", and copying that one again adds a second suffix.
    if (!shared) return std::make_shared<Material>("Default");
    auto copy = std::make_shared<Material>(*shared);
    copy->name = shared->name + " (Instance)";
    return copy;
}
}  // namespace

Material& Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        owned_.push_back(false);
    }
    // The null test matters even for an owned slot, since materials() hands out a list whose
    // entries callers can reset.
    if (!owned_[0] || !materials_[0]) {
        materials_[0] = instance_of(materials_[0]);
        owned_[0] = true;
    }
    return *materials_[0];
}

std::vector<MaterialRef>& Renderer::materials() {
    // Unlike material(), this adds no slot when there are none. Callers may change entries but
    // must keep the length, as owned_ is indexed alongside.
    for (std::size_t i = 0; i < materials_.size(); ++i)
        if (!owned_[i] || !materials_[i]) {
            materials_[i] = instance_of(materials_[i]);
            owned_[i] = true;
        }
    return materials_;
}

// ---------------------------------------------------------------- meshes

void MeshRenderer::set_mesh(std::string_view name) { mesh_ = find_mesh(name); }

void SkinnedMeshRenderer::set_shared_mesh(std::string_view name) { mesh_ = find_mesh(name); }

// ---------------------------------------------------------------- LineRenderer

void LineRenderer::set_position_count(std::size_t n) { points_.resize(n, Vec3(0.0f)); }

void LineRenderer::set_position(std::size_t index, const Vec3& p) {
    if (index >= points_.size()) {
        log_error("LineRenderer on \"" + object().name() + "\": position " + std::to_string(index) +
                  " is out of range (count " + std::to_string(points_.size()) + ")");
        return;
    }
    points_[index] = p;
}

Vec3 LineRenderer::position(std::size_t index) const {
    if (index >= points_.size()) {
        log_error("LineRenderer on \"" + object().name() + "\": position " + std::to_string(index) +
                  " is out of range (count " + std::to_string(points_.size()) + ")");
        return Vec3(0.0f);
    }
    return points_[index];
}

std::vector<Vec3> LineRenderer::world_positions() const {
    if (use_world_space) return points_;
    std::vector<Vec3> out;
    out.reserve(points_.size());
    for (const Vec3& p : points_) out.push_back(object().transform_point(p));
    return out;
}

// ---------------------------------------------------------------- TrailRenderer

void TrailRenderer::on_create() { game().system<Rendering>().add_trail(*this); }

void TrailRenderer::on_enable() {
    points_.clear();
    // Room for `time` seconds of points at one a frame (of a physics step's length), so that a trail
    // switched on again, such as a pooled round's tracer, records without growing its storage.
    constexpr std::size_t kMostKept = 512;  // longer trails grow past it as they record
    if (time > 0.0f) {
        // With a step of 0.02, for example, a time of 5 gives 250 + 2 = 252 points. The limit is
        // compared as a double, before the cast, so a huge time cannot overflow the size.
        const double frames = std::ceil(static_cast<double>(time) / Time::kFixedStep) + 2.0;
        const std::size_t room = frames < static_cast<double>(kMostKept) ? static_cast<std::size_t>(frames) : kMostKept;
        if (points_.capacity() < room) points_.reserve(room);
    }
}

void TrailRenderer::record(double now) {
    // Points are stored oldest first, so the scan stops at the first one young enough. With time 5
    // and now 10, a point from 4.5 goes and one from exactly 5 stays. This precedes the emitting
    // test so that a stopped trail still fades.
    const double keep = static_cast<double>(time);
    std::size_t old = 0;
    while (old < points_.size() && now - points_[old].time > keep) ++old;
    if (old > 0) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(old));
    if (!emitting) return;
    const Vec3 p = object().position();
    // An empty trail takes a point without a distance test, so a still object gets a new one once
    // its last expires.
    if (points_.empty() || distance(points_.back().position, p) >= min_vertex_distance) points_.push_back({p, now});
}

}  // namespace pf
