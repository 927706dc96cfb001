/*
 * Reacts to colliders crossing a trigger volume by walking one of two rule tables: kWakeRows on
 * entry, kInfoRows on exit. Each row pairs a test with an action, and run() applies them in order
 * until a matching row says Stop or the object is gone. Actions either work on the object's own
 * components or call back into MapEnd, DroneLine and TargetLine. Since the first match usually
 * ends the walk, row order is part of the behaviour. Missing components are skipped or reported,
 * so one badly set up object does not halt the sweep.
 */
#include "level/SpawnerControl.hpp"

#include <array>
#include <string>

#include "aircraft/AnroidMoveArrowcontrol.hpp"
#include "aircraft/CameraControl.hpp"
#include "contract/LevelEndReasons.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/LEDsign.hpp"
#include "destruction/RandomRotate.hpp"
#include "level/DronePopuptext.hpp"
#include "level/INFOcubeControl.hpp"
#include "level/LevelPointControl.hpp"
#include "level/SPAWNER.hpp"
#include "level/TargetLineSetting.hpp"
#include "level/WaterCube.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "world/NPCcontrol.hpp"
#include "world/TroopTruck.hpp"
#include "world/TurretControl.hpp"
#include "world/TurretFireAA.hpp"
#include "world/VEHICLEcontrol.hpp"

