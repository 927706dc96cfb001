/*
 * Turns button calls into armed kinds, drops and shots, with the table kWeaponKinds supplying each
 * kind's flag, info object, template, stock, total and reload time. Selection runs through select
 * into arm, which sets the flags that DropBomb later searches for. The drop methods check stock
 * first, create the object, and only then lower the stock in LevelPointControl and call
 * report_bombing. ARMED and ReloadTime are shared: a reload routine lowers ARMED, waits and raises
 * it again. DelayStartv has to run before the first ordinary drop, since ARMED starts false.
 */
#include "aircraft/BomberWeaponControl.hpp"

#include <string_view>

#include "aircraft/BomberAAA.hpp"
#include "aircraft/CameraControl.hpp"
#include "aircraft/FlareDefence.hpp"
#include "aircraft/WeaponKinds.hpp"
#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/image.hpp"

using weapons::kWeaponKinds;
using weapons::Release;
using weapons::SideView;
using weapons::WeaponKind;

namespace {

using BWC = BomberWeaponControl;
using Link = BWC::ObjectLink BWC::*;

// An empty link is skipped without a message, so callers can pass links that were left unset.
void set_active(const BWC::ObjectLink& link, bool on) {
    if (pf::Object* o = link.get()) o->set_active(on);
}

// Plain drops: the throw in "Bombdrop"'s own axes, x in -1.5..1.5, z in 1..2.1.
constexpr float kThrowSideMin = -1.5f, kThrowSideMax = 1.5f;
constexpr float kThrowForwardMin = 1.0f, kThrowForwardMax = 2.1f;
constexpr float kNoseDown = 90.0f;  // degrees about x
// Added to the bay's position as it stands, not turned with the bomber: 0.8 down and 3 back along
// world z.
const pf::Vec3 kDroneOffset{0.0f, -0.8f, -3.0f};
constexpr float kLoadReloadMin = 0.45f, kLoadReloadMax = 0.8f;
constexpr int kCargoTurnMin = -55, kCargoTurnMax = -35;  // integer draw, upper bound excluded
constexpr int kLoadCount = 4;
constexpr float kDefaultLoad = 3.0f;  // engineers, when no load was chosen
constexpr int kLaserModes = 2;

}  // namespace

