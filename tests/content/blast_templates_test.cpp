// Every explosion template of the content carries its blast, with the settings of its kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/weapon_templates.hpp"
#include "destruction/DetonatorForce.hpp"
#include "platform/core/game.hpp"
#include "platform/scene/layout.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace w = content::weapon_names;

TEST(BlastTemplates, EveryExplosionCarriesItsBlast) {
    enum class Kind { Small, Bomb, Toxic, Nuke };
    struct Case {
        std::string_view name;
        Kind kind;
        int ring;  // nuclear yield ring: 0 lkt, 1 lSkt, 2 lMt, 3 S0Mt
    };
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
    testsupport::TempDir dir("blast-templates");
    pf::Game game(dir.file("prefs.sqlite"));
    content::register_all(game);
    float last_nuclear_radius = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        // Built inactive, so the blast only shows its settings.
        pf::Object* holder = game.create_object("Holder");
        holder->set_active(false);
        pf::Object* o = game.instantiate(c.name, holder);
        ASSERT_NE(o, nullptr);
        auto* b = o->get_component<DetonatorForce>();
        ASSERT_NE(b, nullptr);
        EXPECT_GT(b->radius, 0.0f);
        EXPECT_GT(b->power, 0.0f);
        EXPECT_EQ(b->BOMBNUKE, c.kind != Kind::Small);
        EXPECT_EQ(b->NUKE, c.kind == Kind::Nuke);
        EXPECT_EQ(b->TOXIC, c.kind == Kind::Toxic);
        const bool rings[] = {b->lkt, b->lSkt, b->lMt, b->S0Mt};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(rings[i], i == c.ring) << "ring " << i;
        if (c.kind == Kind::Nuke) {
            EXPECT_GT(b->radius, last_nuclear_radius) << "larger yields reach further";
            last_nuclear_radius = b->radius;
            EXPECT_TRUE(game.has_template(b->NukeRepExpSmall.name));
            EXPECT_TRUE(game.has_template(b->NukeRepBloodSplat.name));
        }
        game.destroy(holder);
    }
}

}  // namespace
