// The object pass of a blast: the distance bands by tag in their fixed order (first matching row wins,
// unhandled objects fall to the next band), the nuclear yield rings, lamps, and what each row adds to
// the blast's tallies. Each case places one destructible at a fraction of the radius and sets off one
// blast with a casualty multiplier of 1.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/Parashootcontrol.hpp"
#include "destruction/BigStructureBrake.hpp"
#include "destruction/CARpartExtras.hpp"
#include "destruction/FenceHegWallcontrol.hpp"
#include "destruction/IndustrialObject.hpp"
#include "destruction/LEDsign.hpp"
#include "destruction/LightControl.hpp"
#include "destruction/ObjectSubTotalDes.hpp"
#include "destruction/PowerSegment.hpp"
#include "destruction/PowerStationMain.hpp"
#include "destruction/RoofControl.hpp"
#include "destruction/SegmentControl.hpp"
#include "destruction/SegmentEffect.hpp"
#include "destruction/TreeExplodeControl.hpp"
#include "destruction/Typeofhit.hpp"
#include "destruction/Wallcontrol.hpp"
#include "destruction/WindowDoor.hpp"
#include "destruction/WindscreenControl.hpp"
#include "level/LEVELtargets.hpp"
#include "platform/core/log.hpp"
#include "tests/destruction/blast_game.hpp"
#include "world/AirStrike.hpp"
#include "world/ChopperMove.hpp"
#include "world/FlamingoDie.hpp"
#include "world/Planemove.hpp"
#include "world/TrainControl.hpp"
#include "world/TrainWheelControl.hpp"
#include "world/TroopTruck.hpp"
#include "world/TurretControl.hpp"
#include "world/TyresPop.hpp"
#include "world/VEHICLEcontrol.hpp"

