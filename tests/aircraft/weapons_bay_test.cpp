// The weapons bay on "Bombdrop": the fourteen kinds' drops (stock test, count, stored stock, reload
// lock), selection wrapping, the largest nuke by bomber type, parachute loads, drones, the laser.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "aircraft/BomberAAA.hpp"
#include "aircraft/FlareDefence.hpp"
#include "content/weapon_objects.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/image.hpp"
#include "weapons_game.hpp"

namespace {

using weaponstest::WeaponsGame;
using LPC = LevelPointControl;
namespace fx = content::weapon_object_names;
namespace names = content::aircraft_names;

// Which of the bay's methods press() calls for a kind: DropBomb for kinds 1 to 13, SpaceLazerBlast
// for kind 14.
enum class Press { DropBomb, Laser, None };
// The state a weapon must have right after the press: Plain is level and carries the two forced
// draws as x and z velocity, NoseDown is pitched 90 degrees and at rest, Laser is pitched 90
// degrees and already moving down. None belongs to the kinds that create no object at the press.
enum class Pose { Plain, NoseDown, Laser, None };

// The fourteen kinds as the game's design lists them.
struct KindCase {
    // Numbered from 1, as select() takes it and armed_kind() returns it.
    int kind;
    // Key in the preference store. A value set before start() turns up in the level's field, and a
    // drop writes the lowered value back under the same key.
    const char* stock_key;
    // A pointer to member, so one loop can read a different field of the level for each row, as
    // level.*k.stock.
    float LPC::*stock;
    const char* created;  // template name of the created weapon; null: nothing is dropped here
    Press press;
    Pose pose;
    // Seconds. It must equal the bay's ReloadTime once the kind is armed, and also the time
    // measured until ARMED is true again.
    float reload;
    // The counter that goes up by one per drop. Several kinds share one: bombs, nukes, special
    // weapons or missiles.
    float LPC::*total;
    bool side_view;  // the drop switches to the side view
};
// The row for kind 13 names the B52's weapon, so a test that checks its template must fly a bomber
// type that drops that one.
const KindCase kKinds[] = {
    {1, "typeBombTNTammo", &LPC::typeBombTNTammo, "BombTNT", Press::DropBomb, Pose::Plain, 0.1f, &LPC::TOTALbombs, false},
    {2, "typeBombbunkerbusterammo", &LPC::typeBombbunkerbusterammo, "BombBunkerBuster", Press::DropBomb, Pose::Plain,
     0.1f, &LPC::TOTALbombs, false},
    {3, "typeBombMotherOfallBombsammo", &LPC::typeBombMotherOfallBombsammo, "BombMotherOfallBombs", Press::DropBomb,
     Pose::NoseDown, 2.0f, &LPC::TOTALbombs, true},
    {4, "typeNuke2ktonesammo", &LPC::typeNuke2ktonesammo, "Nuke2ktones", Press::DropBomb, Pose::Plain, 2.0f,
     &LPC::TOTALNukes, false},
    {5, "typeNuke15ktonesammo", &LPC::typeNuke15ktonesammo, "Nuke15ktones", Press::DropBomb, Pose::Plain, 3.0f,
     &LPC::TOTALNukes, true},
    {6, "typeFuelbombammo", &LPC::typeFuelbombammo, "Fuelbomb", Press::DropBomb, Pose::Plain, 0.5f,
     &LPC::TOTALSpecialweapons, false},
    {7, "typeToxicammo", &LPC::typeToxicammo, "Toxic", Press::DropBomb, Pose::Plain, 0.5f, &LPC::TOTALSpecialweapons,
     false},
    {8, "typeNaparmammo", &LPC::typeNaparmammo, "Naparm", Press::DropBomb, Pose::Plain, 0.5f,
     &LPC::TOTALSpecialweapons, false},
    {9, "typeWhitephosphorusammo", &LPC::typeWhitephosphorusammo, "Whitephosphorus", Press::DropBomb, Pose::Plain,
     0.5f, &LPC::TOTALSpecialweapons, false},
    {10, "AirStrikeammo", &LPC::AirStrikeammo, nullptr, Press::DropBomb, Pose::None, 2.0f, &LPC::TOTALmisslies, false},
    {11, "typeMissileStrikeUserGuidedammo", &LPC::typeMissileStrikeUserGuidedammo, nullptr, Press::DropBomb,
     Pose::None, 2.0f, &LPC::TOTALmisslies, false},
    {12, "typeNuke1megatonesammo", &LPC::typeNuke1megatonesammo, "Nuke1megatones", Press::DropBomb, Pose::NoseDown,
     5.0f, &LPC::TOTALNukes, true},
    {13, "typeNuke100megatonesammo", &LPC::typeNuke100megatonesammo, "Nuke100megatones", Press::DropBomb, Pose::Plain,
     10.0f, &LPC::TOTALNukes, true},
    {14, "typeSpaceLazerammo", &LPC::typeSpaceLazerammo, "SpaceLazer", Press::Laser, Pose::Laser, 4.0f,
     &LPC::TOTALSpecialweapons, true},
};

void press(WeaponsGame& g, Press p) {
    if (p == Press::DropBomb) g.bay().DropBomb();
    if (p == Press::Laser) g.bay().SpaceLazerBlast();
}

// Absolute tolerance. Returning a bool lets the three velocity axes be joined in one expectation
// that prints the whole vector when it fails.
bool near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

TEST(WeaponsBay, EachKindDropsLowersItsStockCountsSavesAndLocksForItsReloadTime) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE("kind " + std::to_string(k.kind));
        // A new game for each kind, so no lock, counter or side view left by one kind can reach
        // the next.
        WeaponsGame g;
        g.store().set_string("BOMBER#TYPE", "B52");
        // This has to come before start(), because the level takes its stocks from the store while
        // it starts.
        g.store().set_float(k.stock_key, 3.0f);
        g.start();
        // Sets BombSelect to one below the kind and presses the forward selector, so the kind is
        // armed by the bay's own code and ReloadTime is set along the way.
        g.select(k.kind);
        EXPECT_FLOAT_EQ(g.bay().ReloadTime, k.reload);
        LPC& level = g.level();
        ASSERT_FLOAT_EQ(level.*k.stock, 3.0f);
        ASSERT_TRUE(g.bay().ARMED);
        // Capturing starts after the level has loaded and the kind is armed, so the message looked
        // for below comes from the press itself.
        pf::LogCapture log;
        // A plain drop is thrown along "Bombdrop"'s axes by the two draws.
        g.game.random().force_float(0.75f);
        // Forced draws are used in the order they are queued: 0.75 comes back below as the
        // velocity's x and 1.5 as its z. Swapping the two lines would fail every Plain row.
        g.game.random().force_float(1.5f);
        press(g, k.press);

