#include "platform/particles/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <stdexcept>

#include "platform/core/types.hpp"
#include "platform/physics/physics.hpp"

namespace pf {

namespace {
// The particles' rays of one system's frame, kept between systems and frames so that their storage
// is reused (systems simulate one at a time).
struct Scratch {
    std::vector<RayCast> rays;          // the moves cast against the world, in particle order
    std::vector<std::uint32_t> cast_by;  // per ray: the particle that moves along it
    std::vector<RaycastHit> hits;        // per ray
    std::vector<std::uint32_t> ended;    // particles whose hit took the rest of their lives
};
Scratch& scratch() {
    static Scratch s;
    return s;
}
}  // namespace

void ParticleSystem::join() {
    if (joined_) return;
    game().system<Particles>().add(*this);
}

ParticleSystem::~ParticleSystem() {
    if (joined_) joined_->remove(*this);
}

void ParticleSystem::on_create() { join(); }

void ParticleSystem::on_enable() {
    if (play_on_awake) {
        state_ = State::Stopped;
        play();
    }
}

void ParticleSystem::on_disable() {
    store_.clear();
    resume_state_ = State::Stopped;
    events_.clear();
    state_ = State::Stopped;
    emitting_ = false;
}

void ParticleSystem::play() {
    join();
    if (state_ == State::Paused) {
        state_ = resume_state_;
        return;
    }
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    emitting_ = true;
    cycle_time_ = 0.0;
    emit_carry_ = 0.0;
    // Room for as many as the emission keeps alive at once (a cycle's worth, or a lifetime's when it
    // loops), so that a system played again, such as a pooled hit effect, emits without growing.
    const double span = looping ? start_lifetime.max : std::min(duration, start_lifetime.max);
    const double alive = std::ceil(static_cast<double>(emission_rate) * span) + 1.0;
    if (alive > 0.0 && max_particles > 0) {
        const auto room = static_cast<std::size_t>(std::min(alive, static_cast<double>(max_particles)));
        if (store_.capacity() < room) store_.reserve(room);
    }
}

void ParticleSystem::pause() {
    if (state_ == State::Paused) return;
    if (state_ == State::Playing || !store_.empty()) {
        resume_state_ = state_;
        state_ = State::Paused;
    }
}

void ParticleSystem::stop() {
    state_ = State::Stopped;
    emitting_ = false;
    emit_carry_ = 0.0;
}

void ParticleSystem::clear() {
    store_.clear();
    events_.clear();
}

void ParticleSystem::emit(int count) {
    if (count <= 0 || state_ == State::Paused) return;
    join();
    spawn(count);
}

float ParticleSystem::draw(const MinMax& m) { return m.constant() ? m.min : random().range(m.min, m.max); }

void ParticleSystem::spawn(int count) {
    // Room for the whole burst at once (within max_particles), growing by at least half again.
    const std::size_t had = store_.size();
    if (count > 0 && static_cast<int>(had) < max_particles) {
        const std::size_t room = had + static_cast<std::size_t>(std::min(count, max_particles - static_cast<int>(had)));
        if (room > store_.capacity())
            store_.reserve(std::max(room, std::min(store_.capacity() * 3 / 2, static_cast<std::size_t>(max_particles))));
    }
    const Object& o = object();
    const Vec3 origin = o.position();
    const Quat rot = o.rotation();
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(store_.size()) >= max_particles) return;
        Particle p;
        p.lifetime = draw(start_lifetime);
        const float speed = draw(start_speed);
        p.size = draw(start_size);
        p.color = start_color;
        Vec3 dir = kForward;
        if (shape_angle > 0.0f) {
            const float a = glm::radians(std::min(shape_angle, 180.0f)) * random().range(0.0f, 1.0f);
            const float phi = glm::radians(random().range(0.0f, 360.0f));
            dir = {std::sin(a) * std::cos(phi), std::sin(a) * std::sin(phi), std::cos(a)};
        }
        Vec3 offset{0.0f};
        if (shape_radius > 0.0f) {
            const float r = shape_radius * std::sqrt(random().range(0.0f, 1.0f));
            const float phi = glm::radians(random().range(0.0f, 360.0f));
            offset = {r * std::cos(phi), r * std::sin(phi), 0.0f};
        }
        if (!(p.lifetime > 0.0f)) continue;  // born dead
        p.position = origin + rot * offset;
        p.velocity = rot * dir * speed;
        store_.push_back({p.position, p.velocity, p.age, p.lifetime}, {p.size, p.color});
    }
}