namespace {

using namespace blasttest;

using Outcome = std::function<std::string(pf::Game&, pf::Object&)>;

// Builds a probe that reads the last stage recorded on component C through stage_of. Rows that
// expect the component to be left alone compare with "-", so one probe covers both a hit and a
// miss. C must be a component the row's setup adds.
template <class C>
Outcome stage() {
    return [](pf::Game&, pf::Object& o) { return stage_of<C>(o); };
}
// Reads only the object's active flag. "shown" is the wanted text where the pass must leave an
// object in the scene, so that case is checked as firmly as the hiding.
Outcome hidden() {
    return [](pf::Game&, pf::Object& o) { return std::string(o.active() ? "shown" : "hidden"); };
}
// Whether an object of that name now exists in the scene.
Outcome made(std::string_view name) {
    // The lambda keeps a string_view, not a copy of the characters, so the name must outlive the
    // probe. The table lives until the program ends, so pass only literals or constants, never a
    // temporary std::string.
    return [name](pf::Game& g, pf::Object&) { return std::string(g.find(name) ? "made" : "none"); };
}

// Expected counters after one blast, filled by position. Because the fields default to zero and
// the test compares them in each row, a row that leaves its tallies out also asserts that nothing
// was counted.
struct Tallies {
    float windows = 0, civ = 0, mil = 0, all = 0, vehicles = 0, barrels = 0;
};
// The fourth number is the sum of the second and third: 2 civilian + 1 military = 3. Medium and
// light panes use {1, 1, 0, 1, 0, 0} instead, where 1 + 0 = 1.
constexpr Tallies kPane{1, 2, 1, 3, 0, 0};  // a pane counted by a heavy band or a ring, a = 1

// One line of the table: what to place, where, which draws to force and what must come out. Rows
// are filled by position, so moving or inserting a field shifts the values of the rows below; new
// fields belong at the end with a default.
struct RowCase {
    const char* name;
    Kind kind;
    std::string_view tag;
    float d;                                 // distance as a fraction of r
    // Called without a check, so it must hold a callable; an empty std::function would throw. Rows
    // that want no component use nothing().
    std::function<void(pf::Object&)> setup;  // components of the destructible
    // Listed in the order the pass asks for them. In the gas cap row {2, 1} the heavy band takes
    // the 2 and misses, then the medium band takes the 1 and starts the leak.
    std::vector<int> draws;                  // forced integer draws after the casualty multiplier
    Outcome outcome;
    std::string want;
    // Inclusive bounds on the economy cost, which is not forced and so can only be checked as a
    // range. Left at 0 and 0 they demand a cost of exactly zero, as for the heavy door.
    int cost_lo = 0, cost_hi = 0;
    Tallies tallies{};
    // Changes the blast's own fields rather than the destructible's. Left empty in most rows and
    // handed to blast() as it is.
    std::function<void(DetonatorForce&)> settings = {};
};

// Setup for a destructible that needs one component with its default values. Rows that must change
// a field first use their own lambda or one of the helpers below.
template <class C>
std::function<void(pf::Object&)> with() {
    return [](pf::Object& o) { o.add_component<C>(); };
}
// Setup for objects that match more than one row of a band, to show which one wins. The order of
// the arguments does not tell the winner: the tyre beats the extras listed after it, while
// IndustrialObject is the one expected although Typeofhit is added first.
template <class C, class D>
std::function<void(pf::Object&)> with2() {
    return [](pf::Object& o) {
        o.add_component<C>();
        o.add_component<D>();
    };
}
// Gives a callable that does nothing, for objects that carry a tag but not the component its row
// looks for.
std::function<void(pf::Object&)> nothing() {
    return [](pf::Object&) {};
}
// Same component as a pane with Door set. The flag changes what the heavy row must do: the stage
// is still DestroyTotal, but no window or casualty is counted and the object ends on the ADDforce
// layer.
std::function<void(pf::Object&)> door() {
    return [](pf::Object& o) { o.add_component<WindowDoor>()->Door = true; };
}
// Typeofhit with the barrel flag, which splits the metal row: a nuclear blast hides the object and
// counts a barrel, a bomb runs TotalDestroy and counts none.
std::function<void(pf::Object&)> barrel() {
    return [](pf::Object& o) { o.add_component<Typeofhit>()->GarBarrle = true; };
}
// Sets the health before the blast, so the remaining value shows which band treated the
// helicopter: 0 for heavy and medium, the start value minus 1110 for outer.
std::function<void(pf::Object&)> chopper(float health) {
    return [health](pf::Object& o) { o.add_component<ChopperMove>()->PlaneHealth = health; };
}
// Reports health and the crashing flag together, so a row checks both at once. It reads the
// component without a null check and therefore belongs only with chopper().
Outcome chopper_health() {
    return [](pf::Game&, pf::Object& o) {
        auto* c = o.get_component<ChopperMove>();
        // The cast drops any fraction and keeps the sign. From 5000 the outer band leaves 5000 -
        // 1110 = 3890; from 1000 it leaves 1000 - 1110 = -110, which must also set crashing, so
        // health is not expected to stop at zero.
        return std::to_string(static_cast<int>(c->PlaneHealth)) + (c->crashing ? " crashing" : "");
    };
}
// With a replacement named in the list, the heavy vehicle row hides the vehicle, creates the named
// object and counts one vehicle. With the list untouched, the same bomb gives HealthHitBig and no
// vehicle tally.
std::function<void(DetonatorForce&)> replace_vehicles() {
    return [](DetonatorForce& b) { b.NukeRepExpSmall = {"SmallFireball"}; };
}

// Heavy 0..r/1.9; medium r/20..r/1.4; light 0..r/1.2; outer r/20..1.2r.
constexpr float kHeavy = 0.3f;   // heavy, medium, light and outer
// Lies between r/1.9 (about 0.526 r) and r/1.4 (about 0.714 r), so the heavy band cannot reach it
// and medium is the first to match.
constexpr float kMedium = 0.6f;  // medium, light and outer
// Lies between r/1.4 (about 0.714 r) and r/1.2 (about 0.833 r), past the medium band.
constexpr float kLight = 0.78f;  // light and outer
// Lies between r/1.2 (about 0.833 r) and 1.2 r, so a tag without an outer row must stay untouched
// here, as the roof does.
constexpr float kOuter = 1.0f;   // outer only
// Below r/20 = 0.05 r, where the medium and outer bands have not yet begun. A tag that has only a
// medium and a light row is therefore handled by light: PowerS gives SemiDestroy here but
// TotalDestroy at 0.3 r.
constexpr float kCentre = 0.02f; // heavy and light only

// Returns the same table on each call, built once on the first. The test body and the name
// generator both look rows up by index, so the index must mean the same row in both.
const std::vector<RowCase>& cases() {
    // The distance and the expected text belong together: an object at 0.3 r also lies inside the
    // other three bands, so a heavy row proves its band acted first, and a row with a later band's
    // result proves that heavy passed the object on.
    static const std::vector<RowCase> all{
        // ---- heavy band, rows in order
        {"heavy pane, bomb, counted 1 in 2", Kind::Bomb, tag::DoorWindow, kHeavy, with<WindowDoor>(), {1},
         stage<WindowDoor>(), "DestroyTotal", 60, 189, kPane},
        {"heavy pane, bomb, the draw misses", Kind::Bomb, tag::DoorWindow, kHeavy, with<WindowDoor>(), {2},
         stage<WindowDoor>(), "DestroyTotal"},
        {"heavy pane, nuclear, always counted", Kind::Nuke, tag::DoorWindow, kHeavy, with<WindowDoor>(), {},
         stage<WindowDoor>(), "DestroyTotalNuke", 60, 179, kPane},
        {"heavy door: no tally", Kind::Bomb, tag::DoorWindow, kHeavy, door(), {},
         [](pf::Game&, pf::Object& o) {
             // The layer is added to the text only when it changed to ADDforce, so the row fails
             // if the door gets its stage but is not moved to that layer.
             return stage_of<WindowDoor>(o) + (o.layer() == ::layer_index(layer::ADDforce) ? " ADDforce" : "");
         },
         "DestroyTotal ADDforce"},
        {"heavy DoorWindow without WindowDoor is done", Kind::Bomb, tag::DoorWindow, kHeavy, nothing(), {},
         hidden(), "shown"},
        {"heavy CARpart: tyre first", Kind::Bomb, tag::CARpart, kHeavy, with2<TyresPop, CARpartExtras>(), {},
         [](pf::Game&, pf::Object& o) { return stage_of<TyresPop>(o) + "/" + stage_of<CARpartExtras>(o); },
         "RunExtraOptions/-"},
        {"heavy CARpart: extras", Kind::Bomb, tag::CARpart, kHeavy, with2<CARpartExtras, LEDsign>(), {},
         [](pf::Game&, pf::Object& o) { return stage_of<CARpartExtras>(o) + "/" + stage_of<LEDsign>(o); },
         "RunExtraOptions/-"},
        {"heavy CARpart: sign", Kind::Bomb, tag::CARpart, kHeavy, with<LEDsign>(), {}, stage<LEDsign>(),
         "StopAllblinks"},
        {"heavy CARpart: power station with cost", Kind::Bomb, tag::CARpart, kHeavy, with<PowerStationMain>(), {},
         stage<PowerStationMain>(), "TotalDestroy", 344, 887},
        {"heavy roof, bomb", Kind::Bomb, tag::ROOF, kHeavy, with<RoofControl>(), {},
         [](pf::Game&, pf::Object& o) {
             // stages_run is part of the text because a roof at 0.3 r also matches the medium row.
             // "x1" shows that the medium band did not treat it a second time.
             auto* roof = o.get_component<RoofControl>();
             return stage_of<RoofControl>(o) + (roof->DestroyDone ? " done" : "") + " x" +
                    std::to_string(roof->stages.stages_run);
         },
         "DestroyTotal done x1", 111, 332},
        {"heavy roof, nuclear", Kind::Nuke, tag::ROOF, kHeavy, with<RoofControl>(), {}, stage<RoofControl>(),
         "DestroyTotalNuke", 111, 332},
        {"heavy roof segment, bomb", Kind::Bomb, tag::ROOF, kHeavy, with<SegmentControl>(), {},
         stage<SegmentControl>(), "SegmentSemiDes", 350, 999},
        {"heavy roof segment, nuclear", Kind::Nuke, tag::ROOF, kHeavy, with<SegmentControl>(), {},
         stage<SegmentControl>(), "SegmentDestroy", 450, 999},
        {"heavy wall, bomb", Kind::Bomb, tag::WALL, kHeavy, with<Wallcontrol>(), {}, stage<Wallcontrol>(),
         "DestroyWalltotal", 111, 332, {0, 1, 0, 1, 0, 0}},
        {"heavy wall, nuclear", Kind::Nuke, tag::WALL, kHeavy, with<Wallcontrol>(), {}, stage<Wallcontrol>(),
         "DestroyWalltotalNuke", 111, 443, {0, 1, 0, 1, 0, 0}},
        {"heavy gas barrel, nuclear: wiped out", Kind::Nuke, tag::Metalsurface, kHeavy, barrel(), {}, hidden(),
         "hidden", 100, 299, {0, 0, 0, 0, 0, 1}},
        {"heavy metal, nuclear", Kind::Nuke, tag::Metalsurface, kHeavy, with<Typeofhit>(), {}, stage<Typeofhit>(),
         "TakeMajorDamage", 250, 399},
        {"heavy industrial object, bomb", Kind::Bomb, tag::Metalsurface, kHeavy, with2<Typeofhit, IndustrialObject>(),
         {}, stage<IndustrialObject>(), "TotalExplo", 550, 999},
        {"heavy gas barrel, bomb", Kind::Bomb, tag::Metalsurface, kHeavy, barrel(), {}, stage<Typeofhit>(),
         "TotalDestroy"},
        {"heavy troop truck", Kind::Bomb, tag::Metalsurface, kHeavy, with<TroopTruck>(), {}, stage<TroopTruck>(),
         "TakeDamageTotal", 550, 999},
        {"heavy building segment", Kind::Bomb, tag::BuildingSegment, kHeavy, with<SegmentEffect>(), {},
         stage<SegmentEffect>(), "DestroyObjtotal", 550, 999},
        {"heavy vehicle, bomb", Kind::Bomb, tag::CAR, kHeavy,
         [](pf::Object& o) { o.add_component<VEHICLEcontrol>()->NoSurvivors = true; }, {},
         [](pf::Game&, pf::Object& o) {
             // The setup raises NoSurvivors and the wanted text has no suffix, so the row passes
             // only if the blast lowers the flag again. Starting from false would prove nothing.
             auto* v = o.get_component<VEHICLEcontrol>();
             return stage_of<VEHICLEcontrol>(o) + (v->NoSurvivors ? " NoSurvivors" : "");
         },
         "HealthHitBig"},
        {"heavy vehicle, nuclear: the big hit, then the massive one", Kind::Nuke, tag::CAR, kHeavy,
         [](pf::Object& o) { o.add_component<VEHICLEcontrol>()->CarHealth = 1000.0f; }, {},
         stage<VEHICLEcontrol>(), "HealthHitBMassive"},
        {"heavy vehicle wiped out by a bomb with a replacement", Kind::Bomb, tag::CAR, kHeavy, with<VEHICLEcontrol>(), {},
         [](pf::Game& g, pf::Object& o) { return hidden()(g, o) + "/" + made("SmallFireball")(g, o); }, "hidden/made",
         333, 999, {0, 0, 0, 0, 1, 0}, replace_vehicles()},
        {"heavy windscreen", Kind::Bomb, tag::CarWindow, kHeavy, with<WindscreenControl>(), {}, made(res::GlassShrapnel),
         "made"},
        {"heavy fence", Kind::Bomb, tag::FenceHedge, kHeavy, with<FenceHegWallcontrol>(), {},
         stage<FenceHegWallcontrol>(), "DestroyFencetotal", 50, 119},
        {"heavy tree, bomb", Kind::Bomb, tag::Tree, kHeavy, with<TreeExplodeControl>(), {},
         [](pf::Game&, pf::Object& o) {
             // The sound flag is joined to the stage because the heavy bomb row must set both. The
             // outer tree uses the same probe and expects the stage without the sound.
             return stage_of<TreeExplodeControl>(o) + (o.get_component<TreeExplodeControl>()->AudioTF ? " sound" : "");
         },
         "DestroyTree sound"},
        {"heavy tree, nuclear", Kind::Nuke, tag::Tree, kHeavy, with<TreeExplodeControl>(), {},
         stage<TreeExplodeControl>(), "DestroyTreeFire"},
        {"heavy prop", Kind::Bomb, tag::SimpleObj, kHeavy, with<ObjectSubTotalDes>(), {}, stage<ObjectSubTotalDes>(),
         "DestroyObjtotal", 50, 199},
        {"heavy power segment with direct effect", Kind::Bomb, tag::PowerS2, kHeavy,
         [](pf::Object& o) { o.add_component<PowerSegment>()->DirectExpEffect = true; }, {}, stage<PowerSegment>(),
         "TotalDestroy"},
        {"heavy power segment without direct effect falls through", Kind::Bomb, tag::PowerS2, kHeavy,
         with<PowerSegment>(), {}, stage<PowerSegment>(), "-"},
        {"heavy gas cap leaks 1 in 3", Kind::Bomb, tag::GasCap, kHeavy, with<Typeofhit>(), {1}, stage<Typeofhit>(),
         "EnableGasLeak"},
        {"gas cap: heavy draw misses, the medium band draws again", Kind::Bomb, tag::GasCap, kHeavy,
         with<Typeofhit>(), {2, 1}, stage<Typeofhit>(), "EnableGasLeak"},
        {"gas cap: both draws miss", Kind::Bomb, tag::GasCap, kHeavy, with<Typeofhit>(), {2, 3}, stage<Typeofhit>(),
         "-"},
        {"heavy train cab", Kind::Bomb, tag::TrainCab, kHeavy, with<TrainControl>(), {}, stage<TrainControl>(),
         "TrainTotalDestroy", 1450, 3199},
        {"heavy train wheel hidden", Kind::Bomb, tag::TrainWheel, kHeavy, with<TrainWheelControl>(), {}, hidden(),
         "hidden"},
        {"heavy mission target", Kind::Bomb, tag::INFOcube, kHeavy, with<LEVELtargets>(), {}, stage<LEVELtargets>(),
         "TargetKilledRescueCapture"},
        {"heavy missile site", Kind::Bomb, tag::SAMsite, kHeavy, with<TurretControl>(), {}, stage<TurretControl>(),
         "TotalDestroySam"},
        {"heavy aircraft", Kind::Bomb, tag::Plane, kHeavy,
         [](pf::Object& o) { o.add_component<Planemove>()->PlaneHealth = 300; }, {},
         [](pf::Game&, pf::Object& o) {
             // The aircraft starts at 300, so the 0 in the wanted text must come from the blast
             // and not from an unset health.
             return stage_of<Planemove>(o) + " " + std::to_string(int(o.get_component<Planemove>()->PlaneHealth));
         },
         "Crashthisplane 0"},
        {"heavy helicopter: health 0, first matching band wins over outer", Kind::Bomb, tag::Plane, kHeavy,
         chopper(5000), {}, chopper_health(), "0 crashing"},

        // ---- medium band
        {"medium pane counted 1 in 2", Kind::Bomb, tag::DoorWindow, kMedium, with<WindowDoor>(), {1},
         stage<WindowDoor>(), "DestroySemi", 60, 199, {1, 1, 0, 1, 0, 0}},
        {"medium pane, draw misses", Kind::Bomb, tag::DoorWindow, kMedium, with<WindowDoor>(), {2}, stage<WindowDoor>(),
         "DestroySemi"},
        {"medium car part extras", Kind::Bomb, tag::CARpart, kMedium, with<CARpartExtras>(), {}, stage<CARpartExtras>(),
         "RunSomeExtraOptionsSEMI"},
        {"medium car part power station: no cost", Kind::Bomb, tag::CARpart, kMedium, with<PowerStationMain>(), {},
         stage<PowerStationMain>(), "TotalDestroy"},
        {"medium roof", Kind::Bomb, tag::ROOF, kMedium, with<RoofControl>(), {}, stage<RoofControl>(), "DestroyTotal",
         90, 265},
        {"medium roof segment", Kind::Bomb, tag::ROOF, kMedium, with<SegmentControl>(), {}, stage<SegmentControl>(),
         "SegmentSemiDes", 100, 898},
        {"medium metal, bomb", Kind::Bomb, tag::Metalsurface, kMedium, with<Typeofhit>(), {}, stage<Typeofhit>(),
         "TakeDamage"},
        {"medium metal, nuclear", Kind::Nuke, tag::Metalsurface, kMedium, with<Typeofhit>(), {}, stage<Typeofhit>(),
         "TakeMajorDamage"},
        {"medium troop truck: its damaged look", Kind::Bomb, tag::Metalsurface, kMedium,
         [](pf::Object& o) {
             // The component is kept in a pointer because two of its fields must be set before the
             // blast reaches it.
             auto* t = o.add_component<TroopTruck>();
             t->Truck = &o;  // the truck shows its state on its own mesh
             t->TrucksemiDestroy = "Sphere";
         },
         {}, stage<TroopTruck>(), "TakeSemiDestroy"},
        {"medium wall", Kind::Bomb, tag::WALL, kMedium, with<Wallcontrol>(), {}, stage<Wallcontrol>(),
         "DestroyWallsemi", 90, 199, {0, 1, 0, 1, 0, 0}},
        {"medium tree", Kind::Bomb, tag::Tree, kMedium, with<TreeExplodeControl>(), {}, stage<TreeExplodeControl>(),
         "ActivateParticals"},
        {"medium vehicle loses its engine", Kind::Bomb, tag::CAR, kMedium, with<VEHICLEcontrol>(), {},
         stage<VEHICLEcontrol>(), "EngineDie", 111, 332},
        {"medium boat takes a big hit", Kind::Bomb, tag::CAR, kMedium,
         [](pf::Object& o) { o.add_component<VEHICLEcontrol>()->BoatShip = true; }, {}, stage<VEHICLEcontrol>(),
         "HealthHitBig"},
        {"medium train wheel", Kind::Bomb, tag::TrainWheel, kMedium, with<TrainWheelControl>(), {},
         stage<TrainWheelControl>(), "SemiDamage"},
        {"medium fence", Kind::Bomb, tag::FenceHedge, kMedium, with<FenceHegWallcontrol>(), {},
         stage<FenceHegWallcontrol>(), "DestroyFencesemi", 40, 79},
        {"medium prop", Kind::Bomb, tag::SimpleObj, kMedium, with<ObjectSubTotalDes>(), {}, stage<ObjectSubTotalDes>(),
         "DestroyObjsemi"},
        {"medium building segment", Kind::Bomb, tag::BuildingSegment, kMedium, with<SegmentEffect>(), {},
         stage<SegmentEffect>(), "SemiDamage", 555, 887},
        {"big structure falls (heavy has no row for it)", Kind::Bomb, tag::Fallover, kHeavy, with<BigStructureBrake>(),
         {}, stage<BigStructureBrake>(), "DestroyTotal"},
        {"parachute catches fire", Kind::Bomb, tag::ParShoot, kHeavy, with<Parashootcontrol>(), {},
         stage<Parashootcontrol>(), "CatchFire"},
        {"power station (heavy has no row for it)", Kind::Bomb, tag::PowerS, kHeavy, with<PowerStationMain>(), {},
         stage<PowerStationMain>(), "TotalDestroy", 444, 665},
        {"medium helicopter", Kind::Bomb, tag::Plane, kMedium, chopper(5000), {}, chopper_health(), "0 crashing"},
        {"medium windscreen", Kind::Bomb, tag::CarWindow, kMedium, with<WindscreenControl>(), {},
         made(res::GlassShrapnel), "made"},
        {"medium train cab", Kind::Bomb, tag::TrainCab, kMedium, with<TrainControl>(), {}, stage<TrainControl>(),
         "TrainSemiDestroy"},
        {"animal (heavy has no row for it)", Kind::Bomb, tag::Nature, kHeavy, with<FlamingoDie>(), {},
         stage<FlamingoDie>(), "NatureDie"},

        // ---- light band
        {"light pane counted 1 in 2", Kind::Bomb, tag::DoorWindow, kLight, with<WindowDoor>(), {1},
         stage<WindowDoor>(), "DestroySemi", 80, 199, {1, 1, 0, 1, 0, 0}},
        {"light roof dent", Kind::Bomb, tag::ROOF, kLight,
         [](pf::Object& o) { o.add_component<RoofControl>()->DentActive = true; }, {}, stage<RoofControl>(), "DestroyDent"},
        {"light roof segment", Kind::Bomb, tag::ROOF, kLight, with<SegmentControl>(), {}, stage<SegmentControl>(),
         "SegmentSemiDes"},
        {"light metal", Kind::Bomb, tag::Metalsurface, kLight, with<Typeofhit>(), {}, stage<Typeofhit>(), "TakeDamage"},
        {"light tree", Kind::Bomb, tag::Tree, kLight, with<TreeExplodeControl>(), {}, stage<TreeExplodeControl>(),
         "ActivateParticals"},
        {"light power station", Kind::Bomb, tag::PowerS, kLight, with<PowerStationMain>(), {},
         stage<PowerStationMain>(), "SemiDestroy", 222, 443},
        {"light train cab, nuclear", Kind::Nuke, tag::TrainCab, kLight, with<TrainControl>(), {},
         stage<TrainControl>(), "TrainSemiDestroy"},
        {"light train cab, bomb: nuclear only", Kind::Bomb, tag::TrainCab, kLight, with<TrainControl>(), {},
         stage<TrainControl>(), "-"},
        {"light train wheel, nuclear", Kind::Nuke, tag::TrainWheel, kLight, with<TrainWheelControl>(), {},
         stage<TrainWheelControl>(), "SemiDamage"},
        {"light prop, nuclear", Kind::Nuke, tag::SimpleObj, kLight, with<ObjectSubTotalDes>(), {},
         stage<ObjectSubTotalDes>(), "DestroyObjtotal"},
        {"light prop, bomb: nuclear only", Kind::Bomb, tag::SimpleObj, kLight, with<ObjectSubTotalDes>(), {},
         stage<ObjectSubTotalDes>(), "-"},
        {"enemy missile, bomb (only the light band has it)", Kind::Bomb, tag::Missile, kHeavy, with<AirStrike>(), {},
         stage<AirStrike>(), "Explode", 333, 554},
        {"enemy missile, nuclear", Kind::Nuke, tag::Missile, kHeavy, with<AirStrike>(), {}, stage<AirStrike>(),
         "ExplodeNuke", 444, 987},
        {"metal without hit points or truck ends untouched", Kind::Bomb, tag::Metalsurface, kHeavy, nothing(), {},
         hidden(), "shown"},

        // ---- outer band
        {"outer tree", Kind::Bomb, tag::Tree, kOuter, with<TreeExplodeControl>(), {},
         [](pf::Game&, pf::Object& o) {
             // The suffix matters by its absence: leaves fall in the outer band, but AudioTF must
             // stay false there, unlike for a heavy hit.
             return stage_of<TreeExplodeControl>(o) + (o.get_component<TreeExplodeControl>()->AudioTF ? " sound" : "");
         },
         "ActivateParticals"},
        {"outer aircraft", Kind::Bomb, tag::Plane, kOuter, with<Planemove>(), {}, stage<Planemove>(), "Crashthisplane"},
        {"outer helicopter loses 1110", Kind::Bomb, tag::Plane, kOuter, chopper(5000), {}, chopper_health(), "3890"},
        {"outer helicopter brought down", Kind::Bomb, tag::Plane, kOuter, chopper(1000), {}, chopper_health(),
         "-110 crashing"},
        {"nuclear outer band", Kind::Nuke, tag::Plane, kOuter, chopper(5000), {}, chopper_health(), "3890"},
        {"outer band has no roof row", Kind::Bomb, tag::ROOF, kOuter, with<RoofControl>(), {}, stage<RoofControl>(),
         "-"},
        {"the heavy band reaches the centre", Kind::Bomb, tag::WALL, kCentre, with<Wallcontrol>(), {},
         stage<Wallcontrol>(), "DestroyWalltotal", 111, 332, {0, 1, 0, 1, 0, 0}},
        {"inside r/20 medium-only tags fall to the light band", Kind::Bomb, tag::PowerS, kCentre,
         with<PowerStationMain>(), {}, stage<PowerStationMain>(), "SemiDestroy", 222, 443},
    };
    return all;
}

// The parameter is an index, not a RowCase, so gtest only has to copy and print a number and the
// row is looked up in cases().
struct Bands : BlastFixture, ::testing::WithParamInterface<std::size_t> {};

// Plays one table row in a single frame. Object, components and blast must exist before the draws
// are queued, and the draws before the frame is stepped; the outcome is then read from the same
// object, which is still reachable even when the blast has hidden it.
TEST_P(Bands, RowHandlesTheObject) {
    const RowCase& c = cases()[GetParam()];
    SCOPED_TRACE(c.name);
    // Placed on the x axis with y and z at zero, so the distance to a blast at the origin is
    // simply d times r.
    pf::Object* o = thing(c.tag, {c.d * r, 0.0f, 0.0f}, object_scan(c.kind));
    c.setup(*o);
    DetonatorForce* b = blast(c.kind, pf::Vec3(0.0f), c.settings);
    // The multiplier is the first integer the pass draws, so it must be queued before the row's
    // own draws. Without it a gas cap row {2, 1} would lose its 2 to the multiplier and the heavy
    // band would take the 1.
    game.random().force_int(1);  // a = 1
    for (int v : c.draws) game.random().force_int(v);
    game.step_frame();  // the damage pass
    EXPECT_FALSE(b->OnceOnly);
    EXPECT_EQ(c.outcome(game, *o), c.want);
    EXPECT_GE(b->EconomyCost, c.cost_lo);
    EXPECT_LE(b->EconomyCost, c.cost_hi);
    // Counters are compared exactly, which works because they are small whole numbers that a float
    // holds without rounding.
    EXPECT_EQ(b->WindowsDestroyed, c.tallies.windows);
    EXPECT_EQ(b->CasultiescounterCIV, c.tallies.civ);
    EXPECT_EQ(b->CasultiescounterMIL, c.tallies.mil);
    // The total is checked beside its two parts, so a row fails if a casualty is added to one side
    // but not to the sum.
    EXPECT_EQ(b->Casulties, c.tallies.all);
    EXPECT_EQ(b->CARtruckcounter, c.tallies.vehicles);
    EXPECT_EQ(b->OildrumsDestroyed, c.tallies.barrels);
}

// The range excludes its upper end, so it covers index 0 to size - 1. A new row in cases() becomes
// a test without any change here.
INSTANTIATE_TEST_SUITE_P(AllRows, Bands, ::testing::Range<std::size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string n = cases()[info.param].name;
                             // gtest accepts only letters, digits and underscores in a parameter
                             // name, so spaces, commas and colons are replaced. The cast is needed
                             // because isalnum is undefined for a negative char.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             // The index keeps names unique even if two rows read alike after the
                             // replacement. The first row becomes
                             // 0_heavy_pane__bomb__counted_1_in_2. Inserting a row renumbers those
                             // after it, which matters to filters that use full names.
                             return std::to_string(info.param) + "_" + n;
                         });