        if (!k.created) {
            // The missiles leave at the next aimed touch: the drop button only asks for a target.
            EXPECT_TRUE(log.contains("CLICK TARGET ON SCREEN"));
            // Asking for a target costs nothing: the stock stays at 3, the total at 0 and the bay
            // stays armed.
            EXPECT_FLOAT_EQ(level.*k.stock, 3.0f);
            EXPECT_FLOAT_EQ(level.*k.total, 0.0f);
            EXPECT_TRUE(g.bay().ARMED);
            EXPECT_TRUE(g.object(obj::Bombdrop)->get_component<BomberAAA>()->AirStrike);
            continue;
        }
        // Looks among the root objects, so the weapon must not hang below the bomber. The exact
        // count also catches a press that drops twice.
        const auto made = g.roots_named(k.created);
        ASSERT_EQ(made.size(), 1u);
        const pf::Object& weapon = *made[0];
        // One press takes 3 to 2 in the level's field and, two lines on, in the store as well, so
        // the save has to happen within the press.
        EXPECT_FLOAT_EQ(level.*k.stock, 2.0f);
        EXPECT_FLOAT_EQ(level.*k.total, 1.0f);
        EXPECT_FLOAT_EQ(g.store().get_float(k.stock_key), 2.0f);
        EXPECT_FALSE(level.Bombing);
        // The side camera is found only while the side view is on, so a null here means the main
        // view is still showing.
        EXPECT_EQ(g.object(names::CameraSide1) != nullptr, k.side_view);