// Registers members under plain strings. The strings do not follow the C++ names, so renaming a
// member leaves its registered name as it was, and changing a string changes the name others bind
// by.
void BomberWeaponControl::describe(pf::TypeBuilder<BomberWeaponControl>& t) {
    t.method("BombNukeMissileSellect", &BWC::BombNukeMissileSellect)
        .method("BombNukeMissileSellectBack", &BWC::BombNukeMissileSellectBack)
        .method("DropBomb", &BWC::DropBomb)
        .method("DroneDeploy", &BWC::DroneDeploy)
        .method("ParashootTypeChange", &BWC::ParashootTypeChange)
        .method("DropParashoot", &BWC::DropParashoot)
        .method("FireFlaresNow", &BWC::FireFlaresNow)
        .method("SpaceLazerBlastType", &BWC::SpaceLazerBlastType)
        .method("SpaceLazerBlast", &BWC::SpaceLazerBlast)
        .method("DisableRiverColliders", &BWC::DisableRiverColliders)
        .method("EnableRiverColliders", &BWC::EnableRiverColliders)
        .method("DelayStartv", &BWC::DelayStartv)
        .method("ARMbombTNT", &BWC::ARMbombTNT)
        .method("ARMbombBunkerBuster", &BWC::ARMbombBunkerBuster)
        .method("ARMmotherofallbombs", &BWC::ARMmotherofallbombs)
        .method("ARMnuke2kt", &BWC::ARMnuke2kt)
        .method("ARMnuke15kt", &BWC::ARMnuke15kt)
        .method("ARMFuelBomb", &BWC::ARMFuelBomb)
        .method("ARMToxicSpill", &BWC::ARMToxicSpill)
        .method("ARMNaparm", &BWC::ARMNaparm)
        .method("ARMWhitephosphorus", &BWC::ARMWhitephosphorus)
        .method("ARMmisslie", &BWC::ARMmisslie)
        .method("ARMmisslieGuided", &BWC::ARMmisslieGuided)
        .method("ARMnuke1mt", &BWC::ARMnuke1mt)
        .method("ARMnuke100mt", &BWC::ARMnuke100mt)
        .method("ARMSpaceWeapon", &BWC::ARMSpaceWeapon);

    // LevelControl and BDanim are not in these tables because the code finds them itself, in
    // on_create and DelayStartv.
    static constexpr std::pair<const char*, Link> kLinks[] = {
        {"Bombpoint", &BWC::Bombpoint},
        {"SatelliteFP", &BWC::SatelliteFP},
        {"BomberDropButton", &BWC::BomberDropButton},
        {"BomberDropButtonSW", &BWC::BomberDropButtonSW},
        {"IcarusUplink", &BWC::IcarusUplink},
        {"IcarusUplinkSW", &BWC::IcarusUplinkSW},
        {"SmilelyFace", &BWC::SmilelyFace},
        {"RiverColliders", &BWC::RiverColliders},
        {"BombTNTinfo", &BWC::BombTNTinfo},
        {"BombBunkerBusterinfo", &BWC::BombBunkerBusterinfo},
        {"BombMotherOfallBombsinfo", &BWC::BombMotherOfallBombsinfo},
        {"Nuke2ktonesinfo", &BWC::Nuke2ktonesinfo},
        {"Nuke15ktonesinfo", &BWC::Nuke15ktonesinfo},
        {"Fuelbombinfo", &BWC::Fuelbombinfo},
        {"Toxicinfo", &BWC::Toxicinfo},
        {"Naparminfo", &BWC::Naparminfo},
        {"Whitephosphorusinfo", &BWC::Whitephosphorusinfo},
        {"MissileStrike1info", &BWC::MissileStrike1info},
        {"MissileStrikeUserGuidedinfo", &BWC::MissileStrikeUserGuidedinfo},
        {"Nuke1megatonesinfo", &BWC::Nuke1megatonesinfo},
        {"Nuke100megatonesinfo", &BWC::Nuke100megatonesinfo},
        {"typeSpaceLazerinfo", &BWC::typeSpaceLazerinfo},
    };
    for (const auto& [name, member] : kLinks) t.field(name, pf::field(member));
    using TemplateLink = pf::TemplateRef BWC::*;
    static constexpr std::pair<const char*, TemplateLink> kTemplates[] = {
        {"BombTNT", &BWC::BombTNT},
        {"BombBunkerBuster", &BWC::BombBunkerBuster},
        {"BombMotherOfallBombs", &BWC::BombMotherOfallBombs},
        {"Nuke2ktones", &BWC::Nuke2ktones},
        {"Nuke15ktones", &BWC::Nuke15ktones},
        {"Fuelbomb", &BWC::Fuelbomb},
        {"Toxic", &BWC::Toxic},
        {"Naparm", &BWC::Naparm},
        {"Whitephosphorus", &BWC::Whitephosphorus},
        {"Nuke1megatones", &BWC::Nuke1megatones},
        {"Nuke100megatones", &BWC::Nuke100megatones},
        {"Nuke100tsarbomb", &BWC::Nuke100tsarbomb},
        {"SpaceLazer", &BWC::SpaceLazer},
        {"Drone", &BWC::Drone},
        {"Marine", &BWC::Marine},
        {"Medic", &BWC::Medic},
        {"Engineer", &BWC::Engineer},
        {"Cargo", &BWC::Cargo},
    };
    for (const auto& [name, member] : kTemplates) t.field(name, pf::field(member));
    using TextField = std::string BWC::*;
    static constexpr std::pair<const char*, TextField> kPictures[] = {
        {"ParatrooperChangeGUN", &BWC::ParatrooperChangeGUN},
        {"ParatrooperChangeMEDIC", &BWC::ParatrooperChangeMEDIC},
        {"ParatrooperChangeSPANNER", &BWC::ParatrooperChangeSPANNER},
        {"ParatrooperChangeCARGO", &BWC::ParatrooperChangeCARGO},
        {"SWmode1", &BWC::SWmode1},
        {"SWmode2", &BWC::SWmode2},
    };
    for (const auto& [name, member] : kPictures) t.field(name, pf::field(member));
    // ParaNumber is registered here, so it may already hold a load when on_create tests it for 0.
    t.field("ParaNumber", pf::field(&BWC::ParaNumber))
        .field("ParatrooperChange", pf::field(&BWC::ParatrooperChange))
        .field("MainSWmodeImage", pf::field(&BWC::MainSWmodeImage));
}

// ---- set-up

void BomberWeaponControl::on_create() {
    SPACEWEAPONTYPE = 1.0f;
    // Zero means no load was given. This comes before show_load_picture, which finds no load for a
    // number outside the table and would leave the picture unchanged.
    if (ParaNumber == 0.0f) ParaNumber = kDefaultLoad;
    show_load_picture();
    LevelControl = find(obj::LevelControl);
}