// ---- yield rings

struct RingCase {
    const char* name;
    // Pointer to the yield flag this row switches on, so one loop can drive the different rings
    // without a branch for each.
    bool DetonatorForce::*ring;
    std::string_view tag;
    float d;  // fraction of r
    std::function<void(pf::Object&)> setup;
    std::vector<int> draws;
    Outcome outcome;
    std::string want;
    int cost_lo = 0, cost_hi = 0;
    // Only the total is given; the test derives the split as two thirds civilian and one third
    // military. Values other than multiples of 3 would give fractions.
    float casualties = 0;
};

// Runs the ring rows in one loop. Each sets a single yield flag on a nuclear blast and checks
// either that the ring hid the object or that it was left to the heavy band.
TEST_F(BlastFixture, NuclearRingsByYield) {
    // Joins three facts about a vehicle part. When the fire draw hits, the part is hidden and
    // stays on its car; when it fails, the part is also hidden but loses its parent and moves to
    // ADDforce, and the heavy band then runs its stage.
    auto part_state = [](pf::Game&, pf::Object& o) {
        return std::string(o.active() ? "shown" : "hidden") + (o.parent() ? " attached" : " detached") +
               (o.layer() == ::layer_index(layer::ADDforce) ? " ADDforce" : "");
    };
    // Distances are chosen around the ring edges. The 1kt ring ends at r/3.8, about 0.263 r, so
    // 0.25 is inside and 0.27 is not; the 15kt and 1Mt rows at 0.28 and 0.29 show that those rings
    // reach further. All of them lie within the heavy band, which is why an object a ring leaves
    // alone gets a heavy stage.
    const std::vector<RingCase> rings{
        {"1kt pane", &DetonatorForce::lkt, tag::DoorWindow, 0.25f, with<WindowDoor>(), {}, hidden(), "hidden", 60, 199, 3},
        {"1kt pane just outside r/3.8 goes to the heavy band", &DetonatorForce::lkt, tag::DoorWindow, 0.27f,
         with<WindowDoor>(), {}, stage<WindowDoor>(), "DestroyTotalNuke", 60, 179, 3},
        {"15kt pane", &DetonatorForce::lSkt, tag::DoorWindow, 0.28f, with<WindowDoor>(), {}, hidden(), "hidden", 60, 199,
         3},
        {"1Mt pane", &DetonatorForce::lMt, tag::DoorWindow, 0.29f, with<WindowDoor>(), {}, hidden(), "hidden", 60, 179, 3},
        {"100Mt pane: hidden without tally", &DetonatorForce::S0Mt, tag::DoorWindow, 0.25f, with<WindowDoor>(), {},
         hidden(), "hidden"},
        {"a shattered pane hidden by a ring is not counted again", &DetonatorForce::lkt, tag::DoorWindow, 0.25f,
         [](pf::Object& o) { o.add_component<WindowDoor>()->DestroyTotal1 = true; }, {}, hidden(), "hidden"},
        {"1kt wall hidden", &DetonatorForce::lkt, tag::WALL, 0.2f, with<Wallcontrol>(), {}, hidden(), "hidden"},
        {"1Mt wall hidden", &DetonatorForce::lMt, tag::WALL, 0.29f, with<Wallcontrol>(), {}, hidden(), "hidden"},
        {"15kt roof hidden", &DetonatorForce::lSkt, tag::ROOF, 0.28f, with<RoofControl>(), {},
         [](pf::Game& g, pf::Object& o) { return hidden()(g, o) + " " + stage_of<RoofControl>(o); }, "hidden -"},
        {"1Mt leaves roofs to the heavy band", &DetonatorForce::lMt, tag::ROOF, 0.29f, with<RoofControl>(), {},
         [](pf::Game& g, pf::Object& o) { return hidden()(g, o) + " " + stage_of<RoofControl>(o); },
         "shown DestroyTotalNuke", 111, 332},
        {"vehicle part: fire draw hits", &DetonatorForce::lkt, tag::CARpart, 0.2f, with<TyresPop>(), {1},
         [part_state](pf::Game& g, pf::Object& o) { return part_state(g, o) + " " + made(res::FIRElargeAfterMath)(g, o); },
         "hidden attached made"},
        {"vehicle part: fire draw fails, the heavy band still runs", &DetonatorForce::lkt, tag::CARpart, 0.2f,
         with<TyresPop>(), {2},
         [part_state](pf::Game& g, pf::Object& o) { return part_state(g, o) + " " + stage_of<TyresPop>(o); },
         "hidden detached ADDforce RunExtraOptions"},
        {"other tags pass the rings", &DetonatorForce::lkt, tag::Tree, 0.2f, with<TreeExplodeControl>(), {},
         [](pf::Game& g, pf::Object& o) { return hidden()(g, o) + " " + stage_of<TreeExplodeControl>(o); },
         "shown DestroyTreeFire"},
    };
    for (const RingCase& c : rings) {
        SCOPED_TRACE(c.name);
        // The rows share one test, so the scene is renewed for each; otherwise objects from an
        // earlier row would stand in the next blast and spoil its tallies.
        reload();
        pf::Object* car = nullptr;
        // Only vehicle parts get a parent, since their rows must tell attached from detached.
        if (c.tag == tag::CARpart) car = game.create_object("Car");
        pf::Object* o = thing(c.tag, {c.d * r, 0.0f, 0.0f}, object_scan(Kind::Nuke));
        if (car) o->set_parent(car);
        c.setup(*o);
        if (car) game.step_frame();  // the tyre's first frame (its own 1-in-6 draw) before the forced ones
        // The member access binds before the pointer-to-member operator, so this sets the flag
        // that c.ring names on df. It runs through the settings callback, which leaves the other
        // yield flags as they were.
        DetonatorForce* b = blast(Kind::Nuke, pf::Vec3(0.0f), [&](DetonatorForce& df) { df.*c.ring = true; });
        game.random().force_int(1);  // a = 1
        for (int v : c.draws) game.random().force_int(v);
        game.step_frame();
        EXPECT_EQ(c.outcome(game, *o), c.want);
        EXPECT_GE(b->EconomyCost, c.cost_lo);
        EXPECT_LE(b->EconomyCost, c.cost_hi);
        EXPECT_EQ(b->Casulties, c.casualties);
        // For a pane, 3 * 2 / 3 = 2 civilian and 3 / 3 = 1 military. The arithmetic is in float
        // and exact for the values used, 0 and 3.
        EXPECT_EQ(b->CasultiescounterCIV, c.casualties * 2 / 3);
        EXPECT_EQ(b->CasultiescounterMIL, c.casualties / 3);
    }
}