        // Read before any frame is stepped, so gravity has not acted yet and a plain drop still
        // has a y velocity of exactly 0.
        const pf::Vec3 v = weapon.get_component<pf::RigidBody>()->velocity();
        const pf::Vec3 euler = pf::euler_from_quat(weapon.rotation());
        switch (k.pose) {
        case Pose::Plain:
            EXPECT_TRUE(near(v.x, 0.75f) && near(v.y, 0.0f) && near(v.z, 1.5f)) << v.x << " " << v.y << " " << v.z;
            EXPECT_TRUE(near(euler.x, 0.0f)) << euler.x;
            break;
        case Pose::NoseDown:
            EXPECT_TRUE(near(v.x, 0.0f) && near(v.y, 0.0f) && near(v.z, 0.0f));
            EXPECT_NEAR(euler.x, 90.0f, 1e-2f);
            break;
        case Pose::Laser:
            EXPECT_NEAR(v.y, -388.5f, 1e-2f);
            EXPECT_NEAR(euler.x, 90.0f, 1e-2f);
            break;
        case Pose::None:
            break;
        }

        // Locked for the reload time, then armed again.
        EXPECT_FALSE(g.bay().ARMED);
        // No game time has passed since the press, so this measures the whole lock. The limit of
        // 20 s lies above the longest reload of 10 s, and the tolerance allows for the lock ending
        // between two frames.
        const double locked = g.run_until([&] { return g.bay().ARMED; }, 20.0);
        EXPECT_NEAR(locked, k.reload, 0.021);
    }
}

// When the drop's side view comes: the 15 kt and 100 Mt bombs switch to it before they are made (so
// the side view sees them leave), MOAB and 1 Mt only after theirs. A probe in place of each template
// notes whether the side view was on when the bomb was made.
TEST(WeaponsBay, TheSideViewComesBeforeOrAfterTheBombByKind) {
    // The same four bombs that have side_view set in kKinds. The laser switches too but is not
    // part of this test.
    const struct {
        int kind;
        const char* stock_key;
        const char* created;
        bool side_view_first;
    } cases[] = {
        {3, "typeBombMotherOfallBombsammo", "BombMotherOfallBombs", false},
        {5, "typeNuke15ktonesammo", "Nuke15ktones", true},
        {12, "typeNuke1megatonesammo", "Nuke1megatones", false},
        {13, "typeNuke100megatonesammo", "Nuke100megatones", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.created);
        WeaponsGame g;
        g.store().set_string("BOMBER#TYPE", "B52");
        g.store().set_float(c.stock_key, 1.0f);
        g.start();
        int made = 0;
        bool side_on_at_creation = false;
        // Registered after start() and before the drop, under the weapon's own name, so the bay
        // creates the probe without knowing it. The lambda refers to the two locals above, so no
        // drop may follow once they are gone.
        g.game.register_template(c.created, [&](pf::Game& game, pf::Object* parent) {
            ++made;
            side_on_at_creation = game.find(names::CameraSide1) != nullptr;
            pf::Object* o = game.create_object(c.created, parent);
            o->add_component<pf::RigidBody>()->set_use_gravity(false);
            return o;
        });
        g.select(c.kind);
        ASSERT_FALSE(g.object(names::CameraSide1)) << "the main view before the drop";
        g.bay().DropBomb();
        // Must stop the test here: with no bomb made, side_on_at_creation would keep its initial
        // false and kinds 3 and 12 would pass for nothing.
        ASSERT_EQ(made, 1);
        EXPECT_EQ(side_on_at_creation, c.side_view_first);
        EXPECT_NE(g.object(names::CameraSide1), nullptr) << "the side view after the drop";
    }
}

TEST(WeaponsBay, AnEmptyStockMakesTheDropButtonDoNothing) {
    for (const KindCase& k : kKinds) {
        // Kinds 10 and 11 create nothing at the press even with stock, so they could not show a
        // difference here.
        if (!k.created) continue;
        SCOPED_TRACE("kind " + std::to_string(k.kind));
        WeaponsGame g;
        g.start();
        g.select(k.kind);
        LPC& level = g.level();
        // Set on the running level rather than in the store, so the kind is already armed when its
        // stock runs out.
        level.*k.stock = 0.0f;
        press(g, k.press);
        EXPECT_EQ(g.count(k.created), 0);
        EXPECT_FLOAT_EQ(level.*k.stock, 0.0f);
        EXPECT_FLOAT_EQ(level.*k.total, 0.0f);
        EXPECT_TRUE(g.bay().ARMED);
        // The refusal has to come before the button's animation as well: an empty press must not
        // look like a drop.
        EXPECT_NE(g.bay().BDanim->current_state(), anim::BombDropFlash);
    }
}

