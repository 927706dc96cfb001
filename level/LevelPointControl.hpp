#pragma once
// The shared state of one level in play, on "LevelControl". Other components change its public fields
// and then call UpdateStats, which refreshes the head-up display by channel and writes what changed to
// the preference store. Set-up loads the stocks, rank and career figures and this scene's DEFCON and
// supply levels; the statistics screen's last pass (FinalStatsCheck) builds the end-of-level texts.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "contract/CasualtyCounts.hpp"
#include "contract/EnemyMissileCount.hpp"
#include "contract/LevelEndReasons.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

// The reason text a level starts with.
inline constexpr std::string_view kReasonLevelEnded = level_end_text(LevelEnd::Default);

// The head-up display texts the level state writes: the links set on the component, then the two
// DEFCON texts it finds by name.
enum class HudText : std::uint8_t {
    DroneAmmoText,
    TextNotypeBombTNTammo,
    TextNotypeBombbunkerbusterammo,
    TextNotypeBombMotherOfallBombsammo,
    TextNotypeNuke2ktonesammo,
    TextNotypeNuke15ktonesammo,
    TextNotypeNuke1megatonesammo,
    TextNotypeNuke100megatonesammo,
    TextNotypeFuelbombammo,
    TextNotypeToxicammo,
    TextNotypeNaparmammo,
    TextNotypeWhitephosphorusammo,
    TextNotypeSpaceLazerammo,
    TextNotypeSpaceLazerammo2,
    TextNoGunammo,
    TextNoCentreGunammo,
    TextNoValcenGunammo,
    TextNoAirStrikeammo,
    TextNotypeMissileStrikeUserGuidedammo,
    TextNoMarinePT,
    TextNoEconomyCost,
    TextNoCasulties,
    DefconTextbox,    // text of "DefconLevel"
    DefconTextboxST,  // text of "DLEVEL"
    Count
};
inline constexpr std::size_t kHudTextCount = static_cast<std::size_t>(HudText::Count);

class LevelPointControl : public pf::Component, public contract::CasualtyCounts, public contract::EnemyMissileCount {
public:
    // A death: civilians and soldiers each add to Casulties too; UpdateStats only when asked.
    void count_casualty(const contract::Casualty& c) override;
    void count_enemy_missile() override { EnemySAMmissles += 1; }
    // ---- weapon stocks (float counts, each saved under the key of its own name)
    float typeBombTNTammo = 0, typeBombbunkerbusterammo = 0, typeBombMotherOfallBombsammo = 0;
    float typeNuke2ktonesammo = 0, typeNuke15ktonesammo = 0, typeNuke1megatonesammo = 0,
          typeNuke100megatonesammo = 0;
    float typeFuelbombammo = 0, typeToxicammo = 0, typeNaparmammo = 0, typeWhitephosphorusammo = 0,
          typeSpaceLazerammo = 0;
    float AirStrikeammo = 0;
    float typeMissileStrikeUserGuidedammo = 0;
    float AirStrikeammoTemp = 0;  // granted for this level only; never saved
    float Gunammo = 0, GunammoT1 = 0, GunammoT2 = 0, GunammoT3 = 0;
    float CentreGunammo = 0, CentreGunammoT1 = 0, CentreGunammoT2 = 0, CentreGunammoT3 = 0;
    float ValcenGunammo = 0, ValcenGunammoT1 = 0, ValcenGunammoT2 = 0, ValcenGunammoT3 = 0;
    float MarinePT = 0;
    float DroneAmmo = 0;

    // ---- ammunition-type selection (the gun controller keeps one of each group true)
    bool AAtypeStandard = false, AATYPE1 = false, AATYPE2 = false, AATYPE3 = false;
    bool GatlingtypeStandard = false, GatlingTYPE1 = false, GatlingTYPE2 = false, GatlingTYPE3 = false;
    bool ValctypeStandard = false, ValcTYPE1 = false, ValcTYPE2 = false, ValcTYPE3 = false;

    // ---- channel flags read by UpdateStats
    bool Bombing = false, firAA = false, firGAT = false, firVA = false, FinalStatsCheck = false;

    // ---- level counters
    float EconomyCost = 0;
    float EconomyCostcounter = 0;
    float Casulties = 0, CasultiescounterCIV = 0, CasultiescounterMIL = 0, CasultiesLiveStock = 0;
    float AirCraftcounter = 0, AirCraftcounterPlane = 0, AirCraftcounterHelicopter = 0,
          AirCraftcounterDrone = 0, AirCraftcounterFighterJet = 0;
    float CARtruckcounter = 0, MilitaryUnits = 0, TurretDestroyed = 0, BoatsSubsDestroyed = 0,
          TyresBlownOut = 0;
    float CreatsDestroyed = 0, CreatsEmpty = 0, WindowsDestroyed = 0, TreesDestroyed = 0,
          OildrumsDestroyed = 0, EnemySAMmissles = 0;
    float TOTALbombs = 0, TOTALSpecialweapons = 0, TOTALNukes = 0, TOTALmisslies = 0;
    float TOTALGunammoAA = 0, TOTALGunammoCennter = 0, TOTALGunammoValcen = 0;
    float ALLtargets = 0, ALLRescues = 0, ALLbuildings = 0;
    float TargetsKilled = 0, TargetsRescued = 0, TargetControled = 0;
    float TypeBANKcountbuilding = 0, TypeFUELcountbuilding = 0, TypeFactoryAmmocountbuilding = 0,
          TypeFactoryBombcountbuilding = 0;
    int CratePickupGOLD = 0, CratePickupMoney = 0;

