#include "content/blast_templates.hpp"

#include <string>

#include "content/weapon_templates.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "destruction/DetonatorForce.hpp"
#include "destruction/ObjectPool.hpp"
#include "platform/core/game.hpp"

namespace content {
namespace {

namespace w = weapon_names;

enum class Kind { Small, Bomb, Heavy, Toxic, Nuke };

// The blast of each explosion template. Nuclear weapons have one yield ring each, smallest to largest.
struct BlastRow {
    std::string_view name;
    Kind kind;
    bool lkt, lSkt, lMt, S0Mt;
    float radius, power;
};
constexpr std::array<BlastRow, 13> kBlasts{{
    {w::BombTNTground, Kind::Bomb, false, false, false, false, 14.0f, 30.0f},
    {w::BombTNTwater, Kind::Small, false, false, false, false, 8.0f, 20.0f},
    {w::ExplosionBunkerBuster, Kind::Heavy, false, false, false, false, 18.0f, 45.0f},
    {w::ExplosionMOAB, Kind::Heavy, false, false, false, false, 40.0f, 80.0f},
    {w::ExplosionNuke2kt, Kind::Nuke, true, false, false, false, 70.0f, 60.0f},
    {w::ExplosionNuke15kt, Kind::Nuke, false, true, false, false, 140.0f, 80.0f},
    {w::ExplosionNuke1Mt, Kind::Nuke, false, false, true, false, 320.0f, 100.0f},
    {w::ExplosionNuke100Mt, Kind::Nuke, false, false, false, true, 900.0f, 140.0f},
    {w::ExplosionFuelbomb, Kind::Bomb, false, false, false, false, 22.0f, 40.0f},
    {w::ExplosionToxic, Kind::Toxic, false, false, false, false, 25.0f, 10.0f},
    {w::ExplosionNaparm, Kind::Bomb, false, false, false, false, 20.0f, 30.0f},
    {w::ExplosionWhitephosphorus, Kind::Bomb, false, false, false, false, 20.0f, 30.0f},
    {w::ExplosionSpaceLazer, Kind::Bomb, false, false, false, false, 10.0f, 50.0f},
}};

// Short-lived visual effects created by name, and the seconds they live.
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

bool add_blast(pf::Object& explosion, std::string_view template_name) {
    for (const BlastRow& row : kBlasts) {
        if (row.name != template_name) continue;
        // Settings are set before the component's created call: the explosion template builds in a batch.
        auto* blast = explosion.add_component<DetonatorForce>();
        blast->BOMBNUKE = row.kind != Kind::Small;
        blast->NUKE = row.kind == Kind::Nuke;
        blast->TOXIC = row.kind == Kind::Toxic;
        blast->Vl = row.kind == Kind::Heavy;
        blast->lkt = row.lkt;
        blast->lSkt = row.lSkt;
        blast->lMt = row.lMt;
        blast->S0Mt = row.S0Mt;
        blast->radius = row.radius;
        blast->power = row.power;
        if (blast->NUKE) {
            blast->NukeRepExpSmall = {std::string(SmallFireball)};
            blast->NukeRepBloodSplat = {std::string(NukeBloodSplat)};
        }
        return true;
    }
    return false;
}

void register_blast_templates(pf::Game& game) {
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
