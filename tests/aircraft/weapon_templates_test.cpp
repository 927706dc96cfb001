// The weapon templates of the level: each droppable weapon with its impact settings and an explosion
// that carries its blast, and the loads and drone with their kinds.
#include <gtest/gtest.h>

#include <string>

#include "aircraft/BombDropRotation.hpp"
#include "aircraft/GuidedMissileControl.hpp"
#include "aircraft/HugeNukeAnimation.hpp"
#include "aircraft/IMPACTcontrol.hpp"
#include "aircraft/Parashootcontrol.hpp"
#include "destruction/DetonatorForce.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/rigidbody.hpp"
#include "weapons_game.hpp"

namespace {

using weaponstest::WeaponsGame;

// One row of expected settings for a weapon template. The flags are compared with fields on two
// different objects: small_bomb, nuke and alarm_always with the weapon's IMPACTcontrol, toxic with
// the explosion's DetonatorForce. nuke is checked a second time on that blast, so weapon and
// explosion have to agree.
struct WeaponCase {
    const char* weapon;
    const char* explosion;
    bool small_bomb;
    bool nuke;
    bool alarm_always;
    bool toxic;
    bool tumbles;  // every dropped bomb but the laser's shot
};
// The flags are positional, so two swapped values still compile. Nuke1megatones, for example,
// reads as not small, nuke, alarm always, not toxic, tumbles. Two weapons may share an explosion,
// as the last two nukes do.
const WeaponCase kWeapons[] = {
    {"BombTNT", "BombTNTground", true, false, false, false, true},
    {"BombBunkerBuster", "ExplosionBunkerBuster", false, false, false, false, true},
    {"BombMotherOfallBombs", "ExplosionMOAB", false, false, false, false, true},
    {"Nuke2ktones", "ExplosionNuke2kt", false, true, false, false, true},
    {"Nuke15ktones", "ExplosionNuke15kt", false, true, false, false, true},
    {"Fuelbomb", "ExplosionFuelbomb", true, false, false, false, true},
    {"Toxic", "ExplosionToxic", true, false, false, true, true},
    {"Naparm", "ExplosionNaparm", true, false, false, false, true},
    {"Whitephosphorus", "ExplosionWhitephosphorus", true, false, false, false, true},
    {"Nuke1megatones", "ExplosionNuke1Mt", false, true, true, false, true},
    {"Nuke100megatones", "ExplosionNuke100Mt", false, true, true, false, true},
    {"Nuke100tsarbomb", "ExplosionNuke100Mt", false, true, true, false, true},
    {"SpaceLazer", "ExplosionSpaceLazer", true, false, false, false, false},
};

// The height of 500 gives a dropped bomb room to fall during the tumble test. The explosion test
// takes 480 off it and so places its blast at y = 20.
const pf::Vec3 kAway{900.0f, 500.0f, 900.0f};

TEST(WeaponTemplates, EachWeaponHasItsImpactSettingsAndAnExplosionWithItsBlast) {
    WeaponsGame g;
    g.start();
    for (const WeaponCase& c : kWeapons) {
        SCOPED_TRACE(c.weapon);
        pf::Object* weapon = g.game.instantiate(c.weapon, kAway, pf::kIdentity);
        // An ASSERT ends the whole test, leaving the later rows unchecked, so it guards only
        // pointers that are used next. The EXPECTs let the remaining checks and rows run.
        ASSERT_NE(weapon, nullptr);
        ASSERT_NE(weapon->get_component<pf::RigidBody>(), nullptr);
        auto* impact = weapon->get_component<IMPACTcontrol>();
        ASSERT_NE(impact, nullptr);
        // Despite its name, this field holds each weapon's own ground explosion, such as
        // ExplosionNuke2kt for Nuke2ktones. The water explosion is the same for every row.
        EXPECT_EQ(impact->BombTNTground.name, c.explosion);
        EXPECT_EQ(impact->BombTNTgroundWATER.name, "BombTNTwater");
        EXPECT_EQ(impact->SmallBomb, c.small_bomb);
        EXPECT_EQ(impact->nuke, c.nuke);
        EXPECT_EQ(impact->nukeAlarmAlways, c.alarm_always);
        EXPECT_TRUE(impact->DetonateAuto);
        // A false here demands that the component is absent, as for SpaceLazer.
        EXPECT_EQ(weapon->get_component<BombDropRotation>() != nullptr, c.tumbles);
        g.game.destroy(weapon);

        // Its explosion (built inactive, so it only shows its settings) carries the blast, and only
        // the largest nuke's carries the ending.
        pf::Object* holder = g.game.create_object("Holder");
        // The holder has to be switched off before the explosion is created under it; otherwise
        // the explosion would be created under an active parent.
        holder->set_active(false);
        pf::Object* blast_object = g.game.instantiate(c.explosion, holder);
        ASSERT_NE(blast_object, nullptr);
        auto* blast = blast_object->get_component<DetonatorForce>();
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(blast->NUKE, c.nuke);
        EXPECT_EQ(blast->TOXIC, c.toxic);
        // The string_view makes this compare characters; two plain char pointers would compare
        // addresses. It is true for both Nuke100megatones and Nuke100tsarbomb.
        EXPECT_EQ(blast_object->get_component<HugeNukeAnimation>() != nullptr,
                  c.explosion == std::string_view("ExplosionNuke100Mt"));
        g.game.destroy(holder);
        g.game.step_frame();
    }
}

// A dropped bomb tumbles for its first second: its spin is held at a drawn (x, y, -1), x and y from
// -0.3 to 1; after that physics turns it freely.
TEST(WeaponTemplates, ABombTumblesForItsFirstSecond) {
    WeaponsGame g;
    g.start();
    for (const char* name : {"BombTNT", "BombMotherOfallBombs", "Nuke1megatones", "Nuke100tsarbomb"}) {
        SCOPED_TRACE(name);
        pf::Handle<pf::Object> bomb = g.game.instantiate(name, kAway, pf::kIdentity);
        ASSERT_TRUE(bomb);
        g.game.step_frame();
        auto* spin = bomb->get_component<BombDropRotation>();
        auto* body = bomb->get_component<pf::RigidBody>();
        ASSERT_TRUE(spin->Spins);
        // The draw is not forced here, so x and y are checked as ranges while z has to be exact.
        EXPECT_GE(spin->V3.x, -0.3f);
        EXPECT_LE(spin->V3.x, 1.0f);
        EXPECT_GE(spin->V3.y, -0.3f);
        EXPECT_LE(spin->V3.y, 1.0f);
        EXPECT_EQ(spin->V3.z, -1.0f);
        // This spin is far from every allowed draw: even (1, 1, -1) is about 8.2 away. The 0.05
        // tolerance can therefore be met only if the held spin is written back within the next
        // frame.
        body->set_angular_velocity({5.0f, 5.0f, 5.0f});
        g.game.step_frame();
        EXPECT_LT(glm::length(body->angular_velocity() - spin->V3), 0.05f) << "held while it spins";
        // With the two frames already run, at 0.02 s each, the bomb's age is now about 1.04 s,
        // just past its tumbling second.
        g.game.step_seconds(1.0);
        EXPECT_FALSE(spin->Spins);
        // The 2 lies above the largest drawn x of 1, so a result over 1.5 cannot come from the
        // held spin. The gap from 2 to 1.5 leaves room for some slowing.
        body->set_angular_velocity({2.0f, 0.0f, 0.0f});
        g.game.step_frame();
        EXPECT_GT(body->angular_velocity().x, 1.5f) << "no longer held";
        g.game.destroy(bomb.get());
        g.game.step_frame();
    }
}

// An explosion shows a white flash at once, an orange ball that grows and then hides, smoke after it,
// embers (effects on only), a scorch mark and a fire left burning; bigger bombs throw a burning bit
// and a second fireball.
TEST(WeaponTemplates, AnExplosionFlashesGrowsSmokesAndScorches) {
    struct Case {
        const char* explosion;
        bool effects;
        bool second;  // burning bit and second fireball
    };
    // The first two cases differ only in the effects setting, and the third adds the parts of a
    // bigger bomb.
    for (const Case& c : {Case{"BombTNTground", true, false}, Case{"BombTNTground", false, false},
                          Case{"ExplosionMOAB", true, true}}) {
        SCOPED_TRACE(std::string(c.explosion) + (c.effects ? " effects on" : " effects off"));
        WeaponsGame g;
        // The setting is stored before start(), and each case has a game of its own, so it cannot
        // carry over to the effects-off case.
        if (c.effects) g.store().set_string("ALLEFFECTS", "EFFECTSON");
        g.start();
        g.game.random().force_int(2);  // with effects off, the add-ons' 1 in 2 draw keeps them
        pf::Handle<pf::Object> blast = g.game.instantiate(c.explosion, kAway + pf::Vec3(0, -480, 0), pf::kIdentity);
        ASSERT_TRUE(blast);
        // The forced value covers only the creation of the explosion; draws made from the next
        // frame on are free again.
        g.game.random().clear_forced();
        g.game.step_frame();
        pf::Object* flash = blast->find_child("Flash");
        ASSERT_NE(flash, nullptr);
        EXPECT_GT(flash->get_component<pf::ParticleSystem>()->particle_count(), 0u);
        // The ball is looked up once and read at three ages: about 0.02 s (small), 0.67 s (grown)
        // and 1.37 s (hidden). It has to be hidden and not destroyed, because the last check still
        // reads it through this handle.
        pf::Handle<pf::Object> ball = blast->find_child("FireballRoot");
        ASSERT_TRUE(ball);
        EXPECT_LT(ball->local_scale().x, 0.5f) << "the ball starts small";
        EXPECT_TRUE(ball->active_self());
        pf::Object* smoke = blast->find_child("Smoke");
        ASSERT_NE(smoke, nullptr);
        EXPECT_FALSE(smoke->active_self()) << "smoke comes after the ball";
        // The Embers child is expected to exist in both settings; only its active state follows
        // the effects.
        EXPECT_EQ(blast->find_child("Embers")->active_self(), c.effects);
        EXPECT_EQ(g.count("FIREsmall"), 1) << "a fire left burning";

        g.game.step_seconds(0.65);
        EXPECT_GT(ball->local_scale().x, 0.9f) << "grown";
        EXPECT_TRUE(smoke->active_self());
        EXPECT_EQ(g.count("ScorchMark"), c.effects ? 1 : 0);
        EXPECT_EQ(g.count("FireBit1"), c.second ? 1 : 0);
        g.game.step_seconds(0.7);
        EXPECT_FALSE(ball->active_self()) << "the ball is gone";
        EXPECT_GT(smoke->get_component<pf::ParticleSystem>()->particle_count(), 3u) << "smoke rises";
        // The burning bit is already counted at 0.67 s, the second fireball only at this later
        // age.
        EXPECT_EQ(g.count("SmallFireball"), c.second ? 1 : 0);
    }
}

TEST(WeaponTemplates, TheDroneAndTheLoadsCarryTheirKinds) {
    WeaponsGame g;
    g.start();
    auto* drone = g.game.instantiate("Drone", kAway, pf::kIdentity);
    ASSERT_NE(drone->get_component<GuidedMissileControl>(), nullptr);
    EXPECT_TRUE(drone->get_component<GuidedMissileControl>()->Drone);
    EXPECT_NE(drone->get_component<pf::RigidBody>(), nullptr);
    const struct {
        const char* name;
        // A pointer to member lets each row name the one flag its load must have set; p->*l.kind
        // below reads that flag from the created object.
        bool Parashootcontrol::*kind;
    } loads[] = {{"Marine", &Parashootcontrol::Marrien},
                 {"Medic", &Parashootcontrol::Medic},
                 {"Engineer", &Parashootcontrol::Macannic},
                 {"Cargo", &Parashootcontrol::Cargo}};
    for (const auto& l : loads) {
        pf::Object* o = g.game.instantiate(l.name, kAway, pf::kIdentity);
        ASSERT_NE(o, nullptr) << l.name;
        EXPECT_TRUE(o->compare_tag(tag::ParShoot));
        auto* p = o->get_component<Parashootcontrol>();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->*l.kind) << l.name;
    }
}

}  // namespace
