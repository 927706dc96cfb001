#include "aircraft/PlayerHealthFuel.hpp"

#include <string>

#include "aircraft/CameraControl.hpp"
#include "contract/LevelEndReasons.hpp"
#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/fields/fields.hpp"

namespace {

using PHF = PlayerHealthFuel;
using Field = PHF::ObjectField;

constexpr std::array<Field, 5> kCracks{&PHF::GlassDes1, &PHF::GlassDes2, &PHF::GlassDes3,
                                       &PHF::GlassDes4, &PHF::GlassDes5};
constexpr std::array<Field, 4> kPlumes{&PHF::Engine1plume1, &PHF::Engine2plume1, &PHF::Engine3plume1,
                                       &PHF::Engine4plume1};
constexpr std::array<Field, 4> kSmallFires{&PHF::Engine1firesmall, &PHF::Engine2firesmall,
                                           &PHF::Engine3firesmall, &PHF::Engine4firesmall};
constexpr std::array<Field, 4> kBigFires{&PHF::Engine1fireBIG, &PHF::Engine2fireBIG,
                                         &PHF::Engine3fireBIG, &PHF::Engine4fireBIG};

// Health bands of the cockpit cracks, tested one after another (bounds inclusive; a health in two
// bands gets both; shown cracks are never hidden again).
struct CrackBand {
    float low, high;
    int cracks;  // cracks 1..n shown
};
constexpr std::array<CrackBand, 6> kCrackBands{{
    {61, 70, 1},
    {40, 60, 2},
    {30, 41, 3},
    {20, 31, 4},
    {10, 21, 5},
    {1, 11, 4},
}};

// Engine fire bands: within a band each check draws 1..5 and shows that draw's engines.
struct FireBand {
    float low, high;
    const std::array<Field, 4>* fires;
};
constexpr std::array<FireBand, 2> kFireBands{{
    {10, 26, &kSmallFires},
    {0, 11, &kBigFires},
}};

// Engines (1-based) set on fire by each draw.
struct FirePattern {
    std::array<int, 2> engines;  // 0 = none
};
constexpr std::array<FirePattern, 5> kFirePatterns{{
    {{3, 0}},
    {{1, 0}},
    {{2, 3}},
    {{1, 4}},
    {{1, 2}},
}};

constexpr std::string_view kReasonNoFuel = level_end_text(LevelEnd::NoFuel);
constexpr std::string_view kReasonShotDown = level_end_text(LevelEnd::ShotDown);

CameraControl* cameras(const pf::Component& c) {
    pf::Object* o = c.find(obj::Bombdrop);
    CameraControl* cc = o ? o->get_component<CameraControl>() : nullptr;
    if (!cc) c.missing("CameraControl on \"Bombdrop\"");
    return cc;
}

}  // namespace

const std::array<PHF::EngineField, 12> PlayerHealthFuel::kEngineFields{{
    {"Engine1plume1", &PHF::Engine1plume1},       {"Engine2plume1", &PHF::Engine2plume1},
    {"Engine3plume1", &PHF::Engine3plume1},       {"Engine4plume1", &PHF::Engine4plume1},
    {"Engine1firesmall", &PHF::Engine1firesmall}, {"Engine2firesmall", &PHF::Engine2firesmall},
    {"Engine3firesmall", &PHF::Engine3firesmall}, {"Engine4firesmall", &PHF::Engine4firesmall},
    {"Engine1fireBIG", &PHF::Engine1fireBIG},     {"Engine2fireBIG", &PHF::Engine2fireBIG},
    {"Engine3fireBIG", &PHF::Engine3fireBIG},     {"Engine4fireBIG", &PHF::Engine4fireBIG},
}};

void PlayerHealthFuel::describe(pf::TypeBuilder<PlayerHealthFuel>& t) {
    t.method("CheckFuelHealth", &PHF::CheckFuelHealth)
        .method("DropFuel", &PHF::DropFuel)
        .method("ADDFuel", &PHF::ADDFuel)
        .method("ADDFuelsmall", &PHF::ADDFuelsmall)
        .method("TakeHit", &PHF::TakeHit)
        .method("TakeAAhit", &PHF::TakeAAhit)
        .method("TakeGattlinghit", &PHF::TakeGattlinghit)
        .field("Fuelbar", pf::field(&PHF::Fuelbar))
        .field("HealthBar", pf::field(&PHF::HealthBar))
        .field("FUELoriginal", pf::field(&PHF::FUELoriginal))
        .field("HEALTHoriginal", pf::field(&PHF::HEALTHoriginal))
        .field("DesGlass1", pf::field(&PHF::DesGlass1));
    for (const auto& [name, member] : kEngineFields) t.field(name, pf::field(member));
}