// ---- casualty multiplier, band edges, lamps, fixtures with several objects

TEST_F(BlastFixture, CasualtyMultiplierZeroDestroysWithoutCasualties) {
    // The same scene is played with both multipliers, so the run with 1 shows that the zeros in
    // the other come from the multiplier and not from objects that were missed.
    for (int a : {0, 1}) {
        SCOPED_TRACE(a);
        reload();
        for (int i = 0; i < 4; ++i)
            thing(tag::DoorWindow, {2.0f + i, 0.0f, 0.0f}, r)->add_component<WindowDoor>();
        thing(tag::WALL, {0.0f, 0.0f, 3.0f}, r)->add_component<Wallcontrol>();
        DetonatorForce* b = blast(Kind::Nuke);
        // One forced draw is enough: a nuclear blast counts heavy panes without the 1 in 2 draw
        // that a bomb makes.
        game.random().force_int(a);
        game.step_frame();
        // Destroyed windows are not scaled by the multiplier, so the count is 4 in both runs.
        EXPECT_EQ(b->WindowsDestroyed, 4);
        // Each pane adds 3 and the wall 1, so a = 1 gives 4 * 3 + 1 = 13, split into 4 * 2 + 1 = 9
        // civilian and 4 military. With a = 0 the three sums are zero.
        EXPECT_EQ(b->Casulties, a * (4 * 3 + 1));
        EXPECT_EQ(b->CasultiescounterCIV, a * (4 * 2 + 1));
        EXPECT_EQ(b->CasultiescounterMIL, a * 4);
    }
}