// ARMED starts false and DelayStartv raises it, so DropBomb and DropParashoot turn presses away
// during this delay.
void BomberWeaponControl::on_start() { invoke(&BWC::DelayStartv, kStartDelay); }

// Puts every kind into the unarmed state, then arms through the normal selection path. With
// BombSelect still 0, the closing call steps to kind 1, and arm shows SmilelyFace again and sets
// ReloadTime from the table.
void BomberWeaponControl::DelayStartv() {
    set_active(SmilelyFace, false);
    ARMED = true;
    for (const WeaponKind& k : kWeaponKinds) {
        this->*k.flag = false;
        set_active(this->*k.info, k.number == 1);
    }
    ReloadTime = kWeaponKinds[0].reload;
    // Looked up once and kept as a handle for DropBomb. Without a button BDanim stays empty.
    if (pf::Object* button = BomberDropButton.get()) BDanim = button->get_component<pf::Animator>();
    BombNukeMissileSellect();
}

// ---- selection and arming

void BomberWeaponControl::BombNukeMissileSellect() {
    // Steps up and wraps past the last kind: with 14 kinds, 14 gives 15, which becomes 1.
    int next = static_cast<int>(BombSelect) + 1;
    if (next > weapons::kWeaponKindCount) next = 1;
    select(next);
}

void BomberWeaponControl::BombNukeMissileSellectBack() {
    // Steps down and wraps below the first kind: 1 gives 0, which becomes 14. Before any
    // selection, 0 gives -1 and also ends at 14.
    int next = static_cast<int>(BombSelect) - 1;
    if (next < 1) next = weapons::kWeaponKindCount;
    select(next);
}

// Records the number, arms the kind and then refreshes the level's stats, although no stock has
// changed. Without a level the kind is still armed and just the refresh is left out.
void BomberWeaponControl::select(int kind) {
    BombSelect = static_cast<float>(kind);
    arm(kind);
    if (LevelPointControl* l = level()) report_bombing(*l);
}

void BomberWeaponControl::arm(int kind) {
    const WeaponKind* armed = weapons::weapon_kind(kind);
    // An unknown number returns before anything is written, so the previous kind stays armed with
    // its info object, buttons and reload time.
    if (!armed) return;
    set_active(SmilelyFace, true);
    // Writes all the flags, not just the new one. Clearing the others in the same pass is what
    // keeps a single kind armed.
    for (const WeaponKind& k : kWeaponKinds) {
        this->*k.flag = k.number == kind;
        set_active(this->*k.info, k.number == kind);
    }
    // The satellite kind is fired by its own buttons, so the uplink pair and the drop pair are
    // swapped and never shown together by this method.
    const bool laser = armed->release == Release::Satellite;
    set_active(IcarusUplink, laser);
    set_active(IcarusUplinkSW, laser);
    set_active(BomberDropButton, !laser);
    set_active(BomberDropButtonSW, !laser);
    if (auto* guns = object().get_component<BomberAAA>()) {
        guns->AirStrike = armed->release == Release::AimedTouch;
        // The guided flag is written only for aimed kinds. For the others it keeps its last value
        // while AirStrike is false.
        if (guns->AirStrike) guns->Guidedmissile = armed->flag == &BWC::typeMissileStrikeUserGuided;
    } else {
        missing("BomberAAA on its own object");
    }
    ReloadTime = armed->reload;
}

// Reads the flags, not BombSelect, so it also gives the right number after an ARM method has
// called arm directly.
int BomberWeaponControl::armed_kind() const {
    for (const WeaponKind& k : kWeaponKinds)
        if (this->*k.flag) return k.number;
    return 0;
}

// ---- drops

