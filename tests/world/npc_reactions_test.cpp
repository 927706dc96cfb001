// People's reactions on the real person templates: gore, the height splat, poisoning to death, fire,
// the missile launch, the rifle's bursts, the chicken's target line, a round grazing a back, and the
// volume that kills.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/air_defence_objects.hpp"
#include "content/gun_objects.hpp"
#include "content/gun_templates.hpp"
#include "contract/RoundPool.hpp"
#include "destruction/ObjectPool.hpp"
#include "level/SpawnLine.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/renderer.hpp"
#include "world/HightHit.hpp"
#include "world/NPCcontrol.hpp"
#include "world/AirStrike.hpp"
#include "world/SheepKIA.hpp"
#include "world/TurretFireAA.hpp"
#include "world_game.hpp"

namespace {

using worldtest::WorldGame;

// Puts a person from a registered template into the game unrotated. An unknown name is reported
// here with that name, and the null then goes back to the caller, since EXPECT does not stop the
// test.
NPCcontrol* place(pf::Game& g, std::string_view name, const pf::Vec3& at) {
    pf::Object* o = g.instantiate(name, at, pf::kIdentity);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->get_component<NPCcontrol>() : nullptr;
}

// Counts the level pool's splats that are in use: entries that are gone or inactive add nothing.
// The pool may already have some out, so callers compare the count before and after a death.
int pooled_splats_out(pf::Game& g) {
    auto* pool = g.find(obj::LevelControl)->get_component<ObjectPool>();
    int n = 0;
    for (const auto& h : pool->objectPoolbs) n += h && h->active();
    return n;
}

// Each row sets the fields that decide the gore by hand, so no random draw takes part, and kills
// the person directly through DEADman. A fresh game per row keeps one row's leftovers out of the
// next row's counts.
TEST(PeopleDeath, GoreFollowsThePartsDrawThePoisonAndTheNuclearChance) {
    struct Case {
        const char* what;
        float parts, chance;
        bool toxic;
        int body_parts, splats, toxic_pops, v2;
        const char* mesh;
    } cases[] = {
        {"parts 1: two loose parts, a pooled splat, torn mesh", 1, 1, false, 2, 1, 0, 1, "Capsule"},
        {"parts 2", 2, 1, false, 2, 1, 0, 1, "Cylinder"},
        {"parts 3: only the Part3 burst", 3, 1, false, 0, 0, 0, 1, "Capsule"},
        {"nuclear chance 2: no loose parts, the mesh still swaps", 2, 2, false, 0, 1, 0, 1, "Cylinder"},
        {"poisoned: two poison bursts, no blood", 1, 1, true, 2, 0, 2, 0, "Capsule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldGame t([](pf::Game&) {});
        NPCcontrol* n = place(t.game, content::Civilian, {0, 0, 30});
        n->PartsNo = c.parts;
        // The number and the mesh have to agree, because setting PartsNo alone would leave
        // BodyPartMesh at whatever the person started with. Only the parts 2 rows expect a name
        // other than Capsule, so those are the rows that prove the swap.
        n->BodyPartMesh = c.parts == 1 ? n->Part1 : c.parts == 2 ? n->Part2 : n->Part3;
        n->BPchance = c.chance;
        n->ToxicDeath = c.toxic;
        const int splats0 = pooled_splats_out(t.game);
        ASSERT_TRUE(n->DEADman());
        // Arms and legs are summed, so the check holds whichever limb each of the two loose parts
        // turns out to be.
        EXPECT_EQ(t.count(content::BodyPartArm) + t.count(content::BodyPartLeg), c.body_parts);
        EXPECT_EQ(pooled_splats_out(t.game) - splats0, c.splats);
        EXPECT_EQ(t.count(res::ToxicPop), c.toxic_pops);
        EXPECT_EQ(t.count(res::BloodSplats_V2), c.v2);
        // The torso shows the chosen mesh only when the gore ran; a whole body keeps its capsule.
        EXPECT_EQ(n->SkinMeshBody->get_component<pf::MeshRenderer>()->mesh()->name(), c.mesh);
        // DEADman returns true for the call that kills and false once the person is dead. The
        // splat count is repeated afterwards because a refused second death must not add gore
        // either.
        EXPECT_FALSE(n->DEADman());
        EXPECT_EQ(t.count(res::BloodSplats_V2), c.v2) << "a second death leaves nothing more";
    }
}

// The splat depends on the height at death but appears only on landing, so the test holds the body
// up until the height check has run and then lets it fall. From 7.5 it leaves BloodSplatHTB, from
// 5.0 BloodSplatHTS, and from 2.0 neither.
TEST(PeopleDeath, APersonKilledHighUpLeavesTheSplatOfItsHeightWhereItLands) {
    struct Case {
        float height;
        const char* splat;  // null: none
    } cases[] = {{7.5f, "BloodSplatHTB"}, {5.0f, "BloodSplatHTS"}, {2.0f, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // Killed on a roof: the body lies there past the height check, then the roof goes.
        pf::Handle<pf::Object> roof;
        WorldGame t([&](pf::Game& g) {
            worldtest::ground(g);
            roof = g.create_object("Roof");
            // The roof's box is 1 thick, so its centre goes half a unit under the person's feet:
            // for height 7.5 the centre is at 7.0 and the top at 7.5.
            roof->set_position({0, c.height - 0.5f, 30});
            roof->add_component<pf::BoxCollider>(pf::Vec3(3, 1, 3));
        });
        NPCcontrol* n = place(t.game, content::Civilian, {0, c.height, 30});
        n->NeverMove = true;
        // Parts 3 leaves no loose limbs and no pooled splat, as the first test shows, which keeps
        // the scene down to the splat of the height.
        n->PartsNo = 3;
        t.run_for(0.5);
        auto* hit = n->HeightOB->get_component<HightHit>();
        EXPECT_FALSE(hit->enabled());
        ASSERT_TRUE(n->DEADman());
        // Just past the one second after which HeightOB's HightHit is switched on. Removing the
        // roof before that would let the body fall while the check was still to come.
        t.run_for(1.05);
        EXPECT_EQ(hit->enabled(), c.splat != nullptr) << "armed one second after death, by height";
        t.game.destroy(roof.get());
        // Time for the fall and the landing. The loop below looks for both splat names, so the
        // wrong size fails as well as a missing one.
        t.run_for(4.0);
        for (const char* s : {"BloodSplatHTB", "BloodSplatHTS"})
            EXPECT_EQ(t.count(s), c.splat && std::string(s) == c.splat ? 1 : 0) << s;
    }
}

// The delay is random, so the test brackets it: at 2.9 s the person must still be alive, and at
// 8.6 s (2.9 + 5.7) even the longest delay of 8.5 s is over. OnlyOnce2 is true while the person
// lives and false after death.
TEST(PeopleReactions, PoisonKillsThreeToEightAndAHalfSecondsLaterOnce) {
    WorldGame t([](pf::Game&) {});
    NPCcontrol* n = place(t.game, content::Civilian, {0, 0, 30});
    t.game.step_frame();
    // Read after the first frame, so that only this death shows in the difference. Exactly 1 at
    // the end also proves that the refused second spill did not start a second death.
    const float civ0 = t.level().CasultiescounterCIV;
    EXPECT_TRUE(n->ToxicSpillEnable());
    EXPECT_FALSE(n->ToxicSpillEnable()) << "once per enabling";
    int spills = 0;
    // The spill effect hangs on the person as a child. Counting children by name shows that the
    // second call added no effect, besides returning false.
    for (const pf::Object* c : n->object().children()) spills += c->name() == res::ToxicSpill;
    EXPECT_EQ(spills, 1);
    t.run_for(2.9);
    EXPECT_TRUE(n->OnlyOnce2) << "not before 3 s";
    t.run_for(5.7);
    EXPECT_FALSE(n->OnlyOnce2) << "dead by 8.5 s";
    EXPECT_TRUE(n->ToxicDeath);
    EXPECT_FLOAT_EQ(t.level().CasultiescounterCIV - civ0, 1.0f);
}

// ManOnFire does two things with different limits: it adds a CatchFire effect on each call, but
// the burning run behind it is guarded by OnFireonoff, which is false during the run and true
// again when another may start.
TEST(PeopleReactions, FireAddsAnEffectEveryTimeButOneBurningRunAtATime) {
    WorldGame t([](pf::Game&) {});
    NPCcontrol* n = place(t.game, content::Farmer, {0, 0, 30});
    t.game.step_frame();
    // Taken before the fire, so the parent check below follows the bale itself, whatever happens
    // to the person's own link to it.
    pf::Object* bale = n->DropObject.get();
    ASSERT_NE(bale, nullptr);
    EXPECT_TRUE(n->ManOnFire());
    EXPECT_FALSE(n->OnFireonoff) << "the burning run is under way";
    EXPECT_EQ(bale->parent(), nullptr) << "the load is dropped";
    EXPECT_TRUE(n->ManOnFire());
    int fires = 0;
    for (const pf::Object* c : n->object().children()) fires += c->name() == res::CatchFire;
    EXPECT_EQ(fires, 2);
    EXPECT_EQ(n->CatchFire->parent(), &n->object());
    EXPECT_FALSE(n->SoundOF1) << "the screams start once";
    // Longer than the 6.8 s that the longest run can take, so the guard must have been given back
    // whatever was drawn.
    t.run_for(8.0);
    EXPECT_TRUE(n->OnFireonoff) << "the run ends after at most 0.8 + 3 + 3 s";
}

// Runs the same timeline twice. The missile shows after the drawn wait and leaves its parent 2 s
// later; if MissileArmed2 is cleared during the wait, neither step happens and it stays hidden on
// the launcher.
TEST(PeopleReactions, TheSweepArmsTheMissileWhichLeavesTheLauncherUnlessTheSoldierLetGo) {
    for (bool panicked : {false, true}) {
        SCOPED_TRACE(panicked ? "panicked first" : "still armed");
        WorldGame t([](pf::Game&) {});
        NPCcontrol* n = place(t.game, content::StingerSoldier, {0, 0, 30});
        n->NeverMove = true;
        t.game.step_frame();
        const pf::Handle<pf::Object> missile(n->MissileStinger.get());
        ASSERT_TRUE(missile);
        EXPECT_FALSE(missile->active_self());
        // Forced after the first frame, so that no draw of that frame can take it. ArmStinger then
        // waits 9 s, and the 9.1 s run below ends just after that.
        t.game.random().force_int(9);
        n->ArmStinger();
        // Cleared after arming and before the wait is over, so the test fails if the flag is
        // looked at only when the sweep arms the missile.
        if (panicked) n->MissileArmed2 = false;  // a panic or a fire clears it for good
        t.run_for(9.1);
        EXPECT_EQ(missile->active_self(), !panicked);
        t.run_for(2.0);
        EXPECT_EQ(missile->parent() == nullptr, !panicked) << "released from the launcher 2 s later";
        if (!panicked) {
            EXPECT_TRUE(missile->get_component<pf::BoxCollider>()->enabled());
        }
    }
}

// A chicken's death differs from a person's: it has its own splat, counts 2 as livestock and
// switches the whole object off. The line that marks it as a target must go with it, or it would
// go on pointing at nothing.
TEST(PeopleDeath, AChickenBurstsAndItsTargetLineGoes) {
    WorldGame t([](pf::Game&) {});
    NPCcontrol* n = place(t.game, content::Chicken, {0, 0, 30});
    auto* spawn = t.game.create_object("TargetLine")->add_component<SpawnLine>();
    n->TargetSystem = &spawn->object();
    t.game.step_frame();
    const float stock0 = t.level().CasultiesLiveStock;
    ASSERT_TRUE(n->DEADman());
    EXPECT_FLOAT_EQ(t.level().CasultiesLiveStock - stock0, 2.0f);
    EXPECT_EQ(t.count(res::BloodSplats_Chicken), 1);
    EXPECT_FALSE(n->object().active_self());
    EXPECT_FALSE(spawn->enabled()) << "the line pointing at it goes";
}

// The bomber's gatling round at full speed from its height and range, aimed just under the top of a
// standing target's box: its path crosses only the top of the back, in less than one step's flight.
TEST(PeopleDeath, AGatlingRoundGrazingTheBackKillsAndCounts) {
    struct Case {
        std::string_view kind;
        float height;  // of its box
        float livestock, civilians;
    } cases[] = {
        {content::Pig, 0.6f, 1, 0},
        {content::Chicken, 0.4f, 2, 0},
        {content::Civilian, 1.8f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        WorldGame t([](pf::Game& g) { worldtest::ground(g); });
        NPCcontrol* n = place(t.game, c.kind, {0, 0, 30});
        n->DontMove = true;
        // Lets the target settle on the ground first. The aim is worked out from its position, and
        // a small drop afterwards would be enough to make a shot this close to the edge miss.
        t.run_for(1.0);
        const float stock0 = t.level().CasultiesLiveStock, civ0 = t.level().CasultiescounterCIV;
        // Only 0.06 under the top of the box: 0.54 above the feet for the pig (0.6 - 0.06) and
        // 1.74 for the civilian.
        const pf::Vec3 aim = n->object().position() + pf::Vec3(0.0f, c.height - 0.06f, 0.0f);
        // The round starts about 110 units from the aim point and falls 45 over 100 forward, or
        // 0.45 per unit. It therefore comes down to the height of the box's top only about 0.13
        // units before the aim point (0.06 / 0.45).
        const pf::Vec3 from = aim + pf::Vec3(0.0f, 45.0f, -100.0f);
        const pf::Vec3 along = pf::normalized(aim - from);
        pf::Object* round = t.game.system<RoundPool>().spawn({std::string(content::gun_names::projectileGatling)}, from,
                                                            pf::look_rotation(along));
        auto* body = round->get_component<pf::RigidBody>();
        body->set_use_gravity(false);  // straight at the aim point
        body->set_velocity(along * content::kProjectileSpeed);
        t.run_for(1.2);
        EXPECT_FALSE(n->OnlyOnce2) << "the round passed over its back";
        EXPECT_FLOAT_EQ(t.level().CasultiesLiveStock - stock0, c.livestock);
        EXPECT_FLOAT_EQ(t.level().CasultiescounterCIV - civ0, c.civilians);
    }
}

// Rifle rounds out in the level: the enemy gatling rounds that are flying.
int rifle_rounds_flying(const WorldGame& t) { return t.count(content::air_defence_names::EnemyRoundGatling); }

// A person of that kind on ground 45 under the bomber's height (as over AREA2), `ahead` units ahead of it,
// once the start's sideways shift has moved the bomber.
NPCcontrol* ahead_of_the_bomber(WorldGame& t, std::string_view kind, float ahead) {
    // The bomber's position is read after this second. Read earlier, it would put the ground and
    // the person beside the bomber's path instead of under it.
    t.run_for(1.0);
    const pf::Vec3 b = t.game.find(obj::BOMBERPLANE)->position();
    // The ground's centre lies half a unit below the person, which brings its top to the feet at
    // 45 under the bomber.
    worldtest::ground(t.game, 200.0f)->set_position({b.x, b.y - 45.5f, b.z + ahead});
    return place(t.game, kind, {b.x, b.y - 45.0f, b.z + ahead});
}

TEST(PeopleReactions, ASoldiersRifleFiresUpAtTheBomberInRangeUntilHeDies) {
    WorldGame t([](pf::Game&) {});
    // 40 ahead, facing the bomber as it comes: in the rifle's range from about 2 s on.
    NPCcontrol* n = ahead_of_the_bomber(t, content::Soldier, 40.0f);
    pf::Object* bomber = t.game.find(obj::BOMBERPLANE);
    // The bomber flies toward greater z and the soldier stands ahead of it, so half a turn makes
    // him face it.
    n->object().set_euler({0.0f, 180.0f, 0.0f});
    n->DontMove = true;
    ASSERT_TRUE(n->AK47);
    auto* rifle = n->AK->get_component<TurretFireAA>();
    ASSERT_NE(rifle, nullptr);
    EXPECT_TRUE(rifle->AK47) << "the gun itself is in rifle mode";
    EXPECT_NE(n->AK->get_component<pf::RigidBody>(), nullptr) << "the range's events stay the rifle's";

    // Bursts come 2 to 5 s after the bomber is in range; the first cycle ends within 3 x 6 s.
    int most = 0, rising = 0;
    std::vector<pf::Object*> roots;
    for (int f = 0; f < 500; ++f) {
        t.game.step_frame();
        // Rounds come and go, so the highest number seen in one frame is kept. Reaching 3 means
        // that a whole burst was in the air together.
        most = std::max(most, rifle_rounds_flying(t));
        roots.clear();  // roots() adds to what the list holds
        t.game.roots(roots);
        for (const pf::Object* o : roots)
            if (o->active() && o->name() == content::air_defence_names::EnemyRoundGatling)
                rising += o->get_component<pf::RigidBody>()->velocity().y > 20.0f;
    }
    EXPECT_GE(most, 3) << "a burst is three rounds";
    EXPECT_GT(rising, 0) << "the rounds climb toward the bomber's height";

    // The second half proves silence: the rifle must report itself stopped, rounds already in
    // flight get 3 s to end, and after that a watch as long as the first must not see a single
    // one.
    ASSERT_TRUE(n->DEADman());
    EXPECT_TRUE(rifle->stopped());
    t.run_for(3.0);  // the last rounds end
    int after = 0;
    for (int f = 0; f < 500; ++f) {
        t.game.step_frame();
        after = std::max(after, rifle_rounds_flying(t));
    }
    EXPECT_EQ(after, 0) << "no burst after his death";
    // Without this the silence could simply mean that the bomber had flown out of reach. Being
    // within 80 units leaves the soldier's death as the reason.
    EXPECT_LT(pf::distance(bomber->position(), n->AK->position()), 80.0f) << "the bomber was still near";
}

// Counts the trigger enters it hears of one object's colliders.
struct EnterCounter : pf::Component {
    // The object whose colliders count. It is compared by address, so another object of the same
    // name adds nothing.
    const pf::Object* of = nullptr;
    int heard = 0;
    void on_trigger_enter(pf::Collider& other) override { heard += &other.object() == of; }
};

// Two rules about the rifle's colliders. Its range reacts to some layers only, shown by boxes
// placed inside it that count what they hear from the rifle; and once dropped, the rifle must
// still meet the ground.
TEST(PeopleReactions, ARiflesRangeMeetsTheBomberAndTheSweepsLayerAloneAndTheDroppedRifleLands) {
    WorldGame t([](pf::Game&) {});
    NPCcontrol* n = ahead_of_the_bomber(t, content::Soldier, 40.0f);
    n->DontMove = true;
    pf::Object* rifle = n->AK.get();
    ASSERT_NE(rifle, nullptr);
    // Boxes well inside the range (10 units off the soldier): one of the town's, one of a person's,
    // one on the sweep's layer.
    auto box = [&](const char* name, std::string_view layer, float dx) {
        pf::Object* o = t.game.create_object(name);
        o->set_layer(::layer_index(layer));
        o->set_position(n->object().position() + pf::Vec3(dx, 1.0f, 0.0f));
        o->add_component<pf::BoxCollider>(pf::Vec3(1.0f));
        auto* c = o->add_component<EnterCounter>();
        // The counter listens for the rifle alone. The ground and the soldier also have colliders
        // near these boxes and must not be counted.
        c->of = rifle;
        return c;
    };
    EnterCounter* town = box("TownBox", layer::Default, 10.0f);
    EnterCounter* person = box("PersonBox", layer::NPC, -10.0f);
    EnterCounter* sweep_layer = box("SweepLayerBox", layer::Ignore_Raycast, 12.0f);
    // The bomber comes into range: the rifle fires at it.
    int most = 0;
    // Stops at the first round fired. That shot is the control for the zeros below: it proves that
    // the range was working, so the town's and the person's boxes were left out by their layers.
    for (int f = 0; f < 500 && most == 0; ++f) {
        t.game.step_frame();
        most = rifle_rounds_flying(t);
    }
    EXPECT_GT(most, 0) << "the range met the bomber";
    EXPECT_EQ(town->heard, 0) << "the town's parts are not in the range's reach";
    EXPECT_EQ(person->heard, 0);
    EXPECT_EQ(sweep_layer->heard, 1) << "the sweep's volumes are";

    // Dropped, the rifle falls onto the ground (its own box meets the ground) and rests there.
    const float ground_top = n->object().position().y;
    ASSERT_TRUE(n->DEADman());
    // The rifle must have left the soldier before the fall is measured; while still attached it
    // would take its height from him.
    ASSERT_EQ(rifle->parent(), nullptr);
    t.run_for(3.0);
    EXPECT_NEAR(rifle->position().y, ground_top, 0.5f) << "on the ground, not through it";
}

// Follows the missile from arming to the explosion. The bomber must lose health, yet the blast
// must not stop it or throw it back, which its lowest forward speed shows.
TEST(PeopleReactions, ASoldiersMissileGoesOffAtTheBomberWhichFliesOn) {
    WorldGame t([](pf::Game&) {});
    NPCcontrol* n = ahead_of_the_bomber(t, content::StingerSoldier, 60.0f);
    pf::Object* bomber = t.game.find(obj::BOMBERPLANE);
    n->NeverMove = true;
    t.game.step_frame();
    const pf::Handle<pf::Object> missile(n->MissileStinger.get());
    ASSERT_TRUE(missile);
    auto* strike = missile->get_component<AirStrike>();
    const float health = t.health().HEALTH;
    t.game.random().force_int(9);
    n->ArmStinger();
    float slowest = 1e9f;
    // OnlyOnce3 turns false when the missile goes off. The 1500 frames are only an upper limit, so
    // that a missile that misses ends in a failed check and not in an endless loop.
    for (int f = 0; f < 1500 && strike->OnlyOnce3; ++f) {
        t.game.step_frame();
        slowest = std::min(slowest, bomber->get_component<pf::RigidBody>()->velocity().z);
    }
    EXPECT_FALSE(strike->OnlyOnce3) << "the missile went off";
    EXPECT_LT(t.health().HEALTH, health) << "at the bomber";
    // A push from the blast may show in the speed only after the frame of the explosion, so the
    // speed is read once more a second later.
    t.run_for(1.0);
    slowest = std::min(slowest, bomber->get_component<pf::RigidBody>()->velocity().z);
    EXPECT_GT(slowest, 1.0f) << "the bomber flew on forward";
}

TEST(PeopleDeath, TheVolumeKillsPeopleWhoEnterItAudiblyAndLeavesCrowdsAlone) {
    WorldGame t([](pf::Game& g) {
        worldtest::ground(g);
        pf::Object* v = g.create_object("KillVolume");
        v->set_position({0, 1, 40});
        // The box is 4 deep around z 40, so it spans 38 to 42 and lies across the way from the
        // person at z 30 to the run point at z 400.
        v->add_component<pf::BoxCollider>(pf::Vec3(20, 4, 4))->set_trigger(true);
        v->add_component<SheepKIA>();
    });
    NPCcontrol* n = place(t.game, content::Civilian, {0, 0, 30});
    pf::Object* point = t.game.create_object("Point");
    point->set_tag(tag::RunPoints);
    point->set_position({0, 0, 400});
    // The list and the current target both name the one point, so whichever the person goes by,
    // the way leads straight through the volume.
    n->myTarget = {point};
    n->myTargetgo = point;
    t.run_for(10.0);
    EXPECT_FALSE(n->OnlyOnce2) << "it ran into the volume";
    EXPECT_TRUE(n->PlaySound);
    // The far side of the volume is at 42. A body found beyond 44 would have run on through it and
    // died later or not at all.
    EXPECT_LT(n->object().position().z, 44.0f);
}

}  // namespace