TEST_F(BlastFixture, PaneAtTheHeavyEdgeIsHeavyJustBeyondItMedium) {
    struct Case {
        float d;
        const char* stage;
    };
    // nextafter gives the closest float above r/1.9, so the two panes differ by the smallest
    // possible step. The edge itself belongs to heavy; an exclusive comparison there would turn
    // the first case into DestroySemi.
    for (const Case& c : {Case{r / 1.9f, "DestroyTotal"}, Case{std::nextafter(r / 1.9f, r), "DestroySemi"}}) {
        SCOPED_TRACE(c.d);
        reload();
        pf::Object* pane = thing(tag::DoorWindow, {c.d, 0.0f, 0.0f}, r);
        pane->add_component<WindowDoor>();
        // No draws are forced, because the 1 in 2 draw decides only whether the pane is counted;
        // its stage is the same either way.
        blast(Kind::Bomb);
        game.step_frame();
        EXPECT_EQ(stage_of<WindowDoor>(*pane), c.stage);
    }
}

TEST_F(BlastFixture, TwoLampsBothLosePowerOnlyTheFirstSounds) {
    // Created before the other lamp and expected to be the one that sounds.
    pf::Object* a = thing(tag::Light, {3.0f, 0.0f, 0.0f}, r);
    pf::Object* b = thing(tag::Light, {0.0f, 0.0f, 39.0f}, r);  // lamps are treated whatever their distance
    auto* la = a->add_component<LightControl>();
    auto* lb = b->add_component<LightControl>();
    pf::Object* bare = thing(tag::Light, {4.0f, 0.0f, 0.0f}, r);  // a "Light" without LightControl goes on
    blast(Kind::Bomb);
    game.step_frame();
    EXPECT_EQ(la->stages.last_stage, std::string("NoPower"));
    EXPECT_EQ(lb->stages.last_stage, std::string("NoPower"));
    EXPECT_TRUE(la->PlaySound);
    EXPECT_FALSE(lb->PlaySound);
    // A lamp tag alone must not stop the pass or get the object hidden.
    EXPECT_TRUE(bare->active());
}