void BomberWeaponControl::DropBomb() {
    if (!ARMED) return;
    LevelPointControl* l = level();
    if (!l) return;
    // Takes the first kind in kDropOrder that is both flagged and in stock, and drops at most one
    // weapon per call. If none qualifies, the loop runs out and a flagged missile kind gets the
    // log line telling the player to click a target.
    for (int number : weapons::kDropOrder) {
        // The result is dereferenced unchecked, so every number in kDropOrder must be one that
        // weapon_kind knows.
        const WeaponKind& k = *weapons::weapon_kind(number);
        if (!(this->*k.flag) || !(l->*k.stock > 0.0f) || !ARMED) continue;

        // The weapon and how it leaves; the largest nuke's depends on the bomber type.
        const pf::TemplateRef* bomb = k.bomb ? &(this->*k.bomb) : nullptr;
        bool nose_down = k.release == Release::NoseDown;
        if (k.release == Release::ByBomberType) {
            const std::string_view type = prefs::bomber_type(prefs());
            // A matching bomber type replaces both the template and the way of leaving the bay.
            // With no match the kind's own template stays, and if that is null the next check
            // reports it.
            for (const weapons::LargestNuke& n : weapons::kLargestNuke) {
                if (n.bomber_type != type) continue;
                bomb = &(this->*n.bomb);
                nose_down = n.release == Release::NoseDown;
            }
        }
        // Tested before the button flash and the camera change, so a kind without a template shows
        // no sign of a drop.
        if (!bomb || !game().has_template(bomb->name)) {
            // Nothing to drop: the stock and the count stay as they are.
            missing(std::string("template of weapon kind ") + std::to_string(k.number));
            return;
        }

        if (pf::Object* button = BomberDropButton.get(); button && button->active()) {
            if (pf::Animator* a = BDanim.get()) a->play(anim::BombDropFlash);
            else missing("animator of the drop button");
        }
        if (k.side_view == SideView::BeforeRelease) side_view();
        // A null result ends the drop before any stock is taken or reload started.
        if (!release(*bomb, nose_down)) return;
        if (k.side_view == SideView::AfterRelease) side_view();

        // Counted only once the weapon exists: a stock of 3 and a total of 5 become 2 and 6. Both
        // change before report_bombing so that UpdateStats sees the new values.
        l->*k.stock -= 1.0f;
        l->*k.total += 1.0f;
        report_bombing(*l);
        start_reload();
        return;
    }
    if (typeMissileStrike1 || typeMissileStrikeUserGuided) pf::log_info("CLICK TARGET ON SCREEN");
}

pf::Object* BomberWeaponControl::release(const pf::TemplateRef& bomb, bool nose_down) {
    pf::Object* bay = Bombpoint.get();
    if (!bay) {
        missing("Bombpoint");
        return nullptr;
    }
    const pf::Vec3 at = bay->position();
    // Nose-down weapons return here without a throw: no random numbers are drawn and no velocity
    // is set.
    if (nose_down) return bomb.instantiate(game(), at, pf::quat_from_euler({kNoseDown, 0.0f, 0.0f}));
    pf::Object* o = bomb.instantiate(game(), at, pf::kIdentity);
    if (o) set_velocity(*o, drop_velocity());
    return o;
}

// Draws the sideways part first, then the forward part, and turns the vector from this object's
// axes into world space. The throw therefore follows the bomber's heading, with no vertical part
// in the bomber's own axes.
pf::Vec3 BomberWeaponControl::drop_velocity() {
    const float a = random().range(kThrowSideMin, kThrowSideMax);
    const float b = random().range(kThrowForwardMin, kThrowForwardMax);
    return object().transform_direction({a, 0.0f, b});
}

// A missing body is only reported. The object stays in the scene and the caller still counts the
// drop.
void BomberWeaponControl::set_velocity(pf::Object& o, const pf::Vec3& v) {
    if (auto* body = o.get_component<pf::RigidBody>()) body->set_velocity(v);
    else missing("rigid body on a dropped weapon");
}

void BomberWeaponControl::side_view() {
    if (auto* cams = object().get_component<CameraControl>()) cams->SelectCameraViewSide();
    else missing("CameraControl on its own object");
}

pf::Routine BomberWeaponControl::ReloadTimeTheWeapon() {
    ARMED = false;
    // ReloadTime is read when the routine gets here, so it must be set before start_reload is
    // called.
    co_await pf::wait(ReloadTime);
    ARMED = true;
}

void BomberWeaponControl::start_reload() { start_routine(ReloadTimeTheWeapon()); }

// Resolved again on each call instead of being cached. The result can be null, and every caller
// tests it.
LevelPointControl* BomberWeaponControl::level() const {
    return level_state(*this, LevelControl.get());
}

// Bombing is up only around this one UpdateStats call, which marks the update as coming from the
// weapons bay. Change stocks and totals before calling.
void BomberWeaponControl::report_bombing(LevelPointControl& l) {
    l.Bombing = true;
    l.UpdateStats();
    l.Bombing = false;
}

// ---- the space laser

