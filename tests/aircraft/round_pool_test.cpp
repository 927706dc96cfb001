// The guns warm the round pool when the level starts: as many rounds of each ammunition type with
// stock as it can have in flight, and as many of each hit effect as its rounds can leave at once,
// never more than the stock fires. Steady firing then takes free rounds and builds none; a gun that
// fires faster than the pool was warmed for still gets a round for every shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "guns_game.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_source.hpp"

namespace {

using gunstest::GunGame;
namespace gn = content::gun_names;

struct Warmed {
    std::string_view templ;
    std::size_t count;
};

// The gatling's standard rounds without end, five of type 1 and one and a half shots of the 50 cal's
// standard rounds.
void stock_up(GunGame& g) {
    g.store().set_float("CentreGunammo", 5000);
    g.store().set_float("CentreGunammoT1", 5);
    g.store().set_float("Gunammo", 3);
}

// Every warmed template's instances, and how many of them are out.
void expect_pool(GunGame& g, const Warmed (&warmed)[14], bool none_out) {
    auto& pool = g.game.system<RoundPool>();
    for (const Warmed& w : warmed) {
        SCOPED_TRACE(w.templ);
        EXPECT_EQ(pool.instances(w.templ), w.count);
        if (none_out) {
            EXPECT_EQ(pool.in_use(w.templ), 0u);
        }
    }
}

const Warmed kWarmed[] = {
    // The gatling fires every fifth step (0.1 s) and its rounds live up to 2 s: 21 out at once.
    {gn::projectileGatling, 21},
    // Type 1 fires as fast, but its stock fires five.
    {gn::projectileGatlingT1, 5},
    // Three 50 cal rounds fire two shots: two hidden centre rounds, and both side muzzles may draw
    // the same template of the two.
    {gn::projectileAAhidden, 2},
    {gn::projectileAA[0], 4},
    {gn::projectileAA[1], 4},
    // Types without stock get none.
    {gn::projectileGatlingT2, 0},
    {gn::projectileValcan, 0},
    // The gatling's ten rounds a second each leave at most one of a kind of hit effect, which stays
    // out for 1 s: 11 of each the small rounds hand out.
    {gn::DustHitGround, 11},
    {gn::WaterSplashSmall, 11},
    {gn::WoodHitSplinters, 11},
    {gn::GlassHitShards, 11},
    {res::DustHitCar, 11},
    // Only the cannon's shells leave the big metal hit, and decals stay on what was hit.
    {gn::MetalHitBig, 0},
    {gn::BulletHoleSand, 0},
};

TEST(RoundPoolWarm, TheGunsWarmThePoolAtTheLevelsFirstFrameForWhatTheirStocksCanFire) {
    GunGame g;
    stock_up(g);
    g.load();
    g.game.step_frame();
    expect_pool(g, kWarmed, true);
    // The gatling sounds every fourth of its ten shots a second, each sound 0.5 s long: 2 at once (the
    // 50 cal's two shots need no more).
    auto& audio = g.game.system<pf::Audio>();
    EXPECT_EQ(audio.one_shot_room(), 2u);
    EXPECT_GE(audio.spare_one_shots(), 2u);
    // The guns are chosen later; choosing builds nothing more.
    g.step_game_seconds(0.4);
    expect_pool(g, kWarmed, true);
}

TEST(RoundPoolWarm, SteadyFiringWithinTheWarmPoolBuildsNothingAndFasterFiringStillGetsItsRounds) {
    GunGame g;
    stock_up(g);
    g.start();
    auto& pool = g.game.system<RoundPool>();
    LevelPointControl& level = g.level();
    const auto sound_objects = [&] {
        std::vector<pf::AudioSource*> all;
        g.game.find_all_of_type(all, true);
        return std::count_if(all.begin(), all.end(),
                             [](const pf::AudioSource* a) { return a->object().name() == pf::kOneShotAudioName; });
    };
    const auto sounds_before = sound_objects();
    g.touch(g.spot_pixel());
    std::size_t most_out = 0;
    for (int f = 0; f < 500; ++f) {  // 10 s
        g.game.step_frame();
        most_out = std::max(most_out, pool.in_use(gn::projectileGatling));
    }
    EXPECT_GE(level.TOTALGunammoCennter, 99);
    EXPECT_GE(most_out, 10u) << "the warm rounds fly";
    expect_pool(g, kWarmed, false);
    EXPECT_EQ(sound_objects(), sounds_before) << "the shots' sounds take the warmed one-shot objects";

    // A shot every step: five times the rate the pool was warmed for. Every shot has its round.
    g.guns().coolDown = 0.0f;
    const float shots = level.TOTALGunammoCennter;
    most_out = 0;
    for (int f = 0; f < 50; ++f) {
        g.game.step_frame();
        most_out = std::max(most_out, pool.in_use(gn::projectileGatling));
    }
    EXPECT_EQ(level.TOTALGunammoCennter, shots + 50);
    EXPECT_GT(most_out, 21u);
    EXPECT_GE(pool.instances(gn::projectileGatling), most_out);
}

}  // namespace