TEST_F(BlastFixture, AlreadyDarkLampDoesNotTakeTheSound) {
    pf::Object* a = thing(tag::Light, {3.0f, 0.0f, 0.0f}, r);
    pf::Object* b = thing(tag::Light, {5.0f, 0.0f, 0.0f}, r);
    auto* dark = a->add_component<LightControl>();
    // Set on the lamp created first, so a pass that gave the sound to the first lamp it met, lit
    // or not, would leave the second one silent.
    dark->dark = true;
    auto* lit = b->add_component<LightControl>();
    blast(Kind::Nuke);
    game.step_frame();
    EXPECT_EQ(lit->stages.last_stage, std::string("NoPowerNuke"));
    EXPECT_TRUE(lit->PlaySound) << "the lamp that really went out plays the sound";
}

TEST_F(BlastFixture, ObjectsWithSeveralCollidersAreTreatedOnceAndThoseWithoutBodiesNever) {
    // Leaves fall at every treatment, so a second treatment would show.
    pf::Object* tree = thing(tag::Tree, {0.6f * r, 0.0f, 0.0f}, r);
    // A further collider on the same object lets a search by collider report the tree more than
    // once, while the pass must still treat it once.
    tree->add_component<pf::SphereCollider>(1.0f);
    tree->add_component<TreeExplodeControl>();
    // Built by hand instead of with thing(), because it needs a collider but no rigid body. At its
    // distance only the missing body can be the reason for the untouched stage.
    pf::Object* roof = game.create_object("StaticRoof");
    roof->set_tag(tag::ROOF);
    roof->set_position({4.0f, 0.0f, 0.0f});
    roof->add_component<pf::BoxCollider>(pf::Vec3(1.0f));
    roof->add_component<RoofControl>();
    blast(Kind::Bomb);
    game.step_frame();
    EXPECT_EQ(tree->get_component<TreeExplodeControl>()->stages.stages_run, 1);
    EXPECT_EQ(stage_of<RoofControl>(*roof), "-") << "no rigid body: skipped";
}

