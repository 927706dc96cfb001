#include "content/blast_templates.hpp"

#include <string>

#include "destruction/DestroyObjectTimer.hpp"
#include "destruction/DetonatorForce.hpp"
#include "destruction/ObjectPool.hpp"
#include "level/SceneContract.hpp"
#include "platform/core/game.hpp"

namespace content {
namespace {

// The blast settings of one explosion template.
struct Explosion {
    std::string_view name;
    bool nuke;
    bool lkt, lSkt, lMt, S0Mt;
    float radius, power;
    float lifetime;  // seconds the explosion object lives
};

// One yield ring per nuclear weapon, smallest to largest.
constexpr std::array<Explosion, 5> kExplosionTable{{
    {ExplosionTNT, false, false, false, false, false, 14.0f, 30.0f, 4.0f},
    {ExplosionNuke2kt, true, true, false, false, false, 70.0f, 60.0f, 8.0f},
    {ExplosionNuke15kt, true, false, true, false, false, 140.0f, 80.0f, 10.0f},
    {ExplosionNuke1Mt, true, false, false, true, false, 320.0f, 100.0f, 12.0f},
    {ExplosionNuke100Mt, true, false, false, false, true, 900.0f, 140.0f, 15.0f},
}};

// Short-lived visual effects created by name: (name, seconds they live).
struct Effect {
    std::string_view name;
    double lifetime;
};
constexpr std::array<Effect, 7> kEffects{{
    {res::FIRElargeAfterMath, 20.0},
    {res::GlassShrapnel, 3.0},
    {res::FIREsmall, 8.0},
    {res::FireBit1, 6.0},
    {res::CrowdPop, 3.0},
    {res::CrowdPopNL, 3.0},
    {SmallFireball, 3.0},
}};

// Pooled objects free themselves after their time (DestroyObjectTimer), returning to the pool.
struct Pooled {
    std::string_view name;
    float lifetime;
};
constexpr std::array<Pooled, 4> kPooled{{
    {NukeBloodSplat, 30.0f},
    {BloodSplat, 20.0f},
    {RoofDebris, 8.0f},
    {WindowDebris, 6.0f},
}};

}  // namespace

void register_blast_templates(pf::Game& game) {
    for (const Explosion& e : kExplosionTable) {
        game.register_template(e.name, [e](pf::Game& g, pf::Object* parent) {
            pf::Object* o = g.create_object(e.name, parent);
            auto* blast = o->add_component<DetonatorForce>();
            blast->BOMBNUKE = true;
            blast->NUKE = e.nuke;
            blast->lkt = e.lkt;
            blast->lSkt = e.lSkt;
            blast->lMt = e.lMt;
            blast->S0Mt = e.S0Mt;
            blast->radius = e.radius;
            blast->power = e.power;
            if (e.nuke) {
                blast->NukeRepExpSmall = {std::string(SmallFireball)};
                blast->NukeRepBloodSplat = {std::string(NukeBloodSplat)};
            }
            g.destroy(o, e.lifetime);
            return o;
        });
    }
    for (const Effect& e : kEffects) {
        game.register_template(e.name, [e](pf::Game& g, pf::Object* parent) {
            pf::Object* o = g.create_object(e.name, parent);
            g.destroy(o, e.lifetime);
            return o;
        });
    }
    for (const Pooled& p : kPooled) {
        game.register_template(p.name, [p](pf::Game& g, pf::Object* parent) {
            pf::Object* o = g.create_object(p.name, parent);
            o->add_component<DestroyObjectTimer>()->DeleteTime = p.lifetime;
            return o;
        });
    }
}

void add_level_pool(pf::Object& level_control) {
    auto* pool = level_control.add_component<ObjectPool>();
    pool->NBSplatprefab = {std::string(NukeBloodSplat)};
    pool->BloodSplatspfb = {std::string(BloodSplat)};
    pool->WhiteRoofTpfb = {std::string(RoofDebris)};
    pool->Windowpfb = {std::string(WindowDebris)};
}

}  // namespace content