namespace {

bool named(const pf::Object& o, std::string_view name) { return o.name() == name; }

// What a row does with the object once its test matched.
enum class Then { Stop, GoOn };

// ---- wake-up table: the first row whose test matches acts; a SPAWNER row goes on to the rows after it.
struct WakeRow {
    const char* what;
    bool (*test)(const pf::Object&);
    void (*act)(SpawnerControl&, pf::Object&);
    Then then;
};
// Tests are tried from top to bottom, so an object fitting several rows gets the earliest one. A
// spawner named like a gun site first spawns and is then also armed, because its row goes on. A
// car-tagged object without VEHICLEcontrol fails the vehicle test and falls through to the later
// rows.
const std::array<WakeRow, 8> kWakeRows{{
    {"map end", [](const pf::Object& o) { return o.compare_tag(tag::END); },
     [](SpawnerControl& s, pf::Object&) { s.MapEnd(); }, Then::Stop},
    {"map section", [](const pf::Object& o) { return o.compare_tag(tag::SECTIONHOLDER); },
     [](SpawnerControl&, pf::Object& o) {
         if (auto* section = o.get_component<WaterCube>()) section->ShowContent();
     },
     Then::Stop},
    {"vehicle",
     [](const pf::Object& o) { return o.compare_tag(tag::CAR) && o.get_component<VEHICLEcontrol>() != nullptr; },
     [](SpawnerControl&, pf::Object& o) {
         auto* vehicle = o.get_component<VEHICLEcontrol>();
         // The component is switched on before CarSpawnStart is called on it.
         vehicle->set_enabled(true);
         vehicle->CarSpawnStart();
     },
     Then::Stop},
    {"spawner",
     [](const pf::Object& o) { return o.compare_tag(tag::SPAWNER) && o.get_component<SPAWNER>() != nullptr; },
     [](SpawnerControl&, pf::Object& o) { o.get_component<SPAWNER>()->SpawnObjectGroup(); }, Then::GoOn},
    {"missile or gun site",
     [](const pf::Object& o) {
         // Either of the two names or the tag is enough, so a site with another name can still be
         // armed through its tag.
         return named(o, obj::cmp::SAMsite) || named(o, obj::cmp::AAturret) || o.compare_tag(tag::SAMsite);
     },
     [](SpawnerControl&, pf::Object& o) {
         // Without a TurretControl nothing is armed, but the row has matched and still ends the
         // walk.
         if (auto* turret = o.get_component<TurretControl>()) turret->ArmSystem();
     },
     Then::Stop},
    {"troop truck", [](const pf::Object& o) { return named(o, obj::cmp::Militarytruck_transport); },
     [](SpawnerControl& s, pf::Object& o) {
         if (auto* truck = o.get_component<TroopTruck>())
             truck->DeployTroops();
         else
             s.missing("TroopTruck on \"Militarytruck(transport)\"");
     },
     Then::Stop},
    {"anti-aircraft gun", [](const pf::Object& o) { return named(o, obj::cmp::TurretFireAA); },
     [](SpawnerControl&, pf::Object& o) {
         if (auto* gun = o.get_component<TurretFireAA>()) {
             gun->Armed = true;
             gun->Disarm();
         }
     },
     Then::Stop},
    {"person", [](const pf::Object& o) { return o.get_component<NPCcontrol>() != nullptr; },
     [](SpawnerControl&, pf::Object& o) { o.get_component<NPCcontrol>()->ArmStinger(); }, Then::Stop},
}};

// ---- information table (on leaving): the first row whose test matches acts; the military-truck row
// goes on to the rows after it.
struct InfoRow {
    const char* what;
    bool (*test)(const pf::Object&);
    void (*act)(SpawnerControl&, pf::Object&);
    Then then;
};
// One of the three flags is enough to give a vehicle the square line; with none set it gets the
// circle.
bool military(const VEHICLEcontrol& v) { return v.MilitaryVehicle || v.CargoTruck || v.FuelTruck; }
// The vehicle, missile site and gun site rows check for their component in the test, and that is
// why their actions dereference it without a null check. Keep the two in step: loosening such a
// test would make its action follow a null pointer.
const std::array<InfoRow, 11> kInfoRows{{
    {"info point", [](const pf::Object& o) { return o.compare_tag(tag::INFOcube); },
     [](SpawnerControl&, pf::Object& o) {
         if (auto* info = o.get_component<INFOcubeControl>()) info->GiveInfo();
     },
     Then::Stop},
    {"air conditioner", [](const pf::Object& o) { return named(o, obj::cmp::AirCon1rotate); },
     [](SpawnerControl& s, pf::Object& o) {
         if (auto* fan = o.get_component_in_children<RandomRotate>())
             fan->StartAircon();
         else
             s.missing("RandomRotate in \"AirCon1rotate\"");
     },
     Then::Stop},
    {"neon sign", [](const pf::Object& o) { return named(o, obj::cmp::NeonSign); },
     [](SpawnerControl&, pf::Object& o) {
         if (auto* sign = o.get_component<LEDsign>()) sign->StartBlink();
     },
     Then::Stop},
    {"vehicle",
     [](const pf::Object& o) { return o.compare_tag(tag::CAR) && o.get_component<VEHICLEcontrol>() != nullptr; },
     [](SpawnerControl& s, pf::Object& o) {
         s.DroneLine(&DronePopuptext::EnemieVehicle);
         s.TargetLine(military(*o.get_component<VEHICLEcontrol>()) ? &SpawnerControl::TargetLineSquare
                                                                   : &SpawnerControl::TargetLineCircle,
                      o);
     },
     Then::Stop},
    {"missile site",
     [](const pf::Object& o) { return named(o, obj::cmp::SAMsite) && o.get_component<TurretControl>() != nullptr; },
     [](SpawnerControl& s, pf::Object& o) {
         // The FRENDLY flag only changes the drone's wording; friendly and enemy sites get the
         // same square line.
         s.DroneLine(o.get_component<TurretControl>()->FRENDLY ? &DronePopuptext::FriendlySAMsite
                                                               : &DronePopuptext::EnemieSAMsite);
         s.TargetLine(&SpawnerControl::TargetLineSquare, o);
     },
     Then::Stop},
    {"gun site",
     [](const pf::Object& o) { return named(o, obj::cmp::AAturret) && o.get_component<TurretControl>() != nullptr; },
     [](SpawnerControl& s, pf::Object& o) {
         s.DroneLine(o.get_component<TurretControl>()->FRENDLY ? &DronePopuptext::FriendlyGUNsite
                                                               : &DronePopuptext::EnemieGUNsite);
         s.TargetLine(&SpawnerControl::TargetLineSquare, o);
     },
     Then::Stop},
    {"military truck", [](const pf::Object& o) { return o.compare_tag(tag::Militarytruck); },
     [](SpawnerControl& s, pf::Object& o) {
         s.DroneLine(&DronePopuptext::EnemieVehicle);
         if (auto* crew = o.get_component<NPCcontrol>()) {
             if (crew->Civl) s.TargetLine(&SpawnerControl::TargetLineSquare, o);
         } else {
             s.missing("NPCcontrol on an object tagged \"Militarytruck\"");
         }
     },
     Then::GoOn},
    {"transformer", [](const pf::Object& o) { return named(o, obj::cmp::TransformerBoxes); },
     [](SpawnerControl& s, pf::Object& o) {
         s.DroneLine(&DronePopuptext::PowerTransformer);
         s.TargetLine(&SpawnerControl::TargetLineSquare, o);
     },
     Then::Stop},
    {"oil tank",
     [](const pf::Object& o) { return named(o, obj::cmp::OiltankTall1) || named(o, obj::cmp::OiltankBig); },
     [](SpawnerControl& s, pf::Object& o) {
         s.DroneLine(&DronePopuptext::OILtanks);
         s.TargetLine(&SpawnerControl::TargetLineSquareBig, o);
     },
     Then::Stop},
    {"shipping containers", [](const pf::Object& o) { return named(o, obj::cmp::INFOPOINT_shippingcontainer); },
     [](SpawnerControl& s, pf::Object& o) {
         s.DroneLine(&DronePopuptext::ShippingContainers);
         s.TargetLine(&SpawnerControl::TargetLineSquareBig, o);
     },
     Then::Stop},
    {"skyscraper", [](const pf::Object& o) { return named(o, obj::cmp::INFOPOINT_SkySkraper); },
     [](SpawnerControl& s, pf::Object& o) {
         s.DroneLine(&DronePopuptext::SkySkraperBuilding);
         s.TargetLine(&SpawnerControl::TargetLineSquareBig, o);
     },
     Then::Stop},
}};

// Shared by both tables, whose row types differ in name only. Rows that do not match are passed
// over, and an object matching none is left alone.
template <class Row, std::size_t N>
void run(const std::array<Row, N>& rows, SpawnerControl& sweep, pf::Object& other) {
    // A handle is taken before any action runs because the reference cannot tell whether the
    // object still exists. If a GoOn row destroys it, the handle tests false and the loop ends
    // before another test touches it.
    const pf::Handle<pf::Object> target(&other);
    for (const Row& row : rows) {
        if (!row.test(other)) continue;
        row.act(sweep, other);
        // A row may end the level or switch things off: stop when the object went away.
        if (row.then == Then::Stop || !target) return;
    }
}

}  // namespace