    // ---- progress and area state
    int SPECIALcount = 0;  // promotion points
    int RANKcount = 0;     // 0..29
    int LoyaltyCount = 0;  // level starts
    float ALLKILLS = 0;    // career kills
    int ENDSTARcount = 0;  // base of the star score (a scene setting)
    float DefconLevel = 0;
    float SupplyLevel = 0;

    // ---- texts and gates
    std::string ReasonLevelEnd;
    std::string STATSRZcopy, STATSsmallcopy, FoundinCrates;
    bool CreatePickup = false;
    bool WaterInpactSound = false;
    // Step of the economy counter in the last physics step. 64-bit: nuclear blasts take the cost far
    // beyond the range of a 32-bit integer.
    std::int64_t Addamout = 0;

    // ---- links set in the scene
    std::vector<const pf::AudioClip*> PromotionSound;  // voice clips, one drawn per promotion
    const pf::AudioClip* PromotionJets = nullptr;      // fly-past played at once on a promotion
    pf::Handle<pf::Object> RANKIMAGEmain;  // HUD object with the rank badge image
    std::array<std::string, 30> Rank{};    // rank badge pictures (sprite names), Rank[0]..Rank[29]
    // Head-up display texts. DroneAmmoText is optional; the others belong to every level scene.
    pf::Handle<pf::Text> DroneAmmoText;
    pf::Handle<pf::Text> TextNotypeBombTNTammo, TextNotypeBombbunkerbusterammo,
        TextNotypeBombMotherOfallBombsammo;
    pf::Handle<pf::Text> TextNotypeNuke2ktonesammo, TextNotypeNuke15ktonesammo, TextNotypeNuke1megatonesammo,
        TextNotypeNuke100megatonesammo;
    pf::Handle<pf::Text> TextNotypeFuelbombammo, TextNotypeToxicammo, TextNotypeNaparmammo,
        TextNotypeWhitephosphorusammo, TextNotypeSpaceLazerammo, TextNotypeSpaceLazerammo2;
    pf::Handle<pf::Text> TextNoGunammo, TextNoCentreGunammo, TextNoValcenGunammo;
    pf::Handle<pf::Text> TextNoAirStrikeammo, TextNotypeMissileStrikeUserGuidedammo, TextNoMarinePT;
    pf::Handle<pf::Text> TextNoEconomyCost, TextNoCasulties;

    // ---- found by name at set-up
    pf::Handle<pf::Text> DefconTextbox;    // text of "DefconLevel" (may be missing)
    pf::Handle<pf::Text> DefconTextboxST;  // text of "DLEVEL"
    pf::Handle<pf::Object> Defcon2, Defcon3, Defcon4, Defcon5;  // "DEFCON2".."DEFCON5"
    pf::Handle<pf::Object> AudioPoint;                          // "AudioListener"
    pf::Handle<pf::Object> AAtrack;                             // "ALLGUNS"
    pf::Handle<pf::Object> BBtrack;                             // "ALLBOMBS"

    static void describe(pf::TypeBuilder<LevelPointControl>& t);

    void on_create() override;
    void on_start() override;
    void on_physics_step() override;

    // ---- operations other components call
    void UpdateStats();
    void UpdateDefcon();     // the sweep at the map's end
    void UpdateSupplies();   // a supply parachute landed
    void CPIP();             // a crate paid out: closes CreatePickup for 2 s
    void WaterHitSoundWait();  // a splash sound played: closes WaterInpactSound for 0.1..0.3 s
    void CheckRankImage();
    void ExitMenu();

    // The text component behind a head-up display text, or null when it is not linked.
    pf::Text* hud(HudText which) const;
    // The link field and name of each head-up display text.
    using TextLink = pf::Handle<pf::Text> LevelPointControl::*;
    static TextLink hud_link(HudText which);
    static std::string_view hud_name(HudText which);
    bool counting() const { return counting_; }
    const std::string& current_scene() const { return current_scene_; }

    // The promotion rule: points strictly above rank x 19 + 100 earn one rank.
    static bool promotion_due(int rank, int points);
    // One step of the HUD economy counter toward the cost; NaN counts as 0, huge values clamp.
    static std::int64_t economy_step(float cost, float counter);

private:
    void bombing_pass();
    void gun_pass(std::size_t gun);
    void statistics_pass();
    void promote();
    void final_statistics();
    void show(HudText which, std::string text);
    void track(const pf::Handle<pf::Object>& group);
    void play_at_listener(const pf::AudioClip* clip, float volume, std::string_view link);
    pf::Routine PromotionVoice();
    pf::Routine PickupGate();
    pf::Routine SplashGate();

    std::string current_scene_;
    bool counting_ = false;
};

// The level's state: the LevelPointControl on "LevelControl" (or on `control`, a component's own
// link to that object). Null when there is none; `who` then logs it missing, once.
LevelPointControl* level_state(const pf::Component& who);
LevelPointControl* level_state(const pf::Component& who, const pf::Object* control);