TEST_F(BlastFixture, TheSameObjectOnAnotherLayerIsNotScanned) {
    // Within reach of the blast and with a tag that has a heavy row, so the layer is what must
    // keep it out.
    pf::Object* wall = thing(tag::WALL, {5.0f, 0.0f, 0.0f}, r, layer::ADDforce);
    wall->add_component<Wallcontrol>();
    // A tree on the TREE layer is still found. It also shows that the blast really ran, so the
    // wall's "-" is not the result of an idle frame.
    pf::Object* tree = thing(tag::Tree, {6.0f, 0.0f, 0.0f}, r, layer::TREE);
    tree->add_component<TreeExplodeControl>();
    blast(Kind::Bomb);
    game.step_frame();
    EXPECT_EQ(stage_of<Wallcontrol>(*wall), "-");
    EXPECT_EQ(stage_of<TreeExplodeControl>(*tree), "DestroyTree");
}

TEST_F(BlastFixture, SmallBlastNeverTouchesObjects) {
    pf::Object* wall = thing(tag::WALL, {2.0f, 0.0f, 0.0f}, r);
    wall->add_component<Wallcontrol>();
    DetonatorForce* b = blast(Kind::Small);
    // Waits longer than the 0.2 seconds after which a bomb has added its tallies in the test
    // below, so the final check does not pass merely because the wait was short.
    game.step_seconds(0.3);
    EXPECT_EQ(stage_of<Wallcontrol>(*wall), "-");
    EXPECT_EQ(b->EconomyCost, 0);
    EXPECT_FALSE(b->tallies_added());
}

