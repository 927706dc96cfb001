// Every explosion template of the content carries its blast, with the settings of its kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/weapon_templates.hpp"
#include "content/blast_templates.hpp"
#include "destruction/DecalDestroyer.hpp"
#include "destruction/Decalstartrotation.hpp"
#include "destruction/DetonatorForce.hpp"
#include "destruction/TimerExplode.hpp"
#include "contract/SceneContract.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/renderer.hpp"
#include "platform/core/game.hpp"
#include "platform/scene/layout.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace w = content::weapon_names;

// A template built under an inactive holder, so that it only shows its settings (nothing it carries
// starts); destroy its parent when done.
pf::Object* inactive_instance(pf::Game& game, std::string_view name) {
    // The holder is switched off before the template is built beneath it, so the instance never
    // has an active parent. The return value is the template's own object, not the holder, and it
    // is passed on unchecked; that is why callers assert it is non-null before they reach for its
    // parent.
    pf::Object* holder = game.create_object("Holder");
    holder->set_active(false);
    return game.instantiate(name, holder);
}

TEST(BlastTemplates, EveryExplosionCarriesItsBlast) {
    // The kinds differ in the flags they expect: Small none, Bomb only BOMBNUKE, Toxic BOMBNUKE
    // and TOXIC, Nuke BOMBNUKE, NUKE and one yield ring.
    enum class Kind { Small, Bomb, Toxic, Nuke };
    struct Case {
        std::string_view name;
        Kind kind;
        int ring;  // nuclear yield ring: 0 lkt, 1 lSkt, 2 lMt, 3 S0Mt
    };
    // The four nuclear rows must stay in order of rising yield, because the loop compares each
    // radius with that of the nuclear row before it. Non-nuclear rows may stand anywhere between
    // them.
    const std::vector<Case> cases{
        {w::BombTNTground, Kind::Bomb, -1},         {w::BombTNTwater, Kind::Small, -1},
        {w::ExplosionBunkerBuster, Kind::Bomb, -1}, {w::ExplosionMOAB, Kind::Bomb, -1},
        {w::ExplosionNuke2kt, Kind::Nuke, 0},       {w::ExplosionNuke15kt, Kind::Nuke, 1},
        {w::ExplosionNuke1Mt, Kind::Nuke, 2},       {w::ExplosionNuke100Mt, Kind::Nuke, 3},
        {w::ExplosionFuelbomb, Kind::Bomb, -1},     {w::ExplosionToxic, Kind::Toxic, -1},
        {w::ExplosionNaparm, Kind::Bomb, -1},       {w::ExplosionWhitephosphorus, Kind::Bomb, -1},
        {w::ExplosionSpaceLazer, Kind::Bomb, -1},
    };
    pf::set_content_root(std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content");
    // Declared before the game, so the directory is destroyed after it and the preference file
    // keeps its folder for as long as the game lives.
    testsupport::TempDir dir("blast-templates");
    pf::Game game(dir.file("prefs.sqlite"));
    content::register_all(game);
    // Carried from row to row. Starting at 0, it asks no more of the first nuclear row than a
    // positive radius.
    float last_nuclear_radius = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        pf::Object* o = inactive_instance(game, c.name);
        ASSERT_NE(o, nullptr);
        auto* b = o->get_component<DetonatorForce>();
        ASSERT_NE(b, nullptr);
        EXPECT_GT(b->radius, 0.0f);
        EXPECT_GT(b->power, 0.0f);
        // BOMBNUKE is not a mark of nuclear blasts: plain bombs and the toxic blast carry it too,
        // and NUKE tells the nuclear ones apart.
        EXPECT_EQ(b->BOMBNUKE, c.kind != Kind::Small);
        EXPECT_EQ(b->NUKE, c.kind == Kind::Nuke);
        EXPECT_EQ(b->TOXIC, c.kind == Kind::Toxic);
        // The order of this array gives Case::ring its meaning. With ring 2 only lMt may be true;
        // with ring -1 no index matches, so all four flags must be false.
        const bool rings[] = {b->lkt, b->lSkt, b->lMt, b->S0Mt};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(rings[i], i == c.ring) << "ring " << i;
        if (c.kind == Kind::Nuke) {
            EXPECT_GT(b->radius, last_nuclear_radius) << "larger yields reach further";
            last_nuclear_radius = b->radius;
            // The blast refers to these two templates by name, so a misspelt name would still look
            // like a filled setting. Asking the game shows that the name is registered.
            EXPECT_TRUE(game.has_template(b->NukeRepExpSmall.name));
            EXPECT_TRUE(game.has_template(b->NukeRepBloodSplat.name));
        }
        game.destroy(o->parent());
    }
}

// What a blast leaves is visible: every effect and pooled piece shows particles or a mesh, the
// burning fire flares up once after 20 s, splats and scorch marks are turned at random, and the
// scorch mark goes after its time.
TEST(BlastTemplates, EveryEffectAndPooledPieceIsVisible) {
    pf::set_content_root(std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content");
    testsupport::TempDir dir("blast-effects");
    pf::Game game(dir.file("prefs.sqlite"));
    content::register_all(game);
    struct Case {
        std::string_view name;
        bool particles, mesh;
    };
    // Both columns are exact: false means that no such component may be found, not that it is
    // optional. FireBit1 is the one row that expects particles and a mesh together.
    const Case cases[] = {
        {res::FIRElargeAfterMath, true, false}, {res::GlassShrapnel, true, false}, {res::FIREsmall, true, false},
        {res::FireBit1, true, true},           {res::CrowdPop, true, false},      {res::CrowdPopNL, true, false},
        {content::SmallFireball, true, false}, {content::NukeBloodSplat, false, true},
        {content::BloodSplat, false, true},    {content::RoofDebris, true, false},
        {content::WindowDebris, true, false},  {content::ScorchMark, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        pf::Object* o = inactive_instance(game, c.name);
        ASSERT_NE(o, nullptr);
        std::vector<pf::ParticleSystem*> particles;
        o->get_components_in_children(particles, true);
        std::vector<pf::MeshRenderer*> meshes;
        o->get_components_in_children(meshes, true);
        EXPECT_EQ(!particles.empty(), c.particles);
        EXPECT_EQ(!meshes.empty(), c.mesh);
        // A particle system with a fully transparent start colour would pass the presence check
        // and still show nothing. With no particle systems the loop does nothing, which is right
        // for the rows that expect a mesh alone.
        for (const pf::ParticleSystem* p : particles) EXPECT_GT(p->start_color.a, 0.0f);
        const bool decal = c.name == content::BloodSplat || c.name == content::NukeBloodSplat ||
                           c.name == content::ScorchMark;
        // This comparison and the next work both ways: the component must be there on the named
        // templates and absent from the others.
        EXPECT_EQ(o->get_component<Decalstartrotation>() != nullptr, decal);
        EXPECT_EQ(o->get_component<TimerExplode>() != nullptr, c.name == res::FIRElargeAfterMath);
        if (c.name == content::ScorchMark) {
            ASSERT_NE(o->get_component<DecalDestroyer>(), nullptr);
            EXPECT_GT(o->get_component<DecalDestroyer>()->lifeTime, 10.0f);
        }
        game.destroy(o->parent());
        // Destroyed objects go at the end of a frame, so one step clears this row's instance
        // before the next is built.
        game.step_frame();
    }
}

}  // namespace
