#pragma once
// The bomber's weapons bay on "Bombdrop": arms one of the fourteen weapon kinds at a time, drops bombs
// and nuclear weapons from the bomb bay, fires the space laser from the satellite, launches drones,
// drops the four parachute loads, fires flares, and locks itself for a reload time after each drop.
// Stocks and totals live in the LevelPointControl on "LevelControl"; every drop reports through its
// Bombing channel. The kinds themselves are the table in aircraft/WeaponKinds.hpp.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

namespace pf {
class Animator;
class Image;
}  // namespace pf
class LevelPointControl;

class BomberWeaponControl : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    ObjectLink Bombpoint;    // the bomb bay
    ObjectLink SatelliteFP;  // the satellite's firing point

    ObjectLink BomberDropButton, BomberDropButtonSW;  // drop buttons of the main and side views
    pf::Handle<pf::Animator> BDanim;                  // the animator of BomberDropButton
    ObjectLink IcarusUplink, IcarusUplinkSW;          // satellite-laser buttons of the two views
    ObjectLink SmilelyFace;                           // shown whenever a kind is armed

    bool ARMED = false;        // drops allowed
    float ReloadTime = 0.0f;   // lock time of the next drop

    // The kind flags; exactly one is true once armed.
    bool typeBombTNT = false, typeBombbunkerbuster = false, typeBombMotherOfallBombs = false;
    bool typeNuke2ktones = false, typeNuke15ktones = false;
    bool typeFuelbomb = false, typeToxic = false, typeNaparm = false, typeWhitephosphorus = false;
    bool typeMissileStrike1 = false, typeMissileStrikeUserGuided = false;
    bool typeNuke1megatones = false, typeNuke100megatones = false, typeSpaceLazer = false;

    // Templates created by the drops.
    pf::TemplateRef BombTNT, BombBunkerBuster, BombMotherOfallBombs, Nuke2ktones, Nuke15ktones, Fuelbomb, Toxic,
        Naparm, Whitephosphorus, Nuke1megatones, Nuke100megatones, Nuke100tsarbomb, SpaceLazer;
    pf::TemplateRef Drone;
    pf::TemplateRef Marine, Medic, Engineer, Cargo;

    // One info object per kind; only the armed kind's is shown.
    ObjectLink BombTNTinfo, BombBunkerBusterinfo, BombMotherOfallBombsinfo, Nuke2ktonesinfo, Nuke15ktonesinfo,
        Fuelbombinfo, Toxicinfo, Naparminfo, Whitephosphorusinfo, MissileStrike1info, MissileStrikeUserGuidedinfo,
        Nuke1megatonesinfo, Nuke100megatonesinfo, typeSpaceLazerinfo;

    float BombSelect = 0.0f;  // the armed kind's number, 0 before the first selection
    ObjectLink LevelControl;  // "LevelControl", found when created

    float ParaNumber = 0.0f;  // the parachute load 1..4
    pf::Handle<pf::Image> ParatrooperChange;
    std::string ParatrooperChangeGUN, ParatrooperChangeMEDIC, ParatrooperChangeSPANNER, ParatrooperChangeCARGO;

    ObjectLink RiverColliders;

    float SPACEWEAPONTYPE = 0.0f;  // laser mode: 1 fires, 2 does not
    pf::Handle<pf::Image> MainSWmodeImage;
    std::string SWmode1, SWmode2;

    static constexpr double kStartDelay = 0.2;
    static constexpr float kLaserSpeed = 388.5f;

    static void describe(pf::TypeBuilder<BomberWeaponControl>& t);

    void on_create() override;
    void on_start() override;

    // Buttons.
    void BombNukeMissileSellect();
    void BombNukeMissileSellectBack();
    void DropBomb();
    void DroneDeploy();
    void ParashootTypeChange();
    void DropParashoot();
    void FireFlaresNow();
    void SpaceLazerBlastType();
    void SpaceLazerBlast();
    void DisableRiverColliders();
    void EnableRiverColliders();

    // The arming operations, in kind order 1..14.
    void ARMbombTNT() { arm(1); }
    void ARMbombBunkerBuster() { arm(2); }
    void ARMmotherofallbombs() { arm(3); }
    void ARMnuke2kt() { arm(4); }
    void ARMnuke15kt() { arm(5); }
    void ARMFuelBomb() { arm(6); }
    void ARMToxicSpill() { arm(7); }
    void ARMNaparm() { arm(8); }
    void ARMWhitephosphorus() { arm(9); }
    void ARMmisslie() { arm(10); }
    void ARMmisslieGuided() { arm(11); }
    void ARMnuke1mt() { arm(12); }
    void ARMnuke100mt() { arm(13); }
    void ARMSpaceWeapon() { arm(14); }

    void DelayStartv();

    // The armed kind's number (1..14), or 0 when none is armed.
    int armed_kind() const;

private:
    void arm(int kind);
    void select(int kind);
    pf::Routine ReloadTimeTheWeapon();
    void start_reload();
    LevelPointControl* level() const;
    void report_bombing(LevelPointControl& level);
    void side_view();
    void show_load_picture();
    pf::Vec3 drop_velocity();
    pf::Object* release(const pf::TemplateRef& bomb, bool nose_down);
    void set_velocity(pf::Object& o, const pf::Vec3& v);
};