void ParticleSystem::Store::reserve(std::size_t n) {
    if (n <= capacity_) return;
    static_assert(std::is_trivially_copyable_v<Motion> && std::is_trivially_copyable_v<Look>);
    static_assert(sizeof(Motion) % alignof(Look) == 0);
    auto block = std::make_unique_for_overwrite<std::byte[]>(n * (sizeof(Motion) + sizeof(Look)));
    auto* motion = reinterpret_cast<Motion*>(block.get());
    auto* look = reinterpret_cast<Look*>(block.get() + n * sizeof(Motion));
    if (size_ > 0) {
        std::memcpy(static_cast<void*>(motion), motion_, size_ * sizeof(Motion));
        std::memcpy(static_cast<void*>(look), look_, size_ * sizeof(Look));
    }
    block_ = std::move(block);
    motion_ = motion;
    look_ = look;
    capacity_ = n;
}

void ParticleSystem::Store::push_back(const Motion& m, const Look& l) {
    if (size_ == capacity_) reserve(capacity_ > 0 ? 2 * capacity_ : 1);
    std::memcpy(static_cast<void*>(motion_ + size_), &m, sizeof(Motion));
    std::memcpy(static_cast<void*>(look_ + size_), &l, sizeof(Look));
    ++size_;
}

Particle ParticleSystem::particle(std::size_t i) const {
    const Motion& m = store_.motion()[i];
    const Look& l = store_.look()[i];
    Particle p;
    p.position = m.position;
    p.velocity = m.velocity;
    p.age = m.age;
    p.lifetime = m.lifetime;
    p.size = l.size;
    p.color = l.color;
    return p;
}

Particle ParticleSystem::ParticleList::at(std::size_t i) const {
    if (i >= size()) throw std::out_of_range("ParticleSystem::particles().at");
    return ps_->particle(i);
}

// Keeps the particles for which keep(motion, place) is true, in their order; both lists close up
// together.
template <class Keep>
void ParticleSystem::keep_if(Keep keep) {
    const std::size_t n = store_.size();
    Motion* motion = store_.motion();
    Look* look = store_.look();
    std::size_t kept = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (!keep(motion[k], k)) continue;
        if (kept != k) {
            motion[kept] = motion[k];
            look[kept] = look[k];
        }
        ++kept;
    }
    store_.truncate(kept);
}

// Bounces a particle where its move hit; false once the hit took the rest of its life.
bool ParticleSystem::land(Motion& p, const RaycastHit& hit) {
    events_.push_back({hit.point, hit.normal, p.velocity, Handle<Object>(hit.object())});
    p.age += clamp01(collision_lifetime_loss) * p.lifetime;
    if (p.age >= p.lifetime) return false;
    // Bounce: the part of the velocity along the normal turns round, scaled by the bounce.
    const Vec3 n = normalized(hit.normal);
    const Vec3 vn = n * glm::dot(p.velocity, n);
    p.velocity = (p.velocity - vn) - vn * collision_bounce;
    p.position = hit.point + n * 1e-3f;
    return true;
}

void ParticleSystem::simulate(double dt_d) {
    if (state_ == State::Paused) return;
    events_.clear();
    const float dt = static_cast<float>(dt_d);
    if (dt <= 0.0f) return;
    Physics* physics = collision_enabled ? &game().system<Physics>() : game().find_system<Physics>();
    const Vec3 gravity = physics ? physics->gravity() : Vec3(0.0f, Physics::kDefaultGravity, 0.0f);
    if (!collision_enabled) physics = nullptr;
    // Each particle ages (those past their lifetime go), falls and moves; with collision, a move of
    // some length is also a ray, and a particle whose ray hits something lands there instead.
    const float fall = gravity_modifier * dt;
    if (!physics) {
        keep_if([&](Motion& p, std::size_t) {
            p.age += dt;
            if (p.age >= p.lifetime) return false;
            p.velocity += gravity * fall;
            const Vec3 move = p.velocity * dt;
            p.position += move;
            return true;
        });
    } else {
        // Every particle's move first, then all the rays at once (they read the world, which no
        // particle changes), then the landings in particle order. Most batches hit nothing.
        Scratch& s = scratch();
        s.rays.clear();
        s.cast_by.clear();
        std::uint32_t at = 0;
        keep_if([&](Motion& p, std::size_t) {
            p.age += dt;
            if (p.age >= p.lifetime) return false;
            p.velocity += gravity * fall;
            const Vec3 move = p.velocity * dt;
            const float length = glm::length(move);
            if (length > 1e-6f) {
                s.rays.push_back({p.position, move, length});
                s.cast_by.push_back(at);
            }
            p.position += move;
            ++at;
            return true;
        });
        s.hits.resize(s.rays.size());
        if (physics->raycast_each(s.rays, collision_layers, s.hits, QueryTriggers::Ignore, &object()) > 0) {
            s.ended.clear();
            for (std::size_t r = 0; r < s.rays.size(); ++r)
                if (s.hits[r].collider && !land(store_.motion()[s.cast_by[r]], s.hits[r])) s.ended.push_back(s.cast_by[r]);
            if (!s.ended.empty()) {
                std::size_t e = 0;
                keep_if([&](Motion&, std::size_t k) {
                    if (e < s.ended.size() && s.ended[e] == k) {
                        ++e;
                        return false;
                    }
                    return true;
                });
            }
        }
    }
    if (state_ == State::Playing) {
        cycle_time_ += dt_d;
        if (emitting_ && emission_rate > 0.0f) {
            emit_carry_ += static_cast<double>(emission_rate) * dt_d;
            const int n = static_cast<int>(std::floor(emit_carry_));
            emit_carry_ -= n;
            spawn(n);
        }
        if (cycle_time_ >= static_cast<double>(duration)) {
            if (looping && duration > 0.0f) {
                cycle_time_ = std::fmod(cycle_time_, static_cast<double>(duration));
            } else {
                stop();
            }
        }
    }
}