void SpawnerControl::describe(pf::TypeBuilder<SpawnerControl>& t) {
    t.field("TargetLineCircle", pf::field(&SpawnerControl::TargetLineCircle))
        .field("TargetLineSquare", pf::field(&SpawnerControl::TargetLineSquare))
        .field("TargetLineSquareBig", pf::field(&SpawnerControl::TargetLineSquareBig));
}

// Both lookups go by name and are kept as handles. DronText may stay empty, which DroneLine
// accepts.
void SpawnerControl::on_start() {
    DronText = find(obj::Text_drone);
    LineSpawn = find(obj::LINEspawn);
}

// The tables judge the collider's own object, so tags, names and components must sit on that
// object and not on a parent.
void SpawnerControl::on_trigger_enter(pf::Collider& other) { WakeUp(other.object()); }

void SpawnerControl::on_trigger_exit(pf::Collider& other) { GiveInformation(other.object()); }

void SpawnerControl::WakeUp(pf::Object& other) { run(kWakeRows, *this, other); }

void SpawnerControl::GiveInformation(pf::Object& other) { run(kInfoRows, *this, other); }

// Ends the level in a fixed order: reason, defcon update, bomber halt, statistics screen. Each
// part copes with its own missing object, so a level without a state still stops the bomber and
// opens the screen.
void SpawnerControl::MapEnd() {
    if (MapEndReached) return;
    // Set before the work starts, so a second end object, or a call arriving during the steps
    // below, returns at once.
    MapEndReached = true;
    if (LevelPointControl* level = level_state(*this)) {
        // The reason is written before UpdateDefcon so that it is already in place during that
        // call. StatsControl later looks up the same text to decide on the nuclear notice.
        level->ReasonLevelEnd = std::string(level_end_text(LevelEnd::MapEnd));
        level->UpdateDefcon();
    }
    // The bomber's component is looked up only if the object was found; a missing object and a
    // missing component end in the same report.
    if (pf::Object* bomber = find(obj::BOMBERPLANE); auto* flight = bomber ? bomber->get_component<AnroidMoveArrowcontrol>() : nullptr)
        flight->speed = 0.0f;
    else
        missing("AnroidMoveArrowcontrol on \"BOMBERPLANE\"");
    if (pf::Object* drop = find(obj::Bombdrop); auto* cams = drop ? drop->get_component<CameraControl>() : nullptr)
        cams->StatsScreen();
    else
        missing("CameraControl on \"Bombdrop\"");
}

// Takes the text to show as a pointer to a DronePopuptext method, which lets a table row name its
// line without holding the drone object. For example, the oil tank row passes OILtanks and it is
// called on the component found here.
void SpawnerControl::DroneLine(void (DronePopuptext::*line)()) {
    pf::Object* o = DronText.get();
    if (!o) return;  // no drone view in this level: no drone lines
    if (auto* drone = o->get_component<DronePopuptext>())
        (drone->*line)();
    else
        missing("DronePopuptext on \"Text.drone\"");
}

// The template is passed as a pointer to one of this class's three TemplateRef fields, so rows can
// choose a shape without an instance at hand.
void SpawnerControl::TargetLine(const pf::TemplateRef SpawnerControl::*kind, pf::Object& target) {
    const pf::TemplateRef& templ = this->*kind;
    // An unset template means no line and no report; a set one that fails to instantiate is
    // reported below.
    if (!templ) return;
    // The line is created at the sweep's own position and rotation; the target is attached only
    // through LinePositionEnd.
    pf::Object* line = templ.instantiate(game(), object().position(), object().rotation());
    if (!line) {
        missing("targeting line template \"" + templ.name + "\"");
        return;
    }
    if (auto* setting = line->get_component<TargetLineSetting>())
        setting->LinePositionEnd = &target;
    else
        missing("TargetLineSetting on targeting line \"" + templ.name + "\"");
}
