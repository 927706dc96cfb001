#pragma once
// The laptop's destruction panel: adds the last flight's damage to a running total toward a goal and
// counts the shown total up to it; reaching the goal pays a shipment of cash and gold (once a menu
// visit, at the first physics step) and raises the goal; captured banks pay their earnings once after
// each flight, with a typed message.
#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Image;
class Text;
}  // namespace pf
class SHOPwindow;

class BuildingTakenStats : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    static constexpr double kDefaultGoal = 500000;  // a goal of 0 (never set) reads as this
    static constexpr double kGoalRise = 20000;      // the goal grows by this when reached
    static constexpr std::int64_t kCountDivisor = 100;
    static constexpr std::int64_t kShipmentDivisor = 5000;  // x = trunc(goal) / this
    static constexpr int kCashLow = 1700, kCashSpan = 2600;  // cash drawn from 1700 .. x + 2599
    static constexpr int kGoldLow = 41, kGoldSpan = 66;      // gold drawn from 41 .. x / 10 + 65
    static constexpr double kMessageDelay = 1.0;    // the bank message holds this ...
    static constexpr double kMessageHold = 2.0;     // ... and this more
    static constexpr double kLetterPause = 0.05;
    static constexpr float kMessageAlpha = 0.8f;
    static constexpr double kFadeIn = 0.1, kFadeOut = 1.0, kAfterFade = 3.0;

    double DistructionPoints = 0;       // damage of the last flight
    double DistructionPointsTotal = 0;  // running total (held at the goal once it is reached)
    double DistructionPointsGoal = 0;
    double DPcount = 0;                 // shown total
    float DisPercent = 0;               // bar fill 0..1
    std::int64_t Addamout = 0;          // last count step
    bool counting = true, counting2 = true, ShowText = true;
    float TypeBANKcountbuilding = 0;    // banks held
    pf::Handle<pf::Text> TextNoDistructionCost, AmmountText;
    pf::Handle<pf::Image> DistructionPecBar, DistructionPecBarGREEN;
    ObjectLink BankBlock, TextPopUp, ShippingRewardBox;
    ObjectLink ShopWindow, Laptop;  // both the object with SHOPwindow

    static void describe(pf::TypeBuilder<BuildingTakenStats>& t);

    void on_create() override;
    void on_start() override;
    void on_physics_step() override;

    void ShowBankText();
    pf::Routine Showtext(std::string message1, double delay, double letterPause);

private:
    SHOPwindow* shop() const;
    pf::Text* popup_text() const;
    void show_total();
    void pay_shipment();
};