TEST(WeaponsBay, AWeaponWithoutItsTemplateDropsNothingAndCountsNothing) {
    WeaponsGame g;
    g.store().set_float("typeNaparmammo", 2.0f);
    g.start();
    g.select(8);
    // Points the armed kind at a name for which no template is registered, while its stock of 2
    // would allow the drop.
    g.bay().Naparm = {"NoSuchWeapon"};
    pf::LogCapture log;
    g.bay().DropBomb();
    // The stock may be lowered only once the weapon exists. The total, the stored stock and the
    // lock follow the same rule, so a failed creation leaves all four as they were.
    EXPECT_FLOAT_EQ(g.level().typeNaparmammo, 2.0f);
    EXPECT_FLOAT_EQ(g.level().TOTALSpecialweapons, 0.0f);
    EXPECT_FLOAT_EQ(g.store().get_float("typeNaparmammo"), 2.0f);
    EXPECT_TRUE(g.bay().ARMED);
    EXPECT_TRUE(log.contains("template of weapon kind 8"));
}

TEST(WeaponsBay, DropsInTheFirstFifthOfASecondAndDuringTheLockAreIgnored) {
    WeaponsGame g;
    g.store().set_float("typeBombTNTammo", 5.0f);
    // Uses load() and skip_slow_start() directly because start() would already run 0.3 s, past the
    // moment under test.
    g.load();
    g.skip_slow_start();
    // At 0.1 s no kind is armed yet, so the press is lost. The next step reaches 0.3 s, beyond the
    // 0.2 s at which kind 1 is armed.
    g.game.step_seconds(0.1);
    g.bay().DropBomb();
    EXPECT_EQ(g.count("BombTNT"), 0);
    g.game.step_seconds(0.2);
    ASSERT_TRUE(g.bay().typeBombTNT);
    g.bay().DropBomb();
    g.bay().DropBomb();  // locked for 0.1 s
    EXPECT_EQ(g.count("BombTNT"), 1);
    EXPECT_FLOAT_EQ(g.level().typeBombTNTammo, 4.0f);
    // Just longer than the 0.1 s lock. The ignored press did not extend it, so the third press
    // drops the second bomb.
    g.game.step_seconds(0.12);
    g.bay().DropBomb();
    EXPECT_EQ(g.count("BombTNT"), 2);
}

TEST(WeaponsBay, DropFlashesTheDropButton) {
    WeaponsGame g;
    g.store().set_float("typeBombTNTammo", 5.0f);
    g.start();
    g.bay().DropBomb();
    EXPECT_EQ(g.object(fx::DropButton)->get_component<pf::Animator>()->current_state(), anim::BombDropFlash);
}

// Which kind is armed, and what the buttons show, after each selector press.
void expect_armed(WeaponsGame& g, int kind) {
    BomberWeaponControl& bay = g.bay();
    // BombSelect holds the selector's position as a float, while armed_kind() reports the kind as
    // an integer. The two must agree after each press.
    EXPECT_EQ(bay.BombSelect, static_cast<float>(kind));
    EXPECT_EQ(bay.armed_kind(), kind);
    const bool laser = kind == 14;
    // Both drop buttons give way to the two uplink buttons for kind 14 and come back for any other
    // kind, so exactly one pair shows at a time.
    EXPECT_EQ(bay.BomberDropButton->active_self(), !laser);
    EXPECT_EQ(bay.BomberDropButtonSW->active_self(), !laser);
    EXPECT_EQ(bay.IcarusUplink->active_self(), laser);
    EXPECT_EQ(bay.IcarusUplinkSW->active_self(), laser);
    EXPECT_NE(g.object(fx::SmilelyFace), nullptr);
    const char* infos[] = {"BombTNTinfo",        "BombBunkerBusterinfo",        "BombMotherOfallBombsinfo",
                           "Nuke2ktonesinfo",    "Nuke15ktonesinfo",            "Fuelbombinfo",
                           "Toxicinfo",          "Naparminfo",                  "Whitephosphorusinfo",
                           "MissileStrike1info", "MissileStrikeUserGuidedinfo", "Nuke1megatonesinfo",
                           "Nuke100megatonesinfo", "typeSpaceLazerinfo"};
    // The names stand in kind order, so index i belongs to kind i + 1. Checking all fourteen also
    // catches a panel left on from the kind armed before.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(g.object(infos[i]) != nullptr, i + 1 == kind) << infos[i];
    auto* guns = g.object(obj::Bombdrop)->get_component<BomberAAA>();
    // AirStrike is set for both missile kinds and Guidedmissile tells them apart: false for 10,
    // true for 11. For other kinds Guidedmissile is left unchecked.
    EXPECT_EQ(guns->AirStrike, kind == 10 || kind == 11);
    if (kind == 10 || kind == 11) {
        EXPECT_EQ(guns->Guidedmissile, kind == 11);
    }
}

