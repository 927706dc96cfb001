#pragma once
// The bomber's fuel and health on "TargetPlayer": the two bars, the cockpit-glass cracks, the engine
// plumes and fires, the hit operations that enemy fire calls, and the two endings they lead to (out
// of fuel, shot down), each at most once per level.
#include <array>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/ui/image.hpp"

class PlayerHealthFuel : public pf::Component {
public:
    static constexpr float kFuelCap = 110.0f;
    static constexpr float kFuelPickup = 50.0f;
    static constexpr float kFuelPickupSmall = 20.0f;
    static constexpr float kHitDamage = 10.0f;
    static constexpr float kLaunchOptionCut = 20.0f;  // fuel or health without the launch option
    static constexpr float kAAhitsPerDamage = 8.0f;
    static constexpr float kGattlinghitsPerDamage = 15.0f;

    pf::Handle<pf::Image> Fuelbar, HealthBar;  // fill amounts show fuel and health
    float FUELoriginal = 100.0f;    // full fuel (the bar's 100 %)
    float HEALTHoriginal = 100.0f;  // full health
    float FUEL = 0.0f;
    float HEALTH = 0.0f;
    float FUELpecentage = 0.0f;
    float HEALTHpercentage = 0.0f;

    std::vector<pf::Handle<pf::Object>> DesGlass1;  // the crack pool; element 0 is never drawn
    pf::Handle<pf::Object> GlassDes1, GlassDes2, GlassDes3, GlassDes4, GlassDes5;

    pf::Handle<pf::Object> Engine1plume1, Engine2plume1, Engine3plume1, Engine4plume1;
    pf::Handle<pf::Object> Engine1firesmall, Engine2firesmall, Engine3firesmall, Engine4firesmall;
    pf::Handle<pf::Object> Engine1fireBIG, Engine2fireBIG, Engine3fireBIG, Engine4fireBIG;

    float AAhits = 0.0f;
    bool CrashOnce = true;

    static void describe(pf::TypeBuilder<PlayerHealthFuel>& t);

    void on_start() override;
    void on_physics_step() override;

    void CheckFuelHealth();
    void DropFuel();
    void ADDFuel();
    void ADDFuelsmall();
    void TakeHit();
    void TakeAAhit();
    void TakeGattlinghit();

    // The out-of-fuel ending has run (it runs at most once per level).
    bool out_of_fuel_ended() const { return fuel_ending_done_; }

    using ObjectField = pf::Handle<pf::Object> PlayerHealthFuel::*;
    // The engines' plume and fire objects with their field names: the four plumes, then the four small
    // fires, then the four big fires.
    struct EngineField {
        const char* name;
        ObjectField member;
    };
    static const std::array<EngineField, 12> kEngineFields;

private:
    void damage(float amount);
    void count_hit(float hits_per_damage);
    void show_fires(const std::array<ObjectField, 4>& fires);
    void show(ObjectField which);
    void end_out_of_fuel();
    void end_shot_down();

    bool fuel_ending_done_ = false;
    bool fuel_ending_pending_ = false;  // found before the first physics step; runs at that step
    bool stepped_ = false;              // a physics step has run
};