TEST_F(BlastFixture, MissingEffectTemplatesOnlyDropTheirObject) {
    // Uses its own game instead of the fixture's, so the scene and objects must be set up by hand.
    pf::Game bare;  // no effect templates registered
    bare.register_scene("Bare", [](pf::Game&) {});
    // ASSERT stops the test here, since the steps below need a loaded scene.
    ASSERT_TRUE(bare.load_scene_now("Bare"));
    pf::Object* screen = bare.create_object("Screen");
    screen->set_tag(tag::CarWindow);
    screen->add_component<pf::BoxCollider>(pf::Vec3(1.0f));
    // Without a rigid body the pass would skip the screen and the test would prove nothing.
    // Kinematic bodies are not moved by gravity or forces.
    screen->add_component<pf::RigidBody>()->set_kinematic(true);
    screen->add_component<WindscreenControl>();
    pf::Object* wall = bare.create_object("Wall");
    wall->set_tag(tag::WALL);
    wall->set_position({1.0f, 0.0f, 0.0f});
    wall->add_component<pf::BoxCollider>(pf::Vec3(1.0f));
    wall->add_component<pf::RigidBody>()->set_kinematic(true);
    auto* w = wall->add_component<Wallcontrol>();
    pf::Object* e = bare.create_object("Explosion");
    // The object is inactive while its fields are set and switched on last, so the blast starts
    // with its type and radius in place instead of the defaults.
    e->set_active(false);
    auto* b = e->add_component<DetonatorForce>();
    b->BOMBNUKE = true;
    b->radius = 20;
    e->set_active(true);
    // Opened before the frame that damages the screen, so the message about the missing template
    // is caught.
    pf::LogCapture cap;
    bare.step_frame();
    EXPECT_TRUE(cap.contains("GlassShrapnel"));
    // The wall stands beside the failing screen in the same pass. If the missing template ended
    // the pass, its stage would not be set.
    EXPECT_EQ(w->stages.last_stage, std::string("DestroyWalltotal")) << "the rest of the pass ran";
    bare.step_seconds(0.2);
    EXPECT_TRUE(b->tallies_added()) << "no LevelControl: nothing to add to, and no failure";
}

TEST_F(BlastFixture, BadRadiusIsReportedAndDamagesNothing) {
    pf::Object* wall = thing(tag::WALL, {1.0f, 0.0f, 0.0f}, 10.0f);
    wall->add_component<Wallcontrol>();
    // Opened before the blast is created, so a report made at creation is caught as well as one
    // made in a later frame.
    pf::LogCapture cap;
    // The wall is only 1 away, well inside an ordinary blast, so nothing but the zero radius can
    // spare it.
    blast(Kind::Bomb, pf::Vec3(0.0f), [](DetonatorForce& b) { b.radius = 0; });
    game.step_seconds(0.2);
    EXPECT_TRUE(cap.contains("radius"));
    EXPECT_EQ(stage_of<Wallcontrol>(*wall), "-");
}

}  // namespace