std::size_t ParticleSystem::collision_events(const Object& other, std::vector<ParticleCollisionEvent>& out) const {
    std::size_t n = 0;
    for (const auto& e : events_)
        if (e.other.get() == &other) {
            out.push_back(e);
            ++n;
        }
    return n;
}

void ParticleSystem::deliver_collisions() {
    if (events_.empty()) return;
    // Each other object once, in the order it was first hit.
    std::vector<Handle<Object>> others;
    for (const auto& e : events_)
        if (std::find(others.begin(), others.end(), e.other) == others.end()) others.push_back(e.other);
    const Handle<Object> self(&object());
    for (const Handle<Object>& h : others) {
        std::vector<Handle<Component>> receivers;
        if (Object* me = self.get())
            for (auto& c : me->components()) receivers.emplace_back(c.get());
        for (const Handle<Component>& r : receivers) {
            Object* other = h.get();
            Component* c = r.get();
            if (!other || !c) continue;
            if (c->active_and_enabled()) c->on_particle_collision(*other);
        }
    }
}

Particles::~Particles() {
    for (ParticleSystem* ps : systems_)
        if (ps) ps->joined_ = nullptr;
}

void Particles::add(ParticleSystem& ps) {
    ps.joined_ = this;
    ps.place_ = systems_.size();
    systems_.push_back(&ps);
}

void Particles::remove(ParticleSystem& ps) {
    systems_[ps.place_] = nullptr;
    ps.joined_ = nullptr;
    ++emptied_;
}

void Particles::frame(double dt) {
    if (emptied_ > 0) {
        std::size_t n = 0;
        for (ParticleSystem* ps : systems_)
            if (ps) {
                ps->place_ = n;
                systems_[n++] = ps;
            }
        systems_.resize(n);
        emptied_ = 0;
    }
    // Systems may be added or removed while others simulate: the ones that join meanwhile wait for
    // the next frame, the ones that go leave their place empty.
    // Each system lies apart from the others in memory, behind its object and its particles: the
    // walk asks for the next ones' memory a few systems ahead, one level deeper each step, so the
    // waits overlap.
    const std::size_t n = systems_.size();
    constexpr std::size_t kSystemAhead = 8, kObjectAhead = 4;
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kSystemAhead < n)
            if (const ParticleSystem* next = systems_[i + kSystemAhead]) {
                const char* c = reinterpret_cast<const char*>(next);
                __builtin_prefetch(c);
                __builtin_prefetch(c + 64);
                __builtin_prefetch(&next->store_);
            }
        if (i + kObjectAhead < n)
            if (const ParticleSystem* next = systems_[i + kObjectAhead]) {
                __builtin_prefetch(&next->object());
                __builtin_prefetch(reinterpret_cast<const char*>(&next->object()) + 64);
                // The first lines of its particles, which its walk starts by reading.
                const char* q = reinterpret_cast<const char*>(next->store_.motion());
                const std::size_t bytes = std::min<std::size_t>(next->store_.size() * sizeof(ParticleSystem::Motion), 12 * 64);
                for (std::size_t off = 0; off < bytes; off += 64) __builtin_prefetch(q + off);
            }
        ParticleSystem* ps = systems_[i];
        if (!ps || !ps->active_and_enabled()) continue;
        ps->simulate(dt);
        ps->deliver_collisions();
    }
}

void register_particle_types() { register_type<ParticleSystem>("ParticleSystem"); }

}  // namespace pf