TEST(WeaponsBay, TheSelectorsStepThroughTheKindsAndWrapAround) {
    WeaponsGame g;
    g.start();
    expect_armed(g, 1);
    EXPECT_FALSE(g.object(fx::SmilelyFace) == nullptr);
    // Back from the first kind leads to 14, and the forward press after it leads from 14 to 1, so
    // both wraps are tried before the full rounds.
    g.bay().BombNukeMissileSellectBack();
    expect_armed(g, 14);
    g.bay().BombNukeMissileSellect();
    expect_armed(g, 1);
    for (int kind = 2; kind <= 14; ++kind) {
        g.bay().BombNukeMissileSellect();
        expect_armed(g, kind);
    }
    g.bay().BombNukeMissileSellect();
    expect_armed(g, 1);
    // Starts at 14 because the first press back from kind 1 wraps. The fourteenth press ends on
    // kind 1 again.
    for (int kind = 14; kind >= 1; --kind) {
        g.bay().BombNukeMissileSellectBack();
        expect_armed(g, kind);
    }
}

TEST(WeaponsBay, TheSelectorsReportThroughTheBombingChannel) {
    WeaponsGame g;
    g.start();
    // Changed in the level alone, and for kind 7 while the press arms kind 2. The store can show 7
    // only if a selector press saves stocks other than that of the armed kind.
    g.level().typeToxicammo = 7.0f;
    g.bay().BombNukeMissileSellect();
    EXPECT_FLOAT_EQ(g.store().get_float("typeToxicammo"), 7.0f);
    EXPECT_FALSE(g.level().Bombing);
}

TEST(WeaponsBay, ArmingKeepsARunningLock) {
    WeaponsGame g;
    g.store().set_float("typeBombMotherOfallBombsammo", 2.0f);
    g.start();
    g.select(3);
    g.bay().DropBomb();
    g.bay().BombNukeMissileSellect();  // kind 4 armed, lock of 2 s runs on
    EXPECT_FALSE(g.bay().ARMED);
    // Selecting took no game time, so the full 2 s of the first drop must still be left. An arming
    // that cleared the lock would already fail the check above.
    EXPECT_NEAR(g.run_until([&] { return g.bay().ARMED; }, 5.0), 2.0, 0.021);
}

// The largest nuke's weapon by "BOMBER#TYPE"; a type the game does not know flies as the B52.
struct NukeCase {
    // The value stored under the bomber type's key. An empty string stands for a key that is never
    // written.
    const char* type;
    const char* created;
    bool nose_down;
};
// Only the Tu-95 gets a weapon of its own, released nose down. The other four rows share one level
// drop, with or without a known type.
const NukeCase kNukes[] = {
    {"B52", "Nuke100megatones", false},
    {"B29SF", "Nuke100megatones", false},
    {"Tu-95", "Nuke100tsarbomb", true},
    {"", "Nuke100megatones", false},
    {"Concorde", "Nuke100megatones", false},
};

TEST(WeaponsBay, TheLargestNukeComesByBomberTypeAndAnUnknownTypeDropsTheB52s) {
    for (const NukeCase& c : kNukes) {
        SCOPED_TRACE(std::string("type \"") + c.type + "\"");
        WeaponsGame g;
        // Skips the write for the empty row, so that game starts with no type chosen at all.
        if (*c.type) g.store().set_string("BOMBER#TYPE", c.type);
        g.store().set_float("typeNuke100megatonesammo", 1.0f);
        g.start();
        g.select(13);
        g.bay().DropBomb();
        const auto made = g.roots_named(c.created);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_NEAR(pf::euler_from_quat(made[0]->rotation()).x, c.nose_down ? 90.0f : 0.0f, 1e-2f);
        // Whichever weapon comes out, it is paid from the stock of kind 13 and counted among the
        // nukes.
        EXPECT_FLOAT_EQ(g.level().typeNuke100megatonesammo, 0.0f);
        EXPECT_FLOAT_EQ(g.level().TOTALNukes, 1.0f);
    }
}