void BomberWeaponControl::SpaceLazerBlast() {
    LevelPointControl* l = level();
    // The exact float comparison works because the mode is set to 1 and moves in whole steps. Mode
    // 2 returns here without a shot.
    if (!l || !(l->typeSpaceLazerammo > 0.0f) || SPACEWEAPONTYPE != 1.0f) return;
    pf::Object* satellite = SatelliteFP.get();
    if (!satellite) {
        missing("SatelliteFP");
        return;
    }
    if (!game().has_template(SpaceLazer.name)) {
        missing("template of weapon kind 14");
        return;
    }
    pf::Object* shot = SpaceLazer.instantiate(game(), satellite->position(), pf::quat_from_euler({kNoseDown, 0.0f, 0.0f}));
    if (!shot) return;
    // The speed lies along the satellite's own downward axis, so turning the satellite turns the
    // shot. Unrotated, it gives (0, -388.5, 0).
    set_velocity(*shot, satellite->transform_direction({0.0f, -kLaserSpeed, 0.0f}));
    side_view();
    l->typeSpaceLazerammo -= 1.0f;
    l->TOTALSpecialweapons += 1.0f;
    report_bombing(*l);
    start_reload();
}

void BomberWeaponControl::SpaceLazerBlastType() {
    SPACEWEAPONTYPE += 1.0f;
    // Cycles through the two modes: 1 becomes 2, then 3 exceeds kLaserModes and returns to 1. The
    // mode changes even when the image is missing.
    if (SPACEWEAPONTYPE > kLaserModes) SPACEWEAPONTYPE = 1.0f;
    pf::Image* image = MainSWmodeImage.get();
    if (!image) {
        missing("MainSWmodeImage");
        return;
    }
    image->sprite = SPACEWEAPONTYPE == 2.0f ? SWmode2 : SWmode1;
}

// ---- drones, loads, flares, rivers

void BomberWeaponControl::DroneDeploy() {
    LevelPointControl* l = level();
    if (!l || !(l->DroneAmmo > 0.0f)) return;
    pf::Object* bay = Bombpoint.get();
    if (!bay) {
        missing("Bombpoint");
        return;
    }
    pf::Object* drone = Drone.instantiate(game(), bay->position() + kDroneOffset, pf::kIdentity);
    // The template is not tested beforehand; a null result reports it and leaves DroneAmmo
    // untouched.
    if (!drone) {
        missing("Drone template");
        return;
    }
    set_velocity(*drone, drop_velocity());
    l->DroneAmmo -= 1.0f;
    report_bombing(*l);
}

void BomberWeaponControl::ParashootTypeChange() {
    ParaNumber += 1.0f;
    // Load 4 steps to 5 and wraps to 1. Wrapping comes before the write, so the stored preference
    // stays within 1 to 4.
    if (ParaNumber >= kLoadCount + 1) ParaNumber = 1.0f;
    show_load_picture();
    prefs::write(prefs(), keys::ParaNumber, ParaNumber);
}

void BomberWeaponControl::show_load_picture() {
    const weapons::ParachuteLoad* load = weapons::parachute_load(static_cast<int>(ParaNumber));
    pf::Image* image = ParatrooperChange.get();
    // An unknown load keeps the old picture silently, while a missing image is reported.
    if (!load || !image) {
        if (!image) missing("ParatrooperChange");
        return;
    }
    image->sprite = this->*load->picture;
}

void BomberWeaponControl::DropParashoot() {
    ReloadTime = random().range(kLoadReloadMin, kLoadReloadMax);
    if (!ARMED) return;
    LevelPointControl* l = level();
    // All the loads, cargo included, draw on the one MarinePT stock.
    if (!l || !(l->MarinePT > 0.0f)) return;
    const weapons::ParachuteLoad* load = weapons::parachute_load(static_cast<int>(ParaNumber));
    pf::Object* bay = Bombpoint.get();
    if (!load || !bay) {
        missing(load ? "Bombpoint" : "parachute load of ParaNumber");
        return;
    }
    // Spreads the landing start along world z within the load's own range.
    const float c = random().range(load->c_min, load->c_max);
    // Only loads with turn_y draw a turn, in whole degrees from -55 to -36; the others face 0.
    const float turn = load->turn_y ? static_cast<float>(random().range(kCargoTurnMin, kCargoTurnMax)) : 0.0f;
    const pf::Vec3 at = bay->position() + load->offset + pf::Vec3(0.0f, 0.0f, c);
    if (!(this->*load->load).instantiate(game(), at, pf::quat_from_euler({load->tilt_x, turn, 0.0f}))) {
        // Nothing dropped: the stock stays.
        missing("template of the parachute load");
        return;
    }
    start_reload();
    l->MarinePT -= 1.0f;
    report_bombing(*l);
}

void BomberWeaponControl::FireFlaresNow() {
    if (auto* flares = object().get_component<FlareDefence>()) flares->FireFlares();
    else missing("FlareDefence on its own object");
}

void BomberWeaponControl::DisableRiverColliders() { set_active(RiverColliders, false); }
void BomberWeaponControl::EnableRiverColliders() { set_active(RiverColliders, true); }