void PlayerHealthFuel::on_start() {
    // One flight in three (a draw of 2 out of 1..3) starts with clean engines.
    if (random().range(1, 4) != 2)
        for (Field f : kPlumes) show(f);

    // Five cracks drawn from the pool, element 0 excluded. A pool of fewer than two images has
    // nothing to draw from, so no crack is drawn at all.
    if (DesGlass1.size() >= 2) {
        const int n = static_cast<int>(DesGlass1.size());
        for (Field f : kCracks) this->*f = DesGlass1[static_cast<std::size_t>(random().range(1, n))];
    } else if (!DesGlass1.empty()) {
        pf::log_once("PlayerHealthFuel:cracks", "PlayerHealthFuel: crack pool needs at least two images; no cracks drawn");
    }

    FUEL = FUELoriginal;
    HEALTH = HEALTHoriginal;
    if (prefs::read(prefs(), keys::ExtraONoff) == flag::NoExtraFuel) FUEL -= kLaunchOptionCut;
    if (prefs::read(prefs(), keys::MantananceONoff) == flag::NoMantinance) HEALTH -= kLaunchOptionCut;
    CheckFuelHealth();
}

void PlayerHealthFuel::on_physics_step() {
    stepped_ = true;
    if (fuel_ending_pending_) {
        fuel_ending_pending_ = false;
        end_out_of_fuel();
    }
}

void PlayerHealthFuel::CheckFuelHealth() {
    if (FUEL > kFuelCap) FUEL = kFuelCap;

    FUELpecentage = FUELoriginal > 0.0f ? FUEL / FUELoriginal : 0.0f;
    HEALTHpercentage = HEALTHoriginal > 0.0f ? HEALTH / HEALTHoriginal : 0.0f;
    if (pf::Image* bar = Fuelbar.get()) bar->fill_amount = FUELpecentage;
    if (pf::Image* bar = HealthBar.get()) bar->fill_amount = HEALTHpercentage;

    if (FUEL <= 0.0f && !fuel_ending_done_ && !fuel_ending_pending_) {
        // Found before the scene's first physics step (the start values): wait for that step, so
        // that every first-frame set-up of the scene has run and none can switch the statistics
        // view back off.
        if (stepped_)
            end_out_of_fuel();
        else
            fuel_ending_pending_ = true;
    }

    for (const CrackBand& band : kCrackBands)
        if (HEALTH >= band.low && HEALTH <= band.high)
            for (int i = 0; i < band.cracks; ++i) show(kCracks[static_cast<std::size_t>(i)]);

    for (const FireBand& band : kFireBands)
        if (HEALTH >= band.low && HEALTH <= band.high) show_fires(*band.fires);

    if (HEALTH <= 0.0f && CrashOnce) end_shot_down();
}

void PlayerHealthFuel::DropFuel() { CheckFuelHealth(); }

void PlayerHealthFuel::ADDFuel() {
    FUEL += kFuelPickup;
    CheckFuelHealth();
}

void PlayerHealthFuel::ADDFuelsmall() {
    FUEL += kFuelPickupSmall;
    CheckFuelHealth();
}

void PlayerHealthFuel::TakeHit() { damage(kHitDamage); }
void PlayerHealthFuel::TakeAAhit() { count_hit(kAAhitsPerDamage); }
void PlayerHealthFuel::TakeGattlinghit() { count_hit(kGattlinghitsPerDamage); }

void PlayerHealthFuel::damage(float amount) {
    HEALTH -= amount;
    CheckFuelHealth();
}

// AA and gatling hits share one counter; each kind costs health once the counter reaches its own
// threshold.
void PlayerHealthFuel::count_hit(float hits_per_damage) {
    AAhits += 1.0f;
    if (AAhits >= hits_per_damage) {
        damage(kHitDamage);
        AAhits = 0.0f;
    }
}

void PlayerHealthFuel::show(Field which) {
    if (pf::Object* o = (this->*which).get()) o->set_active(true);
}

void PlayerHealthFuel::show_fires(const std::array<Field, 4>& fires) {
    const FirePattern& p = kFirePatterns[static_cast<std::size_t>(random().range(1, 6) - 1)];
    for (int engine : p.engines)
        if (engine > 0) show(fires[static_cast<std::size_t>(engine - 1)]);
}

void PlayerHealthFuel::end_out_of_fuel() {
    fuel_ending_done_ = true;
    if (LevelPointControl* lpc = level_state(*this)) lpc->ReasonLevelEnd = std::string(kReasonNoFuel);
    if (CameraControl* cc = cameras(*this)) cc->StatsScreen();
}

void PlayerHealthFuel::end_shot_down() {
    CrashOnce = false;  // before the crash starts, so nothing it sets off can start it again
    if (LevelPointControl* lpc = level_state(*this)) lpc->ReasonLevelEnd = std::string(kReasonShotDown);
    if (CameraControl* cc = cameras(*this)) cc->SelectCameraCrashCam();
}