TEST(WeaponsBay, AParachuteLoadsDrawnLockHoldsForLaterDropsUntilTheNextArming) {
    WeaponsGame g;
    g.store().set_float("typeBombTNTammo", 5.0f);
    g.start();
    EXPECT_FLOAT_EQ(g.bay().ParaNumber, 3.0f);  // engineers when none was chosen
    EXPECT_FLOAT_EQ(g.level().MarinePT, 10.0f);
    // The parachute drop draws its lock time first, so 0.6 must be queued before the second value.
    g.game.random().force_float(0.6f);  // the lock
    g.game.random().force_float(0.0f);  // c
    g.bay().DropParashoot();
    EXPECT_EQ(g.count("Engineer"), 1);
    EXPECT_FLOAT_EQ(g.level().MarinePT, 9.0f);
    EXPECT_NEAR(g.run_until([&] { return g.bay().ARMED; }, 5.0), 0.6, 0.021);
    // Kind 1 is still armed and would lock for 0.1 s by itself. The drawn 0.6 s stays in force
    // because nothing has armed a kind since.
    g.bay().DropBomb();
    EXPECT_NEAR(g.run_until([&] { return g.bay().ARMED; }, 5.0), 0.6, 0.021);
    // One step forward and one back end on kind 1 again, but each step arms, which puts back the
    // kind's own 0.1 s.
    g.bay().BombNukeMissileSellect();
    g.bay().BombNukeMissileSellectBack();
    g.bay().DropBomb();
    EXPECT_NEAR(g.run_until([&] { return g.bay().ARMED; }, 5.0), 0.1, 0.021);
}

TEST(WeaponsBay, ParachuteLoadsCycleAndEachDropsItsTemplate) {
    WeaponsGame g;
    g.start();
    auto* picture = g.object(fx::ParatrooperChange)->get_component<pf::Image>();
    EXPECT_EQ(picture->sprite, fx::ParaSpanner);
    // In cycling order from the starting load 3: 4, then 1, 2 and 3 again. Four changes thus cover
    // each load and the wrap from 4 to 1.
    const struct {
        float number;
        const char* created;
        std::string_view picture;
    } loads[] = {{4, "Cargo", fx::ParaCargo}, {1, "Marine", fx::ParaGun}, {2, "Medic", fx::ParaMedic},
                 {3, "Engineer", fx::ParaSpanner}};
    float stock = 10.0f;
    for (const auto& l : loads) {
        g.bay().ParashootTypeChange();
        EXPECT_FLOAT_EQ(g.bay().ParaNumber, l.number);
        EXPECT_FLOAT_EQ(g.store().get_float("ParaNumber"), l.number);
        EXPECT_EQ(picture->sprite, l.picture);
        // Waits out the lock of the load before, or the next drop would be ignored. On the first
        // pass the bay is already armed.
        g.run_until([&] { return g.bay().ARMED; }, 2.0);
        g.bay().DropParashoot();
        EXPECT_EQ(g.count(l.created), 1) << l.created;
        // The assertion evaluates its argument once, so the expected count falls by one per load:
        // 9, 8, 7, 6.
        EXPECT_FLOAT_EQ(g.level().MarinePT, stock -= 1.0f);
    }
}

TEST(WeaponsBay, NoLoadDropsWithoutLoadsLeft) {
    WeaponsGame g;
    g.start();
    // Emptied after the start, as the level begins with 10 loads.
    g.level().MarinePT = 0.0f;
    g.bay().DropParashoot();
    EXPECT_EQ(g.count("Engineer"), 0);
    EXPECT_TRUE(g.bay().ARMED);
    EXPECT_FLOAT_EQ(g.level().MarinePT, 0.0f);
}

TEST(WeaponsBay, ADroneLaunchesDuringAReloadLock) {
    WeaponsGame g;
    g.store().set_float("typeBombMotherOfallBombsammo", 1.0f);
    g.start();
    g.select(3);
    g.bay().DropBomb();
    // The launch below proves something only while the lock is running, hence the hard stop.
    ASSERT_FALSE(g.bay().ARMED);
    const float drones = g.level().DroneAmmo;
    ASSERT_GT(drones, 0.0f);
    g.bay().DroneDeploy();
    ASSERT_EQ(g.count("Drone"), 1);
    EXPECT_FLOAT_EQ(g.level().DroneAmmo, drones - 1.0f);
    const pf::Vec3 bay = g.object(fx::Bombpoint)->position();
    const pf::Vec3 at = g.roots_named("Drone")[0]->position();
    // The drone appears 0.8 below the bay point and 3 less along z, not at the point itself.
    EXPECT_NEAR(at.y, bay.y - 0.8f, 1e-4f);
    EXPECT_NEAR(at.z, bay.z - 3.0f, 1e-4f);
    // With none left a second launch must add nothing, so the count stays at the one drone already
    // flying.
    g.level().DroneAmmo = 0.0f;
    g.bay().DroneDeploy();
    EXPECT_EQ(g.count("Drone"), 1);
}

