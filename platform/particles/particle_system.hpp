#pragma once
// Particle systems: particles are points simulated each frame in game time by the Particles system,
// in world space, falling with the physics world's gravity x gravity_modifier. With collision on,
// each particle's move in a frame is a ray cast against the physics world (non-trigger colliders on
// collision_layers; the particle system's own object and its children are never hit); at a hit it loses
// collision_lifetime_loss of its lifetime (1, the default: it dies there) and otherwise bounces, and
// every component of the particle system's object gets on_particle_collision(other) once per other
// object and frame, with the hits readable through collision_events(other, out) until the next frame.
//
// States: playing (emits), paused (everything held), stopped (emits nothing; live particles go on to
// the end of their lifetime and fade out). emit(n) works in every state but paused.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/render/color.hpp"

namespace pf {

class Physics;
class Particles;
struct RayCast;
struct RaycastHit;

// A constant, or a value drawn (from the game's generator) between two constants for each particle.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    MinMax() = default;
    MinMax(float constant) : min(constant), max(constant) {}  // NOLINT: a constant converts
    MinMax(float lo, float hi) : min(lo), max(hi) {}
    bool constant() const { return min == max; }
};

// One particle as the viewer and tests read it (a system keeps its particles' fields in two lists,
// what each frame moves apart from what only drawing reads).
struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::white();
    // 1 when born, falling to 0 over the lifetime (the viewer draws alpha x fade).
    float fade() const { return lifetime > 0.0f ? clamp01(1.0f - age / lifetime) : 0.0f; }
};

struct ParticleCollisionEvent {
    Vec3 intersection{0.0f};  // world point where the particle met the collider
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec3 velocity{0.0f};      // the particle's velocity when it hit
    Handle<Object> other;
};

class ParticleSystem : public Component {
public:
    static void describe(TypeBuilder<ParticleSystem>& t);  // content-data fields (particle_fields.cpp)
    // ---- main settings
    float duration = 5.0f;  // seconds of one emission cycle
    bool looping = true;
    bool play_on_awake = true;  // plays each time it is enabled (also at creation)
    MinMax start_lifetime = 5.0f;
    MinMax start_speed = 5.0f;
    MinMax start_size = 1.0f;
    Color start_color = Color::white();
    float gravity_modifier = 0.0f;  // x the physics gravity
    int max_particles = 1000;
    float emission_rate = 10.0f;  // particles per second while playing
    // Emission shape: a cone around the object's forward, from a disc of shape_radius.
    float shape_angle = 25.0f;  // degrees from forward (0: straight along forward)
    float shape_radius = 0.0f;
    std::string texture;  // particle picture name for the viewer

    // ---- collision
    bool collision_enabled = false;
    LayerMask collision_layers = kAllLayers;
    float collision_bounce = 0.5f;         // share of the speed kept across the surface normal
    float collision_lifetime_loss = 1.0f;  // share of the lifetime lost at each hit (1: dies)

    // ---- control
    void play();   // from a pause: resumes; otherwise starts a new cycle
    void pause();
    void stop();   // stops emitting; live particles fade out over the rest of their lives
    void clear();  // removes every live particle
    void emit(int count);

    bool is_playing() const { return state_ == State::Playing; }
    bool is_paused() const { return state_ == State::Paused; }
    bool is_stopped() const { return state_ == State::Stopped; }
    bool is_emitting() const { return state_ == State::Playing && emitting_; }
    // Playing, paused, or stopped with particles still alive.
    bool is_alive() const { return state_ != State::Stopped || !store_.empty(); }
    double cycle_time() const { return cycle_time_; }

    // The live particles in the order they were born, each read as a Particle.
    class ParticleList {
    public:
        struct Iterator {
            const ParticleSystem* ps;
            std::size_t i;
            Particle operator*() const { return ps->particle(i); }
            Iterator& operator++() {
                ++i;
                return *this;
            }
            bool operator==(const Iterator& o) const { return i == o.i; }
        };
        explicit ParticleList(const ParticleSystem& ps) : ps_(&ps) {}
        std::size_t size() const { return ps_->store_.size(); }
        bool empty() const { return ps_->store_.empty(); }
        Particle operator[](std::size_t i) const { return ps_->particle(i); }
        Particle at(std::size_t i) const;  // throws std::out_of_range past the end
        Particle front() const { return ps_->particle(0); }
        Iterator begin() const { return {ps_, 0}; }
        Iterator end() const { return {ps_, size()}; }

    private:
        const ParticleSystem* ps_;
    };
    ParticleList particles() const { return ParticleList(*this); }
    std::size_t particle_count() const { return store_.size(); }

    // Hits of the last simulated frame with `other`, appended to `out`; returns how many.
    std::size_t collision_events(const Object& other, std::vector<ParticleCollisionEvent>& out) const;
    const std::vector<ParticleCollisionEvent>& collision_events() const { return events_; }

    void on_create() override;
    void on_enable() override;
    void on_disable() override;

    // ---- used by the Particles system
    void simulate(double dt);
    void deliver_collisions();

    ~ParticleSystem() override;

private:
    friend class Particles;
    enum class State { Playing, Paused, Stopped };
    void spawn(int count);
    void join();
    float draw(const MinMax& m);
    // What a frame moves of a particle, and what only drawing reads; the lists go together.
    struct Motion {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };
    struct Look {
        float size = 1.0f;
        Color color = Color::white();
    };
    // Both lists in one block of memory (a system made in play takes one allocation for them, not
    // two): room for `capacity` of each, the motions first.
    class Store {
    public:
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        std::size_t capacity() const { return capacity_; }
        Motion* motion() { return motion_; }
        const Motion* motion() const { return motion_; }
        Look* look() { return look_; }
        const Look* look() const { return look_; }
        void reserve(std::size_t n);  // keeps the particles
        void push_back(const Motion& m, const Look& l);
        void truncate(std::size_t n) { size_ = n < size_ ? n : size_; }
        void clear() { size_ = 0; }

    private:
        std::unique_ptr<std::byte[]> block_;
        Motion* motion_ = nullptr;
        Look* look_ = nullptr;
        std::size_t size_ = 0, capacity_ = 0;
    };
    Particle particle(std::size_t i) const;
    template <class Keep>
    void keep_if(Keep keep);
    bool land(Motion& p, const RaycastHit& hit);
    Particles* joined_ = nullptr;  // the system that simulates it, once it joined
    std::size_t place_ = 0;        // its place in that system's list
    State state_ = State::Stopped;
    State resume_state_ = State::Stopped;  // what a pause returns to
    bool emitting_ = false;
    double cycle_time_ = 0.0;
    double emit_carry_ = 0.0;
    Store store_;  // per particle, in birth order
    std::vector<ParticleCollisionEvent> events_;
};

class Particles : public System {
public:
    explicit Particles(Game& game) : game_(game) {}
    ~Particles() override;
    Particles(const Particles&) = delete;
    Particles& operator=(const Particles&) = delete;
    void frame(double dt) override;
    void add(ParticleSystem& ps);

private:
    friend class ParticleSystem;
    void remove(ParticleSystem& ps);  // its component goes: its place is emptied
    Game& game_;
    // In the order they joined, which is the order they simulate in. A system leaves it only when its
    // component goes (its place is emptied, and the list closed up at the next frame's start), so the
    // walk reads a system's own flags only: after a large blast most of the thousands of systems
    // listed are effects and pooled debris, each far from the others in memory.
    std::vector<ParticleSystem*> systems_;
    std::size_t emptied_ = 0;  // places emptied since the list was last closed up
};

void register_particle_types();

}  // namespace pf