TEST(WeaponsBay, TheLaserIsLimitedOnlyByItsStockAndLocksBombDrops) {
    WeaponsGame g;
    g.store().set_float("typeSpaceLazerammo", 2.0f);
    g.store().set_float("typeBombTNTammo", 2.0f);
    g.start();
    g.select(14);
    g.bay().SpaceLazerBlast();
    // Fired with no time in between: the blast does not look at the lock its predecessor set, only
    // at the stock, which goes 2, 1, 0.
    g.bay().SpaceLazerBlast();
    g.bay().SpaceLazerBlast();  // none left
    EXPECT_EQ(g.count("SpaceLazer"), 2);
    EXPECT_FLOAT_EQ(g.level().typeSpaceLazerammo, 0.0f);
    EXPECT_FLOAT_EQ(g.level().TOTALSpecialweapons, 2.0f);
    // Arming kind 1 leaves the laser's lock running, so the bomb is refused although two are in
    // stock.
    g.select(1);
    g.bay().DropBomb();
    EXPECT_EQ(g.count("BombTNT"), 0);
    // No frame has run since the blasts, so the whole 4 s lock of the laser is measured, not the
    // 0.1 s of the kind now armed.
    EXPECT_NEAR(g.run_until([&] { return g.bay().ARMED; }, 5.0), 4.0, 0.05);
}

TEST(WeaponsBay, LaserModeTwoFiresNothing) {
    WeaponsGame g;
    g.store().set_float("typeSpaceLazerammo", 2.0f);
    g.start();
    auto* image = g.object(fx::LaserMode)->get_component<pf::Image>();
    // Switches between two modes: the first press leads to mode 2, the next back to mode 1, and
    // the button's picture follows.
    g.bay().SpaceLazerBlastType();
    EXPECT_EQ(image->sprite, fx::SWmode2);
    g.bay().SpaceLazerBlast();
    // The stock is 2 and the bay is unlocked, so the mode alone holds the shot back. After
    // switching back, the same call fires.
    EXPECT_EQ(g.count("SpaceLazer"), 0);
    g.bay().SpaceLazerBlastType();
    EXPECT_EQ(image->sprite, fx::SWmode1);
    EXPECT_FLOAT_EQ(g.bay().SPACEWEAPONTYPE, 1.0f);
    g.bay().SpaceLazerBlast();
    EXPECT_EQ(g.count("SpaceLazer"), 1);
}

TEST(WeaponsBay, FlaresAndRiverCollidersSwitch) {
    WeaponsGame g;
    g.start();
    g.bay().FireFlaresNow();
    // One call uses up one charge, counted from the full load.
    EXPECT_FLOAT_EQ(g.object(obj::Bombdrop)->get_component<FlareDefence>()->NoFlares, FlareDefence::kCharges - 1.0f);
    g.bay().DisableRiverColliders();
    // Switched-off colliders are not found by name, so null here means off, and finding them again
    // below means on.
    EXPECT_EQ(g.object(fx::RiverColliders), nullptr);
    g.bay().EnableRiverColliders();
    EXPECT_NE(g.object(fx::RiverColliders), nullptr);
}

TEST(WeaponsBay, TheHudButtonsCallTheWeaponsBay) {
    WeaponsGame g;
    g.store().set_float("typeBombTNTammo", 3.0f);
    g.start();
    // Goes through the button on the screen rather than the bay's method, so it checks that the
    // button is wired to it.
    g.tap_ui(fx::DropButton);
    EXPECT_EQ(g.count("BombTNT"), 1);
    g.tap_ui(fx::NextWeapon);
    EXPECT_EQ(g.bay().armed_kind(), 2);
    // Two steps back from kind 2 pass kind 1 and wrap to 14. The lock from the drop does not hold
    // up the selectors.
    g.tap_ui(fx::PreviousWeapon);
    g.tap_ui(fx::PreviousWeapon);
    EXPECT_EQ(g.bay().armed_kind(), 14);
}

}  // namespace
